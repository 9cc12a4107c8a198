#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/core/EngineSystems.h"
#include "platform/graphics/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace qm {

REGISTER_ENGINE_SYSTEM(Interface, [](Engine& e, Devices) { InstallSystem<UISystem>(e); });

UISystem* UISystem::Get() {
    return RequireSystem<UISystem>("UISystem");
}
UISystem* UISystem::GetOrNull() {
    return FindSystem<UISystem>();
}

std::vector<Canvas*> UISystem::SortedCanvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : Canvas::AllEnabled()) {
        SceneObject* p = c->gameObject()->Parent();
        if (p && p->GetComponentInParent<Canvas>()) continue;  // a nested canvas draws with its root
        out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void UISystem::Collect(SceneObject* o, bool clipped, UIRect clip, float scale,
                       std::vector<Entry>& out) const {
    if (!o->ActiveInHierarchy()) return;
    auto* rt = o->GetComponent<RectTransform>();
    UIRect rect = rt ? rt->ScreenRect() : UIRect{0, 0, 0, 0};
    if (auto* c = o->GetComponent<Canvas>()) rect = c->ScreenRect();
    for (auto& comp : o->Components())
        if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->IsActiveAndEnabled())
            out.push_back({g, rect, clipped, clip, scale});
    if (auto* sv = o->GetComponent<ScrollView>(); sv && sv->IsActiveAndEnabled()) {
        clip = clipped ? clip.Intersect(rect) : rect;
        clipped = true;
    }
    for (Node* ch : o->node.Children()) Collect(&ch->Owner(), clipped, clip, scale, out);
}

void UISystem::VisitFrontToBack(const std::function<bool(const Entry&)>& visit) const {
    auto canvases = SortedCanvases();
    std::vector<Entry> entries;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        entries.clear();
        Collect((*it)->gameObject(), false, {}, (*it)->ScaleFactor(), entries);
        for (auto e = entries.rbegin(); e != entries.rend(); ++e)
            if (visit(*e)) return;
    }
}

bool UISystem::Catches(const Entry& e, Vector2 pos) {
    return e.graphic->raycastTarget && (!e.clipped || e.clip.Contains(pos)) && e.rect.Contains(pos);
}

SceneObject* UISystem::Raycast(Vector2 pos) const {
    SceneObject* hit = nullptr;
    VisitFrontToBack([&](const Entry& e) {
        if (Catches(e, pos)) hit = e.graphic->gameObject();
        return hit != nullptr;
    });
    return hit;
}

bool UISystem::IsCovered(const SceneObject& o) const {
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) return false;
    const Vector2 pos = rt->ScreenRect().Center();
    bool covered = false;
    // Reaching `o` itself first means nothing lies over it.
    VisitFrontToBack([&](const Entry& e) {
        const SceneObject* g = e.graphic->gameObject();
        if (g == &o || g->node.IsChildOf(&o.node)) return true;
        covered = Catches(e, pos);
        return covered;
    });
    return covered;
}

bool UISystem::HidesWholeScreen(const Entry& e) {
    const UIRect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    auto covers = [&](const UIRect& r) {
        return r.x <= screen.x && r.y <= screen.y && r.XMax() >= screen.XMax() && r.YMax() >= screen.YMax();
    };
    return e.graphic->Opaque() && covers(e.rect) && (!e.clipped || covers(e.clip));
}

bool UISystem::HidesScreen() const {
    bool hidden = false;
    VisitFrontToBack([&](const Entry& e) {
        hidden = HidesWholeScreen(e);
        return hidden;
    });
    return hidden;
}

bool UISystem::IsPointerOverUI(int id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.overUI;
}

SceneObject* UISystem::HandlerObject(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->Parent()) {
        for (auto& c : o->Components())
            if (c->IsActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return o;
        if (o->GetComponent<Canvas>() && !(o->Parent() && o->Parent()->GetComponentInParent<Canvas>())) break;
    }
    return nullptr;
}

void UISystem::Send(SceneObject* o, const std::function<void(PointerHandler&)>& fn) {
    if (!o) return;
    std::vector<Ref<Component>> handlers;
    for (auto& c : o->Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(c.get());
    for (auto& h : handlers)
        if (h && h->IsActiveAndEnabled()) fn(*dynamic_cast<PointerHandler*>(h.Get()));
}

void UISystem::BeginFrame() {
    for (const Pointer& p : Input::Pointers()) {
        if (p.id < 0 && Input::PointerCaptured()) continue;
        PointerState& st = pointers_[p.id];
        SceneObject* hit = Raycast(p.position);
        st.overUI = hit != nullptr;
        SceneObject* target = HandlerObject(hit);
        PointerEventData e;
        e.pointerId = p.id;
        e.position = p.position;
        e.delta = p.delta;
        e.pressPosition = st.pressPosition;

        if (target != st.hover.Get()) {
            Send(st.hover.Get(), [&](PointerHandler& h) { h.OnPointerExit(e); });
            Send(target, [&](PointerHandler& h) { h.OnPointerEnter(e); });
            st.hover = target;
        }
        if (p.down) {
            st.pressPosition = e.pressPosition = p.position;
            st.pressed = target;
            Send(target, [&](PointerHandler& h) { h.OnPointerDown(e); });
        } else if (p.pressed && st.pressed && (p.delta.x != 0 || p.delta.y != 0)) {
            Send(st.pressed.Get(), [&](PointerHandler& h) { h.OnDrag(e); });
        }
        if (p.up) {
            SceneObject* pressed = st.pressed.Get();
            Send(pressed, [&](PointerHandler& h) { h.OnPointerUp(e); });
            if (pressed && pressed == target) Send(pressed, [&](PointerHandler& h) { h.OnPointerClick(e); });
            st.pressed = nullptr;
            if (p.id >= 0) {  // a lifted finger leaves whatever it was over
                Send(st.hover.Get(), [&](PointerHandler& h) { h.OnPointerExit(e); });
                pointers_.erase(p.id);
            }
        }
    }
    // Fingers that vanished without an up (engine reset, lost window) leave quietly.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        bool seen = false;
        for (const Pointer& p : Input::Pointers()) seen = seen || p.id == it->first;
        if (!seen && it->first >= 0)
            it = pointers_.erase(it);
        else
            ++it;
    }
}

// What the frontmost opaque panel over the whole screen hides (the HUD under an advert card) is
// marked covered: drawing it would cost a software rasteriser every pixel again.
void UISystem::BuildDrawList(UIDrawList& out) const {
    out.Clear();
    std::vector<Entry> entries;
    for (Canvas* c : SortedCanvases()) Collect(c->gameObject(), false, {}, c->ScaleFactor(), entries);
    size_t cover = entries.size();
    while (cover > 0 && !HidesWholeScreen(entries[cover - 1])) --cover;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (i + 1 == cover) out.CoverWhatCameBefore();
        out.SetClip(e.clipped, e.clip);
        e.graphic->Populate(out, e.rect, e.scale);
    }
    out.SetClip(false, {});
}

}  // namespace qm
