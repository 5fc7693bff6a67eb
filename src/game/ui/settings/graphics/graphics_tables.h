#pragma once

#include "engine/assets/asset.h"
#include "engine/serial/enum_names.h"
#include "game/prelude.h"

// The assets of content/config/graphics.
namespace torvane {

/// What goes with one of the engine's quality levels.
struct CustomGraphicsSetiings {
  void Describe(Archive& archive);

  bool HighQualityFX = false;
  bool UseBlobShadow = false;
  int LODShader = 200;
  /// The share of the display's resolution at which the world is drawn.
  float RenderResolution = 1;
  /// The fewest pixels, along the shorter side, that it may go down to.
  int Safe_Render_Resolution = 480;
  /// A device qualifies when its score for each thousand pixels is above this.
  float GraphicsScore = 10;
  bool HideNonActiveSubScreensInMenu = false;
};

/// A row for each quality level.
class CustomGraphicsSettingsInfo : public Asset {
 public:
  void Describe(Archive& archive) override;

  std::vector<CustomGraphicsSetiings> Graphics;
  /// How many levels above the device's own the player may choose.
  int HigherGraphicsOffset = 1;
};

enum class GraphicsVendor { Unknown_GPU, Qualcomm, ARM, Apple, NVIDIA, PowerVR };
TORVANE_ENUM(GraphicsVendor, Unknown_GPU, Qualcomm, ARM, Apple, NVIDIA, PowerVR);

/// One GPU's score.
struct CleanBenchResult {
  void Describe(Archive& archive);

  GraphicsVendor Vendor = GraphicsVendor::Unknown_GPU;
  /// Any part of the name that the device reports.
  std::string Model;
  float BenchResult = 0;
};

/// GPU scores. The first matching row counts, so a longer model name goes before one that it contains.
class GPUBenchmarkResultsInfo : public Asset {
 public:
  static constexpr int kUnknownScore = -1;

  void Describe(Archive& archive) override;
  int GetGraphicsScore(std::string_view vendorGPU, std::string_view modelGPU) const;

  std::vector<CleanBenchResult> BenchmarkResults;
};

/// When the quality follows the frame rate.
class AdaptiveGraphicsOnLevelsInfo : public Asset {
 public:
  /// A smaller step down in resolution is not worth taking.
  static constexpr float MaxDiffBetweenTargetAndCustomResolutions = 0.02f;

  void Describe(Archive& archive) override;

  /// How many rooms' frame rates are averaged.
  int LevelsCountCheck = 2;
  int HighLevelQuality = 3;
  int MaxAvgFPSToDowngrade = 35;
  int MinAvgFPSToUpgrade = 55;
};

/// One phone.
struct MobileDeviceInfoModel {
  void Describe(Archive& archive);

  uint32_t Id = 0;
  std::string Model;
  std::vector<std::string> ModelNumbers;
  std::vector<std::string> Systems;
  std::vector<std::string> Cpus;
  /// With their core counts.
  std::vector<std::string> Gpus;
  std::vector<std::string> Sensors;
};

/// The phones of one maker.
class MobileDeviceInfoVendor : public Asset {
 public:
  void Describe(Archive& archive) override;

  std::vector<MobileDeviceInfoModel> MobileDevicesList;
};

/// A Mali GPU does not report its core count, by which its score goes; the phone's model tells it.
namespace MobileDeviceDetector {
/// `gpuName` itself, where the tables know no better. `deviceModel` is the maker, a space and the model number.
std::string GetRealGpuName(const std::string& gpuName, const std::string& deviceModel, const std::string& deviceName);
}  // namespace MobileDeviceDetector

/// The asset of that name under content/config/graphics, or nothing.
Shared<Object> FindGraphicsAsset(std::string_view name);

}  // namespace torvane
