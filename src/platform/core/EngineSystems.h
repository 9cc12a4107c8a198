#pragma once
// The engine's systems, installed from one ordered list. Each system module puts itself on
// the list (REGISTER_ENGINE_SYSTEM); InstallEngineSystems installs every system the binary
// links, always in SystemOrder. So the app gets them all, a test of one module exactly the
// systems that module stands on, and nobody has to remember which comes first.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"

namespace qm {

// The order in which systems join the frame loop: every phase calls them in this order.
enum class SystemOrder {
    Input,       // reads the devices first, so everything after sees this frame's input
    Pictures,    // decodes a background load's pictures before its scene wakes (nothing a frame)
    Interface,   // delivers this frame's pointers to widgets (and draws them for the renderer)
    Physics,     // steps the bodies; trigger and contact calls
    Navigation,  // agents walk the mesh baked from the static bodies
    Audio,       // voices follow their sources
    Render,      // draws last and shows the picture
};

// Whether systems talk to real devices (the sound card) or to null backends (headless runs
// and tests). The renderer draws only when a window is open either way.
enum class Devices { Null, Real };

using SystemInstaller = void (*)(Engine& engine, Devices devices);

// Puts a system on the list; one system per place in the order.
bool RegisterEngineSystem(SystemOrder order, const char* name, SystemInstaller install);
// Installs every listed system the engine does not have yet, in SystemOrder.
void InstallEngineSystems(Engine& engine, Devices devices = Devices::Null);
// The listed systems' names, in install order.
std::vector<std::string> EngineSystemNames();

// A loud lookup found no such system: a set-up mistake, logged once per name with what to
// do about it; debug builds stop here.
void ReportMissingSystem(std::string_view name);

// The running engine's system T, or null (quiet: for callers that carry on without it).
template <class T>
T* FindSystem() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<T>() : nullptr;
}

// The running engine's system T, for callers that need it: a missing one is reported.
template <class T>
T* RequireSystem(std::string_view name) {
    T* system = FindSystem<T>();
    if (!system) ReportMissingSystem(name);
    return system;
}

// Adds a system T made from args unless the engine has one; the engine's T either way.
template <class T, class... Args>
T& InstallSystem(Engine& engine, Args&&... args) {
    if (T* system = engine.GetSystem<T>()) return *system;
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    T& system = *made;
    engine.AddSystem(std::move(made));
    return system;
}

// In the system's .cpp:
//   REGISTER_ENGINE_SYSTEM(Physics, [](Engine& e, Devices) { InstallSystem<PhysicsWorld>(e); });
#define REGISTER_ENGINE_SYSTEM(Order, install) \
    static const bool qm_system_##Order =      \
        ::qm::RegisterEngineSystem(::qm::SystemOrder::Order, #Order, install)

}  // namespace qm
