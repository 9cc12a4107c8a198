#include "platform/core/Time.h"

namespace qm {

float Time::time = 0;
float Time::deltaTime = 0;
float Time::unscaledTime = 0;
float Time::unscaledDeltaTime = 0;
float Time::fixedDeltaTime = 0.02f;
float Time::fixedTime = 0;
float Time::timeScale = 1;
int Time::frameCount = 0;
double Time::realtimeSinceStartup = 0;

void Time::Reset() {
    time = deltaTime = unscaledTime = unscaledDeltaTime = fixedTime = 0;
    fixedDeltaTime = 0.02f;
    timeScale = 1;
    frameCount = 0;
    realtimeSinceStartup = 0;
}

}  // namespace qm
