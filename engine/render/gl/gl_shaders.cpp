// The renderer's shaders. The world bend is the same formula as WorldBend::Offset.
#include "engine/render/gl/gl_shaders.h"

namespace engine::gl::shaders {

#define BRUVASK_BEND_GLSL                                                         \
  "uniform vec3 uCameraPos;\n"                                                    \
  "uniform vec3 uBendForward;\n"                                                  \
  "uniform vec3 uBendRight;\n"                                                    \
  "uniform vec4 uBend;\n" /* horizontal bend, vertical bend, horizontal bias, vertical bias */ \
  "uniform float uBendOn;\n"                                                      \
  "vec3 Bend(vec3 w) {\n"                                                         \
  "  if (uBendOn < 0.5) return w;\n"                                              \
  "  float d = dot(w - uCameraPos, uBendForward);\n"                              \
  "  float dx = max(d - uBend.z, 0.0);\n"                                         \
  "  float dy = max(d - uBend.w, 0.0);\n"                                         \
  "  return w + uBendRight * (uBend.x * dx * dx * 0.001) - vec3(0.0, uBend.y * dy * dy * 0.001, 0.0);\n" \
  "}\n"

#define BRUVASK_FOG_GLSL                                                          \
  "uniform vec3 uFog;\n" /* start, end, on */                                     \
  "uniform vec3 uFogColor;\n"                                                     \
  "vec3 ApplyFog(vec3 c, float distance) {\n"                                     \
  "  if (uFog.z < 0.5) return c;\n"                                               \
  "  float f = clamp((distance - uFog.x) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);\n" \
  "  return mix(c, uFogColor, f);\n"                                              \
  "}\n"

const char* const kMeshVertex =
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec3 aNormal;\n"
    "layout(location = 2) in vec2 aUv;\n"
    "layout(location = 3) in vec4 aColor;\n"
    "layout(location = 4) in vec4 iModel0;\n"
    "layout(location = 5) in vec4 iModel1;\n"
    "layout(location = 6) in vec4 iModel2;\n"
    "layout(location = 7) in vec4 iModel3;\n"
    "layout(location = 8) in vec4 iColor;\n"
    "uniform mat4 uView;\n"
    "uniform mat4 uProj;\n"
    BRUVASK_BEND_GLSL
    "out vec3 vNormal;\n"
    "out vec2 vUv;\n"
    "out vec4 vColor;\n"
    "out float vDistance;\n"
    "void main() {\n"
    "  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);\n"
    "  vec3 world = Bend((model * vec4(aPosition, 1.0)).xyz);\n"
    "  mat3 m = mat3(model);\n"
    // Inverse transpose of a rotation-and-scale matrix: divide by the squared scales.
    "  vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));\n"
    "  vNormal = m * (aNormal / max(s2, vec3(1e-8)));\n"
    "  vUv = aUv;\n"
    "  vColor = aColor * iColor;\n"
    "  vec4 viewPos = uView * vec4(world, 1.0);\n"
    "  vDistance = length(viewPos.xyz);\n"
    "  gl_Position = uProj * viewPos;\n"
    "}\n";

// Compiled once per kind of material that is drawn, with TEXTURED, CUTOFF, LIT and
// FOG defined as it needs: most materials are plain colour and opaque, and the
// software rasteriser pays for a texture read or a test at every pixel even when
// it changes nothing.
const char* const kMeshFragment =
    "in vec3 vNormal;\n"
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "in float vDistance;\n"
    "uniform sampler2D uTexture;\n"
    "uniform vec4 uColor;\n"
    "uniform float uCutoff;\n"
    "uniform vec3 uTowardLight;\n"
    "uniform vec3 uLightColor;\n"
    "uniform vec3 uAmbient;\n"
    BRUVASK_FOG_GLSL
    "out vec4 oColor;\n"
    "void main() {\n"
    "#ifdef TEXTURED\n"
    "  vec4 c = texture(uTexture, vUv) * uColor * vColor;\n"
    "#else\n"
    "  vec4 c = uColor * vColor;\n"
    "#endif\n"
    "#ifdef CUTOFF\n"
    "  if (c.a < uCutoff) discard;\n"
    "#endif\n"
    "#ifdef LIT\n"
    "  vec3 n = normalize(vNormal);\n"
    "  float diffuse = max(dot(n, uTowardLight), 0.0);\n"
    "  c.rgb *= uAmbient + uLightColor * diffuse;\n"
    "#endif\n"
    "#ifdef FOG\n"
    "  c.rgb = ApplyFog(c.rgb, vDistance);\n"
    "#endif\n"
    "  oColor = c;\n"
    "}\n";

// The clouds' value noise over (azimuth, elevation): three octaves on a circle of
// radius 4 so that a full turn meets itself. The baked texture and the reference
// sky both use it, so the two agree but for the texture's sampling.
#define BRUVASK_CLOUD_NOISE_GLSL                                                  \
  "float Hash(vec3 p) {\n"                                                        \
  "  p = fract(p * 0.3183099 + vec3(0.1, 0.2, 0.3));\n"                           \
  "  p *= 17.0;\n"                                                                \
  "  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));\n"                        \
  "}\n"                                                                           \
  "float Noise(vec3 x) {\n"                                                       \
  "  vec3 i = floor(x);\n"                                                        \
  "  vec3 f = fract(x);\n"                                                        \
  "  f = f * f * (3.0 - 2.0 * f);\n"                                              \
  "  return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x),\n"                \
  "                 mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),\n" \
  "             mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x),\n" \
  "                 mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);\n" \
  "}\n"                                                                           \
  "float CloudCover(float a, float e) {\n"                                        \
  "  vec3 q = vec3(cos(a) * 4.0, e * 14.0, sin(a) * 4.0);\n"                      \
  "  float n = Noise(q) * 0.55 + Noise(q * 2.1) * 0.3 + Noise(q * 4.3) * 0.15;\n" \
  "  return smoothstep(0.5, 0.72, n);\n"                                          \
  "}\n"

// The sky's gradient and the band the clouds live in, by elevation.
#define BRUVASK_SKY_GRADIENT_GLSL                                                 \
  "uniform vec4 uTop;\n"                                                          \
  "uniform vec4 uHorizon;\n"                                                      \
  "uniform vec4 uBottom;\n"                                                       \
  "uniform vec4 uCloudColor;\n"                                                   \
  "uniform float uRotation;\n"                                                    \
  "uniform float uClouds;\n"                                                      \
  "uniform float uBandTop;\n"                                                     \
  "vec4 Gradient(float e) {\n"                                                    \
  "  return e >= 0.0 ? mix(uHorizon, uTop, pow(clamp(e, 0.0, 1.0), 0.6))\n"       \
  "                  : mix(uHorizon, uBottom, pow(clamp(-e * 3.0, 0.0, 1.0), 0.8));\n" \
  "}\n"                                                                           \
  "float Band(float e) {\n"                                                       \
  "  return smoothstep(0.0, 0.06, e) * (1.0 - smoothstep(uBandTop * 0.55, uBandTop, e));\n" \
  "}\n"

// The sky is drawn after the opaque geometry at the far plane with the depth test
// on, so only the pixels it shows are shaded. The view ray is linear in the screen
// position before the divide, so the vertices carry it and no pixel multiplies a
// matrix.
const char* const kSkyVertex =
    "uniform mat4 uInvViewProj;\n"
    "out vec3 vRay;\n"
    "void main() {\n"
    "  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));\n"
    "  vec2 ndc = p * 2.0 - 1.0;\n"
    "  vec4 r = uInvViewProj * vec4(ndc, 1.0, 1.0);\n"
    "  vRay = r.xyz * sign(r.w);\n"
    "  gl_Position = vec4(ndc, 1.0, 1.0);\n"
    "}\n";

// The clouds come from the baked cover texture: u is the turn (repeating), v the
// elevation across the band.
const char* const kSkyFragment =
    "in vec3 vRay;\n"
    "uniform sampler2D uCloudCover;\n"
    BRUVASK_SKY_GRADIENT_GLSL
    "out vec4 oColor;\n"
    "void main() {\n"
    "  vec3 dir = normalize(vRay);\n"
    "  float e = dir.y;\n"
    "  vec4 c = Gradient(e);\n"
    "  float band = Band(e);\n"
    "  if (band > 0.0) {\n"
    "    float a = atan(dir.x, dir.z) + uRotation;\n"
    "    float cover = texture(uCloudCover, vec2(a * 0.15915494, e / uBandTop)).r;\n"
    "    c = mix(c, uCloudColor, cover * band * uClouds * 0.9);\n"
    "  }\n"
    "  oColor = vec4(c.rgb, 1.0);\n"
    "}\n";

// The same sky with its clouds from the noise at every pixel: the exact picture the
// baked texture stands in for, kept for picture tests.
const char* const kSkyReferenceFragment =
    "in vec3 vRay;\n"
    BRUVASK_SKY_GRADIENT_GLSL
    BRUVASK_CLOUD_NOISE_GLSL
    "out vec4 oColor;\n"
    "void main() {\n"
    "  vec3 dir = normalize(vRay);\n"
    "  float e = dir.y;\n"
    "  vec4 c = Gradient(e);\n"
    "  float a = atan(dir.x, dir.z) + uRotation;\n"
    "  float cloud = CloudCover(a, e) * Band(e) * uClouds;\n"
    "  c = mix(c, uCloudColor, cloud * 0.9);\n"
    "  oColor = vec4(c.rgb, 1.0);\n"
    "}\n";

// A full-target triangle whose texel centres map to 0..1 across the target: for
// baking the cloud cover (a turn of azimuth by the band's elevations) and for
// stretching the scene.
const char* const kFullTargetVertex =
    "out vec2 vUv;\n"
    "void main() {\n"
    "  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));\n"
    "  vUv = p;\n"
    "  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);\n"
    "}\n";

const char* const kCloudBakeFragment =
    "in vec2 vUv;\n"
    "uniform float uBandTop;\n"
    BRUVASK_CLOUD_NOISE_GLSL
    "out vec4 oColor;\n"
    "void main() {\n"
    "  float cover = CloudCover(vUv.x * 6.2831853, vUv.y * uBandTop);\n"
    "  oColor = vec4(cover, cover, cover, 1.0);\n"
    "}\n";

// Stretches the scene drawn at a render scale below 1 over the screen: a
// full-screen triangle with linear filtering.
const char* const kStretchFragment =
    "in vec2 vUv;\n"
    "uniform sampler2D uImage;\n"
    "out vec4 oColor;\n"
    "void main() {\n"
    "  oColor = vec4(texture(uImage, vUv).rgb, 1.0);\n"
    "}\n";

const char* const kBillboardVertex =
    "layout(location = 0) in vec2 aCorner;\n"
    "layout(location = 1) in vec4 iPosSize;\n"
    "layout(location = 2) in vec4 iColor;\n"
    "layout(location = 3) in vec4 iRotation;\n"
    "uniform mat4 uView;\n"
    "uniform mat4 uProj;\n"
    "uniform vec3 uViewRight;\n"
    "uniform vec3 uViewUp;\n"
    BRUVASK_BEND_GLSL
    "out vec2 vUv;\n"
    "out vec4 vColor;\n"
    "out float vDistance;\n"
    "void main() {\n"
    "  float c = cos(iRotation.x), s = sin(iRotation.x);\n"
    "  vec2 q = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y) * iPosSize.w;\n"
    "  vec3 world = Bend(iPosSize.xyz) + uViewRight * q.x + uViewUp * q.y;\n"
    "  vUv = vec2(aCorner.x + 0.5, 0.5 - aCorner.y);\n"
    "  vColor = iColor;\n"
    "  vec4 viewPos = uView * vec4(world, 1.0);\n"
    "  vDistance = length(viewPos.xyz);\n"
    "  gl_Position = uProj * viewPos;\n"
    "}\n";

const char* const kBillboardFragment =
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "in float vDistance;\n"
    "uniform sampler2D uTexture;\n"
    "uniform vec4 uColor;\n"
    BRUVASK_FOG_GLSL
    "out vec4 oColor;\n"
    "void main() {\n"
    "  vec4 c = texture(uTexture, vUv) * uColor * vColor;\n"
    "  c.rgb = ApplyFog(c.rgb, vDistance);\n"
    "  oColor = c;\n"
    "}\n";

const char* const kUiVertex =
    "layout(location = 0) in vec2 aPosition;\n"
    "layout(location = 1) in vec2 aUv;\n"
    "layout(location = 2) in vec4 aColor;\n"
    "layout(location = 3) in vec2 aLocal;\n"
    "layout(location = 4) in vec3 aShape;\n"
    "layout(location = 5) in float aMode;\n"
    "uniform vec2 uScreen;\n"
    "out vec2 vUv;\n"
    "out vec4 vColor;\n"
    "out vec2 vLocal;\n"
    "out vec3 vShape;\n"
    "out float vMode;\n"
    "void main() {\n"
    "  vUv = aUv;\n"
    "  vColor = aColor;\n"
    "  vLocal = aLocal;\n"
    "  vShape = aShape;\n"
    "  vMode = aMode;\n"
    "  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);\n"
    "}\n";

const char* const kUiFragment =
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "in vec2 vLocal;\n"
    "in vec3 vShape;\n"
    "in float vMode;\n"
    "uniform sampler2D uImage;\n"
    "uniform sampler2D uGlyphs;\n"
    "out vec4 oColor;\n"
    "void main() {\n"
    "  vec4 c = vColor;\n"
    "  if (vMode < 0.5) c *= texture(uImage, vUv);\n"
    "  else if (vMode < 1.5) c.a *= texture(uGlyphs, vUv).r;\n"
    "  if (vShape.z > 0.0) {\n"
    // Signed distance to the rounded rectangle, in pixels: one pixel of soft edge.
    "    vec2 q = abs(vLocal) - vShape.xy + vShape.z;\n"
    "    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;\n"
    "    c.a *= clamp(0.5 - d, 0.0, 1.0);\n"
    "  }\n"
    "  oColor = c;\n"
    "}\n";

}  // namespace engine::gl::shaders
