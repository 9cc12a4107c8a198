/*
 * Gates the way to the menu behind acceptance of the policy. Start either goes straight on when
 * ACCEPT_POLICY holds 2, or shows the window and wires its controls. Pressing start stores the
 * acceptance and begins a background load held in load_, which Update then polls to drive the
 * label and the bar. Closing asks the game to quit instead.
 */
#include "game/flow/PolicyWindow.h"

#include <cstdio>

#include "game/foundation/ConstNames.h"
#include "game/services/Analitics.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/io/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace qm {

REGISTER_COMPONENT(PolicyWindow);

void PolicyWindow::Reflect(Fields& f) {
    f("policyWindow", policyWindow);
    f("startButton", startButton);
    f("closeButton", closeButton);
    f("_progressText", _progressText);
    f("_loadingBar", _loadingBar);
    f("loadingBarFrame", loadingBarFrame);
    f("policyLinkButton", policyLinkButton);
    f("termsLinkButton", termsLinkButton);
    f("acceptToggle", acceptToggle);
    f("policyText", policyText);
    f("termsText", termsText);
}

// Cuts off the fraction and pads to two digits: 0.5 gives "50 % " and 0.057 gives "05 % ". The
// doubled percent sign in the format prints one.
std::string PolicyWindow::ProgressText(float progress) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d %% ", static_cast<int>(progress * 100));
    return buf;
}

void PolicyWindow::Start() {
    if (PlayerPrefs::GetInt(ConstNames::ACCEPT_POLICY) == 2) {
        if (policyWindow) policyWindow->SetActive(false);
        // Takes the direct branch of StartGame, so none of the subscriptions below are made.
        StartGame();
        return;
    }
    if (!_progressText) _progressText = gameObject()->GetComponentInChildren<Text>(true);
    if (policyWindow) policyWindow->SetActive(true);
    EventTrace::Emit("panel", {{"name", "PolicyWindow"}, {"shown", true}});
    if (startButton) startClick_ = startButton->onClick.Subscribe([this] { StartGame(); });
    if (closeButton) closeClick_ = closeButton->onClick.Subscribe([this] { CloseGame(); });
    if (policyLinkButton) policyClick_ = policyLinkButton->onClick.Subscribe([this] { PolicyLink(); });
    if (termsLinkButton) termsClick_ = termsLinkButton->onClick.Subscribe([this] { TermsLink(); });
    if (acceptToggle) acceptChange_ = acceptToggle->onValueChanged.Subscribe([this] { AcceptClick(); });
    if (policyText) policyText->SetActive(false);
    if (termsText) termsText->SetActive(false);
    ShowProgress(false);
}

void PolicyWindow::ShowProgress(bool shown) {
    if (_progressText) _progressText->gameObject()->SetActive(shown);
    if (_loadingBar) _loadingBar->gameObject()->SetActive(shown);
    if (loadingBarFrame) loadingBarFrame->SetActive(shown);
}

// A player who has already accepted gets a plain scene load without progress. Otherwise the answer
// is stored first, so whatever the analytics calls read from the store is the new state, and load_
// is set last, which makes Update start reporting.
void PolicyWindow::StartGame() {
    if (load_) return;  // a second press while the menu loads
    if (PlayerPrefs::GetInt(ConstNames::ACCEPT_POLICY) == 2) {
        SceneManager::LoadScene(ConstNames::MENU_SCENE);
        return;
    }
    PlayerPrefs::SetInt(ConstNames::ACCEPT_POLICY, 2);
    EventTrace::Emit("policy_accepted", {});
    Analitics::ConsentChanged();
    Analitics::PolicyAnswerEvents();
    if (startButton) startButton->SetInteractable(false);
    ShowProgress(true);
    if (_loadingBar) _loadingBar->fillAmount = 0;
    load_ = SceneManager::LoadSceneAsync(ConstNames::MENU_SCENE);
}

void PolicyWindow::Update() {
    if (!load_ || load_->isDone) return;
    const float p = load_->progress;
    if (_progressText) _progressText->text = p >= 0.9f ? kLoadingCompleted : ProgressText(p);
    // Progress runs to 0.9 while loading, so it is scaled to fill the whole bar: at 0.45 the bar
    // is half full while the label says 45 %. From 0.9 on the label changes to the completed text.
    if (_loadingBar) _loadingBar->fillAmount = p / 0.9f;
}

// Stores nothing, so the window appears again at the next start.
void PolicyWindow::CloseGame() {
    Log::Info("policy window: closed without accepting; quitting");
    Input::RequestQuit();
}

// Toggles its own text and always hides the other one, so at most one of the two is open.
// TermsLink mirrors this.
void PolicyWindow::PolicyLink() {
    PlayerPrefs::SetString(ConstNames::POLICY, "pp");
    if (policyText) policyText->SetActive(!policyText->ActiveSelf());
    if (termsText) termsText->SetActive(false);
}

void PolicyWindow::TermsLink() {
    PlayerPrefs::SetString(ConstNames::TERMS, "tou");
    if (termsText) termsText->SetActive(!termsText->ActiveSelf());
    if (policyText) policyText->SetActive(false);
}

void PolicyWindow::AcceptClick() {
    PlayerPrefs::SetString(ConstNames::ACCEPT, "accept");
}

}  // namespace qm
