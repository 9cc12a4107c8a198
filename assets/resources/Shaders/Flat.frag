#version 330 core
// A colour times a texture. A texture of coverage only (fonts) reads as white with that alpha
// through its swizzle, so one branch-free program serves both.
in vec2 vUV; in vec4 vColor; uniform sampler2D uTex; out vec4 oColor;
void main() { oColor = vColor * texture(uTex, vUV); }
