#include "game/foundation/Alarms.h"

#include <algorithm>

namespace qm {

std::vector<AlarmListener*> Alarms::listeners_;

void Alarms::Raise(const SceneObject& by, AlarmSource source) {
    // A copy: a listener may leave while it is told.
    for (AlarmListener* l : std::vector<AlarmListener*>(listeners_)) l->AlarmRaised(by, source);
}

void Alarms::AddListener(AlarmListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void Alarms::RemoveListener(AlarmListener* listener) {
    std::erase(listeners_, listener);
}

}  // namespace qm
