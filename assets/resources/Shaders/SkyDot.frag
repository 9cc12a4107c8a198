#version 330 core
in vec3 vColor; out vec4 oColor;
void main() {
  float r = length(gl_PointCoord - vec2(0.5));
  oColor = vec4(vColor * smoothstep(0.5, 0.3, r), 1.0);
}
