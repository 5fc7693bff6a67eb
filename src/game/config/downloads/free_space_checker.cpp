/*
 * Compares the megabytes that content needs with those free on the device, and reports a shortage
 * to analytics and to the player. Both checks turn a label into its unpacked size, add
 * FreeSpaceThreshold and pass the sum to CheckFreeSpace. A shortage is logged first, and then a
 * dialog may open whose button runs the caller's action. The dialog does not hold up the result:
 * the check has answered by the time the player reacts.
 */
#include "game/config/downloads/free_space_checker.h"

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/base/maths/scalar.h"
#include "engine/input/device.h"
#include "game/analytics/analytics.h"
#include "game/analytics/event_constants.h"
#include "game/config/downloads/content_loading_order.h"
#include "game/config/downloads/content_size_configs.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/manager/simple_scene_screen_manager.h"

namespace torvane {
namespace {

constexpr int64_t kBytesPerMegabyte = 1024 * 1024;

// Rounds up to the next multiple of ten and leaves exact tens alone: 41 gives 50, 40 gives 40.
int RoundUpToTens(int megabytes) { return (megabytes + 9) / 10 * 10; }

}  // namespace

Task<bool> FreeSpaceChecker::CheckFreeSpaceForStartAsync(Action<> onRecheck) {
  // With a label size of 430.2 the need is 431 + 70 = 501. If 460 are free, 41 are missing and the
  // dialog asks for 50.
  const int need =
      GetFreeSpaceOnDiskForAALabel(_contentLoadingOrder->GetMaxLastLabelRequiredForStartGame()) + FreeSpaceThreshold;
  const auto [isEnough, freeSpace] = CheckFreeSpace(need);
  if (!isEnough) {
    LogDiskFullEvent(need - freeSpace, EventConstants::DISK_FULL_THRESHOLD, {});
    ViewStorageSpaceErrorScreen(RoundUpToTens(need - freeSpace), onRecheck);
  }
  return FromResult(isEnough);
}

bool FreeSpaceChecker::CheckFreeSpaceForAddressable(const std::string& addressableLabel, float spaceNeededPacked,
                                                    Action<> retryAction) {
  const int unpacked = GetFreeSpaceOnDiskForAALabel(addressableLabel);
  const int packed = CeilToInt(spaceNeededPacked);
  // The packed size counts on top of the unpacked one, each rounded up by itself: 10.2 unpacked
  // and 5.1 packed need 11 + 6 + 70 = 87.
  const int need = unpacked + packed + FreeSpaceThreshold;
  const auto [isEnough, freeSpace] = CheckFreeSpace(need);
  LogInfo("{0} Free space for label {1} from cfg : {2}; needed space : {3}; free space on device : {4}", LogPrefix,
          addressableLabel, unpacked, packed, freeSpace);
  if (isEnough) return true;

  LogDiskFullEvent(need, EventConstants::DISK_FULL_ADDRESSABLES, addressableLabel);
  if (retryAction) ViewStorageSpaceErrorScreen(RoundUpToTens(need - freeSpace), retryAction);
  return false;
}

// Despite its name, this is the space that the label needs, not what is free. A label without a
// size row gives 0, so only the margin is then asked for.
int FreeSpaceChecker::GetFreeSpaceOnDiskForAALabel(std::string_view aaLabel) const {
  return CeilToInt(_addressablesSizeConfig->GetUnpackedSizeRequiredForLabelByAllLoadingOrder(aaLabel));
}

FreeSpaceChecker::Verdict FreeSpaceChecker::CheckFreeSpace(int neededAvailableSpace) {
  // The division drops a started megabyte, so 500.9 free counts as 500. It comes before the cast
  // because a count of bytes may not fit an int.
  const int freeSpace = static_cast<int>(Device::FreeSpace() / kBytesPerMegabyte);
  return {freeSpace >= neededAvailableSpace, freeSpace};
}

void FreeSpaceChecker::ViewStorageSpaceErrorScreen(int neededAvailableSpace, Action<> onRecheck) {
  const Action<> recheck(this, [this, onRecheck] {
    LogInfo("Not enough storage space!");
    // Closes first, because onRecheck may run the check again and open the same screen, which a
    // later close would shut.
    CloseScreen();
    if (onRecheck) onRecheck();
  });
  ShowScreen(New<StorageSpaceErrorScreenData>(recheck, neededAvailableSpace));
}

void FreeSpaceChecker::LogDiskFullEvent(int requiredSpace, const std::string& source,
                                        const std::string& addressableLabel) {
  // Measures the free space anew and ignores the verdict.
  _analytics->LogDiskFull(CheckFreeSpace(requiredSpace).freeSpace, requiredSpace, source, addressableLabel);
}

void FreeSpaceChecker::ShowScreen(Shared<IScreenData> data) {
  // Until SetScreenManager has supplied a manager, the simple one has to show the dialog.
  if (_screenManager) {
    _screenManager->ShowScreen(ScreensNames::StorageSpaceErrorScreen, data);
  } else {
    _simpleScreenManager->ShowScreen(ScreensNames::StorageSpaceErrorScreen, data);
  }
}

void FreeSpaceChecker::CloseScreen() {
  if (_screenManager) {
    _screenManager->CloseScreen(ScreensNames::StorageSpaceErrorScreen);
  } else {
    _simpleScreenManager->CloseScreen(ScreensNames::StorageSpaceErrorScreen);
  }
}

}  // namespace torvane
