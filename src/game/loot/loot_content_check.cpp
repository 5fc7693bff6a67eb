// The rules that the drawing of chests relies on: it finds keys by substring, and names what it grants.

#include <functional>
#include <set>

#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/assets/sheets.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/locale/localization.h"
#include "engine/serial/yaml.h"
#include "game/battle/room/levels/room_grids.h"
#include "game/config/levels/stage_levels_config.h"
#include "game/core/text/localization_aliases.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/tables/item_characteristics_container.h"
#include "game/loot/calculator/expression_rewriting.h"
#include "game/loot/calculator/loot_constants.h"
#include "game/loot/calculator/loot_value_calculator.h"
#include "game/loot/calculator/loot_value_calculator_service.h"
#include "game/loot/chests/chests_in_chapters_config.h"
#include "game/loot/chests/directional_lootbox_config.h"
#include "game/loot/chests/lootbox_config.h"
#include "game/run/chapters/chapter_select_rewards_config.h"
#include "game/save/consumables/consumables_info.h"
#include "game/ui/rewards/loot_screens.h"

namespace torvane {
namespace {

/// What the rows of a sheet draw, besides the chests nested in it.
enum class Draws { Loot, Abilities, Rooms };

struct LootSheet {
  const char* config;
  const char* where;
  Draws draws;
};

constexpr LootSheet kSheets[] = {{"DirectionalLootboxConfig", "sheets/lootboxes", Draws::Loot},
                                 {"AbilitiesLootboxConfig", "sheets/abilities", Draws::Abilities},
                                 {"DefiningRoomsConfig", "sheets/rooms", Draws::Rooms}};
constexpr std::string_view kRoomChests = "sheets/chapters/0_room_chests";
constexpr std::string_view kChapterRewards = "sheets/chapter_rewards";

/// The reward screens name a consumable by its key in this group.
bool HasConsumableName(std::string_view key) {
  return Localization::HasTerm(fmt::format("{}/{}", LocalizationAliases::InteractiveObjectGroup, key));
}

/// A tap on a consumable among the rewards shows its tooltip, whose title and description are terms named after it.
bool HasTooltip(std::string_view key) {
  const std::string title =
      Format(LocalizationAliases::TooltipOpening, LocalizationAliases::GetResourceLocalizationKey(key));
  const std::string description = Format(LocalizationAliases::DescriptionEnding, title);
  return Localization::HasTerm(fmt::format("{}/{}", LocalizationAliases::TooltipsGroup, title)) &&
         Localization::HasTerm(fmt::format("{}/{}", LocalizationAliases::TooltipsGroup, description));
}

/// The names of the rooms that the build packs.
std::set<std::string> RoomNames() {
  std::set<std::string> names;
  for (const CompressedLevelPair& room : RoomGrids::Pack()) names.insert(room.LevelName);
  return names;
}

/// Reports each key that lies inside another of the list. An empty key lies inside every other, and is told once.
void ReportKeysInsideOthers(ContentCheck& check, std::string_view where, const std::set<std::string>& keys,
                            std::string_view why) {
  for (const auto& [key, other] : ContentCheck::KeysInsideOthers(keys)) {
    if (key.empty())
      check.Report(where, fmt::format("an empty key lies inside every other key: {}", why));
    else
      check.Report(where, fmt::format("{} lies inside the key {}: {}", key, other, why));
  }
}

namespace Names = LootConstants;

/// The numbers that chests and rooms may read outside a run.
constexpr const char* kNumbersOutsideARun[] = {Names::CurrencyDropForce,
                                               Names::DropForceMax,
                                               Names::PreviousDropForce,
                                               Names::CurrencyDropForceHardMode,
                                               Names::DropForceMaxHardMode,
                                               Names::PreviousDropForceHardMode,
                                               Names::MaxForceLevel,
                                               Names::LevelForce,
                                               Names::STAGE_CURRENT,
                                               Names::PlayerHPPercent,
                                               Names::PlayerForce,
                                               Names::STAGE_REACHED_MAX,
                                               Names::HARDMODE_REACHED_MAX,
                                               Names::LevelIndex,
                                               Names::LevelIndexMax,
                                               Names::WalletGold,
                                               Names::WalletWRunes,
                                               Names::WalletARunes,
                                               Names::WalletPRunes,
                                               Names::WalletShard,
                                               Names::GainGold,
                                               Names::GainWRunes,
                                               Names::GainARunes,
                                               Names::GainPRunes,
                                               Names::GainShard,
                                               Names::SumRoomComplete,
                                               Names::CoreLevel,
                                               Names::EpicChestOpening,
                                               Names::STAGE_TOURNAMENT_GROUP,
                                               Names::WaveNumber,
                                               Names::DisassemblingItem_Rarity,
                                               Names::DisassemblingItem_Level,
                                               Names::CURRENT_PORTAL_INDEX,
                                               Names::PORTAL_REACHED_MAX,
                                               Names::TimeRewardChestsCount,
                                               Names::DaysSinceNewbieEventStarted};

/// The functions of an item or a slot that chests and rooms may call outside a run, each with its groups.
constexpr const char* kGroupedFunctionsOutsideARun[] = {
    Names::IsFirstPlayPortal,  Names::IsInCollection, Names::InventoryEquipForce,
    Names::EquipForce,         Names::SlotItemsCount, Names::EquippedItemLevel,
    Names::EquippedItemRarity, Names::IsItemEquipped, Names::PickedItemsCount,
    Names::ItemCount,          Names::DropForce};

/// The parameters and functions that the calculator is given outside a run, as far as the chests of loot boxes and the
/// rooms of levels may use them. Each parameter has a value of its own, so that no difference of two divides by 0.
Shared<ParametersDataCollection> ParametersOutsideARun() {
  auto parameters = New<ParametersDataCollection>();
  int value = 2;
  for (const char* name : kNumbersOutsideARun) parameters->SetInt(name, value++);
  (*parameters->StringArrays)[Names::UsedRoomsList] = "";
  (*parameters->StringArrays)[Names::WornEffectedItems] = "";
  // A call with a group that the key parser does not know, or without one that its function reads, fails in the game
  // as well.
  for (const char* name : kGroupedFunctionsOutsideARun) {
    parameters->FunctionArray[std::string(name) + Names::ParamsPattern] = [](const std::string& call) {
      if (const auto parsed = LootValueCalculatorService::ParseParametrizedFunction(call))
        LootValueCalculatorService::ExpectNeededGroups(*parsed);
      return 1.0f;
    };
  }
  parameters->SortParamsByLength();
  return parameters;
}

/// Every expression of a row, and the values of its key's groups, which the game evaluates as well.
void CheckExpressions(ContentCheck& check, LootValueCalculator& calculator, const std::string& place,
                      const LootRow& row) {
  std::vector<std::pair<std::string, std::string>> expressions = {{"Min", row.minCount},
                                                                  {"Max", row.maxCount},
                                                                  {"Weight", row.weight},
                                                                  {"Chance", row.chance},
                                                                  {"Active", row.isActive}};
  if (row.ID.find('{') != std::string::npos) {
    try {
      for (const auto& [group, value] : ExpressionRewriting::Groups(row.ID).Values)
        expressions.emplace_back(group, value);
    } catch (const std::exception& error) {
      check.Report(place, error.what());
    }
  }
  for (const auto& [column, text] : expressions) {
    try {
      calculator.EvaluateOrThrow(text);
    } catch (const std::exception& error) {
      check.Report(place, fmt::format("{} \"{}\" gives 0 in the game: {}", column, text, error.what()));
    }
  }
}

/// A row that opens a chest is skipped, as any other that is no consumable, once the draw has granted a key that holds
/// the chest's: a second opening of a chest that holds it would never open the nested one.
void CheckChestsLieInsideNoKey(ContentCheck& check, std::string_view where, const DirectionalLootboxConfig& sheet) {
  std::set<std::string> nested;
  std::set<std::string> granted;
  for (const Shared<LootChest>& chest : sheet.GetList()) {
    for (const Shared<LootRow>& row : chest->GetList()) (sheet.Contains(row->ID) ? nested : granted).insert(row->ID);
  }
  for (const std::string& chest : nested) {
    const auto holder =
        std::ranges::find_if(granted, [&](const std::string& key) { return key.find(chest) != key.npos; });
    if (holder != granted.end())
      check.Report(
          fmt::format("{}: chest {}", where, chest),
          fmt::format("lies inside the key {}: a draw that has granted that skips each row that opens it", *holder));
  }
}

/// The game skips a nested chest that is already being opened, so a chest that can reach itself loses that row.
void CheckChestsReachNotThemselves(ContentCheck& check, std::string_view where, const DirectionalLootboxConfig& sheet) {
  for (const Shared<LootChest>& chest : sheet.GetList()) {
    std::vector<std::string> path{chest->ID()};
    std::set<std::string> searched;
    const std::function<bool(const LootChest&)> reaches = [&](const LootChest& from) {
      for (const Shared<LootRow>& row : from.GetList()) {
        const Ref<LootChest> nested = sheet.GetById(row->ID);
        if (!nested) continue;
        path.push_back(nested->ID());
        if (nested->ID() == chest->ID() || (searched.insert(nested->ID()).second && reaches(*nested))) return true;
        path.pop_back();
      }
      return false;
    };
    if (reaches(*chest))
      check.Report(fmt::format("{}: chest {}", where, chest->ID()),
                   fmt::format("opens itself through {}, a row that the game skips", Join(" > ", path)));
  }
}

/// What a row that is no nested chest must name for its sheet: an item or consumable to grant (whose key's groups the
/// game can parse), an ability card (a sharper's prize may be a consumable), or a room that the build packs. A card of
/// no ability, or a room that no level has, would be dealt or loaded all the same.
void CheckWhatTheRowDraws(ContentCheck& check, Draws draws, const std::string& place, const LootRow& row,
                          const std::string& key, const ItemCharacteristicsContainer& items,
                          const std::set<std::string>& rooms) {
  const bool isConsumable = ConsumablesInfo::IsStringConsumable(key);
  switch (draws) {
    case Draws::Loot:
      if (!isConsumable && !items.GetById(key))
        check.Report(place, fmt::format("{} names no item, consumable or chest: the row grants nothing", key));
      try {
        LootValueCalculatorService::ParseParametrizedFunction(row.ID);
      } catch (const std::exception& error) {
        check.Report(place, fmt::format("a chest that grants it cannot be opened: {}", error.what()));
      }
      return;
    case Draws::Abilities:
      if (!isConsumable) ContentCheck::ExpectKey("effect", row.ID, place);
      return;
    case Draws::Rooms:
      if (!rooms.contains(row.ID)) check.Report(place, fmt::format("{} names no room and no chest", row.ID));
      return;
  }
}

/// A consumable that a chest grants is shown on its reward screen by its name, its tooltip and its sound.
void CheckConsumableIsShown(ContentCheck& check, const std::string& place, const std::string& key) {
  if (!HasConsumableName(key))
    check.Report(place, fmt::format("{} has no name in the group '{}': its reward would show the key", key,
                                    LocalizationAliases::InteractiveObjectGroup));
  if (!HasTooltip(key))
    check.Report(place, fmt::format("{} has no tooltip in the group '{}': a tap on its reward would show the key", key,
                                    LocalizationAliases::TooltipsGroup));
  // Its reward screen sounds it under a path made of its key, which no content names, so no key check sees it.
  ContentCheck::ExpectKey("sound", PresentationLootScreen::GetConsumableSoundName(key), place);
}

void CheckChests(ContentCheck& check) {
  const auto items = Assets::Load<ItemCharacteristicsContainer>(ItemCharacteristicsContainer::kKey);
  const std::set<std::string> rooms = RoomNames();
  LootValueCalculator calculator(ParametersOutsideARun());
  for (const LootSheet& kind : kSheets) {
    std::set<std::string> keys;
    const auto sheet = Assets::Load<DirectionalLootboxConfig>(std::string("config/loot/") + kind.config);
    for (const Shared<LootChest>& chest : sheet->GetList()) {
      for (const Shared<LootRow>& row : chest->GetList()) {
        const std::string place = fmt::format("{}: chest {}, row {}", kind.where, chest->ID(), row->ID);
        // An item's groups (`{Rarity=2}`) make no other key: it is the same item.
        const std::string key = row->ID.substr(0, row->ID.find('{'));
        const bool isConsumable = ConsumablesInfo::IsStringConsumable(key);
        if (isConsumable) CheckConsumableIsShown(check, place, key);
        // Consumables may be granted again, and chests are never counted as granted, so no key is taken for a piece
        // of either. A chest's own key is looked for among what a draw has granted: see `CheckChestsLieInsideNoKey`.
        if (!isConsumable && !sheet->Contains(key)) keys.insert(key);
        if (!sheet->Contains(row->ID)) CheckWhatTheRowDraws(check, kind.draws, place, *row, key, *items, rooms);
        // A pool of abilities tests what the run has picked, which only a run supplies.
        if (kind.draws != Draws::Abilities) CheckExpressions(check, calculator, place, *row);
      }
    }
    ReportKeysInsideOthers(check, kind.where, keys, "a draw takes the one for the other, which it has already granted");
    CheckChestsLieInsideNoKey(check, kind.where, *sheet);
    CheckChestsReachNotThemselves(check, kind.where, *sheet);
  }
}

void CheckRooms(ContentCheck& check) {
  ReportKeysInsideOthers(check, "rooms", RoomNames(), "a run that played the one would never be offered the other");

  // A pool keeps a run from meeting a room twice by a condition on the rooms played so far, which must name that room.
  const std::string played = fmt::format("{} NoContains ", LootConstants::UsedRoomsList);
  const auto pools = Assets::Load<DirectionalLootboxConfig>(DirectionalLootboxConfig::kRoomPoolsKey);
  for (const Shared<LootChest>& pool : pools->GetList()) {
    for (const Shared<LootRow>& row : pool->GetList()) {
      const size_t start = row->isActive.find(played);
      if (start == std::string::npos) continue;
      const std::string_view rest = std::string_view(row->isActive).substr(start + played.size());
      const std::string_view named = rest.substr(0, rest.find_first_of(") "));
      if (named != row->ID)
        check.Report(fmt::format("sheets/rooms: chest {}, row {}", pool->ID(), row->ID),
                     fmt::format("asks whether {} was played, so a run may meet this room again", named));
    }
  }
}

/// A room's chests stand on the rows below its own: one written on the room's row is read as the previous room's, and
/// the room drops none.
void CheckChestsStandBelowTheirRoom(ContentCheck& check) {
  for (const std::string& file : Content::Files(kRoomChests, ".csv")) {
    SheetPage page;
    page.Append(Content::ReadText(file), file);
    // The columns of the rooms' page, below its headings.
    enum Column { kRoom = 1, kCount, kChest };
    constexpr int kHeadingRow = 1;
    for (int row = kHeadingRow + 1; row <= page.RowCount(); ++row) {
      if (!page.Cell(row, kRoom).empty() && !page.Cell(row, kChest).empty())
        check.Report(page.Where(row, kChest), "put the room's chest on a row below it");
    }
  }
}

/// One draw from 0 to 1 picks a room's chest, so their shares may not add up to more. A chest that the chest screen
/// cannot show is passed over, with a warning, as the room is won.
void CheckChestsInRooms(ContentCheck& check) {
  // What a float's sum of shares such as a tenth and nine tenths may lie above 1.
  constexpr float kSharesRounding = 0.001F;
  CheckChestsStandBelowTheirRoom(check);
  const std::set<std::string> rooms = RoomNames();
  const auto chapters = Assets::Load<ChestsInChaptersConfig>("config/loot/ChestsInChaptersConfig");
  const auto shown = Assets::Load<LootboxConfig>("config/loot/LootboxConfig");
  for (const ChestsInRoomInfo& room : chapters->ChestsInRoomsConfig.ChestsInRoomInfos) {
    const std::string place = fmt::format("{}: {}", kRoomChests, room.LevelName);
    if (!rooms.contains(room.LevelName)) check.Report(place, "no room has that name");
    float shares = 0;
    for (const ChestInRoomInfo& chest : room.ChestInRoomInfos) {
      shares += chest.DropProbability;
      if (!chest.ChestConfig.empty() && !shown->ChestConfigsDictionary().Find(chest.ChestConfig))
        check.Report(place, fmt::format("{} has no row in sheets/lootboxes/1_presentation: the room would drop nothing "
                                        "in its place",
                                        chest.ChestConfig));
    }
    if (shares > 1 + kSharesRounding)
      check.Report(place, fmt::format("its chests' shares add up to {}, more than 1", shares));
  }
}

/// A chapter's reward is earned as the hero leaves its room, the first of that room in the chapter's list: one for a
/// room past the chapter's last, or for a room that has one already, is never earned.
void CheckChapterRewards(ContentCheck& check) {
  const auto rewards = Assets::Load<ChapterSelectRewardsConfig>("config/loot/ChapterSelectRewardsConfig");
  const std::pair<const char*, bool> modes[] = {{"config/levels/chapters", false}, {"config/levels/hard_mode", true}};
  for (const auto& [stagesKey, isHardMode] : modes) {
    const std::vector<StageLevels>& stages = Assets::Load<StageLevelsConfig>(stagesKey)->StageLevels;
    const auto& chapters = isHardMode ? rewards->HardModeChapterRewards : rewards->ChapterRewardsArray;
    for (int chapter = 0; chapter < Count(chapters); ++chapter) {
      const std::string place =
          fmt::format("{}: {}chapter {}", kChapterRewards, isHardMode ? "hard " : "", chapter + 1);
      if (chapter >= Count(stages)) {
        check.Report(place, fmt::format("{} has no such chapter: its rewards are never earned", stagesKey));
        continue;
      }
      const int lastRoom = Count(stages[chapter].Levels) - 1;
      std::set<int> rooms;
      for (const RewardContainer& reward : chapters[chapter].Rewards) {
        if (reward.LevelIndex < 0 || reward.LevelIndex > lastRoom)
          check.Report(place,
                       fmt::format("{} is given for room {}, but the chapter's rooms are 0 to {}: it is never earned",
                                   reward.LootBoxKey, reward.LevelIndex, lastRoom));
        else if (!rooms.insert(reward.LevelIndex).second)
          check.Report(place, fmt::format("{} is given for room {}, which has a reward already: it is never earned",
                                          reward.LootBoxKey, reward.LevelIndex));
      }
    }
  }
}

/// The names under which the chest screen's stage holds its chest models.
bool IsChestModel(std::string_view name) {
  const std::function<bool(const YamlNode&)> holds = [&](const YamlNode& node) {
    if (node.IsList()) return std::ranges::any_of(node.Items(), holds);
    if (!node.IsMap()) return false;
    if (const YamlNode* stage = node.Find("ChestsViewController"); stage && stage->Find("chests")) {
      if (std::ranges::any_of(stage->At("chests").Entries(), [&](const auto& entry) { return entry.key == name; }))
        return true;
    }
    const YamlNode* children = node.Find("children");
    return children && holds(*children);
  };
  return holds(Content::Definition("scenes/Chests"));
}

}  // namespace

TORVANE_KEY_KIND("chest model", IsChestModel);
TORVANE_KEY_KIND("room pool", [](std::string_view key) {
  return Assets::Load<DirectionalLootboxConfig>(DirectionalLootboxConfig::kRoomPoolsKey)->Contains(key);
});
TORVANE_CONTENT_CHECK(CheckChests);
TORVANE_CONTENT_CHECK(CheckRooms);
TORVANE_CONTENT_CHECK(CheckChestsInRooms);
TORVANE_CONTENT_CHECK(CheckChapterRewards);

}  // namespace torvane
