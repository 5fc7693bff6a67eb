#include <benchmark/benchmark.h>

#include "engine/app/application.h"
#include "engine/assets/prefabs.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/render/gpu/gpu.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

/// How far from the middle of the sample room the crowd is scattered, across it and along it, and how high its shells
/// fly.
constexpr float kHalfWidth = 8, kHalfLength = 15, kShellHeight = 1.5f;

/// Drawing alone: the sample room with some more characters, and ten shells for each, at a quality level.
void DrawnCrowd(benchmark::State& state) {
  Application application({.virtualClock = true});
  QualitySettings::SetQualityLevel(static_cast<int>(state.range(1)));
  Instantiate(Prefabs::Get("gallery/lit_scene"));
  RandomSource random;
  const auto scatter = [&](std::string_view key, int64_t count, float height) {
    for (; count > 0; --count) {
      const Vector3 place{random.RangeFloat(-kHalfWidth, kHalfWidth), height,
                          random.RangeFloat(-kHalfLength, kHalfLength)};
      Instantiate(Prefabs::Get(key), place, Quaternion::Euler(0, random.RangeFloat(0, 360), 0));
    }
  };
  scatter("models/samples/sample_goblin", state.range(0), 0);
  scatter("vfx/sample_fireball", state.range(0) * 10, kShellHeight);
  application.RunFrame(FrameDrawing::Draw);
  Gpu::Finish();

  const int64_t callsBefore = Gpu::DrawCallCount();
  for (auto _ : state) {
    application.Draw();
    Gpu::Finish();
  }
  state.counters["drawCalls"] = static_cast<double>(Gpu::DrawCallCount() - callsBefore) / state.iterations();
}

BENCHMARK(DrawnCrowd)
    ->ArgNames({"characters", "quality"})
    ->ArgsProduct({{0, 50}, {0, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

/// Where the game camera stands over a room, as the game's camera settings place it: its pitch, in degrees, and its
/// horizontal field of view.
constexpr Vector3 kGameCameraPlace{9, 53.7f, -22};
constexpr float kGameCameraPitch = 57, kGameCameraFieldOfView = 19.8f;

/// The scenery of the busiest biome, from where the game camera stands.
void DrawnEmptyRoom(benchmark::State& state) {
  Application application({.virtualClock = true});
  QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
  Instantiate(Prefabs::Get("prefabs/environments/room"))->SetActive(true);
  const Ref<Camera> camera = SceneObject::Create("camera")->AddComponent<Camera>();
  camera->GetTransform()->SetPositionAndRotation(kGameCameraPlace, Quaternion::Euler(kGameCameraPitch, 0, 0));
  camera->horizontalFieldOfView = kGameCameraFieldOfView;
  application.RunFrame(FrameDrawing::Draw);
  Gpu::Finish();
  for (auto _ : state) {
    application.Draw();
    Gpu::Finish();
  }
}

BENCHMARK(DrawnEmptyRoom)
    ->ArgName("quality")
    ->Arg(0)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
}  // namespace engine
