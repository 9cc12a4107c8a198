#pragma once
// The developer's store pictures: the Screenshot button (F12) writes three numbered
// captures, a few frames apart, to the screenshot folder; the numbering goes on across runs
// ("CurScreen"). The folder is the setting "ScreenshotFolder", or screenshots/ in the data
// folder.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace qm {

class ScreenShotMaker : public Component {
    QM_COMPONENT(ScreenShotMaker)
public:
    static constexpr const char* kCounterKey = "CurScreen";
    static constexpr const char* kFolderKey = "ScreenshotFolder";
    static constexpr const char* screenName_10 = "_10_screenShot_";
    static constexpr const char* screenName_7 = "_7_screenShot_";
    static constexpr const char* screenName_mob = "_mob_screenShot_";

    int curScreen = 0;
    std::string path;  // the folder, ending in a separator

    void Start() override;
    void Update() override;

    void ScreenShot();
    // Where capture `n` of `kind` (one of the three names) goes.
    std::string FileFor(const char* kind, int n) const;

private:
    Routine CaptureRoutine(int n);
    void Capture(const char* kind, int n);
};

}  // namespace qm
