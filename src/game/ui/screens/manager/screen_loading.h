#pragma once

#include "engine/assets/asset_handle.h"
#include "engine/base/ordered_map.h"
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

/// Hides the loaded screen of that name, or the one that is loading under it once it has loaded: waiting behind the
/// shows that were asked for earlier keeps a quick "show, then close" from leaving a screen open.
void Close(const OrderedMap<std::string, Ref<ScreenBase>>& loaded,
           const OrderedMap<std::string, Task<Ref<ScreenBase>>>& loading, const std::string& screenName);

void LogFailure(std::string_view prefix, std::string_view screenName, const std::exception& error);
void LogNullScreen(std::string_view prefix, std::string_view screenName);

}  // namespace ScreenLoading
}  // namespace torvane
