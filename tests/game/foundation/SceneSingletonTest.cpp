// A scene singleton's field: the first of its kind takes it, a second one leaves it alone and
// goes as it is told, and only the holder's end empties it.
#include <gtest/gtest.h>

#include "game/foundation/SceneSingleton.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace qm {
namespace {

struct Held : Component {
    QM_COMPONENT(Held)
    static Ref<Held> slot;  // the kind the game keeps as a handle
    static Held* raw;       // and as a plain pointer
    static SecondCopy second;
    void Awake() override {
        SceneSingleton::Claim(slot, *this, second, "Held: a second one");
        SceneSingleton::Claim(raw, *this, second);
    }
    void OnDestroy() override {
        SceneSingleton::Release(slot, *this);
        SceneSingleton::Release(raw, *this);
    }
};
Ref<Held> Held::slot;
Held* Held::raw = nullptr;
SecondCopy Held::second = SecondCopy::RemovesItsObject;

TEST(SceneSingletonTest, TheFirstHoldsTheFieldAndASecondGoesAsItIsTold) {
    struct Case {
        SecondCopy second;
        bool objectStays, componentStays;
    };
    for (const Case c :
         {Case{SecondCopy::RemovesItsObject, false, false}, Case{SecondCopy::RemovesItself, true, false},
          Case{SecondCopy::StaysIdle, true, true}}) {
        Held::second = c.second;
        Engine engine;
        Held* first = engine.CreateObject("First")->AddComponent<Held>();
        SceneObject* secondObject = engine.CreateObject("Second");
        Ref<SceneObject> secondRef = secondObject;
        Ref<Held> second = secondObject->AddComponent<Held>();
        engine.StepFrames(1);

        EXPECT_EQ(Held::slot.Get(), first);
        EXPECT_EQ(Held::raw, first);
        EXPECT_EQ(bool(secondRef), c.objectStays) << static_cast<int>(c.second);
        EXPECT_EQ(bool(second), c.componentStays) << static_cast<int>(c.second);

        // The second one's end leaves the field to the first; the first's own end empties it.
        if (second) engine.Destroy(second.Get());
        engine.StepFrames(1);
        EXPECT_EQ(Held::slot.Get(), first);
        EXPECT_EQ(Held::raw, first);
        engine.Destroy(first);
        engine.StepFrames(1);
        EXPECT_FALSE(Held::slot);
        EXPECT_EQ(Held::raw, nullptr);
    }
}

}  // namespace
}  // namespace qm
