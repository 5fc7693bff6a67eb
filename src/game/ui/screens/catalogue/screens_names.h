/*
 * Fixes in one place the strings by which screens are asked for, so a misspelt constant fails to
 * compile where a misspelt literal would fail at run time. ScreenManager hands such a string to
 * its config to find the screen's entry, then uses it as the key for loads under way and looks
 * loaded screens up by it, so the text has to agree in all these places. Most constants hold their
 * own identifier as text, but the HUD ones do not. GameHud() gives the HUD's name at run time, and
 * EventScreens gathers four of the names into an array.
 */
#pragma once

#include "game/prelude.h"

namespace torvane {
class AbilitiesActivationConfig;
}

/// The name of every screen: its key in the catalogue and in every call to a screen manager.
namespace torvane::ScreensNames {

// Comes first in both GameScreenNames and MenuScreenNames. LoadScreens works through its list one
// name at a time, so with either list the load of this screen ends before the next one starts.
inline constexpr char LoadingScreen[] = "LoadingScreen";
// ControlHUDScreens shows and closes it together with the screen that GameHud() names, so the two
// come and go as a pair there.
inline constexpr char Joystick[] = "Joystick";
// ScreenManager compares against this name when a screen closes: with the queues empty and this
// screen on top, it asks for unused memory to be given back. A menu under a different name would
// not set that off.
inline constexpr char Menu[] = "Menu";
inline constexpr char MapSelectChapterScreen[] = "MapSelectChapterScreen";
inline constexpr char MapRenderScreen[] = "MapRenderScreen";
// The constant and its text differ here and in the two below: the key is GameHud, which is also
// the name of the function that picks a HUD. Code that wants the HUD in use should call GameHud(),
// since naming this constant fixes one variant whatever the way of casting.
inline constexpr char UsualHud[] = "GameHud";
inline constexpr char HudAuto[] = "GameHudAuto";
inline constexpr char HudAuto2[] = "GameHudAuto2";
inline constexpr char HPBars[] = "HPBars";
inline constexpr char Damage[] = "Damage";
// Opening a screen stops the game through the PauseGame flag of its ScreenInfo and not through
// this name, so a screen with a different key can pause the game just as well.
inline constexpr char Pause[] = "Pause";
inline constexpr char AbilityChoose[] = "AbilityChoose";
inline constexpr char AddedAbilitiesScreen[] = "AddedAbilitiesScreen";
inline constexpr char MultipleAbilitiesChoose[] = "MultipleAbilitiesChoose";
inline constexpr char VideoPlayer[] = "VideoPlayer";
inline constexpr char ItemScreen[] = "ItemScreen";
inline constexpr char SmallItemScreen[] = "SmallItemScreen";
inline constexpr char AgreementDialog[] = "AgreementDialog";
inline constexpr char ContentLoadingScreen[] = "ContentLoadingScreen";
inline constexpr char AgreementSecondDialog[] = "AgreementSecondDialog";
inline constexpr char ActiveAbilityChoose[] = "ActiveAbilityChoose";
inline constexpr char AbilityIconsViewScreen[] = "AbilityIconsViewScreen";
inline constexpr char EndSession[] = "EndSession";
inline constexpr char ChapterFinished[] = "ChapterFinished";
inline constexpr char Devil[] = "Devil";
inline constexpr char ChangeSideControlScreen[] = "ChangeSideControlScreen";
inline constexpr char ChangeSideControlTutorialScreen[] = "ChangeSideControlTutorialScreen";
inline constexpr char News[] = "News";
inline constexpr char ImportantNews[] = "ImportantNews";
inline constexpr char Tooltip[] = "Tooltip";
// Covers the wait for the server in SyncServerTimeWithErrorScreenAsync, which closes it again
// before it reports success or failure.
inline constexpr char AsyncOp[] = "AsyncOp";
inline constexpr char ReviveScreen[] = "ReviveScreen";
inline constexpr char EndTimeScreen[] = "EndTimeScreen";
inline constexpr char RewardDialogScreen[] = "RewardDialogScreen";
inline constexpr char ResourceScreen[] = "ResourceScreen";
inline constexpr char ChooseDisplayName[] = "ChooseDisplayName";
inline constexpr char ChangeDisplayNameScreen[] = "ChangeDisplayNameScreen";
inline constexpr char ClientInitializer[] = "ClientInitializer";
inline constexpr char BlessingScreen[] = "BlessingScreen";
inline constexpr char GunsmithScreen[] = "GunsmithScreen";
inline constexpr char SettingsScreen[] = "SettingsScreen";
inline constexpr char SettingsScreenSmall[] = "SettingsScreenSmall";
inline constexpr char RewardsSmallScreen[] = "RewardsSmallScreen";
// One of the six names that stand in both GameScreenNames and MenuScreenNames. If it is still
// loaded when the second list is loaded, LoadScreens skips it and does not make it again.
inline constexpr char ChestScreen[] = "ChestScreen";
inline constexpr char GachaChestScreen[] = "GachaChestScreen";
inline constexpr char StartSessionWithoutKeysDialogScreen[] = "StartSessionWithoutKeysDialogScreen";
inline constexpr char WelcomeScreen[] = "WelcomeScreen";
// This key and the two longer ones below are separate screens to the manager, because its maps
// match the whole string. Having this one loaded does not make GetLoadedScreen find the others,
// and GameScreenNames and MenuScreenNames hold just this one.
inline constexpr char PresentationLootScreen[] = "PresentationLootScreen";
inline constexpr char PresentationLootScreenNoAdsAmulet[] = "PresentationLootScreenNoAdsAmulet";
inline constexpr char PresentationLootScreenWithWearBtn[] = "PresentationLootScreenWithWearBtn";
inline constexpr char AdvancedAgreementDialogScreen[] = "AdvancedAgreementDialogScreen";
inline constexpr char GamblerAbilityChooseScreen[] = "GamblerAbilityChooseScreen";
inline constexpr char TalentUpgradeDialog[] = "TalentUpgradeDialog";
inline constexpr char NotEnoughResourcesScreen[] = "NotEnoughResourcesScreen";
inline constexpr char PlayerProfileScreen[] = "PlayerProfileScreen";
inline constexpr char OtherProfileScreen[] = "OtherProfileScreen";
inline constexpr char DifficultyScreen[] = "DifficultyScreen";
inline constexpr char CoolDownItemScreen[] = "CoolDownItemScreen";
inline constexpr char LevelUpScreen[] = "LevelUpScreen";
inline constexpr char SecondLoadingScreen[] = "SecondLoadingScreen";
inline constexpr char UpgradeItemScreen[] = "UpgradeItemScreen";
inline constexpr char UpgradeItemRarityScreen[] = "UpgradeItemRarityScreen";
inline constexpr char UpgradeItemRarityResultScreen[] = "UpgradeItemRarityResultScreen";
inline constexpr char BattlePassScreen[] = "BattlePassScreen";
inline constexpr char BattlePassBuyLevelScreen[] = "BattlePassBuyLevelScreen";
inline constexpr char BattlePassUnlockLevelScreen[] = "BattlePassUnlockLevelScreen";
inline constexpr char BattlePassUnlockHeroPassScreen[] = "BattlePassUnlockHeroPassScreen";
inline constexpr char BattlePassRewardPrevSeasonScreen[] = "BattlePassRewardPrevSeasonScreen";
inline constexpr char BuyInventorySlotsScreen[] = "BuyInventorySlotsScreen";
inline constexpr char BattlePassRewardTooltip[] = "BattlePassRewardTooltip";
inline constexpr char BattlePassSeasonRewardsScreen[] = "BattlePassSeasonRewardsScreen";
inline constexpr char EmailScreen[] = "EmailScreen";
inline constexpr char SkillResetScreen[] = "SkillResetScreen";
inline constexpr char SkillUpgradeScreen[] = "SkillUpgradeScreen";
// IsTopScreen leaves this name out on both sides: it cannot be the top screen itself, and while it
// is open it does not keep the screen beneath from counting as top, however high its priority.
// GetOpenScreenCountWithOrder makes no such exception for it.
inline constexpr char TutorialDarkScreen[] = "TutorialDarkScreen";
// Shown when there is no active session and the refresh ends in an error, with an action that
// starts the whole synchronisation again. TimeSyncErrorScreen is for the later step, when the
// session is there but the time is not.
inline constexpr char ConnectionErrorScreen[] = "ConnectionErrorScreen";
inline constexpr char StorageSpaceErrorScreen[] = "StorageSpaceErrorScreen";
inline constexpr char ImportantRewardNotificationsScreen[] = "ImportantRewardNotificationsScreen";
inline constexpr char SlownessViewScreen[] = "SlownessViewScreen";
inline constexpr char CheckForUpdatesScreen[] = "CheckForUpdatesScreen";
inline constexpr char UserNotifyAboutAdaptiveGraphicsScreen[] = "UserNotifyAboutAdaptiveGraphicsScreen";
inline constexpr char CreateNewClan[] = "CreateNewClan";
inline constexpr char SingleButtonDialogScreen[] = "SingleButtonDialogScreen";
inline constexpr char ClanSearch[] = "ClanSearch";
inline constexpr char ClanInfo[] = "ClanInfo";
inline constexpr char ListMembers[] = "ListMembers";
inline constexpr char UpdateClan[] = "UpdateClan";
inline constexpr char ClanIconsSelect[] = "ClanIconsSelect";
inline constexpr char ClanRegionSelect[] = "ClanRegionSelect";
inline constexpr char ClanChestInfo[] = "ClanChestInfo";
inline constexpr char ChestResult[] = "ChestResult";
inline constexpr char ShopLotPurchaseScreen[] = "ShopLotPurchaseScreen";
inline constexpr char FastPurchaseScreen[] = "FastPurchaseScreen";
inline constexpr char FastPurchaseScreenOverlay[] = "FastPurchaseScreenOverlay";
inline constexpr char ShopLotPurchaseConfirmScreen[] = "ShopLotPurchaseConfirmScreen";
inline constexpr char ModalOfferScreen[] = "ModalOfferScreen";
inline constexpr char ModalShopBlockScreen[] = "ModalShopBlockScreen";
inline constexpr char DailyOffersScreen[] = "DailyOffersScreen";
inline constexpr char OfferPurchaseScreen[] = "OfferPurchaseScreen";
inline constexpr char PurchaseRestorationScreen[] = "PurchaseRestorationScreen";
inline constexpr char FirstPurchaseInfoScreen[] = "FirstPurchaseInfoScreen";
inline constexpr char QuestRerollAgreementScreen[] = "QuestRerollAgreementScreen";
inline constexpr char DebugScreen[] = "DebugScreen";
inline constexpr char DailyReward[] = "DailyReward";
inline constexpr char ConsolationScreen[] = "ConsolationScreen";
inline constexpr char TalentsScreen[] = "TalentsScreen";
inline constexpr char TalentUpgradeResultScreen[] = "TalentUpgradeResultScreen";
inline constexpr char InventoryTooltip[] = "InventoryTooltip";
// A key of its own, not a newer value for Tooltip: both constants exist side by side, so closing
// one leaves the other as it was.
inline constexpr char TooltipV2[] = "TooltipV2";
inline constexpr char NewChapterUnlockScreen[] = "NewChapterUnlockScreen";
inline constexpr char NotEnoughResourcesExtendedScreen[] = "NotEnoughResourcesExtendedScreen";
inline constexpr char LanguageSelectScreen[] = "LanguageSelectScreen";
inline constexpr char GameBenchmarkLaunchScreen[] = "GameBenchmarkLaunchScreen";
inline constexpr char GameBenchmarkSessionScreen[] = "GameBenchmarkSessionScreen";
inline constexpr char RateGameScreen[] = "RateGameScreen";
inline constexpr char PromocodesScreen[] = "PromocodesScreen";
inline constexpr char DebugVisualScreen[] = "DebugVisualScreen";
inline constexpr char IosIdfaRequest[] = "IosIdfaRequest";
inline constexpr char FastModalMessageScreen[] = "FastModalMessageScreen";
inline constexpr char QuestsAchievements[] = "QuestsAchievements";
inline constexpr char SubscriptionMissedDaysRewardsScreen[] = "SubscriptionMissedDaysRewardsScreen";
inline constexpr char PortalsScreen[] = "PortalsScreen";
inline constexpr char PortalsLeaderboardScreen[] = "PortalsLeaderboardScreen";
inline constexpr char BuyPortalTicketScreen[] = "BuyPortalTicketScreen";
inline constexpr char PortalsClaimRewardsScreen[] = "PortalsClaimRewardsScreen";
inline constexpr char PortalsRewardTooltip[] = "PortalsRewardTooltip";
inline constexpr char BossLairModeStartScreen[] = "BossLairModeStartScreen";
inline constexpr char FortuneDeckScreen[] = "FortuneDeckScreen";
inline constexpr char TimeRewardsScreen[] = "TimeRewardsScreen";
inline constexpr char TimeRewardsAdditiveScreen[] = "TimeRewardsAdditiveScreen";
inline constexpr char BuyInstantLootTokenScreen[] = "BuyInstantLootTokenScreen";
inline constexpr char BoosterAbilityScreen[] = "BoosterAbilityScreen";
inline constexpr char BuyBoosterScreen[] = "BuyBoosterScreen";
inline constexpr char BoosterHelpScreen[] = "BoosterHelpScreen";
inline constexpr char TimeSyncErrorScreen[] = "TimeSyncErrorScreen";
inline constexpr char EventTournamentScreen[] = "EventTournamentScreen";
inline constexpr char EventTournamentClaimRewardsScreen[] = "EventTournamentClaimRewardsScreen";
inline constexpr char GuildActivityDonateItemScreen[] = "GuildActivityDonateItemScreen";
inline constexpr char GuildActivityLeaderboardScreen[] = "GuildActivityLeaderboardScreen";
inline constexpr char GuildTournamentClaimRewardScreen[] = "GuildTournamentClaimRewardScreen";
inline constexpr char TavernScreen[] = "TavernScreen";
inline constexpr char WebViewScreen[] = "WebViewScreen";
inline constexpr char YoomoneyNewsScreen[] = "YoomoneyNewsScreen";
inline constexpr char NewbieEventScreen[] = "NewbieEventScreen";
inline constexpr char ValentinesDayEventScreen[] = "ValentinesDayEventScreen";
inline constexpr char StPatricksEventScreen[] = "StPatricksEventScreen";
inline constexpr char EasterEventScreen[] = "EasterEventScreen";

// The elements are pointers to the constants above, so == between an element and another char
// pointer compares addresses; turn one side into a std::string or std::string_view to compare
// text. The array holds what is listed here and nothing else, so a new event screen's constant has
// to be added by hand before a loop over the array sees it.
inline constexpr const char* EventScreens[] = {NewbieEventScreen, ValentinesDayEventScreen, StPatricksEventScreen,
                                               EasterEventScreen};

/// Set by the root scene's installer.
inline PerApp<Ref<AbilitiesActivationConfig>> AbilityActivationConfig;

/// The HUD that suits the way in which the player casts spells.
std::string GameHud();

}  // namespace torvane::ScreensNames
