#include <gtest/gtest.h>

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace qm;

namespace {

class Part : public Component {
    QM_COMPONENT(Part)
};

// Code that breaks an engine rule: checked builds stop and say what to do instead;
// release builds refuse it, log it and go on.
struct BrokenRule {
    const char* name;
    void (*run)(Engine&);
    const char* stops;   // what a checked build says
    const char* logged;  // what a release build logs
};

const BrokenRule kBrokenRules[] = {
    {"node parented below itself",
     [](Engine& e) {
         SceneObject* top = e.CreateObject("Top");
         SceneObject* child = e.CreateObject("Child", top);
         top->node.SetParent(&child->node);
     },
     "cannot be parented to itself or below itself", "/Top cannot be parented below itself"},
    {"component added twice",
     [](Engine& e) {
         Part* p = e.CreateObject("A")->AddComponent<Part>();
         e.CreateObject("B")->AddComponent(std::unique_ptr<Component>(p));
     },
     "a component belongs to one object", "component Part of /A added again to /B"},
    {"system that is none", [](Engine& e) { e.AddSystem(nullptr); }, "AddSystem needs a system",
     "AddSystem was given no system"},
    {"parent in another engine",
     [](Engine& e) {
         Engine other;
         SceneObject* stranger = other.CreateObject("Stranger");
         e.Activate(e.CreateDormant("Child", stranger));
     },
     "an object's parent belongs to the same engine", "which belongs to another engine; made a root"},
    {"component on no object destroyed",
     [](Engine& e) {
         Part loose;
         e.DestroyImmediate(&loose);
     },
     "DestroyImmediate takes an object or a component on one", "a component on no object; ignored"},
    {"object destroyed by another engine",
     [](Engine& e) {
         Engine other;
         e.DestroyImmediate(other.CreateObject("Stranger"));
     },
     "an object is destroyed by its own engine", "/Stranger belongs to another engine"},
};

#if QM_ASSERTS_ON
TEST(AssertDeathTest, BrokenEngineRuleStopsWithWhatToDoInstead) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const BrokenRule& r : kBrokenRules)
        EXPECT_DEATH(
            {
                Engine e;
                r.run(e);
            },
            r.stops)
            << r.name;
}
#else
TEST(AssertTest, ReleaseBuildRefusesABrokenEngineRuleAndGoesOn) {
    for (const BrokenRule& r : kBrokenRules) {
        Log::ClearRecent();
        Engine e;
        r.run(e);
        e.Step();
        EXPECT_TRUE(Log::RecentContains(r.logged)) << r.name;
    }
}
#endif

}  // namespace
