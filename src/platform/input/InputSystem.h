#pragma once
// Feeds Input at the start of every frame: desktop keys, mouse and fingers from the
// window, a game controller when one is connected, and the scripted source.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/input/InputRecording.h"
#include "platform/input/InputScript.h"

namespace qm {

class InputSystem : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;

    // The running engine's input system; a missing one is reported (InstallEngineSystems adds it).
    static InputSystem* Get();
    // The same, quietly null when there is none.
    static InputSystem* GetOrNull();

    void BeginFrame() override;

    // `source` names the script in errors ("path:line: ...").
    bool LoadScript(std::string_view text, std::string* error = nullptr, std::string_view source = {});
    bool LoadScriptFile(const std::string& path, std::string* error = nullptr);
    bool HasScript() const { return script_ != nullptr; }
    bool ScriptFinished() const { return !script_ || script_->Finished(); }

    // Writes every frame's input to `recorder` (owned by the caller; null stops).
    void Record(InputRecorder* recorder) { recorder_ = recorder; }
    // Takes every frame's input from `playback` instead of the devices and the script, frame
    // by frame from its first (owned by the caller; null stops).
    void Replay(const InputPlayback* playback) {
        playback_ = playback;
        replayed_ = 0;
        replayState_ = RecordedFrame{};
    }

private:
    void ReplayFrame();
    void PollWindowEvents(Vector2& mouseDelta);
    void* controller_ = nullptr;
    bool rightHeld_ = false;
    bool lookToggle_ = false;
    bool captureApplied_ = false;
    std::unique_ptr<InputScript> script_;
    InputRecorder* recorder_ = nullptr;
    const InputPlayback* playback_ = nullptr;
    size_t replayed_ = 0;
    RecordedFrame replayState_;
};

}  // namespace qm
