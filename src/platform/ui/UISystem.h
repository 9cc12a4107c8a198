#pragma once
// Delivers pointers to widgets at the start of each frame (after input) and builds the
// interface's triangles for the renderer. Works the same with no window: layout and
// pointer events need none, only drawing is skipped.
#include <functional>
#include <map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/graphics/Overlay.h"
#include "platform/ui/PointerHandler.h"

namespace qm {

class Canvas;
class Graphic;

class UISystem : public EngineSystem, public Overlay {
public:
    // The running engine's interface system; a missing one is reported (InstallEngineSystems adds it).
    static UISystem* Get();
    // The same, quietly null when there is none.
    static UISystem* GetOrNull();

    void BeginFrame() override;

    // The object of the topmost raycast target under a screen point, or null.
    SceneObject* Raycast(Vector2 screenPos) const;
    // Whether a raycast target that is not part of `o` lies over the middle of `o`, so a
    // finger there would reach it instead (a touch blocker over the HUD).
    bool IsCovered(const SceneObject& o) const;
    // Whether the pointer is over a raycast target (the game then leaves it to the HUD).
    bool IsPointerOverUI(int pointerId) const;
    void BuildDrawList(UIDrawList& out) const override;
    bool HidesScreen() const override;

private:
    struct Entry {
        Graphic* graphic;
        UIRect rect;
        bool clipped;
        UIRect clip;
        float scale;
    };
    struct PointerState {
        Ref<SceneObject> hover, pressed;
        Vector2 pressPosition;
        bool overUI = false;
    };
    std::vector<Canvas*> SortedCanvases() const;
    void Collect(SceneObject* o, bool clipped, UIRect clip, float scale, std::vector<Entry>& out) const;
    // Every graphic of every canvas, frontmost first, until `visit` returns true.
    void VisitFrontToBack(const std::function<bool(const Entry&)>& visit) const;
    static bool Catches(const Entry& e, Vector2 pos);
    // An opaque graphic over the whole screen.
    static bool HidesWholeScreen(const Entry& e);
    static SceneObject* HandlerObject(SceneObject* hit);
    static void Send(SceneObject* o, const std::function<void(PointerHandler&)>& fn);

    std::map<int, PointerState> pointers_;
};

}  // namespace qm
