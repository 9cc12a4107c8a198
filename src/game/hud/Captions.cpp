/*
 * Turns sounds and alarms the player may miss into short lines of text with a direction. The audio
 * system calls SoundStarted and the alarms call AlarmRaised; both filter and classify, then hand
 * over to Caption, which adds a line to lines_ or refreshes one. LateUpdate drops the faded lines
 * and Draw copies the rest to the labels. Ages are measured in unscaled time, so lines fade even
 * while the game's time stands still.
 */
#include "game/hud/Captions.h"

#include <algorithm>
#include <cmath>

#include "game/foundation/ConstNames.h"
#include "game/foundation/Localization.h"
#include "game/foundation/SettingsMy.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(Captions);

namespace {

// More than this above or below, and more than it is away along the ground, is overhead.
constexpr float kStoreyHeight = 2.5f;
constexpr float kBackingPadding = 32;  // canvas units round a line's text

// The clips that are captioned, by the start of their resource path. Steps and the voice
// belong to whoever makes them, told by the tag of the source's object or one above it.
struct ClipKind {
    std::string_view prefix;
    CaptionKind kind;
};
// The first matching prefix wins, so a longer, more special prefix has to stand before a shorter
// one that covers it.
constexpr ClipKind kClips[] = {
    {"Sounds/Steps/", CaptionKind::Steps},
    {"Sounds/Neighbor/Shout", CaptionKind::NeighbourShout},
    {"Sounds/Neighbor/Laugh", CaptionKind::NeighbourLaugh},
    {"Sounds/DoorOpen", CaptionKind::Door},
    {"Sounds/DoorClose", CaptionKind::Door},
    {"Sounds/LockedDoor", CaptionKind::Door},
    {"Sounds/Gate", CaptionKind::Door},
    {"Sounds/GlassBreak", CaptionKind::Glass},
    {"Sounds/Traps/", CaptionKind::Trap},
};

bool TaggedUp(const SceneObject* o, std::string_view tag) {
    // The search starts at the object itself and ends at the root; a null object gives false.
    for (; o; o = o->Parent())
        if (o->CompareTag(tag)) return true;
    return false;
}

Vector3 Flat(Vector3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

void Captions::SetMode(CaptionMode mode) {
    GameSettings::SetCaptions(mode);
}

CaptionMode Captions::Mode() {
    return GameSettings::Captions();
}

bool Captions::Showing() {
    const CaptionMode mode = Mode();
    // Auto means captions only while the sounds are switched off; On shows them regardless.
    return mode == CaptionMode::On || (mode == CaptionMode::Auto && !SettingsMy::Sounds());
}

std::optional<CaptionKind> Captions::KindOf(std::string_view clip, const SceneObject* source) {
    for (const ClipKind& c : kClips) {
        if (!clip.starts_with(c.prefix)) continue;
        // Only steps need the source's tags. Steps under neither tag, or with no source object,
        // stay plain Steps, and a clip that is not in the table gives no caption at all.
        if (c.kind != CaptionKind::Steps) return c.kind;
        if (TaggedUp(source, ConstNames::ENEMY_TAG)) return CaptionKind::NeighbourSteps;
        if (TaggedUp(source, ConstNames::COP_TAG)) return CaptionKind::OfficerSteps;
        return CaptionKind::Steps;
    }
    return std::nullopt;
}

CaptionDirection Captions::DirectionOf(const ListenerPlacement& ears, Vector3 at) {
    const Vector3 to = at - ears.position;
    const float along = Flat(to).Magnitude();
    // Both conditions must hold. A sound 3 up and 2 away along the ground is Above; 3 up and 5
    // away is told by its bearing, as is one 2 up.
    if (std::abs(to.y) > kStoreyHeight && std::abs(to.y) > along)
        return to.y > 0 ? CaptionDirection::Above : CaptionDirection::Below;
    const Vector3 forward = Flat(ears.forward);
    // Up crossed with forward points right here: (0,1,0) with (0,0,1) gives (1,0,0). Swapping the
    // two would exchange Left and Right.
    const Vector3 right = Flat(Vector3::Cross(ears.up, ears.forward));
    // The bearing in degrees, 0 straight ahead and positive to the right. A sound 3 to the right
    // and 1 ahead gives about 72, so Right. One exactly at the ears gives 0 and counts as Ahead.
    const float degrees = std::atan2(Vector3::Dot(to, right), Vector3::Dot(to, forward)) * 57.29578f;
    if (std::abs(degrees) <= 45) return CaptionDirection::Ahead;
    if (std::abs(degrees) >= 135) return CaptionDirection::Behind;
    return degrees > 0 ? CaptionDirection::Right : CaptionDirection::Left;
}

const char* Captions::KeyOf(CaptionKind kind) {
    switch (kind) {
        case CaptionKind::NeighbourSteps:
            return "CAPTION_NEIGHBOUR_STEPS";
        case CaptionKind::OfficerSteps:
            return "CAPTION_OFFICER_STEPS";
        case CaptionKind::Steps:
            return "CAPTION_STEPS";
        case CaptionKind::NeighbourShout:
            return "CAPTION_NEIGHBOUR_SHOUTS";
        case CaptionKind::NeighbourLaugh:
            return "CAPTION_NEIGHBOUR_LAUGHS";
        case CaptionKind::Door:
            return "CAPTION_DOOR";
        case CaptionKind::Glass:
            return "CAPTION_GLASS";
        case CaptionKind::Trap:
            return "CAPTION_TRAP";
        case CaptionKind::CameraAlarm:
            return "CAPTION_CAMERA_ALARM";
        case CaptionKind::DroneAlarm:
            return "CAPTION_DRONE_ALARM";
        case CaptionKind::ProbeAlarm:
            break;
    }
    // ProbeAlarm leaves the switch to end here, which gives every path a return value without a
    // default that would hide a forgotten kind from compiler warnings.
    return "CAPTION_PROBE_ALARM";
}

const char* Captions::KeyOf(CaptionDirection direction) {
    switch (direction) {
        case CaptionDirection::Ahead:
            return "CAPTION_AHEAD";
        case CaptionDirection::Right:
            return "CAPTION_RIGHT";
        case CaptionDirection::Behind:
            return "CAPTION_BEHIND";
        case CaptionDirection::Left:
            return "CAPTION_LEFT";
        case CaptionDirection::Above:
            return "CAPTION_ABOVE";
        case CaptionDirection::Below:
            break;
    }
    return "CAPTION_BELOW";
}

void Captions::Reflect(Fields& f) {
    f("line1", line1);
    f("line2", line2);
    f("line3", line3);
    f("holdSeconds", holdSeconds);
    f("fadeSeconds", fadeSeconds);
    f("quietestGain", quietestGain);
    f("seenAngle", seenAngle);
    f("seenOcclusion", seenOcclusion);
}

void Captions::OnEnable() {
    if (auto* audio = AudioSystem::GetOrNull()) {
        audio->AddObserver(this);
        // Remembered so that OnDisable removes only an observer that was added.
        observing_ = true;
    } else {
        Log::Warn("Captions: no audio system, so no sound is captioned");
    }
    Alarms::AddListener(this);
    // Drawing with no lines hides the labels at once, whatever state the scene left them in.
    Draw();
}

void Captions::OnDisable() {
    // The audio system may already be gone by now, so it is asked for again and not kept from
    // OnEnable.
    if (observing_)
        if (auto* audio = AudioSystem::GetOrNull()) audio->RemoveObserver(this);
    observing_ = false;
    Alarms::RemoveListener(this);
    lines_.clear();
}

void Captions::SoundStarted(const StartedSound& sound) {
    if (!Showing() || !sound.source) return;
    const std::optional<CaptionKind> kind = KindOf(sound.clip, sound.source->gameObject());
    const AudioSystem* audio = AudioSystem::GetOrNull();
    // Until the ears are placed no direction can be told, and a sound fainter than quietestGain is
    // not worth a line.
    if (!kind || !audio || !audio->EarsPlaced() || sound.gain < quietestGain) return;
    const ListenerPlacement& ears = audio->Ears();
    const bool inView = Vector3::Angle(ears.forward, sound.position - ears.position) <= seenAngle;
    // A source within seenAngle of the view and little occluded can be seen, so it needs no
    // caption. The same sound behind a wall or behind the player gets one.
    if (inView && sound.occlusion <= seenOcclusion) return;
    Caption(sound.source, *kind, DirectionOf(ears, sound.position));
}

// An alarm is captioned wherever it is: its lamp's colour is what some cannot read.
void Captions::AlarmRaised(const SceneObject& by, AlarmSource source) {
    const AudioSystem* audio = AudioSystem::GetOrNull();
    if (!Showing() || !audio || !audio->EarsPlaced()) return;
    const CaptionKind kind = source == AlarmSource::Camera  ? CaptionKind::CameraAlarm
                             : source == AlarmSource::Drone ? CaptionKind::DroneAlarm
                                                            : CaptionKind::ProbeAlarm;
    Caption(&by, kind, DirectionOf(audio->Ears(), by.node.Position()));
}

// source serves only as an identity to compare; it is never read through, so a line may outlast
// the object that made it.
void Captions::Caption(const void* source, CaptionKind kind, CaptionDirection direction) {
    const double now = Time::unscaledTime;
    const std::string text =
        Localization::Get(KeyOf(kind)) + " (" + Localization::Get(KeyOf(direction)) + ")";
    // Source and kind together identify a line, so one source can have a line for its steps and
    // another for its shout.
    auto same = std::find_if(lines_.begin(), lines_.end(),
                             [&](const Line& l) { return l.source == source && l.kind == kind; });
    if (same != lines_.end()) {
        // A repeat keeps its line and follows its source round the player.
        same->lastHeard = now;
        same->direction = direction;
        same->text = text;
        return;
    }
    // The line heard longest ago gives way, which need not be the first in the list, because a
    // repeat renews its time without moving it. This also keeps the size within kMaxLines, on
    // which Draw depends.
    if (lines_.size() >= kMaxLines)
        lines_.erase(std::min_element(lines_.begin(), lines_.end(), [](const Line& a, const Line& b) {
            return a.lastHeard < b.lastHeard;
        }));
    lines_.push_back({source, kind, direction, now, text});
    EventTrace::Emit("caption", {{"key", KeyOf(kind)}, {"direction", KeyOf(direction)}});
}

float Captions::Alpha(const Line& line, double now) const {
    const double age = now - line.lastHeard;
    // With holdSeconds 2 and fadeSeconds 1, a line is full up to age 2, half faded at 2.5 and gone
    // at 3.
    if (age <= holdSeconds) return 1;
    // No fade means the line vanishes right after the hold; it also keeps the division below from
    // dividing by zero.
    if (fadeSeconds <= 0) return 0;
    return static_cast<float>(std::clamp(1.0 - (age - holdSeconds) / fadeSeconds, 0.0, 1.0));
}

void Captions::LateUpdate() {
    const double now = Time::unscaledTime;
    // Switching captions off takes away the lines already on show, not just later ones.
    if (!Showing()) lines_.clear();
    std::erase_if(lines_, [&](const Line& l) { return Alpha(l, now) <= 0; });
    Draw();
}

void Captions::Draw() {
    const double now = Time::unscaledTime;
    Text* slots[kMaxLines] = {line1.Get(), line2.Get(), line3.Get()};
    // The newest line at the bottom, the slots filled from there up.
    const size_t first = kMaxLines - lines_.size();
    // With a single line, first is kMaxLines - 1 and only the last slot is filled. The unsigned
    // subtraction relies on there never being more lines than slots.
    for (size_t i = 0; i < kMaxLines; ++i) {
        Text* t = slots[i];
        if (!t) continue;
        SceneObject* backing = t->gameObject()->Parent();
        // The label's parent is its backing, and both are shown or hidden through it; a label
        // without a parent is switched by itself.
        SceneObject* shown = backing ? backing : t->gameObject();
        if (i < first) {
            if (shown->ActiveSelf()) shown->SetActive(false);
            continue;
        }
        const Line& line = lines_[i - first];
        const float alpha = Alpha(line, now);
        t->text = line.text;
        t->color.a = alpha;
        if (backing) {
            if (auto* image = backing->GetComponent<Image>()) image->color.a = 0.65f * alpha;
            auto* rect = backing->GetComponent<RectTransform>();
            const auto* parent =
                backing->Parent() ? backing->Parent()->GetComponent<RectTransform>() : nullptr;
            if (rect && parent)
                rect->sizeDelta.x = std::min(parent->sizeDelta.x, t->PreferredSize().x + kBackingPadding);
        }
        if (!shown->ActiveSelf()) shown->SetActive(true);
    }
}

}  // namespace qm
