#pragma once
// Captions of what the player hears and cannot see: steps, doors, glass, traps, the
// neighbour's voice and the enemies' alarms, each with its direction from the player. The
// audio system tells it every spatial sound it starts (SoundObserver), the enemies every
// alarm (AlarmListener). A sound is captioned when it is loud enough and out of view or
// muffled; repeats from one source fold into one line that stays while they go on; at most
// kMaxLines lines, each fading out a while after it was last heard.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/Alarms.h"
#include "game/foundation/GameSettings.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/SoundObserver.h"
#include "platform/core/Component.h"

namespace qm {

class Text;

enum class CaptionKind {
    NeighbourSteps,
    OfficerSteps,
    Steps,
    NeighbourShout,
    NeighbourLaugh,
    Door,
    Glass,
    Trap,
    CameraAlarm,
    DroneAlarm,
    ProbeAlarm
};

enum class CaptionDirection { Ahead, Right, Behind, Left, Above, Below };

class Captions : public Component, public SoundObserver, public AlarmListener {
    QM_COMPONENT(Captions)
public:
    static constexpr size_t kMaxLines = 3;

    // The player's choice, kept in the settings file (GameSettings::Captions).
    static void SetMode(CaptionMode mode);
    static CaptionMode Mode();
    // Whether captions show now, by the mode and the sound setting.
    static bool Showing();

    // What a clip from `source` is, if it is captioned at all.
    static std::optional<CaptionKind> KindOf(std::string_view clip, const SceneObject* source);
    static CaptionDirection DirectionOf(const ListenerPlacement& ears, Vector3 at);
    static const char* KeyOf(CaptionKind kind);
    static const char* KeyOf(CaptionDirection direction);

    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void SoundStarted(const StartedSound& sound) override;
    void AlarmRaised(const SceneObject& by, AlarmSource source) override;

    struct Line {
        const void* source;  // what folds repeats together
        CaptionKind kind;
        CaptionDirection direction;
        double lastHeard;  // unscaled time
        std::string text;
    };
    const std::vector<Line>& Lines() const { return lines_; }

    // Set in the scene: the line texts, top first; each one's parent is its backing.
    Ref<Text> line1, line2, line3;
    float holdSeconds = 3;       // a line stays this long after it was last heard
    float fadeSeconds = 0.75f;   // then fades out over this
    float quietestGain = 0.04f;  // softer than this reaching the ears is not heard
    float seenAngle = 40;        // within this many degrees of the view, in the open, is seen
    float seenOcclusion = 0.1f;  // more muffled than this is not seen, wherever it is

private:
    void Caption(const void* source, CaptionKind kind, CaptionDirection direction);
    void Draw();
    float Alpha(const Line& line, double now) const;

    std::vector<Line> lines_;
    bool observing_ = false;
};

}  // namespace qm
