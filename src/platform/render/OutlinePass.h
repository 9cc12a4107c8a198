#pragma once
// The highlight outlines: each outlined object's mesh again, swollen along its normals by a
// few pixels' worth at its distance and drawn after the solid meshes, inside out for the rim
// round the object, then lightening the object toward the outline colour. They blink, so a highlighted object
// catches the eye against a still scene: 1 is the full rim in the outline colour; lower values draw a thinner
// rim that lets the object's own colour through.
namespace qm {

struct OutlinePass {
    static constexpr float kLowest = 0.55f;
    static constexpr float kBlinksPerSecond = 1.2f;
    static float Strength(float seconds);
    // At the game's time now.
    static float Strength();
    // The outline hulls are drawn twice: their back faces (the front ones culled) for the rim
    // that stands out round the object, then their front faces lightening the object toward
    // the outline colour (a screen blend, so a dark door turns yellow, not olive), so one whose
    // rim a frame hides (a pane, a door) still shows it is lit.
    enum class Layer { Rim, Glow };
    static void Begin(Layer layer);
    // Back to the usual culling, blending and depth writes.
    static void End();
};

}  // namespace qm
