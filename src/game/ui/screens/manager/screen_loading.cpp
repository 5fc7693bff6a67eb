#include "game/ui/screens/manager/screen_loading.h"

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "game/core/logging/log_facade.h"
#include "game/core/vantoric_cheat.h"
#include "game/ui/screens/screen_base.h"

namespace torvane::ScreenLoading {

void Trace(std::string_view prefix, std::string_view action, std::string_view screenName) {
  if (VantoricCheat::Get()->LogScreensActivity()) LogInfo("{} {} screen: {}", prefix, action, screenName);
}

Ref<ScreenBase> ScreenOf(const AssetHandleT<SceneObject>& handle, std::string_view prefix,
                         std::string_view screenName) {
  const auto report = [&](std::string_view what) {
    FirebaseAnalyticsWrapper::LogError(fmt::format("{} {}: {}", prefix, what, screenName));
  };
  if (!handle.IsValid()) report("Screen handle invalid");
  const Ref<SceneObject> instance = handle.Result();
  if (!instance) {
    report("Screen handle with null");
    throw NullError("The screen's prefab gave no object. " + handle.OperationException());
  }
  const Ref<ScreenBase> screen = instance->GetComponent<ScreenBase>();
  if (!screen) {
    report("Screen haven't screen component ScreenBase");
    handle.Release();
    throw NullError("The screen's prefab has no ScreenBase");
  }
  return screen;
}

void LogFailure(std::string_view prefix, std::string_view screenName, const std::exception& error) {
  FirebaseAnalyticsWrapper::LogError(
      fmt::format("{} Load Screen {} failed, exception : {}", prefix, screenName, DescribeException(error)));
}

void LogNullScreen(std::string_view prefix, std::string_view screenName) {
  FirebaseAnalyticsWrapper::LogError(fmt::format("{} Loaded null screen: {}", prefix, screenName));
}

}  // namespace torvane::ScreenLoading
