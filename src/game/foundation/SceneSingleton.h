#pragma once
// The wake-up and tear-down every scene singleton shares: the first of its kind fills its
// static field; a second one leaves it alone and removes itself (or its whole object), saying
// why when given a line; the field is emptied only by the one it holds.
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace qm {

class Component;

enum class SecondCopy {
    RemovesItsObject,  // the second one's scene object goes
    RemovesItself,     // only the second component goes
    StaysIdle,         // it stays, but never takes the field
};

class SceneSingleton {
public:
    // In Awake: true when `self` now holds `slot` (it was empty, or already held it).
    static bool Claim(RefBase& slot, Component& self, SecondCopy second, std::string_view why = {},
                      LogLevel level = LogLevel::Warn);
    template <class T>
    static bool Claim(T*& slot, T& self, SecondCopy second, std::string_view why = {},
                      LogLevel level = LogLevel::Warn) {
        if (!MayTake(slot, self, second, why, level)) return false;
        slot = &self;
        return true;
    }

    // In OnDestroy: empties `slot` when it holds `self`, and says whether it did.
    static bool Release(RefBase& slot, const Component& self);
    template <class T>
    static bool Release(T*& slot, const T& self) {
        if (slot != &self) return false;
        slot = nullptr;
        return true;
    }

    // A root object is kept across scene loads (only a root can be).
    static void KeepAcrossLoads(Component& self);

private:
    static bool MayTake(const Component* holder, Component& self, SecondCopy second, std::string_view why,
                        LogLevel level);
};

}  // namespace qm
