/*
 * Asks a web address whether a promotion is on and, if so, shows the video object and arms its
 * link. OnEnable starts the request, Update waits for it from the next frame on, and TakeAnswer
 * judges the reply and starts PlayRoutine. The request pointer is the state they share: null means
 * nothing is pending. Disabling the component drops the request, and enabling it again asks anew.
 */
#include "game/shop/CrossPromoButcher.h"

#include <algorithm>
#include <chrono>

#include "game/foundation/ConstNames.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/services/HttpGet.h"
#include "platform/services/LinkOpener.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"

namespace qm {

REGISTER_COMPONENT(CrossPromoButcher);

CrossPromoButcher::CrossPromoButcher() = default;
// Defined here, where HttpGet is a complete type, as deleting the owned request requires.
CrossPromoButcher::~CrossPromoButcher() = default;

void CrossPromoButcher::Reflect(Fields& f) {
    f("url", url);
    f("link_", link_);
    f("videoPlayer", videoPlayer);
    f("promotedAppLink", promotedAppLink);
    f("timeoutSeconds", timeoutSeconds);
    f("tapArea", tapArea);
}

bool CrossPromoButcher::SaysOn(std::string_view body) {
    // The match is exact: "On", "on" with a line break after it, or an error page sent in place of
    // the file all leave the promotion off.
    return !body.empty() && body.find("!DOCTYPE") == std::string_view::npos && body == "on";
}

void CrossPromoButcher::OnEnable() {
    if (tapArea) tap_ = tapArea->onClick.Subscribe([this] { OpenURL(); });
    if (!PlayerPrefs::HasKey(ConstNames::PROMO_DISABLED)) PlayerPrefs::SetInt(ConstNames::PROMO_DISABLED, 0);
    if (PlayerPrefs::GetInt(ConstNames::PROMO_DISABLED) == 1) {
        Log::Info("cross-promotion: disabled on this device (\"PromoDisabled\" is 1); not asking");
        return;
    }
    const std::string address = url + kSwitchFile;
    if (!LinkOpener::IsWebAddress(address)) {
        Log::Error("cross-promotion: the switch's base address is not an http(s) address: \"" + url +
                   "\"; set the panel's url");
        return;
    }
    // At least 0.1 seconds, so a zero or negative setting gives 100 ms rather than a request that
    // expires at once.
    const auto timeout = std::chrono::milliseconds(static_cast<int>(std::max(0.1f, timeoutSeconds) * 1000));
    request_ = std::make_unique<HttpGet>(address, timeout, 4096);
    timeout_ = timeout;
    // Even an immediate answer waits for the next frame, so it is never handled within OnEnable's
    // own frame.
    dueFrame_ = Time::frameCount + 1;
}

void CrossPromoButcher::OnDisable() {
    request_.reset();  // cancels an unanswered request at once
    tap_ = {};
}

void CrossPromoButcher::Update() {
    if (!request_ || Time::frameCount < dueFrame_) return;
    if (!request_->Done()) {
        // With TakeWhenReady the frame goes on and the request is looked at again in the next one.
        // In other modes, or without an engine, this frame blocks until the request ends, which
        // ties the answer to a fixed frame.
        const Engine* engine = Engine::Current();
        if (engine && engine->GetBackgroundResults() == BackgroundResults::TakeWhenReady) return;
        // The request ends by its own timeout; the margin only guards against a stuck client.
        if (!request_->WaitFor(timeout_ + std::chrono::seconds(1))) {
            Log::Error("cross-promotion: " + request_->Url() + " outlived its timeout; asking no more");
            request_.reset();
            return;
        }
    }
    TakeAnswer();
}

void CrossPromoButcher::TakeAnswer() {
    // Result and address are copied out before the reset destroys the request. The reset also
    // makes Update return early, so an answer is taken once.
    const HttpGet::Answer a = request_->Result();
    const std::string address = request_->Url();
    request_.reset();
    // An outcome of Answered isn't enough: with an error text present the body is ignored, even if
    // it reads "on".
    const bool answeredOk = a.outcome == HttpGet::Outcome::Answered && a.error.empty();
    const bool on = answeredOk && SaysOn(a.body);
    Log::Info("cross-promotion: " + address + ": error \"" + a.detail + "\", switch " +
              (on ? "on" : "not on"));
    // The trace carries at most the first 64 characters of the body, which keeps a whole error
    // page out of it.
    EventTrace::Emit("promo_switch", {{"url", address},
                                      {"outcome", HttpGet::OutcomeName(a.outcome)},
                                      {"status", a.status},
                                      {"error", a.error},
                                      {"body", std::string_view(a.body).substr(0, 64)},
                                      {"on", on}});
    if (!on) return;
    crossPromoEnabled = true;
    StartRoutine(PlayRoutine());
}

Routine CrossPromoButcher::PlayRoutine() {
    co_await NextFrame();
    if (videoPlayer) videoPlayer->SetActive(true);
    // Until this copy is made, OpenURL finds link_ empty, unless the field was filled through
    // Reflect, and a tap only leaves a log line.
    link_ = promotedAppLink;
    EventTrace::Emit(
        "panel", {{"name", videoPlayer ? videoPlayer->name : std::string("CrossPromo")}, {"shown", true}});
}

void CrossPromoButcher::OpenURL() {
    if (link_.empty()) {
        Log::Info("cross-promotion: tapped before the promotion was switched on; nothing to open");
        return;
    }
    LinkOpener::Open(link_);
}

}  // namespace qm
