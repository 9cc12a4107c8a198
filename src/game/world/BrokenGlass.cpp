#include "game/world/BrokenGlass.h"

#include "game/foundation/ConstNames.h"
#include "game/foundation/Noise.h"
#include "game/foundation/TutorialCalls.h"
#include "game/foundation/WorldSound.h"
#include "game/services/Analitics.h"
#include "game/world/WindowWoods.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace qm {

REGISTER_COMPONENT(BrokenGlass);

namespace {
// Only things that can break glass do: loose objects and inventory items.
bool CanBreakGlass(const SceneObject& o) {
    if (o.CompareTag(ConstNames::MAP_OBJECT_TAG)) return true;
    for (auto& c : o.Components())
        if (!c->IsDestroyPending() && c->TypeName() == std::string_view("InventoryItem")) return true;
    return false;
}
}  // namespace

void BrokenGlass::Reflect(Fields& f) {
    f("_brakeSpeed", _brakeSpeed);
    f("_windowWoods", _windowWoods);
}

void BrokenGlass::Awake() {
    Node* point = node().Find("NoisePoint");
    _noisePoint = point ? point->Position() : node().Position();
    _parentMeshRenderer = gameObject()->GetComponent<MeshRenderer>();
    _childrenMeshRenderers.clear();
    for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>(true)) {
        if (r == _parentMeshRenderer.Get()) continue;
        _childrenMeshRenderers.emplace_back(r);
        if (auto* rb = r->gameObject()->GetComponent<Rigidbody>()) rb->SetIsKinematic(true);
        r->gameObject()->SetActive(false);
    }
    if (_parentMeshRenderer) _parentMeshRenderer->SetEnabled(true);
    for (BoxCollider* b : gameObject()->GetComponents<BoxCollider>())
        if (!b->isTrigger) _parentBoxCollider = b;
    if (SceneObject* p = gameObject()->Parent()) _aSource = p->GetComponent<AudioSource>();
    // A pane of its own carries its breaking sound itself, so it is heard at the window.
    if (!_aSource) _aSource = gameObject()->GetComponent<AudioSource>();
    if (!_windowWoods) _windowWoods = gameObject()->GetComponent<WindowWoods>();
    isBroken = false;
}

void BrokenGlass::OnTriggerEnter(Collider& other) {
    if (isBroken) return;
    SceneObject* o = other.gameObject();
    if (!o) return;
    Rigidbody* rb = other.attachedRigidbody();
    // A kinematic body is carried (in the hand) or walks: it moves with its bearer and hits
    // nothing. Only a loose body's own speed breaks the pane.
    if (rb && (rb->IsKinematic() || rb->Velocity().Magnitude() < _brakeSpeed)) return;
    if (!CanBreakGlass(*o)) return;
    Break();
}

void BrokenGlass::Break() {
    if (isBroken) return;
    if (_parentMeshRenderer) _parentMeshRenderer->SetEnabled(false);
    if (_parentBoxCollider) _parentBoxCollider->SetEnabled(false);
    for (const Ref<MeshRenderer>& r : _childrenMeshRenderers) {
        if (!r) continue;
        r->gameObject()->SetActive(true);
        if (auto* rb = r->gameObject()->GetComponent<Rigidbody>()) rb->SetIsKinematic(false);
    }
    if (_windowWoods) _windowWoods->GravityOn();
    if (_aSource) WorldSound::Play(*_aSource);
    for (BoxCollider* b : gameObject()->GetComponents<BoxCollider>())
        if (b->isTrigger) b->SetEnabled(false);
    EventTrace::Emit("glass_broken", {{"name", gameObject()->name}, {"position", _noisePoint}});
    // The crash is the player's doing: his meter shows it and the neighbour hears it.
    ReportNoise(Context(), _noisePoint, kNoiseLevel, NoiseSource::Glass);
    isBroken = true;
    if (auto* tutorial = Context().GetOrNull<TutorialCalls>()) tutorial->PaneBroken(*gameObject());
    if (auto* hints = Context().GetOrNull<GlassHintCalls>(); hints && gameObject()->name == "BrokenGlass (4)")
        hints->DisableGlass();
    Analitics::EffectHitEvent("glass");
    StartRoutine(ClearAway());
}

Routine BrokenGlass::ClearAway() {
    co_await WaitSeconds(kShardsSeconds);
    for (const Ref<MeshRenderer>& r : _childrenMeshRenderers)
        if (r) r->gameObject()->SetActive(false);
    if (_windowWoods) _windowWoods->Deactivate();
}

}  // namespace qm
