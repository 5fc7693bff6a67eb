// The screens that show what the player has gained.

#include "content/gallery/screen_samples.h"
#include "engine/inject/container.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/localization_aliases.h"
#include "game/guild/boss_lair/boss_lair_mode_data.h"
#include "game/inventory/items/serializable_item.h"
#include "game/save/consumables/consumables_info.h"
#include "game/ui/rewards/reward_screen_data.h"
#include "game/ui/run/result/level_up_screen.h"
#include "game/ui/run/result/reward_data.h"
#include "game/ui/screens/catalogue/screens_names.h"

namespace torvane {
namespace {

// Registers named samples of the reward screens, each a callback that fills a screen's data by
// hand and passes it to the ScreenManager under the name of the screen to show. The small builders
// make a fresh item, purse or run result on each call, so what one sample changes in its copy does
// not reach another. Samples of the run's result start from the same ordinary outcome and alter
// only the fields that make their case, before the screen is shown. None of them takes a service
// from the container.
Shared<IItem> Crossbow(int rarity) {
  const auto item = New<SerializableItem>("heron_crossbow", 1, "WeaponFast");
  item->Rarity = rarity;
  return item;
}

/// The title that the game gives a chest, from its translation key.
std::string ChestTitle(const std::string& localization) {
  // The lookup is confined to the lootbox group, so callers pass the bare key, such as
  // "epic_chest".
  return Helpers::TryGetTranslation(localization, LocalizationAliases::LootboxesGroup);
}

Shared<ConsumablesInfo> Purse() {
  // The braces build a temporary value; Clone turns it into the shared object that the screens'
  // data holds.
  return ConsumablesInfo{
      {Consumable::Gold, 1240}, {Consumable::Gems, 15}, {Consumable::OreRare, 3}, {Consumable::SilverChestKeys, 1}}
      .Clone();
}

// An ordinary finished run in a normal chapter. An empty list of suggestions gives a result
// without post-session actions.
Shared<RewardData> Result(std::vector<PostSessionActionType> suggestions) {
  const auto data = New<RewardData>();
  // Percentages are fractions of 1. Level 4 of 20 leaves room to grow, which the level cap sample
  // takes away.
  data->TempLevelInfo = {.LastLevelPercentage = 0.7f,
                         .OldLevelPercentage = 0.4f,
                         .TotalExp = 180,
                         .OldPlayerLevel = 4,
                         .PlayerMaxLevel = 20,
                         .CanGetExpInThisChapter = true};
  data->LootedItems = {Crossbow(0), Crossbow(3)};
  data->ConsumablesInfo = Purse();
  data->ModeState = GameModeState::Normal;
  data->ChapterIndex = 0;
  data->CountOfCompletedLevels = 14;
  data->CountOfTotalLevels = 20;
  // This must come before the move below: a moved-from vector has no guaranteed contents, so
  // asking it afterwards could give the wrong flag.
  data->IsViewPostSessionAction = !suggestions.empty();
  data->PostSessionActionTypes = std::move(suggestions);
  return data;
}

TORVANE_SCREEN_SAMPLE("RewardResult", [](ScreenManager& screens, Container&) {
  screens.ShowScreen(ScreensNames::RewardDialogScreen, Result({}));
});
// More than two rows and a half of loot: the well scrolls, and says so.
TORVANE_SCREEN_SAMPLE("RewardResultMuchLoot", [](ScreenManager& screens, Container&) {
  const Shared<RewardData> data = Result({});
  // Eight more on top of the two from Result make ten items. The remainder keeps rarities within 0
  // to 4, so they run 0, 1, 2, 3, 4, 0, 1, 2.
  for (int rarity = 0; rarity < 8; ++rarity) data->LootedItems.push_back(Crossbow(rarity % 5));
  screens.ShowScreen(ScreensNames::RewardDialogScreen, data);
});
TORVANE_SCREEN_SAMPLE("RewardResultAfterDeath", [](ScreenManager& screens, Container&) {
  // Two suggestions make the list non-empty, which also switches the post-session view on in
  // Result.
  screens.ShowScreen(ScreensNames::RewardDialogScreen,
                     Result({PostSessionActionType::UpgradeTalent, PostSessionActionType::UpgradeItemLevel}));
});
TORVANE_SCREEN_SAMPLE("RewardResultLevelCap", [](ScreenManager& screens, Container&) {
  const Shared<RewardData> data = Result({});
  // Copied from the maximum rather than written as 20, so the sample stays at the cap if Result's
  // numbers change.
  data->TempLevelInfo.OldPlayerLevel = data->TempLevelInfo.PlayerMaxLevel;
  data->TempLevelInfo.CanGetExpInThisChapter = false;
  screens.ShowScreen(ScreensNames::RewardDialogScreen, data);
});
TORVANE_SCREEN_SAMPLE("RewardResultBossLair", [](ScreenManager& screens, Container&) {
  const auto lair = New<BossLairModeData>();
  lair->ModeType = RotationalModeType::BossLair;
  lair->WavesCount = 7;
  lair->ChallengeSeconds = 300;
  // With 217 of 300 seconds left, the fight has taken 83.
  lair->LeftSeconds = 217;
  const Shared<RewardData> data = Result({});
  data->ModeState = GameModeState::Rotational;
  data->RotationalModeData = lair;
  // Both counts are cleared, so the 14 of 20 levels from Result do not linger in a mode that is
  // described by its waves and time.
  data->CountOfCompletedLevels = data->CountOfTotalLevels = std::nullopt;
  screens.ShowScreen(ScreensNames::RewardDialogScreen, data);
});
TORVANE_SCREEN_SAMPLE("RewardLevelUp", [](ScreenManager& screens, Container&) {
  using Values = LevelUpScreenData::ChangedValues;
  screens.ShowScreen(ScreensNames::LevelUpScreen,
                     New<LevelUpScreenData>(5, Values{"600", "0"}, Values{"2", "3"}, Action<>()));
});
TORVANE_SCREEN_SAMPLE("RewardChest", [](ScreenManager& screens, Container&) {
  screens.ShowScreen(ScreensNames::ChestScreen,
                     New<ChestScreenData>("EpicChest", "GetSilverLootBox", ChestTitle("epic_chest"), false, false));
});
// Without the server a chest cannot be opened: it stays shut until the player is online again.
TORVANE_SCREEN_SAMPLE("RewardChestOffline", [](ScreenManager& screens, Container&) {
  // Apart from the chest and its title, the first of the two flags is what differs from the
  // RewardChest sample.
  screens.ShowScreen(ScreensNames::ChestScreen,
                     New<ChestScreenData>("SilverChest", "GetSilverLootBox", ChestTitle("silver_chest"), true, false));
});
TORVANE_SCREEN_SAMPLE("RewardItem", [](ScreenManager& screens, Container&) {
  screens.ShowScreen(ScreensNames::PresentationLootScreen, New<PresentationLootScreenData>(Crossbow(3)));
});
TORVANE_SCREEN_SAMPLE("RewardResource", [](ScreenManager& screens, Container&) {
  // Built without the weapon type that Crossbow passes, and with its rarity left as constructed.
  screens.ShowScreen(ScreensNames::PresentationLootScreen,
                     New<PresentationLootScreenData>(New<SerializableItem>("BlueprintDefenseUncommon", 1)));
});
TORVANE_SCREEN_SAMPLE("RewardItemToWear", [](ScreenManager& screens, Container&) {
  // Stronger than anything a new player wears.
  const Shared<IItem> crossbow = Crossbow(4);
  // Set before the item goes into the screen's data, so the value is there even if it is read on
  // construction.
  crossbow->EquipForce = 5000;
  screens.ShowScreen(ScreensNames::PresentationLootScreenWithWearBtn, New<PresentationLootScreenData>(crossbow));
});
TORVANE_SCREEN_SAMPLE("RewardNoAds", [](ScreenManager& screens, Container&) {
  screens.ShowScreen(ScreensNames::PresentationLootScreenNoAdsAmulet,
                     New<PresentationLootScreenNoAdsAmuletData>(TimeSpan::FromDays(3)));
});
TORVANE_SCREEN_SAMPLE("RewardSummary", [](ScreenManager& screens, Container&) {
  screens.ShowScreen(ScreensNames::RewardsSmallScreen, New<SmallRewardData>(LootItems{Crossbow(2)}, Purse(), false));
});

}  // namespace
}  // namespace torvane
