#include "engine/render/pipeline/camera_pass.h"

#include <algorithm>

#include "engine/app/frame.h"
#include "engine/base/per_app.h"
#include "engine/base/scope_guard.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/gpu/gpu.h"
#include "engine/render/graphics.h"
#include "engine/render/pipeline/draw_list.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

constexpr int kSamples = 4;
constexpr size_t kCalmWorkload = 24000, kCrowdedWorkload = 32000;
constexpr int kBeforeWaitsEnd = -10;

enum class EdgeSmoothing { None, Filter, Multisampling };

/// The pictures in between, for targets of one size.
struct Scratch {
  GpuTarget multisampled;
  GpuTarget plain;
  bool used = false;
  bool crowded = false;
};

struct Debt {
  Ref<Camera> camera;
  Ref<RenderTexture> texture;

  bool operator==(const Debt&) const = default;
};

struct Passes {
  std::vector<Debt> debts;
  std::map<Vector2Int, Scratch> scratches;
  std::optional<GpuMesh> wholeTarget;
};

PerApp<Passes> passes;

/// A software rasteriser pays by the triangle, so below the best level it eases a crowded picture. It learns that the
/// picture is crowded when it has drawn it, and uses that from the next frame on.
bool EasesCrowds() {
  return Display::Info().isSoftware && QualitySettings::QualityLevel() < QualitySettings::LevelCount() - 1;
}

void NoteWorkload(Scratch& scratch, size_t workload) {
  scratch.crowded = workload > (scratch.crowded ? kCalmWorkload : kCrowdedWorkload);
}

/// Multisampling looks best and is nearly free on a GPU. A software rasteriser pays for it by the triangle, and so
/// changes to the filter at the middle level, and at the next while the picture is crowded. The filter must wait for
/// the whole picture before it starts, so a crowded picture at the middle level goes without.
EdgeSmoothing ChooseSmoothing(const Scratch& scratch) {
  const int level = QualitySettings::QualityLevel();
  if (level == 0) return EdgeSmoothing::None;
  if (!EasesCrowds()) return EdgeSmoothing::Multisampling;
  if (level == 1) return scratch.crowded ? EdgeSmoothing::None : EdgeSmoothing::Filter;
  return scratch.crowded ? EdgeSmoothing::Filter : EdgeSmoothing::Multisampling;
}

/// Crowded, distant models are drawn in fewer triangles.
DrawList Collect(const Camera& camera, bool crowded) {
  DrawList list(camera, crowded);
  for (const Ref<Renderer>& renderer : Renderer::All()) {
    if (!renderer.IsEmpty() && renderer->visible && camera.cullingMask.Contains(renderer->GetSceneObject()->Layer()))
      renderer->Submit(list);
  }
  return list;
}

void FilterEdges(GpuTarget& source, GpuTarget& target) {
  std::optional<GpuMesh>& triangle = passes->wholeTarget;
  if (!triangle) {
    triangle.emplace(std::vector{GpuAttribute::Float2});
    triangle->SetVertices(std::vector<Vector2>{{0, 0}, {0, 2}, {2, 0}});
    triangle->SetIndices({0, 1, 2});
  }
  target.Bind();
  source.BindTexture(0);
  GpuProgram& program = Programs::ForSmoothing();
  program.Use();
  program.Set("uPixel", Vector2::One / source.Size().ToVector2());
  Gpu::SetState(GpuBlend::Opaque);
  triangle->Draw(0, 3);
}

void DrawCameras(const std::vector<Ref<Camera>>& cameras, GpuTarget& target, float scale) {
  const Vector2Int size = Vector2Int::RoundToInt(target.Size().ToVector2() * scale);
  Scratch& scratch = passes->scratches[size];
  scratch.used = true;
  std::vector<DrawList> lists;
  size_t workload = 0;
  for (const Ref<Camera>& camera : cameras) {
    workload += lists.emplace_back(Collect(*camera, scratch.crowded && EasesCrowds())).Workload();
  }
  NoteWorkload(scratch, workload);
  const auto drawInto = [&](GpuTarget& picture) {
    picture.Bind();
    Gpu::Clear(Color::Clear);
    for (DrawList& list : lists) list.Draw();
  };

  const EdgeSmoothing smoothing = ChooseSmoothing(scratch);
  if (workload == 0 || (smoothing == EdgeSmoothing::None && scale == 1)) return drawInto(target);

  scratch.plain.Configure(size);
  if (smoothing == EdgeSmoothing::Multisampling) {
    scratch.multisampled.Configure(size, kSamples);
    drawInto(scratch.multisampled);
    scratch.multisampled.CopyTo(scratch.plain);
  } else {
    drawInto(scratch.plain);
  }
  smoothing == EdgeSmoothing::Filter ? FilterEdges(scratch.plain, target) : scratch.plain.CopyTo(target);
}

void NoteTextureCameras() {
  for (const Ref<Camera>& camera : Camera::All()) camera->Render();
}

void PayDebts() {
  std::vector<Debt> debts = std::exchange(passes->debts, {});
  std::erase_if(debts, [](const Debt& debt) { return !debt.camera || !debt.texture; });
  std::ranges::stable_sort(debts, {}, [](const Debt& debt) { return debt.camera->depth; });
  std::map<Ref<RenderTexture>, std::vector<Ref<Camera>>> camerasByTexture;
  for (const Debt& debt : debts) camerasByTexture[debt.texture].push_back(debt.camera);

  for (const auto& [texture, cameras] : camerasByTexture) {
    // A camera takes its shape from its target, which it may have let go of since.
    std::vector<Shared<RenderTexture>> present;
    for (const Ref<Camera>& camera : cameras) present.push_back(std::exchange(camera->targetTexture, texture));
    const ScopeGuard restore([&] {
      for (size_t i = 0; i < cameras.size(); ++i) cameras[i]->targetTexture = present[i];
    });
    DrawCameras(cameras, texture->Target(), 1);
  }
}

void DrawAllCameras() {
  Programs::WarmUpRequested();
  NoteTextureCameras();
  PayDebts();

  std::vector<Ref<Camera>> cameras = Camera::All();
  std::erase_if(cameras, [](const Ref<Camera>& camera) { return camera->targetTexture != nullptr; });
  DrawCameras(cameras, Graphics::ScreenTarget(), QualitySettings::RenderScale());
  Graphics::ScreenTarget().Bind();

  std::erase_if(passes->scratches, [](const auto& entry) { return !entry.second.used; });
  for (auto& [size, scratch] : passes->scratches) scratch.used = false;
}

TORVANE_FRAME_STEP(FramePhase::EndOfFrame, kBeforeWaitsEnd, NoteTextureCameras);
TORVANE_FRAME_STEP(FramePhase::Draw, DrawOrder::Cameras, DrawAllCameras);

}  // namespace

void OweTexture(const Ref<Camera>& camera, const Ref<RenderTexture>& texture) {
  const Debt owed{camera, texture};
  std::erase_if(passes->debts, [&](const Debt& debt) { return !debt.camera || !debt.texture || debt == owed; });
  passes->debts.push_back(owed);
}

}  // namespace engine
