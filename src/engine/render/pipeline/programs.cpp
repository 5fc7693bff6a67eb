/*
 * Puts together and keeps the GPU programs that draw meshes, quads and the smoothing pass. A mesh
 * program joins the defines of its variant, one vertex shader shared by the looks, and the two
 * halves of a look: `shade` runs for each vertex and passes its varyings to `paint`, which colours
 * the pixel. ForMesh builds a variant when it is first asked for and afterwards returns the one it
 * kept, while the quad and smoothing programs have fixed sources. RequestWarmUp gathers kinds in
 * the shared `compiled` state, and WarmUpRequested later builds their likely variants ahead of the
 * first draw. No uniforms are set here, so whoever takes a program must set them.
 */
#include "engine/render/pipeline/programs.h"

#include <map>
#include <set>

#include "engine/base/per_app.h"
#include "engine/base/strings.h"
#include "engine/render/gpu/gpu.h"

namespace engine {
namespace {

/// Places a vertex, and leaves the rest to the look's `shade`.
constexpr std::string_view kMeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aUvBoneGlow;
layout(location = 4) in vec4 iRow0;
layout(location = 5) in vec4 iRow1;
layout(location = 6) in vec4 iRow2;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iValues;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
#ifdef SILHOUETTE
uniform bool uMarking;
#endif
#ifdef SKINNED
// Each copy's bones follow the last copy's.
uniform vec4 uBones[BONE_ROWS];
uniform int uBonesPerCopy;
#endif

vec3 fogged(vec3 color) {
  return mix(color, uFogColor.rgb, uFogColor.a * clamp((gl_Position.w - uFogRange.x) * uFogRange.y, 0.0, 1.0));
}

void shade(vec3 position, vec3 normal, vec4 color);

void main() {
#ifdef SKINNED
  int bone = 3 * (gl_InstanceID * uBonesPerCopy + int(aUvBoneGlow.z));
  mat3x4 rows = mat3x4(uBones[bone], uBones[bone + 1], uBones[bone + 2]);
#else
  mat3x4 rows = mat3x4(iRow0, iRow1, iRow2);
#endif
  vec3 position = vec4(aPosition, 1.0) * rows;
  gl_Position = uViewProjection * vec4(position, 1.0);
  shade(position, normalize(vec4(aNormal, 0.0) * rows), aColor * iColor);
}
)";

/// The two halves of a look. `varying` becomes `out` in the first and `in` in the second.
struct Look {
  // `vertex` must define the `shade` that the shared vertex shader declares and calls, and
  // `fragment` a `paint` that returns the pixel's colour. `varyings` goes into both stages word
  // for word, so the two cannot disagree on a name or a type. The views point at string literals,
  // which last as long as the process, so nothing has to own the text.
  std::string_view varyings, vertex, fragment;
};

// iValues: hit flash, poison, freeze, elite.
constexpr Look kToon = {R"(
varying vec4 vLit;     // colour in the light; how much it faces the light
varying vec4 vShaded;  // colour in the shade; how near the outline it is
#ifdef FADE
varying float vAlpha;
#endif
#ifdef DISSOLVE
varying vec3 vNoisePoint;
#endif
)",
                        R"(
uniform vec3 uToLight, uLight, uSky, uEquator, uGround;
uniform vec2 uSaturationRim;

vec3 finish(vec3 color) {
  color = mix(vec3(dot(color, vec3(0.3, 0.59, 0.11))), color, uSaturationRim.x);
#ifdef STATUSES
  // A flash near white that falls off with its cube: it reads as a flash in its first frames, and a monster under a
  // stream of hits, each of which starts it again, stays itself between them, rather than a white or a pale shape.
  color = mix(color, vec3(1.0), 0.9 * iValues.x * iValues.x * iValues.x);
#endif
  return fogged(color);
}

void shade(vec3 position, vec3 normal, vec4 color) {
#ifdef STATUSES
  float grey = dot(color.rgb, vec3(0.3, 0.59, 0.11));
  vec3 base = mix(color.rgb, vec3(0.7, 0.0, 0.15) + grey * vec3(0.7, 0.55, 0.1), 0.62 * iValues.w);
  // Frost and poison filter the model's own colours rather than paint over them, so that it stays recognisable.
  // Frost comes after the elite's red, so that a chilled elite looks cold too, and it pales the colours before it
  // takes out red and adds blue: a chill must read at a glance on a white monster over a pale frost floor.
  vec3 pale = mix(base, vec3(dot(base, vec3(0.3, 0.59, 0.11))), 0.2);
  base = mix(base, pale * vec3(0.6, 0.88, 1.05) + vec3(0.0, 0.05, 0.22), iValues.z);
  // Poison sickens the shade far more than the light, since a boss may wear it all fight: its lit side keeps the
  // colours that make it itself.
  vec3 sick = base * vec3(0.5, 1.15, 0.35) + vec3(0.02, 0.13, 0.0);
  vec3 litBase = mix(base, sick, 0.05 * iValues.y);
  vec3 shadeBase = mix(base, sick, 0.85 * iValues.y);
#else
  vec3 litBase = color.rgb, shadeBase = color.rgb;
#endif

  float facing = dot(normal, uToLight);
  vec3 ambient = mix(uEquator, normal.y > 0.0 ? uSky : uGround, abs(normal.y));
  vec3 lit = litBase * mix(ambient, uLight, 0.85) * (0.86 + 0.14 * facing + 0.08 * normal.y);
  // Shade is also richer in colour, which keeps it from looking grey.
  vec3 shaded = shadeBase * ambient *
                mix(vec3(1.0), shadeBase / max(max(shadeBase.r, shadeBase.g), max(shadeBase.b, 0.01)), 0.3) * 1.08;
  float glow = aUvBoneGlow.w;
  float outline = 1.0 - abs(dot(normal, normalize(uEye - position)));
  float rim = outline * smoothstep(-0.35, 0.35, facing) * uSaturationRim.y * step(normal.y, 0.999);
  vLit = vec4(finish(mix(lit, litBase, glow)), facing);
  vShaded = vec4(finish(mix(shaded, shadeBase, glow)), rim);
#ifdef FADE
  vAlpha = color.a;
#endif
#ifdef DISSOLVE
  // In the model's own space, so that the noise keeps to it as it moves, and over all its parts alike: the primitives
  // that a model is made of each spread their texture coordinates over the whole picture, front and back alike.
#ifdef TEXTURED
  // The noise's cells, 0.4 units across, are about as large as the procedural noise's waves.
  vNoisePoint = aPosition * 2.5;
#else
  vNoisePoint = aPosition * 7.0;
#endif
#endif
}
)",
                        R"(
#ifdef DISSOLVE
uniform vec2 uLevelEdge;
uniform vec4 uEdgeColor1, uEdgeColor2;
#ifdef TEXTURED
uniform sampler2D uTexture;

// Noise in three dimensions from the tiling picture of noise in two, whose coarsest cells are an eighth of it across:
// two slices of it, a cell apart in depth and moved apart over the picture, blended. So no side of a model shows it
// drawn out into streaks, as one picture laid over a model from one side would.
float noise() {
  const vec2 kSliceShift = vec2(3.7, 5.3) / 8.0;
  float depth = floor(vNoisePoint.z), between = vNoisePoint.z - depth;
  vec2 point = vNoisePoint.xy / 8.0 + depth * kSliceShift;
  float near = texture(uTexture, point).r, far = texture(uTexture, point + kSliceShift).r;
  return mix(near, far, between * between * (3.0 - 2.0 * between));
}
#else
float noise() {
  vec3 waves = sin(vNoisePoint + 1.6 * sin(vNoisePoint.yzx * 1.3));
  return 0.5 + 0.165 * (waves.x + waves.y + waves.z);
}
#endif
#endif

vec4 paint() {
  vec3 color = mix(vShaded.rgb, vLit.rgb, clamp(vLit.a * 12.0 - 1.8, 0.0, 1.0));
  color += (vLit.rgb * 0.14 + 0.13) * clamp(vShaded.a * 9.0 - 5.0, 0.0, 1.0);
#ifdef DISSOLVE
  float left = noise() - uLevelEdge.x;
  if (left < 0.0) discard;
  if (left < uLevelEdge.y) color = mix(uEdgeColor1.rgb, uEdgeColor2.rgb, left / uLevelEdge.y);
#endif
#ifdef FADE
  return vec4(color, 1.0) * vAlpha;
#else
  return vec4(color, 1.0);
#endif
}
)"};

// iValues: the texture's scale and offset.
constexpr Look kPlain = {R"(
varying vec4 vColor;
#ifdef TEXTURED
varying vec2 vUv;
#endif
)",
                         R"(
void shade(vec3 position, vec3 normal, vec4 color) {
#if defined(UNLIT)
  vColor = vec4(fogged(color.rgb), 1.0);
#elif defined(ADDITIVE)
  vColor = vec4(color.rgb * color.a, 0.0);
#elif defined(SILHOUETTE)
  // One flat colour, whatever the model's own: the marks of how much of it each hidden pixel takes, then the colour.
  vColor = uMarking ? vec4(0.0, 0.0, 0.0, 1.0 - iColor.a) : vec4(iColor.rgb, 1.0);
#else
  vColor = vec4(color.rgb, 1.0) * color.a;
#endif
#ifdef TEXTURED
  vUv = aUvBoneGlow.xy * iValues.xy + iValues.zw;
  vUv.y = 1.0 - vUv.y;
#endif
}
)",
                         R"(
#ifdef TEXTURED
uniform sampler2D uTexture;
vec4 paint() { return vColor * texture(uTexture, vUv); }
#else
vec4 paint() { return vColor; }
#endif
)"};

// iValues.x: the time.
constexpr Look kWater = {"varying vec3 vColor;\nvarying vec2 vWaves;\n", R"(
void shade(vec3 position, vec3 normal, vec4 color) {
  vColor = fogged(color.rgb);
  vWaves = position.xz * vec2(0.33, 0.55) + iValues.x * vec2(0.2, 0.12);
}
)",
                         R"(
float wave(float x) {
  float slope = abs(fract(x) * 2.0 - 1.0);
  return slope * slope * (3.0 - 2.0 * slope);
}

vec4 paint() {
  float crest = wave(vWaves.y + 0.22 * wave(vWaves.x * 1.7)) * (0.75 + 0.25 * wave(vWaves.x * 0.6 + vWaves.y * 0.5));
  return vec4(vColor + 0.14 * clamp(crest * 20.0 - 16.0, 0.0, 1.0), 1.0);
}
)"};

// Shapes on the ground, over the square -1..1. iValues: half the sector's angle in radians, how full it is. But for a
// shadow, a shape shows only within the floor's bounds (uFloor: the least x and z, then the greatest), so that a mark
// laid by a wall does not spill over it.
constexpr Look kDecal = {
    "varying vec2 vPoint;\nvarying vec2 vGround;\nflat varying vec4 vColor;\nflat varying vec4 vShape;\n", R"(
void shade(vec3 position, vec3 normal, vec4 color) {
  vPoint = aUvBoneGlow.xy * 2.0 - 1.0;
  vGround = position.xz;
  vColor = vec4(color.rgb, 1.0) * color.a;
  vec2 reach = vec2(length(vec3(iRow0.x, iRow1.x, iRow2.x)), length(vec3(iRow0.z, iRow1.z, iRow2.z)));
#ifdef LANE
  vShape = vec4(reach * 0.5, iValues.y, 0.0);
#else
  vShape = vec4(cos(iValues.x), sin(iValues.x), iValues.y, reach.y);
#endif
}
)",
    R"(
uniform vec4 uFloor;

vec4 paint() {
#if defined(SHADOW)
  return vColor * clamp((1.0 - dot(vPoint, vPoint)) * 4.0, 0.0, 1.0);
#else
  if (any(lessThan(vGround, uFloor.xy)) || any(greaterThan(vGround, uFloor.zw))) return vec4(0.0);
  // Both in world units: how far inside the outline this is, and how far behind the filling's front.
#ifdef LANE
  vec2 margins = (1.0 - abs(vPoint)) * vShape.xy;
  float inside = min(margins.x, margins.y);
  float filled = (vShape.z * 2.0 - 1.0 - vPoint.y) * vShape.y;
#else
  float radius = length(vPoint);
  float toSide = vShape.y * vPoint.y - vShape.x * abs(vPoint.x);
  float inside = min(1.0 - radius, vShape.x < -0.999 ? 1.0 : toSide) * vShape.w;
  float filled = (vShape.z - radius) * vShape.w;
#endif
  float body = 0.36 + 0.3 * clamp(filled * 20.0, 0.0, 1.0);
  return vColor * mix(0.95, body, clamp(inside * 20.0 - 2.4, 0.0, 1.0)) * clamp(inside * 20.0, 0.0, 1.0);
#endif
}
)"};

// A bar across the quad, a pill with a dark rim: filled to iValues.x in its colour, with a white trail to iValues.y.
constexpr Look kGauge = {"varying vec2 vPoint;\nflat varying vec4 vColor;\nflat varying vec4 vShape;\n", R"(
void shade(vec3 position, vec3 normal, vec4 color) {
  vPoint = aUvBoneGlow.xy;
  vColor = color;
  vec2 size = vec2(length(vec3(iRow0.x, iRow1.x, iRow2.x)), length(vec3(iRow0.y, iRow1.y, iRow2.y)));
  vShape = vec4(iValues.xy, size);
}
)",
                         R"(
vec4 paint() {
  // In world units: how far inside the pill's outline this is.
  vec2 size = vShape.zw;
  float radius = size.y * 0.5;
  vec2 point = (vPoint - 0.5) * size;
  float inside = radius - length(vec2(max(abs(point.x) - (size.x * 0.5 - radius), 0.0), point.y));
  if (inside <= 0.0) discard;
  float share = (point.x + size.x * 0.5 - radius * 0.3) / max(size.x - radius * 0.6, 0.0001);
  vec3 color = share <= vShape.x ? vColor.rgb : (share <= vShape.y ? vec3(1.0) : vec3(0.12, 0.13, 0.24));
  color *= 0.8 + 0.35 * vPoint.y;
  color = mix(vec3(0.07, 0.08, 0.15), color, clamp((inside - radius * 0.3) * 80.0, 0.0, 1.0));
  return vec4(color, 1.0) * vColor.a * clamp(inside * 80.0, 0.0, 1.0);
}
)"};

// There is no model matrix: positions must already be in the space that uViewProjection takes, as
// the corners that QuadBatch works out are. The attributes follow the order of its vertices:
// position, texture coordinates, colour.
constexpr const char* kQuadVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

// The product stays premultiplied only if the texture is premultiplied too: a vertex of 0.5 in all
// four channels over such a texel of 0.5 gives 0.25 in all four. A glowing vertex with an alpha of
// 0 keeps its colour here and still writes an alpha of 0.
constexpr const char* kQuadFragmentShader = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 result;
void main() { result = vColor * texture(uTexture, vUv); }
)";

// Needs no matrix: corners run from 0 to 1, so that 0 lands on -1 and 1 on 1 in clip space, which
// covers the target, and the same numbers serve as texture coordinates.
constexpr const char* kSmoothingVertexShader = R"(
layout(location = 0) in vec2 aCorner;
out vec2 vUv;
void main() {
  gl_Position = vec4(aCorner * 2.0 - 1.0, 0.0, 1.0);
  vUv = aCorner;
}
)";

// Blurs along edges. Samples are the whole cost, so the four pixels of a block take one each, at the block's corners,
// and find the edge's direction from their differences. A corner lies a whole pixel away, so it is read without
// blending four.
constexpr const char* kSmoothingFragmentShader = R"(
uniform sampler2D uTexture;
uniform vec2 uPixel;
in vec2 vUv;
out vec4 result;
vec4 at(vec2 pixels) { return textureLod(uTexture, vUv + pixels * uPixel, 0.0); }
void main() {
  vec2 outwards = 2.0 * fract(gl_FragCoord.xy * 0.5) - 1.0;
  ivec2 corner = clamp(ivec2(floor(vUv / uPixel + outwards)), ivec2(0), textureSize(uTexture, 0) - 1);
  float brightness = dot(texelFetch(uTexture, corner, 0), vec4(0.4, 0.45, 0.15, 0.5));
  vec2 along = vec2(-dFdy(brightness), dFdx(brightness));
  along *= 0.7 / (length(along) + 0.01);
  result = 0.5 * (at(along) + at(-along));
}
)";

// Several kinds may share a look, and then differ only by the define that Defines makes of the
// kind's name. The reference is to a constant, so it may be kept.
const Look& LookOf(ShaderKind kind) {
  using enum ShaderKind;
  switch (kind) {
    // One text serves both: FADE adds the vAlpha varying and scales the finished colour by it,
    // while the opaque kind is spared that varying.
    case Toon:
    case Fade:
      return kToon;
    case Water:
      return kWater;
    // The decal's text tests SHADOW and LANE, and what is left, Zone, is the sector of a circle
    // with its angle in iValues.x.
    case Shadow:
    case Zone:
    case Lane:
      return kDecal;
    case Gauge:
      return kGauge;
    // Takes in the unlit, additive and silhouette kinds, which the plain look tells apart by their
    // defines. A kind added without a case of its own also lands here, and without a branch in
    // that look it is drawn as an ordinary premultiplied, see-through colour.
    default:
      return kPlain;
  }
}

// The lines that go before both stages. The kind's name in capitals is what the shaders test, so
// renaming a kind means changing its #ifdef as well, or its branch silently drops out. A new flag
// in ProgramVariant needs a line here too, or two variants would compile the same text. A skinned
// Fade, for example, gives FADE, BONE_ROWS 240 and SKINNED.
std::string Defines(ProgramVariant variant) {
  // BONE_ROWS is always defined, though only SKINNED text reads it. It sizes uBones, so the shader
  // and the code that fills the array keep to one constant: at three rows a bone, a model of 10
  // bones takes 30 rows, and 8 copies fit in the 240.
  return fmt::format("#define {}\n#define BONE_ROWS {}\n{}{}{}{}", ToUpper(EnumName(variant.kind)), Programs::kBoneRows,
                     variant.skinned ? "#define SKINNED\n" : "", variant.dissolving ? "#define DISSOLVE\n" : "",
                     variant.textured ? "#define TEXTURED\n" : "", variant.statuses ? "#define STATUSES\n" : "");
}

// The quad and smoothing programs are made together with this struct, whereas mesh programs join
// it one variant at a time.
struct Compiled {
  // Keyed by the whole variant, so a difference in any one flag means another program. The nodes
  // of a std::map stay where they are as others are added, which keeps the references that ForMesh
  // has handed out valid; a container that moves its elements would break them.
  std::map<ProgramVariant, GpuProgram> meshes;
  GpuProgram quads{kQuadVertexShader, kQuadFragmentShader};
  GpuProgram smoothing{kSmoothingVertexShader, kSmoothingFragmentShader};
  // Kinds waiting for WarmUpRequested. As a set, it merges repeated requests for the same kind.
  std::set<ShaderKind> toWarmUp;
};

PerApp<Compiled> compiled;

}  // namespace

// Finds the variant's program or builds it from its look. The first call for a variant pays for
// joining and compiling its text, which is the delay that warming up moves ahead of the drawing.
GpuProgram& Programs::ForMesh(ProgramVariant variant) {
  // Looked up before any text is joined, so that a known variant costs no more than a search of
  // the map.
  if (const auto known = compiled->meshes.find(variant); known != compiled->meshes.end()) return known->second;
  const Look& look = LookOf(variant.kind);
  const std::string defines = Defines(variant);
  // The order matters. The defines come first because all the text after them tests them; the
  // shared shader comes before the look because `shade` uses its attributes, uniforms and
  // `fogged`; and the varyings come before the `shade` that writes them. The shared `main` can
  // call `shade` ahead of its body because it has declared it.
  std::string vertex =
      fmt::format("{}#define varying out\n{}{}{}", defines, kMeshVertexShader, look.varyings, look.vertex);
  // The look's text goes in as an argument, so its braces are left alone, while those of the
  // `main` written in the format string must be doubled. A `flat varying` turns into `flat in`
  // here and `flat out` above, so the qualifier matches in both stages.
  std::string fragment =
      fmt::format("{}#define varying in\n{}{}out vec4 result;\nvoid main() {{ result = paint(); }}\n", defines,
                  look.varyings, look.fragment);
  // The search above found nothing, so this always inserts, and it constructs the program in place
  // in its node from the two texts.
  return compiled->meshes.try_emplace(variant, std::move(vertex), std::move(fragment)).first->second;
}

GpuProgram& Programs::ForQuads() { return compiled->quads; }
// The caller sets uPixel to the size of one texel in texture coordinates, such as 1/1000 across a
// texture 1000 wide: the shader multiplies offsets in pixels by it, and divides by it to get back
// to whole texels.
GpuProgram& Programs::ForSmoothing() { return compiled->smoothing; }
// Only notes the kind; its mesh programs wait for WarmUpRequested.
void Programs::RequestWarmUp(ShaderKind kind) { compiled->toWarmUp.insert(kind); }

// Goes through ForMesh, so the programs end up in the same map that drawing reads, and a variant
// that is already there is not built again. A lit kind comes to seven programs, a silhouette to
// two and any other kind to one.
void Programs::WarmUpRequested() {
  // The exchange empties the set before the work starts, so each request is served once, and the
  // loop walks a set of its own that a new request cannot disturb.
  for (const ShaderKind kind : std::exchange(compiled->toWarmUp, {})) {
    // With the other fields left out, this is the rigid, untextured variant with no flags set.
    ForMesh({kind}).Use();
    // A silhouette follows a character's bones.
    if (kind == ShaderKind::Silhouette) ForMesh({.kind = kind, .skinned = true}).Use();
    // The lit looks also draw the monsters, which are skinned, as they dissolve by their noise texture and, in the
    // fading look, as they turn invisible, each with and without a flash or a status; and the traps, which are rigid
    // and wear neither, as they dissolve once a fight is won.
    if (kind != ShaderKind::Toon && kind != ShaderKind::Fade) continue;
    // Textured, because TEXTURED makes the dissolve read its noise from the picture; the variant
    // that dissolves by sine waves is left to compile when it is first asked for.
    ForMesh({.kind = kind, .dissolving = true, .textured = true}).Use();
    for (const bool statuses : {false, true}) {
      // Without statuses this is the plain variant already built above, so that round merely finds
      // it in the map.
      ForMesh({.kind = kind, .statuses = statuses}).Use();
      // Designated fields must follow the order in which ProgramVariant declares them, so moving a
      // field there means reordering these lists.
      ForMesh({.kind = kind, .skinned = true, .statuses = statuses}).Use();
      ForMesh({.kind = kind, .skinned = true, .dissolving = true, .textured = true, .statuses = statuses}).Use();
    }
  }
}

}  // namespace engine
