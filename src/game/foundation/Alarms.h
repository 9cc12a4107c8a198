#pragma once
// The one way an enemy's alarm is told to the game beside the trace (a camera's red lamp,
// a drone's alarm, the probe's): the raiser calls Raise where it reports the alarm, and
// those that show it (the captions, above the enemies) listen through AlarmListener.
#include <vector>

namespace qm {

class SceneObject;

enum class AlarmSource { Camera, Drone, Probe };

class AlarmListener {
public:
    virtual ~AlarmListener() = default;
    virtual void AlarmRaised(const SceneObject& by, AlarmSource source) = 0;
};

class Alarms {
public:
    static void Raise(const SceneObject& by, AlarmSource source);
    static void AddListener(AlarmListener* listener);
    static void RemoveListener(AlarmListener* listener);

private:
    static std::vector<AlarmListener*> listeners_;
};

}  // namespace qm
