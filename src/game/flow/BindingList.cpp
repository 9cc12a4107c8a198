/*
 * Connects the Controls page's cells to the key bindings and runs the wait for a new key. Start
 * gathers the rows and subscribes to their buttons; a click calls BeginWaiting, Update then polls
 * the input, and Take or TakePad ends the wait, asks GameSettings to bind and passes the result to
 * Answer. waiting_ holds the one cell being changed, and Input's waiting flag is set and cleared
 * along with it. Refresh redraws every label from KeyBindings, so the rows keep no copy of a
 * binding.
 */
#include "game/flow/BindingList.h"

#include <cctype>

#include "game/foundation/AudioController.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/Localization.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(BindingList);

namespace {

// Indexed by slot: the key columns first, then the controller's at kPadSlot, so the order must
// match.
const char* const kSlotNames[] = {"Key1", "Key2", "Pad"};

// "ACT_JUMP" for Jump; the ten slots share "ACT_SLOT" and add their number.
std::string ActionLabel(Action a) {
    std::string name = KeyBindings::Name(a);
    // "Slot3" gives the shared label followed by "3".
    if (name.starts_with("Slot")) return Localization::Get("ACT_SLOT") + " " + name.substr(4);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return Localization::Get("ACT_" + name);
}

SceneObject* Child(const SceneObject* parent, std::string_view name) {
    Node* n = parent->node.Find(name);
    return n ? &n->Owner() : nullptr;
}

}  // namespace

void BindingList::Reflect(Fields& f) {
    f("rows", rows);
    f("resetButton", resetButton);
    f("message", message);
}

void BindingList::Start() {
    // Without rows the reset button is not connected either.
    if (!rows) {
        Log::Error("BindingList '" + gameObject()->name +
                   "': no rows object; set `rows` to the Controls page");
        return;
    }
    for (size_t i = 0; i < KeyBindings::kActions; ++i) {
        const auto a = static_cast<Action>(i);
        SceneObject* rowObject = Child(rows.Get(), std::string("Bind_") + KeyBindings::Name(a));
        if (!rowObject) continue;  // an action the page leaves out
        Row row{a, {}};
        for (int slot = 0; slot <= kPadSlot; ++slot) {
            SceneObject* cell = Child(rowObject, kSlotNames[slot]);
            if (!cell) continue;
            // Taken before the check below, so a cell that cannot be changed still shows its
            // binding.
            if (SceneObject* label = Child(cell, "Label")) row.labels[slot] = label->GetComponent<Text>();
            Button* button = cell->GetComponent<Button>();
            // Moves have no controller button of their own (the left stick moves), and the
            // pause keeps Escape.
            if ((slot == kPadSlot && !KeyBindings::IsButton(a)) || (a == Action::Pause && slot == 0)) {
                if (button) button->SetInteractable(false);
                continue;
            }
            if (button)
                subs_.push_back(button->onClick.Subscribe([this, a, slot] { BeginWaiting(a, slot); }));
        }
        rows_.push_back(row);
    }
    if (resetButton)
        subs_.push_back(resetButton->onClick.Subscribe([this] {
            AudioController::Play(Clips::Button);
            // Ends a running wait first; the message is blanked separately below because Cancel
            // does nothing when no wait is on, and an earlier refusal would stay on screen.
            Cancel();
            GameSettings::ResetBindings();
            Refresh();
            Say("");
        }));
    Refresh();
}

void BindingList::OnDisable() {
    // A page closed in the middle of a wait must not leave Input waiting for a binding.
    Cancel();
}

void BindingList::BeginWaiting(Action a, int slot) {
    AudioController::Play(Clips::Button);
    // Clicking another cell during a wait simply moves the wait there.
    waiting_ = Wait{a, slot};
    startedFrame_ = Time::frameCount;
    Input::SetWaitingForBinding(true);
    Refresh();
    Say(Localization::Get("BIND_PRESS"));
}

void BindingList::Update() {
    if (!waiting_) return;
    if (rows && !rows->ActiveInHierarchy()) return Cancel();
    // The click that began the wait is not the key it waits for.
    if (Time::frameCount == startedFrame_) return;
    // Checked before the scan below, so Escape cancels in the controller's column too and is not
    // taken as a new key.
    if (Input::GetKeyDown(Key::Escape)) return Cancel();
    if (waiting_->slot == kPadSlot) {
        for (int b = 1; b < static_cast<int>(PadButton::Count); ++b)
            if (Input::GetPadButtonDown(static_cast<PadButton>(b))) return TakePad(static_cast<PadButton>(b));
        return;
    }
    // Keys are tried in enum order, so of two pressed in the same frame the lower one is taken.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        if (Input::GetKeyDown(static_cast<Key>(k))) return Take(static_cast<Key>(k));
}

void BindingList::Take(Key k) {
    if (!waiting_ || waiting_->slot == kPadSlot) return;
    // Copied because Cancel clears waiting_. Cancel also blanks the message, so it has to come
    // before Answer writes the refusal.
    const Wait w = *waiting_;
    Cancel();
    Answer(w.action, GameSettings::BindKey(w.action, w.slot, k));
}

void BindingList::TakePad(PadButton b) {
    if (!waiting_ || waiting_->slot != kPadSlot) return;
    const Wait w = *waiting_;
    Cancel();
    Answer(w.action, GameSettings::BindPad(w.action, b));
}

// A refused key ends the wait as well; the player has to click the cell again to try another.
void BindingList::Answer(Action a, const KeyBindings::Result& r) {
    if (r.bound)
        Say("");
    else if (r.reserved)
        Say(Localization::Get("BIND_RESERVED"));
    else if (r.holder)
        Say(Localization::Get("BIND_IN_USE") + " " + ActionLabel(*r.holder));
    (void)a;
    Refresh();
}

void BindingList::Cancel() {
    if (!waiting_) return;
    // Cleared before Refresh, which would otherwise draw "..." in the cell again.
    waiting_.reset();
    Input::SetWaitingForBinding(false);
    Say("");
    Refresh();
}

void BindingList::Refresh() {
    for (const Row& row : rows_)
        for (int slot = 0; slot <= kPadSlot; ++slot) {
            Text* t = row.labels[slot].Get();
            if (!t) continue;
            // The waiting cell shows dots in place of its binding; an empty binding shows a dash.
            if (waiting_ && waiting_->action == row.action && waiting_->slot == slot) {
                t->text = "...";
            } else if (slot == kPadSlot) {
                const PadButton b = KeyBindings::PadOf(row.action);
                t->text = b == PadButton::None ? "-" : KeyBindings::PadLabel(b);
            } else {
                const Key k = KeyBindings::KeyOf(row.action, slot);
                t->text = k == Key::None ? "-" : KeyBindings::KeyLabel(k);
            }
        }
}

void BindingList::Say(const std::string& text) {
    if (message) message->text = text;
}

}  // namespace qm
