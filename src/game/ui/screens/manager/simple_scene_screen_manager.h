#pragma once

#include "engine/base/ordered_map.h"
#include "game/ui/screens/screen_base.h"

namespace torvane {

class ScreensConfig;

/// Shows the screens of the start-up, before the UI scene and its `ScreenManager` exist. It has no queues, pauses or
/// events, and its screens are children of its own object.
class SimpleSceneScreenManager : public Component {
 public:
  static constexpr char LogPrefix[] = "[ROOT SCREEN MANAGER]";

  void Describe(Archive& archive) override;

  /// Empty, and logged, if the load failed.
  Task<Ref<ScreenBase>> LoadScreen(std::string screenName);
  void ShowScreen(std::string screenName);
  /// Passes the record on even if it is empty.
  void ShowScreen(std::string screenName, Shared<IScreenData> screenData);
  void ShowScreen(std::string screenName, Action<Ref<ScreenBase>> onLoad);
  void CloseScreen(const std::string& name);

  Ref<ScreenBase> GetLoadedScreen(const std::string& name) const;
  bool ScreenIsActive(const std::string& name) const;
  const OrderedMap<std::string, Ref<ScreenBase>>& LoadedScreens() const { return _loadedScreens; }
  /// Loads under way are left alone.
  void UnloadAllLoadedScreens();

 private:
  Task<Ref<ScreenBase>> CreateScreen(std::string screenName);
  Task<> Show(std::string screenName, Action<Ref<ScreenBase>> prepare);
  Ref<ScreenBase> Find(const std::string& name) const;
  Ref<Transform> HiddenParent();

  /// Left empty, it is "config/root_screens".
  Shared<ScreensConfig> _screensConfig;
  Inject<Container> _diContainer;
  Ref<Transform> _hiddenParent;
  OrderedMap<std::string, Ref<ScreenBase>> _loadedScreens;
  OrderedMap<std::string, Task<Ref<ScreenBase>>> _loadScreenHandles;
};

}  // namespace torvane
