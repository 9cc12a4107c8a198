#include "platform/ui/KeyboardFocus.h"

#include <algorithm>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace qm {

REGISTER_COMPONENT(KeyboardFocus);

namespace {

// The usable widgets under `root`, top row first, each row from the left.
std::vector<Selectable*> InReadingOrder(SceneObject& root) {
    std::vector<std::pair<Vector2, Selectable*>> found;
    for (Selectable* s : root.GetComponentsInChildren<Selectable>()) {
        RectTransform* rt = s->gameObject()->GetComponent<RectTransform>();
        if (!rt || !s->IsInteractable()) continue;
        const UIRect r = rt->ScreenRect();
        found.push_back({{r.x + r.width / 2, r.y + r.height / 2}, s});
    }
    // Rows are told apart by a few pixels, so a row's widgets at slightly different heights
    // stay one row.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (std::abs(a.first.y - b.first.y) > 8) return a.first.y > b.first.y;
        return a.first.x < b.first.x;
    });
    std::vector<Selectable*> out;
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

}  // namespace

void KeyboardFocus::Reflect(Fields& f) {
    f("root", root);
    f("highlight", highlight);
}

void KeyboardFocus::OnDisable() {
    Focus(nullptr);
}

void KeyboardFocus::Focus(Selectable* s) {
    if (Selectable* old = focused_.Get()) {
        old->normalColor = saved_;  // the tint follows at the frame's end
    }
    focused_ = s;
    if (s) {
        saved_ = s->normalColor;
        s->normalColor = highlight;
    }
}

void KeyboardFocus::Move(int step) {
    if (!root) return;
    const std::vector<Selectable*> order = InReadingOrder(*root);
    if (order.empty()) return Focus(nullptr);
    const auto at = std::find(order.begin(), order.end(), focused_.Get());
    int i = at == order.end() ? (step > 0 ? -1 : 0) : static_cast<int>(at - order.begin());
    const int n = static_cast<int>(order.size());
    Focus(order[static_cast<size_t>(((i + step) % n + n) % n)]);
}

void KeyboardFocus::Press() {
    Selectable* s = focused_.Get();
    if (!s || !s->IsInteractable()) return;
    if (auto* toggle = dynamic_cast<Toggle*>(s)) {
        toggle->SetIsOn(!toggle->isOn);
    } else if (auto* dropdown = dynamic_cast<Dropdown*>(s)) {
        dropdown->IsExpanded() ? dropdown->Hide() : dropdown->Show();
    } else if (auto* button = dynamic_cast<Button*>(s)) {
        button->onClick.Raise();
    }
}

void KeyboardFocus::Update() {
    if (!root || !root->ActiveInHierarchy()) {
        if (focused_) Focus(nullptr);
        return;
    }
    if (Input::WaitingForBinding()) return;
    // A widget hidden since (its page turned away) gives the highlight up.
    if (Selectable* s = focused_.Get(); s && !s->IsInteractable()) Focus(nullptr);
    const int horizontal =
        (Input::GetKeyDown(Key::RightArrow) ? 1 : 0) - (Input::GetKeyDown(Key::LeftArrow) ? 1 : 0);
    if (Input::GetKeyDown(Key::DownArrow)) Move(1);
    if (Input::GetKeyDown(Key::UpArrow)) Move(-1);
    if (Input::GetKeyDown(Key::Return)) Press();
    if (horizontal == 0) return;
    Selectable* s = focused_.Get();
    if (auto* slider = dynamic_cast<Slider*>(s)) {
        const float step = slider->wholeNumbers && slider->maxValue - slider->minValue <= 1
                               ? 1.0f
                               : (slider->maxValue - slider->minValue) / 20.0f;
        slider->SetValue(Mathf::Clamp(slider->value + horizontal * step, slider->minValue, slider->maxValue));
    } else if (auto* dropdown = dynamic_cast<Dropdown*>(s); dropdown && !dropdown->options.empty()) {
        const int n = static_cast<int>(dropdown->options.size());
        dropdown->SetValue(((dropdown->value + horizontal) % n + n) % n);
    } else {
        Move(horizontal);
    }
}

}  // namespace qm
