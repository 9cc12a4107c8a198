/*
 * Writes the current screen state into one string, piece by piece, as a single JSON object. Json
 * fixes the order and the helpers append to the same string, finding out from its last character,
 * or from a local flag, whether a comma is due. Scene objects are looked up afresh on each call
 * and nothing is kept between calls. The task and hint lines come from the HUD controller, the
 * rest from the engine's objects.
 */
#include "game/hud/HudSnapshot.h"

#include "game/hud/UIElementsController.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace qm {
namespace {

// Reads the last character, so `out` must not be empty: after '{' the field is the first and takes
// no comma. The name is written without escaping and has to be a plain literal.
void Field(std::string& out, const char* name, TraceValue v) {
    if (out.back() != '{') out += ',';
    out += '"';
    out += name;
    out += "\":";
    v.AppendJson(out);
}

// The task panel's lines as the player read them, also while the panel is closed.
std::string TextOf(const Ref<Text>& t) {
    return t ? t->text : std::string();
}

void Buttons(std::string& out, const Engine& engine) {
    // The leading comma relies on an earlier field in the object, which is why Json writes the
    // frame first.
    out += ",\"buttons\":[";
    bool first = true;
    // Buttons, toggles and sliders alike: whatever a finger can operate.
    for (Selectable* b : engine.FindObjectsOfType<Selectable>()) {
        if (!b->Enabled()) continue;
        out += first ? "{" : ",{";
        first = false;
        Field(out, "name", b->gameObject()->name);
        Field(out, "interactable", b->IsInteractable());
        // Its picture, as the player sees it (an inventory slot shows its item).
        if (auto* face = b->gameObject()->GetComponent<Image>(); face && !face->sprite.empty())
            Field(out, "face", face->sprite);
        if (auto* rt = b->gameObject()->GetComponent<RectTransform>()) {
            const UIRect r = rt->ScreenRect();
            out += ",\"rect\":[";
            for (float v : {r.x, r.y, r.width, r.height}) {
                // The same test as in Field, with '[' marking the first number: the result is
                // [x,y,w,h] without a leading comma.
                if (out.back() != '[') out += ',';
                TraceValue(v).AppendJson(out);
            }
            out += ']';
        }
        out += '}';
    }
    out += ']';
}

void Texts(std::string& out, const Engine& engine) {
    out += ",\"texts\":[";
    bool first = true;
    for (Text* t : engine.FindObjectsOfType<Text>()) {
        // Labels with empty text are left out, so a cleared pop-up line disappears from the list
        // instead of showing as an empty string.
        if (!t->Enabled() || t->text.empty()) continue;
        out += first ? "{" : ",{";
        first = false;
        Field(out, "name", t->gameObject()->name);
        Field(out, "text", t->text);
        out += '}';
    }
    out += ']';
}

// The marks on the minimap layer where its camera shows them, -1..1 across its picture.
void MinimapMarks(std::string& out, const Engine& engine) {
    out += ",\"minimap\":[";
    SceneObject* camObject = engine.Find("MiniMapCam");
    Camera* cam = camObject ? camObject->GetComponent<Camera>() : nullptr;
    const int layer = LayerMask::NameToLayer("Minimap");
    bool first = true;
    // Without an enabled camera the array stays empty, but its key is still written.
    if (cam && cam->Enabled()) {
        for (MeshRenderer* mark : engine.FindObjectsOfType<MeshRenderer>()) {
            SceneObject* o = mark->gameObject();
            // A mark needs both the layer and "Mark" somewhere in its name; other meshes on the
            // minimap layer are passed over.
            if (o->layer != layer || o->name.find("Mark") == std::string::npos) continue;
            const Vector3 p = cam->WorldToScreenPoint(o->node.Position());
            out += first ? "{" : ",{";
            first = false;
            Field(out, "name", o->name);
            // Maps pixels to -1..1: in a picture 200 pixels wide, 100 gives 0 and 150 gives 0.5.
            // The max keeps a zero width from dividing by zero. Nothing here clamps the result to
            // that range.
            Field(out, "x", 2 * p.x / std::max(1, cam->PixelWidth()) - 1);
            Field(out, "y", 2 * p.y / std::max(1, cam->PixelHeight()) - 1);
            out += '}';
        }
    }
    out += ']';
}

// An object without a RectTransform adds nothing, so its key is absent, not null.
void Rect(std::string& out, const char* name, const SceneObject& o) {
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) return;
    const UIRect r = rt->ScreenRect();
    if (out.back() != '{') out += ',';
    out += '"';
    out += name;
    out += "\":[";
    for (float v : {r.x, r.y, r.width, r.height}) {
        if (out.back() != '[') out += ',';
        TraceValue(v).AppendJson(out);
    }
    out += ']';
}

// The sliding-block puzzle as its screen draws it: the board's rectangle, the way out beside
// it and every picture lying on the board (the blocks, the hint's mark), null while it is shut.
void PuzzleBoard(std::string& out, const Engine& engine) {
    out += ",\"puzzle\":";
    SceneObject* screen = engine.Find("PuzzleScreen");
    SceneObject* board = nullptr;
    SceneObject* exit = nullptr;
    // Looks at direct children alone and skips inactive ones. Should two active children share a
    // name, the later one is used.
    if (screen && screen->ActiveInHierarchy())
        for (Node* ch : screen->node.Children()) {
            SceneObject& o = ch->Owner();
            if (!o.ActiveInHierarchy()) continue;
            if (o.name == "Board") board = &o;
            if (o.name == "Exit") exit = &o;
        }
    // Covers a missing screen, an inactive one, and one without an active board: the reader gets
    // null in each case.
    if (!board) {
        out += "null";
        return;
    }
    out += '{';
    Rect(out, "board", *board);
    if (exit) Rect(out, "exit", *exit);
    out += ",\"pictures\":[";
    bool first = true;
    // The pictures come out in the order of the board's children; inactive ones and those with a
    // disabled image are skipped.
    for (Node* ch : board->node.Children()) {
        SceneObject& o = ch->Owner();
        auto* img = o.GetComponent<Image>();
        if (!o.ActiveInHierarchy() || !img || !img->Enabled()) continue;
        out += first ? "{" : ",{";
        first = false;
        Field(out, "name", o.name);
        Field(out, "face", img->sprite);
        Rect(out, "rect", o);
        out += '}';
    }
    out += "]}";
}

}  // namespace

std::string HudSnapshot::Json(const Engine& engine) {
    std::string out = "{";
    // Has to come first: it takes no comma after '{', and the arrays that follow begin with one.
    Field(out, "frame", static_cast<long long>(Time::frameCount));
    Buttons(out, engine);
    Texts(out, engine);
    UIElementsController* hud = UIElementsController::Instance.Get();
    // Without a HUD controller both lines are written as empty strings, so their keys are present
    // either way.
    Field(out, "task", hud ? TextOf(hud->_taskText) : std::string());
    Field(out, "hint", hud ? TextOf(hud->_hintTaskText) : std::string());
    MinimapMarks(out, engine);
    PuzzleBoard(out, engine);
    out += '}';
    return out;
}

}  // namespace qm
