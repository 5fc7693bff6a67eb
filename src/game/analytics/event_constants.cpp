/*
 * Answers whether a screen name is on the ignore list, which consists of a fixed set of names and
 * the one returned by ScreensNames::GameHud(). The match is exact, so a name that differs in case
 * or carries a suffix is not ignored. A name found in neither place gives false, which means that
 * a new screen counts as not ignored until it is added here.
 */
#include "game/analytics/event_constants.h"

#include <set>

#include "game/ui/screens/catalogue/screens_names.h"

namespace torvane::EventConstants {

bool IsScreenIgnored(std::string_view screenName) {
  // Built on the first call and kept until the program ends; the language makes that first
  // initialisation safe across threads. The set holds views and copies no text, so the characters
  // behind the names must live as long as the set does. The order of the entries has no effect on
  // the result, and two names with equal text would simply share one entry. Looking up a view
  // allocates no string.
  static const std::set<std::string_view> ScreensToIgnore{ScreensNames::LoadingScreen,
                                                          ScreensNames::Joystick,
                                                          ScreensNames::HPBars,
                                                          ScreensNames::Damage,
                                                          ScreensNames::Pause,
                                                          ScreensNames::AbilityChoose,
                                                          ScreensNames::VideoPlayer,
                                                          ScreensNames::Devil,
                                                          ScreensNames::Tooltip,
                                                          ScreensNames::AsyncOp,
                                                          ScreensNames::ReviveScreen,
                                                          ScreensNames::RewardDialogScreen,
                                                          ScreensNames::ResourceScreen,
                                                          ScreensNames::RewardsSmallScreen,
                                                          ScreensNames::PresentationLootScreen,
                                                          ScreensNames::AdvancedAgreementDialogScreen,
                                                          ScreensNames::GamblerAbilityChooseScreen,
                                                          ScreensNames::DifficultyScreen,
                                                          ScreensNames::CoolDownItemScreen,
                                                          ScreensNames::SecondLoadingScreen,
                                                          ScreensNames::SlownessViewScreen,
                                                          ScreensNames::TutorialDarkScreen,
                                                          ScreensNames::AgreementSecondDialog,
                                                          ScreensNames::UserNotifyAboutAdaptiveGraphicsScreen,
                                                          ScreensNames::ShopLotPurchaseScreen,
                                                          ScreensNames::ShopLotPurchaseConfirmScreen,
                                                          ScreensNames::QuestRerollAgreementScreen,
                                                          ScreensNames::ContentLoadingScreen,
                                                          ScreensNames::DebugScreen,
                                                          ScreensNames::StartSessionWithoutKeysDialogScreen,
                                                          ScreensNames::ChangeDisplayNameScreen,
                                                          ScreensNames::InventoryTooltip,
                                                          ScreensNames::TooltipV2};
  // GameHud() is a function, so its result is compared on the spot instead of being frozen into
  // the static set at the first call. It runs only when the set has no match: for
  // ScreensNames::Pause the left side is already true and the call is skipped.
  return ScreensToIgnore.contains(screenName) || screenName == ScreensNames::GameHud();
}

}  // namespace torvane::EventConstants
