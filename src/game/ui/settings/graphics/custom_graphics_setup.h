#pragma once

#include "game/ui/settings/graphics/graphics_tables.h"
#include "game/ui/settings/graphics/graphics_user_setup.h"

namespace torvane {

class AdaptiveGraphicsOnLevels;

/// Chooses and applies the graphics quality, and holds the player's live graphics choices.
class CustomGraphicsSetup {
 public:
  static constexpr int kNoLevel = -1;

  /// Raised after every change.
  static Event<>& OnGraphicsSettingsChanged();

  /// The setup of a first launch, with the level that suits this GPU.
  static GraphicsUserSetup GetDefaultsGraphicsUserSetup();
  /// Empty arguments stand for this device's. `kNoLevel` for a GPU that the tables lack.
  static int GetDefaultsSettingsOnThisGPU(std::string gpuVendor = {}, std::string gpuName = {});
  /// A larger display needs a higher score for the same level.
  static int GetGraphicsQualityBasedOnBenchResult(int graphicsScore);
  static int GetMaximumGraphicsQualityOnThisDevice();

  /// Makes it the live setup.
  static void ApplyUserGraphicsSetup(const GraphicsUserSetup& userGraphics);
  /// Applies a level as the player's choice.
  static void ApplyCustomAndDefaultGraphics(int level);
  /// These two leave the player's choice as it is.
  static void ForceCustomAndDefaultGraphics(int defaultGraphicsLevel);
  static void ForceCustomAndDefaultGraphics(const CustomGraphicsSetiings& customSettings, int defaultGraphicsLevel);
  static void SetActivateAdaptiveGraphics(bool isActive);
  static void SetOffsetTargetFrameRate(int stepFrameRate);
  static void ChangeStaticResolutionWithStep(float stepResolution);

  static int GetUserGraphicsQualityLevel();
  /// Absent until the settings have been loaded.
  static const std::optional<GraphicsUserSetup>& GetCurrentGraphicsUserSetup();
  /// The row of the level applied last; before any, one with the defaults.
  static const CustomGraphicsSetiings& GetCurrentCustomGraphics();
  static AdaptiveGraphicsOnLevels& GetAdaptiveGraphicsOnLevels();
  static Shared<CustomGraphicsSettingsInfo> GetCustomGraphicsConfig();

  /// The least resolution of the display's shorter side: in pixels, and as a share of it.
  static int GetSafeRenderResolution();
  static float GetSafeScaleResolution();
  /// Only Vulkan and Metal have it, and the engine draws with neither.
  static bool IsSupportDynamicResolution() { return false; }
};

}  // namespace torvane
