#pragma once
// Animation controller: named bool, float and trigger parameters that poses and clips
// follow, a playback speed and an enabled flag. Game code only sets and reads parameters.
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace qm {

class Animator : public Component {
    QM_COMPONENT(Animator)
public:
    float speed = 1.0f;
    std::string state;  // the named state now playing

    void Reflect(Fields& f) override;

    void SetBool(std::string_view name, bool v);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int v);
    int GetInteger(std::string_view name) const;
    // A trigger stays set until a state consumes it (ConsumeTrigger) or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool ConsumeTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void Play(std::string_view stateName);

private:
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, bool, std::less<>> triggers_;
};

}  // namespace qm
