// Paints the canvases into one mesh, and draws that over the cameras' picture.

#include "engine/app/frame.h"
#include "engine/base/per_app.h"
#include "engine/render/gpu/gpu.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/drawing/painter.h"
#include "engine/ui/drawing/ui_atlas.h"
#include "engine/ui/image.h"
#include "engine/ui/shown_elements.h"

namespace engine {
namespace {

/// A pressed control sinks by this share of its lip. One without a lip shrinks instead.
constexpr float kSinkShare = 0.7f;
constexpr float kPressedScale = 0.94f;
constexpr Color kPressedTint{0.92f, 0.92f, 0.92f};
constexpr Color kDisabledTint{0.78f, 0.8f, 0.88f};
/// Canvas units by which a graphic may overhang its rectangle and still be drawn at the edge of a mask.
constexpr float kOverhang = 200;
/// The least to which an atlas that a picture overflows limits its sprites' sides: at that, thousands fit.
constexpr int kLeastSpriteLimit = 32;

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutlineColor;
layout(location = 4) in vec4 aBox;
layout(location = 5) in vec4 aLook;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vOutlineColor;
flat out vec4 vBox;
flat out vec3 vLook;
void main() {
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = vec4(aColor.rgb, aLook.w) * aColor.a;
  vOutlineColor = vec4(aOutlineColor.rgb, aLook.w) * aOutlineColor.a;
  vBox = vec4(aBox.xy - aBox.z, aBox.zw);
  vLook = aLook.xyz;
})";

constexpr const char* kFragmentShader = R"(
uniform sampler2D uTexture;
uniform vec2 uUvScale;  // from the whole atlas to the rows that the GPU holds
in vec2 vUv;
in vec4 vColor;
flat in vec4 vOutlineColor;
flat in vec4 vBox;   // half the size without the corners, radius, outline
flat in vec3 vLook;  // kind, amount, sharpness
out vec4 oColor;
const float kLipShade = 0.68;

float DepthInBox(vec2 point) {
  vec2 past = abs(point) - vBox.xy;
  return vBox.z - length(max(past, 0.0)) - min(max(past.x, past.y), 0.0);
}

float Coverage(float depth) { return clamp(depth + 0.5, 0.0, 1.0); }

void main() {
  if (vLook.x < 0.5) {
    float depth = DepthInBox(vUv);
    float face = Coverage(DepthInBox(vUv - vec2(0.0, vLook.y)) - max(vBox.w, 0.0) + 0.5);
    vec4 fill = vec4(vColor.rgb * mix(kLipShade, 1.0, vLook.y == 0.0 ? 1.0 : face), vColor.a);
    oColor = mix(vOutlineColor, fill, Coverage(depth - vBox.w)) * Coverage(depth * vLook.z);
  } else {
    vec4 texel = textureLod(uTexture, vUv * uUvScale, 0.0);
    vec4 picture = vec4(mix(texel.rgb, vec3(dot(texel.rgb, vec3(0.3, 0.59, 0.11))), vLook.y), texel.a);
    oColor = vColor * (vLook.x < 1.5 ? vec4(Coverage((texel.a - 0.5 + vLook.y) * vLook.z)) : picture);
  }
})";

constexpr const char* kFlatFragmentShader = R"(
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; })";

void ApplyControlLook(Painter::State& state, const ShownElement& element) {
  const Selectable& control = *element.control;
  if (control.greysOut && !control.Interactable()) {
    state.greyscale = true;
    state.tint *= kDisabledTint;
  }
  const float depth = control.PressDepth();
  if (depth == 0) return;
  state.tint *= Color::Lerp(Color::White, kPressedTint, depth);
  const Ref<RectTransform> rect = control.GetRectTransform();
  const Image* body = dynamic_cast<Image*>(rect->GetParts().GetGraphic());
  if (body && body->shape && body->shape->lip > 0) {
    const float sink = body->shape->lip * kSinkShare * depth;
    state.toScreen.origin.y -= sink * rect->LossyScale().y;
    if (rect == element.rect) state.sink = sink;
    return;
  }
  const float scale = Lerp(1, kPressedScale, depth);
  state.toScreen.origin = Vector2::Lerp(rect->ScreenRect().Center(), state.toScreen.origin, scale);
  state.toScreen.xAxis *= scale;
  state.toScreen.yAxis *= scale;
}

void PaintElement(Painter& painter, const ShownElement& element) {
  Graphic* graphic = IfEnabled(element.rect->GetParts().GetGraphic());
  if (!graphic || element.alpha * graphic->MostAlpha() <= 0) return;
  const Affine2 toScreen(element.rect->LocalToWorldMatrix());
  const Rect bounds = toScreen.Apply(element.rect->GetRect());
  const Vector2 overhang = Vector2::One * (kOverhang * element.canvasScale);
  if (!Rect::MinMax(bounds.Min() - overhang, bounds.Max() + overhang).Overlaps(element.clip)) return;

  painter.state = {.toScreen = toScreen,
                   .clip = element.clip,
                   .tint = Color::White.WithAlpha(element.alpha),
                   .canvasScale = element.canvasScale,
                   .greyscale = graphic->greyscale,
                   .additive = graphic->additive};
  if (element.control) ApplyControlLook(painter.state, element);
  graphic->Paint(painter, element.rect->GetRect());
}

class UiRenderer {
 public:
  void Draw(const std::vector<ShownElement>& elements) {
    _atlas.BeginPicture();
    Paint(elements);
    // What found no room is painted again on a fresh atlas. A picture whose sprites a whole atlas cannot hold, as a
    // window of thousands of pixels shows a screen full of icons, has them rasterised smaller, half as large each time,
    // where it would otherwise leave those beyond the atlas blank and rasterise them all again in every frame. One that
    // even the least of them overflows draws what fits; the next frames, which ask for nothing new, draw it over the
    // same atlas rather than make five again each.
    for (int largest = UiAtlas::kLargestSprite; _atlas.HasOverflowed() && largest >= kLeastSpriteLimit; largest /= 2) {
      _atlas = UiAtlas(largest);
      Paint(elements);
    }
    if (_painter.Batches().empty()) return;
    Gpu::SetState(GpuBlend::Premultiplied);
    _mesh.SetVertices(_painter.Vertices());
    _mesh.SetIndices(_painter.Indices());
    for (const UiBatch& batch : _painter.Batches()) {
      GpuProgram& program = batch.flat ? _flatProgram : _program;
      program.Use();
      program.Set("uScreen", Screen::Size().ToVector2());
      if (!batch.flat) {
        Texture& texture = batch.texture ? *batch.texture : _atlas.GetTexture();
        texture.Bind();
        program.Set("uUvScale", texture.UvScale());
      }
      _mesh.Draw(batch.firstIndex, batch.indexCount);
    }
  }

 private:
  void Paint(const std::vector<ShownElement>& elements) {
    _painter.Begin(Screen::Size().ToVector2());
    for (const ShownElement& element : elements) PaintElement(_painter, element);
  }

  UiAtlas _atlas;
  Painter _painter{_atlas};
  GpuProgram _program{kVertexShader, kFragmentShader};
  GpuProgram _flatProgram{kVertexShader, kFlatFragmentShader};
  GpuMesh _mesh{{GpuAttribute::Float2, GpuAttribute::Float2, GpuAttribute::Color, GpuAttribute::Color,
                 GpuAttribute::Float4, GpuAttribute::Float4}};
};
PerApp<UiRenderer> renderer;

void DrawCanvases() {
  const std::vector<ShownElement> elements = CollectShownElements();
  if (!elements.empty()) renderer->Draw(elements);
}

TORVANE_FRAME_STEP(FramePhase::Draw, DrawOrder::Overlay, DrawCanvases);

}  // namespace
}  // namespace engine
