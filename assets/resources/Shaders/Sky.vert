#version 330 core
// The sky behind everything drawn, at the far plane so only the pixels nothing covers are
// shaded: a coarse grid over the screen whose corners work out the gradient and the glow round
// the sun (it changes slowly across the sky), so a pixel only passes its colour on. Each corner
// carries its far point (homogeneous) for the direction of view.
layout(location=0) in vec2 aPos;
uniform mat4 uInvViewProj; uniform vec3 uCamPos;
uniform vec3 uTop; uniform vec3 uHorizon; uniform vec3 uSun; uniform vec3 uSunDir;
uniform vec3 uFogColor; uniform float uHaze;
out vec3 vColor;
void main() {
  vec4 far = uInvViewProj * vec4(aPos, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCamPos);
  float h = dir.y;
  vec3 c = mix(uHorizon, uTop, sqrt(clamp(h, 0.0, 1.0)));
  c = mix(c, uHorizon * 0.8, clamp(-h * 4.0, 0.0, 1.0));
  float s = max(dot(dir, -uSunDir), 0.0);
  c += uSun * (0.3 * pow(s, 24.0));
  vColor = mix(c, uFogColor, uHaze * (1.0 - smoothstep(0.0, 0.25, h)));
  gl_Position = vec4(aPos, 1.0, 1.0);
}
