#pragma once

#include "engine/async/task.h"
#include "engine/inject/inject.h"
#include "game/ui/screens/manager/screen_manager_user.h"

namespace torvane {

class AddressablesSizeConfig;
class ContentLoadingOrder;
class IAnalytics;
class IScreenData;
class ScreenManager;
class SimpleSceneScreenManager;

/// Makes sure that there is room for content, and otherwise asks the player to free some. Amounts are megabytes.
class FreeSpaceChecker : public Object, public virtual IScreenManagerUser {
 public:
  static constexpr char LogPrefix[] = "[Addressables]";
  /// The margin that is added to every need.
  static constexpr int FreeSpaceThreshold = 70;

  struct Verdict {
    bool isEnough = false;
    int freeSpace = 0;
  };

  /// From then on the dialog opens in the UI scene.
  void SetScreenManager(Ref<ScreenManager> screenManager) override { _screenManager = screenManager; }

  Task<bool> CheckFreeSpaceForStartAsync(Action<> onRecheck);
  /// Without a retry action, no dialog is shown.
  bool CheckFreeSpaceForAddressable(const std::string& addressableLabel, float spaceNeededPacked, Action<> retryAction);
  int GetFreeSpaceOnDiskForAALabel(std::string_view aaLabel) const;
  static Verdict CheckFreeSpace(int neededAvailableSpace);
  void ViewStorageSpaceErrorScreen(int neededAvailableSpace, Action<> onRecheck);
  void LogDiskFullEvent(int requiredSpace, const std::string& source, const std::string& addressableLabel);

 private:
  void ShowScreen(Shared<IScreenData> data);
  void CloseScreen();

  Inject<IAnalytics> _analytics;
  Inject<SimpleSceneScreenManager> _simpleScreenManager;
  Inject<AddressablesSizeConfig> _addressablesSizeConfig;
  Inject<ContentLoadingOrder> _contentLoadingOrder;
  Ref<ScreenManager> _screenManager;
};

}  // namespace torvane
