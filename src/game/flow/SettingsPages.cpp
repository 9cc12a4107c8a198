/*
 * Switches between panel pages by index, with tab i showing page i. Tab clicks and the keyboard
 * both end in Show, which activates one page, hides the rest and colours the tabs to match, so
 * current_ and the screen change together.
 */
#include "game/flow/SettingsPages.h"

#include "game/foundation/AudioController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace qm {

REGISTER_COMPONENT(SettingsPages);

namespace {
const Color kTabShown{0.22f, 0.45f, 0.75f, 1};
const Color kTabHidden{0.35f, 0.36f, 0.42f, 1};
}  // namespace

void SettingsPages::Reflect(Fields& f) {
    f("panel", panel);
    f("pages", pages);
    f("tabs", tabs);
}

void SettingsPages::Start() {
    // A mismatch is only logged: a tab past the last page leads to the error in Show when clicked.
    if (tabs.size() != pages.size())
        Log::Error("SettingsPages '" + gameObject()->name + "': " + std::to_string(tabs.size()) +
                   " tabs for " + std::to_string(pages.size()) + " pages; give each page its tab");
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i])
            subs_.push_back(tabs[i]->onClick.Subscribe([this, i] {
                AudioController::Play(Clips::Button);
                Show(static_cast<int>(i));
            }));
    Show(0);
}

void SettingsPages::Update() {
    // Tab is ignored while a key is being bound, so it can be bound itself. The empty check also
    // keeps the modulo below from dividing by zero.
    if (!panel || !panel->ActiveInHierarchy() || pages.empty() || Input::WaitingForBinding()) return;
    // With four pages, page 3 leads to (3 + 1) % 4 = 0.
    if (Input::GetKeyDown(Key::Tab)) Show((current_ + 1) % static_cast<int>(pages.size()));
}

void SettingsPages::Show(int index) {
    if (index < 0 || index >= static_cast<int>(pages.size())) {
        Log::Error("SettingsPages: no page " + std::to_string(index) + "; there are " +
                   std::to_string(pages.size()));
        return;
    }
    // The first Show(0) from Start matches current_, so it sets up the pages without a trace
    // event.
    const bool changed = index != current_;
    current_ = index;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i]) pages[i]->SetActive(static_cast<int>(i) == index);
        if (i < tabs.size() && tabs[i])
            if (auto* image = tabs[i]->gameObject()->GetComponent<Image>())
                image->color = static_cast<int>(i) == index ? kTabShown : kTabHidden;
    }
    if (changed && pages[index]) EventTrace::Emit("settings_page", {{"page", pages[index]->name}});
}

}  // namespace qm
