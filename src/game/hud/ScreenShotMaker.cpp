/*
 * Takes numbered screenshots when the "Screenshot" button is pressed. One press raises a stored
 * counter, makes the folder if needed and starts a routine that requests three captures, which
 * share the number and differ in the name before it.
 */
#include "game/hud/ScreenShotMaker.h"

#include <filesystem>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"

namespace qm {

REGISTER_COMPONENT(ScreenShotMaker);

void ScreenShotMaker::Start() {
    curScreen = PlayerPrefs::GetInt(kCounterKey, 0);
    path = PlayerPrefs::GetString(kFolderKey);
    if (path.empty()) path = DataFolder::FilePath("screenshots");
    // FileFor joins folder and name directly, so the path must end in a slash.
    if (path.back() != '/') path += '/';
}

void ScreenShotMaker::Update() {
    if (Input::GetButtonDown("Screenshot")) ScreenShot();
}

void ScreenShotMaker::ScreenShot() {
    ++curScreen;
    // Stored before anything is captured, so the next run continues after this number even if the
    // capture fails.
    PlayerPrefs::SetInt(kCounterKey, curScreen);
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // A failure is logged, and the captures are requested all the same.
    if (ec) Log::Error("ScreenShotMaker: cannot make the folder " + path + " (" + ec.message() + ")");
    StartRoutine(CaptureRoutine(curScreen));
}

std::string ScreenShotMaker::FileFor(const char* kind, int n) const {
    return path + kind + std::to_string(n) + ".png";
}

void ScreenShotMaker::Capture(const char* kind, int n) {
    const std::string file = FileFor(kind, n);
    Renderer* renderer = Renderer::GetOrNull();
    if (renderer) renderer->RequestCapture(file);
    EventTrace::Emit("screenshot", {{"path", file}});
}

// The number is passed by value: another press during the waits does not rename the rest of this
// set.
Routine ScreenShotMaker::CaptureRoutine(int n) {
    co_await WaitForEndOfFrame();
    Capture(screenName_10, n);
    co_await WaitForEndOfFrame();
    co_await WaitForEndOfFrame();
    Capture(screenName_7, n);
    co_await WaitForEndOfFrame();
    co_await WaitForEndOfFrame();
    Capture(screenName_mob, n);
    co_await WaitForEndOfFrame();
    co_await NextFrame();
}

}  // namespace qm
