#pragma once
// How strongly the highlight outlines are drawn at a moment: they blink, so a highlighted
// object catches the eye against a still scene. 1 is the full rim in the outline colour;
// lower values draw a thinner rim that lets the object's own colour through.
namespace qm {

struct OutlinePass {
    static constexpr float kLowest = 0.55f;
    static constexpr float kBlinksPerSecond = 1.2f;
    static float Strength(float seconds);
    // At the game's time now.
    static float Strength();
};

}  // namespace qm
