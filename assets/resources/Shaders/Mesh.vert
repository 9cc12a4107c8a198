#version 330 core
// The solid meshes, compiled once per combination of TEXTURED, SHADOW, FOG and LAMPS (a count),
// which the renderer defines after the version line.
//
// Sunlight and the ambient light are worked out per vertex (exact for flat faces) as two colours,
// so the fragment does one texture read (none when untextured), one shadow-map read (with
// shadows) and one multiply-add; without shadows they are summed here, one colour to
// interpolate instead of two. What is the same all over an instance (its glow, its colour
// under the lamps) is passed flat, not interpolated; untextured, the glow rides on the ambient.
// Lamps are per fragment, as a lamp's pool of light is smaller than the faces it falls on; a
// program without lamps has no loop at all. Textures tile in metres on the object's faces: the
// face's two axes, scaled by the object, pick the texture coordinates, so a brick is the same
// size on every wall.
layout(location=0) in vec3 aPos; layout(location=1) in vec3 aNrm; layout(location=2) in vec2 aUV;
layout(location=3) in vec4 iM0; layout(location=4) in vec4 iM1; layout(location=5) in vec4 iM2;
layout(location=6) in vec4 iM3; layout(location=7) in vec4 iColor; layout(location=8) in vec4 iEmis;
layout(location=9) in vec4 iParams;
uniform mat4 uViewProj; uniform float uOutline; uniform vec3 uOutlineColor;
uniform vec3 uLightDir; uniform vec3 uLightColor; uniform vec3 uAmbient; uniform vec3 uGroundAmbient;
uniform vec3 uCamPos;
out vec2 vUV; out vec3 vAmb; out vec3 vView;
#ifdef TEXTURED
flat out vec3 vAdd;
#endif
#ifdef SHADOW
uniform mat4 uShadowMatrix; uniform vec2 uShadowBias; out vec3 vShadow; out vec3 vSun;
#endif
#ifdef LAMPS
out vec3 vNormal; flat out vec3 vBase;
#endif
void main() {
  mat4 M = mat4(iM0, iM1, iM2, iM3);
  vec3 n = normalize(mat3(M) * aNrm);
  vec4 w = M * vec4(aPos, 1.0);
  w.xyz += n * (uOutline * iEmis.w * max(0.035, 0.0065 * length(w.xyz - uCamPos)));
  float ndl = max(dot(n, -uLightDir), 0.0);
  float keep = 1.0 - uOutline;
  vAmb = iColor.rgb * mix(uGroundAmbient, uAmbient, n.y * 0.5 + 0.5) * keep;
#ifdef SHADOW
  vSun = iColor.rgb * uLightColor * ndl * keep;
#else
  vAmb += iColor.rgb * uLightColor * ndl * keep;
#endif
#ifdef TEXTURED
  vAdd = mix(iEmis.rgb, uOutlineColor, uOutline);
#else
  vAmb += mix(iEmis.rgb, uOutlineColor, uOutline);
#endif
  vView = w.xyz - uCamPos;
  if (iParams.x > 0.0) {
    vec3 p = aPos * vec3(length(iM0.xyz), length(iM1.xyz), length(iM2.xyz));
    vec3 a = abs(aNrm);
    vec2 t = a.x >= a.y && a.x >= a.z ? vec2(p.z, p.y) : (a.y >= a.z ? vec2(p.x, p.z) : vec2(p.x, p.y));
    vUV = t * iParams.x;
  } else {
    vUV = vec2(aUV.x, 1.0 - aUV.y);
  }
#ifdef SHADOW
  // Looked up a little off the face (x: metres along the normal) and nearer the sun by its slope
  // to the light (y: the map's depth across one texel of a face at 45 degrees), so a face does
  // not shade itself in stripes; capped where the sun grazes the face, which it hardly lights.
  float slope = min(sqrt(1.0 - ndl * ndl) / max(ndl, 0.05), 2.0);
  vShadow = (uShadowMatrix * vec4(w.xyz + n * uShadowBias.x, 1.0)).xyz;
  vShadow.z -= uShadowBias.y * slope;
#endif
#ifdef LAMPS
  vNormal = n; vBase = iColor.rgb * keep;
#endif
  gl_Position = uViewProj * w;
}
