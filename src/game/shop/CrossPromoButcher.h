#pragma once
// A promotional card for another game of ours, shown only when a remote switch file says
// "on". Each time the panel is enabled it asks again, on a thread of its own with a
// timeout, and takes the answer up on the frame after it asked: a player's frame never waits
// (a late answer comes on a later frame), a headless run waits there, so its trace is the
// same however busy the machine. No answer, an error page or anything but "on" leave the
// panel as it was. A tap on the panel opens the promoted game's page once shown.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class Button;
class HttpGet;

class CrossPromoButcher : public Component {
    QM_COMPONENT(CrossPromoButcher)
public:
    static constexpr const char* kSwitchFile = "QuillmoorPromoOnOff.txt";

    // Settings. The switch's base address defaults to this machine, where a tester can
    // serve the file (`python3 -m http.server 8631` in a folder holding it).
    std::string url = "http://127.0.0.1:8631/";
    std::string link_;  // what a tap opens: the promoted game's page once switched on
    bool crossPromoEnabled = false;
    Ref<SceneObject> videoPlayer;  // the promotional card, shown where a video would play
    std::string promotedAppLink = "https://quillmoor.example/apps/alien-garage";
    float timeoutSeconds = 5;
    Ref<Button> tapArea;  // the panel's pointer target

    CrossPromoButcher();
    ~CrossPromoButcher() override;
    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OpenURL();
    // A switch body that counts as on: exactly "on" (no spaces, no capitals, no HTML).
    static bool SaysOn(std::string_view body);
    // A request is out and not answered yet.
    bool Asking() const { return request_ != nullptr; }

private:
    void TakeAnswer();
    Routine PlayRoutine();

    std::unique_ptr<HttpGet> request_;
    std::chrono::milliseconds timeout_{0};
    int dueFrame_ = 0;  // the frame the answer is taken up on (or, in a window, after)
    Subscription tap_;
};

}  // namespace qm
