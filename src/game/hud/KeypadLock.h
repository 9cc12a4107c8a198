#pragma once
// What the HUD keypad types into: the code lock being operated. The lock lives in the world
// above the HUD and implements this.
#include <string>
#include <vector>

namespace qm {

class KeypadLock {
public:
    virtual ~KeypadLock() = default;
    virtual size_t CodeLength() const = 0;
    virtual std::vector<int>& EnteredCode() = 0;
    virtual void Enter() = 0;
    virtual void Clear() = 0;
    // Shows the typed digits on the lock itself.
    virtual void DisplayText(const std::string& code) = 0;
};

}  // namespace qm
