/*
 * Declares the closed lists of values that game events use, each as an enum class followed by
 * TORVANE_ENUM with the same enumerators. The names are therefore written twice, and an addition
 * has to be made in both places. Where no numbers are given they count up from 0, so a new
 * enumerator belongs at the end; one inserted earlier would renumber those after it.
 * event_texts.cpp uses many of these numbers as positions in its tables of texts, so a change here
 * may need a matching entry there.
 */
#pragma once

#include "engine/serial/enum_names.h"

/// The enumerations of the event catalogue. Events carry their names and numbers, so neither may change.
namespace torvane::EventConstants {

enum class COMPLETION_STATUS { NOT_COMPLETED, COMPLETED, EXITED };
TORVANE_ENUM(COMPLETION_STATUS, NOT_COMPLETED, COMPLETED, EXITED);

// COMPLETED and EXITED are 1 and 2 here as in COMPLETION_STATUS, but 0 is DEAD rather than
// NOT_COMPLETED, so a bare number is not enough to tell which status was meant.
enum class BATTLE_END_STATUS { DEAD, COMPLETED, EXITED };
TORVANE_ENUM(BATTLE_END_STATUS, DEAD, COMPLETED, EXITED);

enum class LEVEL_TYPE_ENUM { Empty, Battle, Boss, Npc };
TORVANE_ENUM(LEVEL_TYPE_ENUM, Empty, Battle, Boss, Npc);

// The coarse split between earned and bought, which AccrualTypeToDevToDev translates for the
// metrics service. AccrualType, further down, is a separate and finer list with its own numbers.
enum class ACCRUAL_TYPE_ENUM { EARNED, PURCHASED };
TORVANE_ENUM(ACCRUAL_TYPE_ENUM, EARNED, PURCHASED);

// NONE comes last, as 3, so a zero-initialised value reads as REWARDED_VIDEO and not as the
// absence of a revival.
enum class REVIVAL_METHOD { REWARDED_VIDEO, GEMS, REVIVAL_POTION, NONE };
TORVANE_ENUM(REVIVAL_METHOD, REWARDED_VIDEO, GEMS, REVIVAL_POTION, NONE);

// Counts from 1, so a zero-initialised value matches no enumerator. The same holds for
// ITEM_GET_SOURCE below.
enum class ITEM_RARITY { COMMON = 1, RARE = 2, EPIC = 3, LEGENDARY = 4 };
TORVANE_ENUM(ITEM_RARITY, COMMON, RARE, EPIC, LEGENDARY);

enum class ITEM_GET_SOURCE { CHEST = 1, CRAFT = 2 };
TORVANE_ENUM(ITEM_GET_SOURCE, CHEST, CRAFT);

// AdsSourceToString has no text for SHARPER_DARK_REROLL (3) and DUNGEON_DARK_SHARPER (12): both
// are logged and give the error text. They still occupy their numbers, which keeps DUNGEON_CHEST
// at 4 and GUNSMITH at 13, in step with the table.
enum class ADS_SOURCE {
  REVIVE_SCREEN,
  ENERGY_SCREEN,
  SHARPER_REROLL,
  SHARPER_DARK_REROLL,
  DUNGEON_CHEST,
  SHOP_FREE_CHEST,
  SILVER_CHEST,
  ABILITY_REROLL,
  INCREASE_REWARD,
  ADDITIONAL_TIME,
  START_ROOM_SHARPER,
  DUNGEON_SHARPER,
  DUNGEON_DARK_SHARPER,
  GUNSMITH,
  FORTUNE_DECK,
  TIME_REWARD_ADDITIVE
};
TORVANE_ENUM(ADS_SOURCE, REVIVE_SCREEN, ENERGY_SCREEN, SHARPER_REROLL, SHARPER_DARK_REROLL, DUNGEON_CHEST,
             SHOP_FREE_CHEST, SILVER_CHEST, ABILITY_REROLL, INCREASE_REWARD, ADDITIONAL_TIME, START_ROOM_SHARPER,
             DUNGEON_SHARPER, DUNGEON_DARK_SHARPER, GUNSMITH, FORTUNE_DECK, TIME_REWARD_ADDITIVE);

enum class ChangeButtonsSource { TUTOR, CORE_GAMEPLAY_SETTINGS, META_GAMEPLAY_SETTINGS };
TORVANE_ENUM(ChangeButtonsSource, TUTOR, CORE_GAMEPLAY_SETTINGS, META_GAMEPLAY_SETTINGS);

enum class SelectedPosition { LEFT, MID, RIGHT };
TORVANE_ENUM(SelectedPosition, LEFT, MID, RIGHT);

enum class CUTSCENE_VIEW_RESULT { SKIPPED, VIEWED };
TORVANE_ENUM(CUTSCENE_VIEW_RESULT, SKIPPED, VIEWED);

// PurchaseTypeIdToString returns the enumerator's own name instead of a text from a table, so
// renaming one here directly changes the text it produces.
enum class PURCHASE_TYPE_ID {
  SHOP_LOT_BUY,
  DAILY_QUEST_CHEST_OPEN,
  DAILY_QUEST_CHANGE,
  CORE_PASSIVE_REROLL,
  GUILD_QUEST_CLOSE,
  CORE_REVIVE,
  SKILLS_RESET,
  NAME_CHANGE,
  GOLD_EXCHANGE,
  BAD_SHARPER_GAME,
  TIME_BUY,
  CRAFT,
  CORE_CHEST_OPEN,
  BATTLE_START,
  ITEM_UPGRADE,
  ITEM_MERGE,
  INVENTORY_SLOTS_BUY,
  BATTLEPASS_LEVEL_BUY,
  ITEM_LEVEL_UPGRADE,
  BOOSTERS
};
TORVANE_ENUM(PURCHASE_TYPE_ID, SHOP_LOT_BUY, DAILY_QUEST_CHEST_OPEN, DAILY_QUEST_CHANGE, CORE_PASSIVE_REROLL,
             GUILD_QUEST_CLOSE, CORE_REVIVE, SKILLS_RESET, NAME_CHANGE, GOLD_EXCHANGE, BAD_SHARPER_GAME, TIME_BUY,
             CRAFT, CORE_CHEST_OPEN, BATTLE_START, ITEM_UPGRADE, ITEM_MERGE, INVENTORY_SLOTS_BUY, BATTLEPASS_LEVEL_BUY,
             ITEM_LEVEL_UPGRADE, BOOSTERS);

enum class DevilResult { AGREED, REFUSED };
TORVANE_ENUM(DevilResult, AGREED, REFUSED);

// PassiveAbilitySourceToString lists its texts in this order, from DEVIL at 0 to GUNSMITH at 5.
enum class PassiveAbilitySource { DEVIL, LEVEL_UP, PRIESTESS, SHARPER, DARK_SHARPER, GUNSMITH };
TORVANE_ENUM(PassiveAbilitySource, DEVIL, LEVEL_UP, PRIESTESS, SHARPER, DARK_SHARPER, GUNSMITH);

// ERROR is a genuine reason here, with the text ERROR_SMALL; it is separate from the ERROR
// constant that TextOf returns when a value has no text.
enum class PURCHASE_CANCEL_REASON { CANCELED_BY_PLAYER, REDIRECT_TO_SHOP, ERROR };
TORVANE_ENUM(PURCHASE_CANCEL_REASON, CANCELED_BY_PLAYER, REDIRECT_TO_SHOP, ERROR);

// UNDEFINED sits at 3, before HARD_MODE at 4, so the last number is not the undefined one.
// GameModeToString treats UNDEFINED as a value without a text and logs it.
enum class GAME_MODE_ANALYTICS { CAMPAIGN, DUNGEON, ROTATIONAL, UNDEFINED, HARD_MODE };
TORVANE_ENUM(GAME_MODE_ANALYTICS, CAMPAIGN, DUNGEON, ROTATIONAL, UNDEFINED, HARD_MODE);

enum class NETWORK_TYPE_ENUM { WIFI_WIRED, CELLULAR };
TORVANE_ENUM(NETWORK_TYPE_ENUM, WIFI_WIRED, CELLULAR);

enum class DOWNLOAD_TYPE { FOREGROUND, BACKGROUND };
TORVANE_ENUM(DOWNLOAD_TYPE, FOREGROUND, BACKGROUND);

enum class DOWNLOAD_RESULT { SUCCEEDED, FAILED };
TORVANE_ENUM(DOWNLOAD_RESULT, SUCCEEDED, FAILED);

// The uneven spellings, such as RewardDialogScreen and UPGRADE_TALANT, belong to the names and so
// have to stay as they are.
enum class POST_SESSION_ACTION_TYPE {
  RewardDialogScreen,
  UPGRADE_TALANT,
  UPGRADE_ITEM_RARITY,
  UPGRADE_ITEM_LEVEL,
  OPEN_CHEST_BY_KEY,
  GET_STAGE_REWARD,
  OPEN_TRIAL,
  BUY_CHEST
};
TORVANE_ENUM(POST_SESSION_ACTION_TYPE, RewardDialogScreen, UPGRADE_TALANT, UPGRADE_ITEM_RARITY, UPGRADE_ITEM_LEVEL,
             OPEN_CHEST_BY_KEY, GET_STAGE_REWARD, OPEN_TRIAL, BUY_CHEST);

enum class CHARACTER_LOOK_TYPE { SKIN, ARMOR };
TORVANE_ENUM(CHARACTER_LOOK_TYPE, SKIN, ARMOR);

enum class GuildRewardCollect { GuildReward, NoClaimedReward };
TORVANE_ENUM(GuildRewardCollect, GuildReward, NoClaimedReward);

enum class BossLairResult { Time, Death, Menu, Close };
TORVANE_ENUM(BossLairResult, Time, Death, Menu, Close);

// None is 0, so a zero-initialised value means that neither answer has been given.
enum class PlayerReturn { None, Return, NoReturn };
TORVANE_ENUM(PlayerReturn, None, Return, NoReturn);

// The numbers are set by hand, mostly in steps of ten, which leaves room to place a step between
// two others without renumbering. Neither the order of declaration nor the suffix gives the
// number: GuildJoined_1 is 381, and Talent_6 is 125 where the steps before it would suggest 130.
enum class TutorialId {
  FirstStart_1 = 10,
  FirstStart_2 = 20,
  FirstStart_3 = 30,
  BackToThePrologue_1 = 40,
  WeaponEquip_1 = 50,
  WeaponEquip_2 = 60,
  WeaponEquip_3 = 70,
  Talent_1 = 80,
  Talent_2 = 90,
  Talent_3 = 100,
  Talent_4 = 110,
  Talent_5 = 120,
  Talent_6 = 125,
  Talent_7 = 130,
  // Declared after Talent_7 (130), yet its number falls between Talent_5 (120) and Talent_6 (125),
  // so sorting by number and walking the declarations give different orders.
  TalentCloseTalentScreen = 121,
  ItemUpgrade_1 = 140,
  ItemUpgrade_2 = 150,
  ItemUpgrade_3 = 160,
  ItemUpgrade_4 = 170,
  ItemUpgrade_5 = 180,
  ItemUpgrade_6 = 190,
  Merge_1 = 250,
  Merge_2 = 260,
  Merge_3 = 270,
  Merge_4 = 280,
  Merge_5 = 290,
  Merge_6 = 300,
  // The two rotational tutorials interleave by number: 340 and 350 for the gold rush, 345 and 355
  // for the dungeon. A range test from the first gold rush step to the second would also take in
  // RotationalDungeon_1.
  RotationalGoldRush_1 = 340,
  RotationalDungeon_1 = 345,
  RotationalGoldRush_2 = 350,
  RotationalDungeon_2 = 355,
  RotationalPortals_1 = 356,
  RotationalPortals_2 = 357,
  RotationalPortals_3 = 358,
  Guild_1 = 360,
  Guild_2 = 370,
  GuildJoined_1 = 381,
  GuildJoined_2 = 382,
  GuildJoined_3 = 383,
  GuildJoined_4 = 384,
  GuildJoined_5 = 385,
  ContextChange_1 = 390,
  ContextChange_2 = 400,
  ContextUpgrade_1 = 410,
  ContextUpgrade_2 = 420,
  InstantLoot_1 = 430,
  InstantLoot_2 = 440,
  Booster_1 = 450,
  Booster_2 = 460,
  HardMode_1 = 470,
  HardMode_2 = 471,
  HardMode_3 = 472
};
TORVANE_ENUM(TutorialId, FirstStart_1, FirstStart_2, FirstStart_3, BackToThePrologue_1, WeaponEquip_1, WeaponEquip_2,
             WeaponEquip_3, Talent_1, Talent_2, Talent_3, Talent_4, Talent_5, Talent_6, Talent_7,
             TalentCloseTalentScreen, ItemUpgrade_1, ItemUpgrade_2, ItemUpgrade_3, ItemUpgrade_4, ItemUpgrade_5,
             ItemUpgrade_6, Merge_1, Merge_2, Merge_3, Merge_4, Merge_5, Merge_6, RotationalGoldRush_1,
             RotationalDungeon_1, RotationalGoldRush_2, RotationalDungeon_2, RotationalPortals_1, RotationalPortals_2,
             RotationalPortals_3, Guild_1, Guild_2, GuildJoined_1, GuildJoined_2, GuildJoined_3, GuildJoined_4,
             GuildJoined_5, ContextChange_1, ContextChange_2, ContextUpgrade_1, ContextUpgrade_2, InstantLoot_1,
             InstantLoot_2, Booster_1, Booster_2, HardMode_1, HardMode_2, HardMode_3);

// A separate numbering from TutorialId, with overlapping values: 10 is TermOfUseAccepted here and
// FirstStart_1 there, so a stored number needs its enum beside it.
enum class TUTORIAL_STEP {
  // End is the smallest value, below Start, so a test such as "step >= current" would place it
  // before the whole tutorial. Both are negative and need a signed type wherever the number is
  // kept.
  End = -2,
  Start = -1,
  TermOfUseAccepted = 10,
  FirstCutsceneBegin = 20,
  FirstCutsceneEnd = 30,
  TutorialRoom1Begin = 40,
  TutorialRoom2Begin = 50,
  TutorialRoom2EnemyKilled = 60,
  TutorialRoom3Begin = 70,
  TutorialRoom3EnemyKilled = 80,
  Prologue1RoomEvent = 90,
  EquipThrownWeaponStep1 = 200,
  EquipThrownWeaponStep2 = 210,
  EquipThrownWeaponStep3 = 220,
  EquipThrownWeaponStep4 = 230,
  Prologue2RoomEvent = 240,
  UpgradeTalentStep1 = 350,
  UpgradeTalentStep2 = 360,
  UpgradeTalentStep3 = 370,
  UpgradeTalentStep4 = 380,
  UpgradeTalentStep5 = 390,
  Stage1FirstRun = 400,
  ItemUpgradeStep1 = 410,
  ItemUpgradeStep2 = 420,
  ItemUpgradeStep3 = 430,
  ItemUpgradeStep4 = 440,
  ItemUpgradeStep5 = 450,
  ItemUpgradeStep6 = 460,
  ItemUpgradeStep7 = 470,
  Stage2FirstRun = 480,
  MergeStep1 = 490,
  MergeStep2 = 500,
  MergeStep3 = 510,
  MergeStep4 = 520,
  MergeStep5 = 530,
  MergeStep6 = 540,
  MergeStep7 = 550
};
TORVANE_ENUM(TUTORIAL_STEP, End, Start, TermOfUseAccepted, FirstCutsceneBegin, FirstCutsceneEnd, TutorialRoom1Begin,
             TutorialRoom2Begin, TutorialRoom2EnemyKilled, TutorialRoom3Begin, TutorialRoom3EnemyKilled,
             Prologue1RoomEvent, EquipThrownWeaponStep1, EquipThrownWeaponStep2, EquipThrownWeaponStep3,
             EquipThrownWeaponStep4, Prologue2RoomEvent, UpgradeTalentStep1, UpgradeTalentStep2, UpgradeTalentStep3,
             UpgradeTalentStep4, UpgradeTalentStep5, Stage1FirstRun, ItemUpgradeStep1, ItemUpgradeStep2,
             ItemUpgradeStep3, ItemUpgradeStep4, ItemUpgradeStep5, ItemUpgradeStep6, ItemUpgradeStep7, Stage2FirstRun,
             MergeStep1, MergeStep2, MergeStep3, MergeStep4, MergeStep5, MergeStep6, MergeStep7);

// Numbered implicitly from NONE at 0 to HARDMODE_CHAPTER_REWARD at 30, so the next addition at the
// end becomes 31. Some names also occur in PURCHASE_TYPE_ID under other numbers: GOLD_EXCHANGE is
// 12 here and 8 there.
enum class AccrualType {
  NONE,
  SHOP_LOT_BUY_REAL,
  SHOP_LOT_BUY_GEMS,
  SHOP_LOT_BUY_GOLD,
  SHOP_LOT_BUY_GUILD_COINS,
  SHOP_LOT_BUY_ADS,
  SHOP_LOT_BUY_NOADS,
  DAILY_BONUS,
  DAILY_QUEST,
  ACHIEVEMENT,
  META_CHEST_OPEN,
  BATTLE_REWARD,
  GOLD_EXCHANGE,
  COMPENSATION_REWARD,
  BATTLE_PASS,
  PROMO_CODE,
  DEMOUNT_ITEM,
  UPGRADE_ITEM_TUTORIAL,
  FORTUNE_DECK,
  CHAPTER_REWARD,
  SUBSCRIPTION,
  PORTAL_TOURNAMENT_REWARD,
  TIME_REWARD,
  IMPORTANT_REWARD_NOTIFICATION,
  EVENT_TOURNAMENT_REWARD,
  NEWBIE_EVENT_QUEST_REWARD,
  NEWBIE_EVENT_PROGRESS_REWARD,
  GUILD_ACTIVITY_TOURNAMENT_REWARD,
  GUILD_ACTIVITY_QUEST_REWARD,
  GUILD_BOSS_LAIR_TOURNAMENT_REWARD,
  HARDMODE_CHAPTER_REWARD
};
TORVANE_ENUM(AccrualType, NONE, SHOP_LOT_BUY_REAL, SHOP_LOT_BUY_GEMS, SHOP_LOT_BUY_GOLD, SHOP_LOT_BUY_GUILD_COINS,
             SHOP_LOT_BUY_ADS, SHOP_LOT_BUY_NOADS, DAILY_BONUS, DAILY_QUEST, ACHIEVEMENT, META_CHEST_OPEN,
             BATTLE_REWARD, GOLD_EXCHANGE, COMPENSATION_REWARD, BATTLE_PASS, PROMO_CODE, DEMOUNT_ITEM,
             UPGRADE_ITEM_TUTORIAL, FORTUNE_DECK, CHAPTER_REWARD, SUBSCRIPTION, PORTAL_TOURNAMENT_REWARD, TIME_REWARD,
             IMPORTANT_REWARD_NOTIFICATION, EVENT_TOURNAMENT_REWARD, NEWBIE_EVENT_QUEST_REWARD,
             NEWBIE_EVENT_PROGRESS_REWARD, GUILD_ACTIVITY_TOURNAMENT_REWARD, GUILD_ACTIVITY_QUEST_REWARD,
             GUILD_BOSS_LAIR_TOURNAMENT_REWARD, HARDMODE_CHAPTER_REWARD);

}  // namespace torvane::EventConstants
