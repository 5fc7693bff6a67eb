#include "game/analytics/event_constants.h"

#include <set>

#include "game/ui/screens/catalogue/screens_names.h"

namespace torvane::EventConstants {

bool IsScreenIgnored(std::string_view screenName) {
  static const std::set<std::string_view> ScreensToIgnore{"LoadingScreen",
                                                          "Joystick",
                                                          "HPBars",
                                                          "Damage",
                                                          "Pause",
                                                          "AbilityChoose",
                                                          "VideoPlayer",
                                                          "Devil",
                                                          "Tooltip",
                                                          "AsyncOp",
                                                          "ReviveScreen",
                                                          "RewardDialogScreen",
                                                          "ResourceScreen",
                                                          "RewardsSmallScreen",
                                                          "PresentationLootScreen",
                                                          "AdvancedAgreementDialogScreen",
                                                          "GamblerAbilityChooseScreen",
                                                          "DifficultyScreen",
                                                          "CoolDownItemScreen",
                                                          "SecondLoadingScreen",
                                                          "SlownessViewScreen",
                                                          "TutorialDarkScreen",
                                                          "AgreementSecondDialog",
                                                          "UserNotifyAboutAdaptiveGraphicsScreen",
                                                          "ShopLotPurchaseScreen",
                                                          "ShopLotPurchaseConfirmScreen",
                                                          "QuestRerollAgreementScreen",
                                                          "ContentLoadingScreen",
                                                          "DebugScreen",
                                                          "StartSessionWithoutKeysDialogScreen",
                                                          "ChangeDisplayNameScreen",
                                                          "InventoryTooltip",
                                                          "TooltipV2"};
  return ScreensToIgnore.contains(screenName) || screenName == ScreensNames::GameHud();
}

}  // namespace torvane::EventConstants
