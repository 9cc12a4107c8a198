#version 330 core
// The solid meshes' fragments (see Mesh.vert for the defines). Fog is branch-free:
// f = clamp(x + y d, 0, 1) * exp(-(z d + w d^2)) covers off, linear, exponential and exponential
// squared; it stays per fragment, as large faces (the ground, the minimap's whole yard) would
// smear it, and a view without fog uses programs without it.
in vec2 vUV; in vec3 vAmb; in vec3 vView;
#ifdef TEXTURED
flat in vec3 vAdd;
#endif
uniform sampler2D uTex; uniform vec4 uFog; uniform vec3 uFogColor;
#ifdef SHADOW
uniform sampler2DShadow uShadowMap; in vec3 vShadow; in vec3 vSun;
#endif
#ifdef LAMPS
// The lamps' places are from the camera, as vView is: no sum per fragment for the world position.
uniform vec4 uPointPos[LAMPS]; uniform vec3 uPointColor[LAMPS];
in vec3 vNormal; flat in vec3 vBase;
#endif
out vec4 oColor;
void main() {
#ifdef SHADOW
  vec3 c = vAmb + vSun * texture(uShadowMap, vShadow);
#else
  vec3 c = vAmb;  // the sun's share included
#endif
#ifdef LAMPS
  // A fixed count unrolls the loop with constant indices: no gathers, no branches. The
  // interpolated normal is left unnormalised (flat faces keep its length; on round ones it
  // shrinks by a few per cent at most).
  vec3 lamp = vec3(0.0);
  for (int i = 0; i < LAMPS; ++i) {
    vec3 l = uPointPos[i].xyz - vView;
    float dd = dot(l, l);
    float fall = max(1.0 - dd * uPointPos[i].w, 0.0);
    lamp += uPointColor[i] * (fall * fall * max(dot(vNormal, l), 0.0) * inversesqrt(dd + 1e-4));
  }
  c += vBase * lamp;
#endif
#ifdef TEXTURED
  c = c * texture(uTex, vUV).rgb + vAdd;
#endif
#ifdef FOG
  float d = length(vView);
  float f = clamp(uFog.x + uFog.y * d, 0.0, 1.0) * exp(-(uFog.z * d + uFog.w * d * d));
  oColor = vec4(mix(uFogColor, c, f), 1.0);
#else
  oColor = vec4(c, 1.0);
#endif
}
