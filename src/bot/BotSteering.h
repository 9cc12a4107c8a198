#pragma once
// Where the bot stands and which way it faces, worked out as a player does from what he
// hears of his own steps: each step the trace reports is a place, two steps walked straight
// ahead are a heading. Between steps it counts its own turns (the look axes turn the view
// by a fixed amount per unit) and its own walking.
#include <cstddef>

#include "bot/BotSenses.h"
#include "platform/core/Math.h"

namespace qm {

// One frame's input: the move stick and the view's turn in degrees.
struct BotAxes {
    float forward = 0, strafe = 0;
    float yaw = 0, pitch = 0;  // degrees this frame; yaw to the right, pitch up
};

class BotSteering {
public:
    // The view turns kDegreesPerLookUnit for each unit of Horizontal_M / Vertical_M.
    static constexpr float kDegreesPerLookUnit = 2;
    static constexpr float kMaxTurnPerFrame = 6;
    // The count of its own walking goes no further than this past the last step heard.
    static constexpr float kMaxAheadOfStep = 1.3f;

    // Takes in the steps the senses gained since the last call.
    void Observe(const BotSenses& senses, float dt);
    // What the bot did this frame, so the estimates follow it.
    void Applied(const BotAxes& axes, float dt);

    bool Located() const { return located_; }
    bool HeadingKnown() const { return headingKnown_; }
    Vector3 Position() const { return position_; }
    float Yaw() const { return yaw_; }
    float Pitch() const { return pitch_; }
    // The view's lowest pitch: looking down as far as it goes, the bot knows its pitch again.
    static constexpr float kLowestPitch = -80;
    void PitchAtLowest(float lowest = kLowestPitch) { pitch_ = lowest; }
    // Forgets the heading (the game turned the player: a cut-scene, a catch).
    void LoseHeading() { headingKnown_ = false; }
    // The view is known to face `point` (a catch turns it onto the catcher's face).
    void FaceToward(Vector3 point);

    // Turns toward `point` and walks at `stick` once roughly facing it; without a heading
    // yet, walks straight on to learn it.
    BotAxes Toward(Vector3 point, float stick) const;
    // Turns the view onto `point` (its height too) without walking, at most `maxTurn`
    // degrees a frame each way.
    BotAxes LookAt(Vector3 point, float maxTurn = kMaxTurnPerFrame) const;
    // Degrees from the view to `point` across the ground.
    float YawError(Vector3 point) const;

private:
    Vector3 position_;
    Vector3 fix_;  // the last step's place
    bool located_ = false, headingKnown_ = false;
    float yaw_ = 0, pitch_ = 0;
    float turnSinceStep_ = 0;
    bool strafedSinceStep_ = false;
    float speed_ = 1.5f;  // metres a second at the last stick
    float stick_ = 0;
    float speedStick_ = 0.5f;  // the stick speed_ was measured at
    size_t stepsSeen_ = 0;
};

}  // namespace qm
