/*
 * Holds the steps that turn a finished instantiation into a screen, and the logging around them.
 * InstanceOf takes the object from the handle, ScreenOn finds the ScreenBase on it or throws, and
 * ScreenOf chains the two. Faults go to Firebase through Report or the Log functions, while Trace
 * writes to the plain log.
 */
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

namespace {

void Report(std::string_view prefix, std::string_view what, std::string_view screenName) {
  FirebaseAnalyticsWrapper::LogError(fmt::format("{} {}: {}", prefix, what, screenName));
}

// Takes the task by value, because the map entry it was copied from is erased when the load ends.
// A load that failed gives null, and a screen that no earlier show has opened is already hidden;
// both are passed over.
Task<> CloseWhenLoaded(Task<Ref<ScreenBase>> load) {
  const Ref<ScreenBase> screen = co_await load;
  if (screen && screen->IsActive()) screen->SetActivation(false);
}

}  // namespace

void Close(const OrderedMap<std::string, Ref<ScreenBase>>& loaded,
           const OrderedMap<std::string, Task<Ref<ScreenBase>>>& loading, const std::string& screenName) {
  if (const Ref<ScreenBase> screen = loaded.GetOr(screenName)) {
    screen->SetActivation(false);
  } else if (const Task<Ref<ScreenBase>>* load = loading.Find(screenName)) {
    CloseWhenLoaded(*load).Forget();
  }
}

Ref<SceneObject> InstanceOf(const AssetHandleT<SceneObject>& handle, std::string_view prefix,
                            std::string_view screenName) {
  if (!handle.IsValid()) Report(prefix, "Screen handle invalid", screenName);
  const Ref<SceneObject> instance = handle.Result();
  if (!instance) Report(prefix, "Screen handle with null", screenName);
  return instance;
}

Ref<ScreenBase> ScreenOn(const Ref<SceneObject>& instance, const AssetHandleT<SceneObject>& handle,
                         std::string_view prefix, std::string_view screenName) {
  // The operation's own exception goes into the message, since ScreenManager catches this and logs
  // the text as the reason why the load failed.
  if (!instance) throw NullError("The screen's prefab gave no object. " + handle.OperationException());
  const Ref<ScreenBase> screen = instance->GetComponent<ScreenBase>();
  if (!screen) {
    Report(prefix, "Screen haven't screen component ScreenBase", screenName);
    // Released before the throw, because the caller gets no screen back through which it could
    // release the object later.
    handle.Release();
    throw NullError("The screen's prefab has no ScreenBase");
  }
  return screen;
}

Ref<ScreenBase> ScreenOf(const AssetHandleT<SceneObject>& handle, std::string_view prefix,
                         std::string_view screenName) {
  return ScreenOn(InstanceOf(handle, prefix, screenName), handle, prefix, screenName);
}

void LogFailure(std::string_view prefix, std::string_view screenName, const std::exception& error) {
  FirebaseAnalyticsWrapper::LogError(
      fmt::format("{} Load Screen {} failed, exception : {}", prefix, screenName, DescribeException(error)));
}

void LogNullScreen(std::string_view prefix, std::string_view screenName) {
  FirebaseAnalyticsWrapper::LogError(fmt::format("{} Loaded null screen: {}", prefix, screenName));
}

}  // namespace torvane::ScreenLoading
