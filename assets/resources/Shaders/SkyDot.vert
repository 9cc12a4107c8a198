#version 330 core
// Round dots on the sky, added to it: the sun's (or moon's) disc and the stars. Each is a
// direction and a size in pixels; the view's rotation alone places it, at the far plane.
layout(location=0) in vec4 aDir;
layout(location=1) in vec3 aColor;
uniform mat4 uViewProj; uniform float uPixelScale;
out vec3 vColor;
void main() {
  vec4 p = uViewProj * vec4(aDir.xyz, 0.0);
  gl_Position = p.xyww;
  gl_PointSize = aDir.w * uPixelScale;
  vColor = aColor;
}
