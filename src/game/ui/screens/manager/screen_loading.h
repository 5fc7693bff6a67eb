#pragma once

#include "engine/assets/asset_handle.h"
#include "game/prelude.h"

namespace torvane {

class ScreenBase;

/// What the two screen managers do alike. `prefix` begins each line that is logged.
namespace ScreenLoading {

/// Notes what a manager does, while the developer switch for that is on.
void Trace(std::string_view prefix, std::string_view action, std::string_view screenName);

/// What a finished instantiation made, or none; each fault is logged.
Ref<SceneObject> InstanceOf(const AssetHandleT<SceneObject>& handle, std::string_view prefix,
                            std::string_view screenName);
/// The screen on what `handle` made. If there is none, it logs why, destroys what was made, and throws.
Ref<ScreenBase> ScreenOn(const Ref<SceneObject>& instance, const AssetHandleT<SceneObject>& handle,
                         std::string_view prefix, std::string_view screenName);
/// Both of those.
Ref<ScreenBase> ScreenOf(const AssetHandleT<SceneObject>& handle, std::string_view prefix, std::string_view screenName);

void LogFailure(std::string_view prefix, std::string_view screenName, const std::exception& error);
void LogNullScreen(std::string_view prefix, std::string_view screenName);

}  // namespace ScreenLoading
}  // namespace torvane
