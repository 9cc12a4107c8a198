#include "game/enemies/SecurityCameraController.h"

#include "game/enemies/LampBlink.h"
#include "game/foundation/Alarms.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/Noise.h"
#include "game/foundation/PlayerBody.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/SettingsMy.h"
#include "game/foundation/WorldSound.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/PlayerPrefs.h"

namespace qm {

REGISTER_COMPONENT(SecurityCameraController);

namespace {

const char* LampName(CameraLamp lamp) {
    switch (lamp) {
        case CameraLamp::Green:
            return "Green";
        case CameraLamp::Yellow:
            return "Yellow";
        case CameraLamp::Red:
            return "Red";
    }
    return "Green";
}

// The lamp may sit under the camera's mount, at any depth.
Node* FindDescendant(const Node& n, std::string_view name) {
    for (Node* c : n.Children()) {
        if (c->Owner().name == name) return c;
        if (Node* d = FindDescendant(*c, name)) return d;
    }
    return nullptr;
}

Vector3 PlayerNow(const Component& asker) {
    if (PlayerBody* b = asker.Context().GetOrNull<PlayerBody>())
        if (Node* n = b->BodyNode()) return n->Position();
    return PlayerData::_playerPosition;
}

}  // namespace

void SecurityCameraController::Reflect(Fields& f) {
    f("yellowMat", yellowMat);
    f("redMat", redMat);
    f("clipYellow", clipYellow);
    f("clipRed", clipRed);
    f("alarmDelay", alarmDelay);
}

void SecurityCameraController::Start() {
    if (!signalLamp)
        if (Node* lamp = FindDescendant(node(), "SignalLamp")) signalLamp = &lamp->Owner();
    if (signalLamp && !_renderer) _renderer = signalLamp->GetComponent<MeshRenderer>();
    if (!_renderer)
        Log::Warn("SecurityCameraController " + gameObject()->name +
                  ": no child \"SignalLamp\" with a renderer; its lamp will not show the alarm");
    if (_renderer) greenMat = _renderer->GetMaterial().color;
    // Its own source, or the one at the camera itself under the volume.
    if (!audioSource) audioSource = gameObject()->GetComponentInChildren<AudioSource>(true);
}

void SecurityCameraController::Update() {
    if (audioSource) audioSource->SetVolume(SettingsMy::Sounds() ? 1.0f : 0.0f);
    if (lamp_ != CameraLamp::Green) ShowLamp();
}

void SecurityCameraController::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag(ConstNames::PLAYER_TAG)) return;
    if (PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER) <= 1) return;  // chapter 1 has no alarms
    startTime = Time::time;
    onTarget = true;
    StopRoutine(yellow_);
    yellow_ = StartRoutine(Yellow());
}

void SecurityCameraController::OnTriggerExit(Collider& other) {
    if (!other.gameObject()->CompareTag(ConstNames::PLAYER_TAG)) return;
    onTarget = false;
}

void SecurityCameraController::SetLamp(CameraLamp lamp) {
    if (lamp_ == lamp) return;
    lamp_ = lamp;
    lampSince_ = Time::time;
    if (_renderer && signalLamp)
        if (auto* glow = signalLamp->GetComponent<Light>()) glow->color = LampColour();
    ShowLamp();
    EventTrace::Emit("camera_lamp", {{"name", gameObject()->name}, {"lamp", LampName(lamp)}});
    if (lamp == CameraLamp::Red) Alarms::Raise(*gameObject(), AlarmSource::Camera);
}

Color SecurityCameraController::LampColour() const {
    return lamp_ == CameraLamp::Green ? greenMat : lamp_ == CameraLamp::Yellow ? yellowMat : redMat;
}

void SecurityCameraController::ShowLamp() {
    if (!_renderer) return;
    const LampPattern pattern = lamp_ == CameraLamp::Red      ? LampPattern::Alarm
                                : lamp_ == CameraLamp::Yellow ? LampPattern::Warning
                                                              : LampPattern::Steady;
    Light* glow = signalLamp ? signalLamp->GetComponent<Light>() : nullptr;
    LampBlink::Show(_renderer.Get(), glow, LampColour(), 0.8f,
                    LampBlink::Lit(pattern, Time::time - lampSince_));
}

void SecurityCameraController::AlarmNoise() {
    ReportNoise(Context(), PlayerNow(*this), 3, NoiseSource::Camera);
}

void SecurityCameraController::SwitchToDefault() {
    SetLamp(CameraLamp::Green);
    if (audioSource) {
        audioSource->loop = false;
        audioSource->Stop();
    }
}

Routine SecurityCameraController::Yellow() {
    SetLamp(CameraLamp::Yellow);
    if (audioSource && !clipYellow.empty()) WorldSound::PlayOneShot(*audioSource, clipYellow);
    while (Time::time - startTime < alarmDelay) {
        if (!onTarget) {
            SwitchToDefault();
            co_return;
        }
        co_await NextFrame();
    }
    if (onTarget) {
        StopRoutine(red_);
        red_ = StartRoutine(Red());
    }
}

Routine SecurityCameraController::Red() {
    Log::Info("RedCor");
    SetLamp(CameraLamp::Red);
    if (audioSource && !clipRed.empty()) {
        audioSource->SetClip(clipRed);
        audioSource->loop = true;
        WorldSound::Play(*audioSource);
    }
    if (SettingsMy::Vibration()) EventTrace::Emit("vibrate", {{"by", gameObject()->name}});
    AlarmNoise();
    while (onTarget) {
        AlarmNoise();
        co_await NextFrame();
    }
    SwitchToDefault();
}

}  // namespace qm
