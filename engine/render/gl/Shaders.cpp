#include "engine/render/gl/Shaders.h"

namespace eng::gl::shaders {

// uInstanced 1 takes the model and normal matrices from the per-instance attributes.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
uniform int uInstanced;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec4 uUvTransform;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightPos;
out vec3 vWorld;
void main() {
  vec4 world = (uInstanced == 1 ? aModel : uModel) * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = (uInstanced == 1 ? aNormalMatrix : uNormalMatrix) * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vLightPos = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

// uMode: 0 unlit, 1 lit. uShadowMode: 0 none, 1 one tap, 2 filtered 3x3 (in four
// taps). uOpaque forces alpha 1.
// LOCAL_LIGHTS 1 draws the camera's point and spot lights, whose columns in uLights hold, by row:
// position and 1 / range squared, colour and the cone's scale, the direction back along the beam
// and the cone's offset. The cone term is smoothstep over clamp(cos * scale + offset), 0 outside
// the outer edge and 1 inside the inner one (a point light's scale 0 and offset 1 make it 1, so
// point lights take a loop without it). Each pixel takes only the lights of its cluster: its
// screen tile (CLUSTER_TILE pixels a side from the viewport's corner uClusterMap.xy) and depth
// slice (clamp(log2(depth) * uClusterMap.z + uClusterMap.w), depth along the camera from
// uViewDepth). uClusters holds per cluster CLUSTER_TEXELS texels of four bytes: the counts (point
// lights in the low four bits, spot lights above), then the light indices, point lights first, so
// one fetch brings four; its rows are slice * tiles down + tile row. The loops have no early
// outs: a software rasteriser runs every step for a block of pixels anyway, so a test only adds
// work (which is also why a camera without lamps draws with LOCAL_LIGHTS 0).
// uFog: start in metres, 1 / (end - start) and the most fog; a most of 0 draws without fog.
const char* const kSurfaceFragment = R"(
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform int uMode;
uniform int uShadowMode;
uniform int uOpaque;
uniform int uPremultiply;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform float uShadowBias;
#if LOCAL_LIGHTS
uniform highp usampler2D uClusters;
uniform highp sampler2D uLights;
uniform vec4 uViewDepth;
uniform vec4 uClusterMap;
uniform ivec2 uClusterTiles;
#endif
uniform vec3 uEye;
uniform vec3 uFog;
uniform vec3 uFogColor;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightPos;
in vec3 vWorld;
out vec4 oColor;

#if LOCAL_LIGHTS
// The index of the k-th light of the cluster at `cell`; `four` holds the texel of the one before.
int lightIndex(inout uvec4 four, ivec2 cell, int k) {
  if ((k & 3) == 0) four = texelFetch(uClusters, cell + ivec2(k >> 2, 0), 0);
  return int(four[k & 3]);
}
#endif

vec3 localLight(vec3 n) {
  vec3 sum = vec3(0.0);
#if LOCAL_LIGHTS
  ivec2 tile = min(ivec2(gl_FragCoord.xy - uClusterMap.xy) / CLUSTER_TILE, uClusterTiles - 1);
  float depth = max(dot(uViewDepth.xyz, vWorld) + uViewDepth.w, 1e-3);
  int slice = int(clamp(log2(depth) * uClusterMap.z + uClusterMap.w, 0.0, float(CLUSTER_SLICES - 1)));
  ivec2 cell = ivec2(tile.x * CLUSTER_TEXELS, slice * uClusterTiles.y + tile.y);
  uvec4 four = texelFetch(uClusters, cell, 0);
  int points = int(four.x & 15u), lights = points + int(four.x >> 4u);
  for (int k = 1; k <= points; ++k) {
    int i = lightIndex(four, cell, k);
    vec4 posRange = texelFetch(uLights, ivec2(i, 0), 0);
    vec3 toLight = posRange.xyz - vWorld;
    float d2 = max(dot(toLight, toLight), 1e-6);
    float fade = max(1.0 - d2 * posRange.w, 0.0);
    sum += texelFetch(uLights, ivec2(i, 1), 0).rgb * (max(dot(n, toLight), 0.0) * inversesqrt(d2) * fade * fade);
  }
  for (int k = points + 1; k <= lights; ++k) {
    int i = lightIndex(four, cell, k);
    vec4 posRange = texelFetch(uLights, ivec2(i, 0), 0);
    vec4 colorScale = texelFetch(uLights, ivec2(i, 1), 0);
    vec4 backOffset = texelFetch(uLights, ivec2(i, 2), 0);
    vec3 toLight = posRange.xyz - vWorld;
    float d2 = max(dot(toLight, toLight), 1e-6);
    float inv = inversesqrt(d2);
    float fade = max(1.0 - d2 * posRange.w, 0.0);
    float t = clamp(dot(toLight, backOffset.xyz) * inv * colorScale.w + backOffset.w, 0.0, 1.0);
    sum += colorScale.rgb * (max(dot(n, toLight), 0.0) * inv * fade * fade * (t * t * (3.0 - 2.0 * t)));
  }
#endif
  return sum;
}

float sunVisible() {
  vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
  p.z -= uShadowBias;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  if (uShadowMode == 1) return texture(uShadowMap, p);
  // Nine filtered taps at whole-texel steps round p weigh the 4 x 4 texels under them by
  // (1 - f, 1, 1, f) / 3 on each axis, f being p's place between texel centres. Four filtered taps,
  // each put between two of those texels at the ratio of their weights, make the same sum.
  vec2 s = p.xy / uShadowTexel - 0.5;
  vec2 f = fract(s);
  vec2 wLow = 2.0 - f;
  vec2 wHigh = 1.0 + f;
  vec2 low = (floor(s) - 0.5 + 1.0 / wLow) * uShadowTexel;
  vec2 high = (floor(s) + 1.5 + f / wHigh) * uShadowTexel;
  float sum = wLow.x * wLow.y * texture(uShadowMap, vec3(low.x, low.y, p.z)) +
              wHigh.x * wLow.y * texture(uShadowMap, vec3(high.x, low.y, p.z)) +
              wLow.x * wHigh.y * texture(uShadowMap, vec3(low.x, high.y, p.z)) +
              wHigh.x * wHigh.y * texture(uShadowMap, vec3(high.x, high.y, p.z));
  return sum / 9.0;
}

void main() {
  vec4 base = texture(uTexture, vUv) * uColor;
  vec3 rgb = base.rgb;
  if (uMode == 1) {
    vec3 n = normalize(vNormal);
    float facing = max(dot(n, -uLightDir), 0.0);
    float visible = 1.0;
    if (uShadowMode != 0 && facing > 0.0) visible = mix(1.0, sunVisible(), uShadowStrength);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    rgb = base.rgb * (ambient + uLightColor * facing * visible + localLight(n));
  }
  if (uFog.z > 0.0) {
    float fog = clamp((length(vWorld - uEye) - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
    // Additive light fades out in fog rather than turning the fog's colour.
    rgb = uPremultiply == 1 ? rgb * (1.0 - fog) : mix(rgb, uFogColor, fog);
  }
  float alpha = uOpaque == 1 ? 1.0 : base.a;
  oColor = uPremultiply == 1 ? vec4(rgb * alpha, alpha) : vec4(rgb, alpha);
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform int uInstanced;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * ((uInstanced == 1 ? aModel : uModel) * vec4(aPosition, 1.0)); }
)";

const char* const kShadowFragment = R"(
out vec4 oColor;
void main() { oColor = vec4(1.0); }
)";

// A triangle covering the viewport on the far plane (depth 1: it passes only where nothing is
// drawn). Each corner carries the near and far points of its view ray; the points are linear over
// the screen (the corners' w is 1, so the interpolation is too), so each pixel only divides and
// normalises. The ray's direction picks the gradient colour.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProj;
out vec4 vNear;
out vec4 vFar;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNear = uInverseViewProj * vec4(p, -1.0, 1.0);
  vFar = uInverseViewProj * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
in vec4 vNear;
in vec4 vFar;
out vec4 oColor;
void main() {
  vec3 d = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);
  vec3 c = d.y >= 0.0 ? mix(uHorizon, uTop, sqrt(d.y)) : mix(uHorizon, uGround, sqrt(-d.y));
  oColor = vec4(c, 1.0);
}
)";

// Coloured vertices for particles and debug lines; only particles give the sprite corner.
const char* const kColorVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aCorner;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vCorner;
void main() {
  vColor = aColor;
  vCorner = aCorner;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Round soft sprites computed from the corner coordinate: no texture to load.
const char* const kParticleFragment = R"(
uniform int uAdditive;
in vec2 vCorner;
in vec4 vColor;
out vec4 oColor;
void main() {
  float r = length(vCorner);
  float a = vColor.a * (1.0 - smoothstep(0.4, 1.0, r));
  oColor = uAdditive == 1 ? vec4(vColor.rgb * a, 0.0) : vec4(vColor.rgb, a);
}
)";

const char* const kLineFragment = R"(
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

}  // namespace eng::gl::shaders
