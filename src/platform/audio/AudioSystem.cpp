#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundObserver.h"
#include "platform/audio/SoundOcclusion.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace qm {
namespace {

// Faster than this between two frames is a jump to a new place, not a sound passing by.
constexpr float kMaxSpeed = 30;

Vector3 VelocityOf(Vector3 from, Vector3 to, double dt) {
    if (dt <= 0) return {};
    const Vector3 v = (to - from) * static_cast<float>(1.0 / dt);
    return v.Magnitude() > kMaxSpeed ? Vector3{} : v;
}

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = AudioBackend::CreateNull();
}

AudioSystem::~AudioSystem() {
    for (Voice& v : voices_) Release(v);
}

namespace {
// OpenAL Soft when asked for and a device opens, otherwise the null backend.
void InstallAudio(Engine& engine, bool useDevice) {
    if (engine.GetSystem<AudioSystem>()) return;
    std::string whyNot;
    std::unique_ptr<AudioBackend> backend = useDevice ? AudioBackend::CreateDevice(&whyNot) : nullptr;
    const AudioSystem& audio = InstallSystem<AudioSystem>(engine, std::move(backend));
    // One line either way; a machine without sound is normal, not a fault.
    if (whyNot.empty())
        Log::Info(std::string("audio backend: ") + audio.BackendName());
    else
        Log::Info(std::string("audio backend: ") + audio.BackendName() + ", sound is off: " + whyNot);
}
}  // namespace

REGISTER_ENGINE_SYSTEM(Audio, [](Engine& e, Devices d) { InstallAudio(e, d == Devices::Real); });

AudioSystem* AudioSystem::Get() {
    return RequireSystem<AudioSystem>("AudioSystem");
}
AudioSystem* AudioSystem::GetOrNull() {
    return FindSystem<AudioSystem>();
}

float AudioSystem::DistanceGain(float distance, float referenceDistance, float maxDistance) {
    const float ref = std::max(referenceDistance, 0.01f);
    const float d = std::clamp(distance, ref, std::max(maxDistance, ref));
    return ref / d;
}

float AudioSystem::OcclusionGain(float occlusion) {
    return 1.0f - 0.6f * std::clamp(occlusion, 0.0f, 1.0f);
}

float AudioSystem::OcclusionHighGain(float occlusion) {
    const float open = 1.0f - std::clamp(occlusion, 0.0f, 1.0f);
    return std::max(0.03f, open * open);
}

void AudioSystem::Release(Voice& v) {
    if (v.device >= 0) backend_->Stop(v.device);
    v.device = -1;
}

float AudioSystem::ListenerVolume() const {
    return AudioListener::Paused() ? 0.0f : AudioListener::Volume();
}

float AudioSystem::Loudness(const Voice& v, float volume) const {
    return volume * ListenerVolume() * channelVolume_[static_cast<size_t>(v.channel)];
}

void AudioSystem::SetChannelVolume(SoundChannel channel, float volume) {
    channelVolume_[static_cast<size_t>(channel)] = Mathf::Clamp(volume, 0.0f, 1.0f);
    RefreshVolumes();
}

bool AudioSystem::Positional(const AudioSource* owner) const {
    return owner && owner->spatial && earsPlaced_;
}

VoicePlacement AudioSystem::PlacementOf(const AudioSource& owner) const {
    VoicePlacement at;
    if (!Positional(&owner)) return at;
    at.positional = true;
    at.position = owner.node().Position();
    at.velocity =
        owner.placed_ ? VelocityOf(owner.lastPosition_, at.position, Time::unscaledDeltaTime) : Vector3{};
    at.referenceDistance = owner.minDistance;
    at.maxDistance = owner.maxDistance;
    at.occlusionGain = OcclusionGain(owner.occlusion_);
    at.occlusionHighGain = OcclusionHighGain(owner.occlusion_);
    return at;
}

float AudioSystem::HeardGain(const Voice& v) const {
    float gain = Loudness(v, v.volume);
    if (v.at.positional)
        gain *= DistanceGain(Vector3::Distance(v.at.position, ears_.position), v.at.referenceDistance,
                             v.at.maxDistance) *
                v.at.occlusionGain;
    return gain;
}

void AudioSystem::BeginFrame() {
    if (AudioListener::Paused()) return;
    const double dt = Time::unscaledDeltaTime;
    for (Voice& v : voices_) v.elapsed += dt;
    // A voice ends when its clip has run out; looping voices run until stopped.
    std::erase_if(voices_, [&](Voice& v) {
        const bool done = !v.loop && v.elapsed + 1e-6 >= v.clip->Length();
        if (done) Release(v);
        return done;
    });
}

// After the frame's movement: the ears and every spatial voice follow their objects.
void AudioSystem::EndFrame() {
    const double dt = Time::unscaledDeltaTime;
    PlaceListener(dt);
    TrackSources(dt);
    RefreshOcclusion(dt);
    for (Voice& v : voices_) {
        if (!v.at.positional && !Positional(v.owner)) continue;
        v.at = PlacementOf(*v.owner);
        backend_->Place(v.device, v.at);
    }
    backend_->Commit();
    for (AudioSource* s : sources_) {
        s->lastPosition_ = s->node().Position();
        s->placed_ = true;
    }
}

void AudioSystem::PlaceListener(double dt) {
    if (listeners_.empty()) {
        earsPlaced_ = false;
        return;
    }
    const Node& n = listeners_.back()->node();
    const Vector3 at = n.Position();
    ears_.velocity = earsPlaced_ ? VelocityOf(ears_.position, at, dt) : Vector3{};
    ears_.position = at;
    ears_.forward = n.Forward();
    ears_.up = n.Up();
    earsPlaced_ = true;
    backend_->PlaceListener(ears_);
}

void AudioSystem::TrackSources(double dt) {
    sources_.clear();
    for (const Voice& v : voices_)
        if (Positional(v.owner) && std::find(sources_.begin(), sources_.end(), v.owner) == sources_.end())
            sources_.push_back(v.owner);
    for (AudioSource* s : sources_) s->occlusionAge_ += dt;
}

// Each source every kOcclusionPeriod, the stalest first, only as many a frame as that takes.
void AudioSystem::RefreshOcclusion(double dt) {
    if (!occlusion_ || sources_.empty()) return;
    const auto budget = static_cast<size_t>(
        std::max(1.0, std::ceil(static_cast<double>(sources_.size()) * dt / kOcclusionPeriod)));
    std::stable_sort(sources_.begin(), sources_.end(), [](const AudioSource* a, const AudioSource* b) {
        return a->occlusionAge_ > b->occlusionAge_;
    });
    for (size_t i = 0; i < sources_.size() && i < budget && sources_[i]->occlusionAge_ >= kOcclusionPeriod;
         ++i) {
        AudioSource& s = *sources_[i];
        s.SetOcclusion(occlusion_->Occlusion(s, s.node().Position(), ears_.position));
    }
}

void AudioSystem::ReportStart(const Voice& v) const {
    if (!v.owner || !v.owner->spatial) return;
    const StartedSound sound{v.clip->Name(),      v.owner, v.owner->node().Position(), HeardGain(v),
                             v.owner->occlusion_, false};
    if (EventTrace::Enabled())
        EventTrace::Emit("sound", {{"clip", sound.clip},
                                   {"source", v.owner->gameObject()->name},
                                   {"position", sound.position},
                                   {"gain", sound.gain},
                                   {"occlusion", sound.occlusion}});
    // A copy: an observer may leave while it is told.
    for (SoundObserver* o : std::vector<SoundObserver*>(observers_)) o->SoundStarted(sound);
}

void AudioSystem::AskOcclusion(AudioSource& owner) {
    if (Positional(&owner) && occlusion_ && owner.occlusionAge_ >= kOcclusionPeriod)
        owner.SetOcclusion(occlusion_->Occlusion(owner, owner.node().Position(), ears_.position));
}

void AudioSystem::StartSilent(AudioSource& owner, const std::shared_ptr<AudioClip>& clip, float volume) {
    if (!clip || !owner.spatial || observers_.empty()) return;
    AskOcclusion(owner);
    Voice v{0, &owner, clip, false, volume, owner.channel, 0, -1, PlacementOf(owner)};
    const StartedSound sound{clip->Name(), &owner,           owner.node().Position(),
                             HeardGain(v), owner.occlusion_, true};
    for (SoundObserver* o : std::vector<SoundObserver*>(observers_)) o->SoundStarted(sound);
}

void AudioSystem::AddObserver(SoundObserver* observer) {
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void AudioSystem::RemoveObserver(SoundObserver* observer) {
    std::erase(observers_, observer);
}

int AudioSystem::Start(AudioSource* owner, std::shared_ptr<AudioClip> clip, bool loop, float volume) {
    if (!clip) return 0;
    Voice v{nextId_++, owner, std::move(clip), loop, volume, SoundChannel::Effects, 0, -1, {}};
    if (v.clip->Length() <= 0 && !loop) return 0;
    if (owner) AskOcclusion(*owner);
    if (owner) {
        v.at = PlacementOf(*owner);
        // Still from here until the frame ends, whatever it did while silent.
        v.at.velocity = {};
        if (!IsPlaying(owner)) {
            owner->lastPosition_ = owner->node().Position();
            owner->placed_ = true;
        }
    }
    if (owner) v.channel = owner->channel;
    v.device = backend_->Play(*v.clip, loop, Loudness(v, volume), v.at);
    // The device reuses finished channels: an older voice no longer owns this one.
    if (v.device >= 0)
        for (Voice& o : voices_)
            if (o.device == v.device) o.device = -1;
    ReportStart(v);
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioSystem::StopVoice(int id) {
    std::erase_if(voices_, [&](Voice& v) {
        if (v.id != id) return false;
        Release(v);
        return true;
    });
}

void AudioSystem::StopAll(AudioSource* owner) {
    std::erase_if(voices_, [&](Voice& v) {
        if (v.owner != owner) return false;
        Release(v);
        return true;
    });
}

bool AudioSystem::IsPlaying(const AudioSource* owner) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.owner == owner; });
}

bool AudioSystem::IsVoicePlaying(int id) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
}

void AudioSystem::SetVoiceVolume(int id, float volume) {
    for (Voice& v : voices_)
        if (v.id == id) {
            v.volume = volume;
            backend_->SetVolume(v.device, Loudness(v, volume));
        }
}

void AudioSystem::RefreshVolumes() {
    for (Voice& v : voices_) backend_->SetVolume(v.device, Loudness(v, v.volume));
}

void AudioSystem::AddListener(AudioListener* listener) {
    std::erase(listeners_, listener);
    listeners_.push_back(listener);
    PlaceListener(0);
}

void AudioSystem::RemoveListener(AudioListener* listener) {
    std::erase(listeners_, listener);
    PlaceListener(0);
}

void AudioSystem::ClearOcclusion(const SoundOcclusion* occlusion) {
    if (occlusion_ == occlusion) occlusion_ = nullptr;
}

bool AudioSystem::SetHrtf(bool on) {
    const bool done = backend_->SetHrtf(on);
    hrtf_ = on && done;
    return done;
}

std::vector<AudioSystem::Heard> AudioSystem::Playing() const {
    std::vector<Heard> out;
    out.reserve(voices_.size());
    for (const Voice& v : voices_)
        out.push_back({v.clip->Name(), v.owner, v.at.positional, v.at.position, v.at.velocity, HeardGain(v),
                       v.at.positional ? v.owner->occlusion_ : 0.0f});
    return out;
}

void AudioSystem::OnObjectDestroying(SceneObject& o) {
    for (AudioSource* s : o.GetComponents<AudioSource>()) StopAll(s);
}

}  // namespace qm
