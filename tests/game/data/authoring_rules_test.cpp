// The content check enforces the rules that the code relies on without saying so.

#include <gmock/gmock.h>

#include <tuple>

#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/base/strings.h"
#include "engine/locale/localization.h"
#include "support/engine_test.h"

namespace torvane {
namespace {

using namespace engine;
using testing::HasSubstr;

class AuthoringRulesTest : public EngineTest {};

/// The text file without the row of that key, whatever its words.
std::string WithoutRow(const std::string& file, std::string_view key) {
  const std::string text = Content::ReadText(file);
  const size_t begin = text.find(fmt::format("\n{},", key));
  if (begin == std::string::npos) throw std::runtime_error(fmt::format("{} has no row {}", file, key));
  const size_t end = text.find('\n', begin + 1);
  return text.substr(0, begin) + (end == std::string::npos ? "\n" : text.substr(end));
}

/// What the check finds that says any of those words.
std::vector<std::string> MistakesSaying(std::initializer_list<std::string_view> words) {
  std::vector<std::string> mistakes = ContentCheck::Run();
  std::erase_if(mistakes, [&](const std::string& mistake) {
    return std::ranges::none_of(words, [&](std::string_view word) { return Contains(mistake, word); });
  });
  return mistakes;
}

/// What the check finds wrong with the chapter map.
std::vector<std::string> MapMistakes() { return MistakesSaying({"config/map:"}); }

/// What the check finds wrong with the hard chapters once that one's last two bosses stand in each other's rooms.
std::vector<std::string> HardChapterMistakesWithItsLastBossesSwapped(int chapter) {
  std::string pools = Content::ReadText("sheets/rooms/0_chests/hard_chapters.csv");
  const size_t begin = pools.find(fmt::format("rooms_hard_{:02}\n", chapter));
  const size_t end = pools.find(fmt::format("rooms_hard_{:02}\n", chapter + 1));
  if (end == std::string::npos) throw std::runtime_error(fmt::format("no hard chapter after {}", chapter));
  std::string rooms = Replace(pools.substr(begin, end - begin), "LevelIndex=19", "LevelIndex=@");
  rooms = Replace(Replace(rooms, "LevelIndex=29", "LevelIndex=19"), "LevelIndex=@", "LevelIndex=29");
  Content::AddFile("sheets/rooms/0_chests/hard_chapters.csv", pools.substr(0, begin) + rooms + pools.substr(end));
  return MistakesSaying({"hard chapter"});
}

/// What the check finds of stages that draw the same pools as another, or meet the same bosses.
std::vector<std::string> MixMistakes() { return MistakesSaying({"the same pools as", "the same bosses as"}); }

TEST_F(AuthoringRulesTest, TheCheckFindsWhatTheCodeWouldMisread) {
  Content::AddFile("sheets/monsters/1_monsters/zz_test.csv",
                   "Id,Type,Group,Parameter,Value\n"
                   "shard_sentry,EnemyMob,,,\n"
                   ",,MainParams,,\n"
                   ",,,AttackFeedback,feedRedAOEScale\n"
                   ",,,DmgAreaMeters,3\n"
                   ",,,DmgAreaDegrees,90\n"
                   // A tougher Old Stump who would be introduced as the plain one, and a boss with no name and a
                   // misspelt parameter.
                   "old_stump_elite,EnemyBoss,,,\n"
                   ",,MainParams,,\n"
                   ",,,BasicEnemyHP,100\n"
                   "zz_nameless_boss,EnemyBoss,,,\n"
                   ",,MainParams,,\n"
                   ",,,BasicEnemyHP,100\n"
                   ",,,BasicEnemyHp,100\n"
                   "zz_twice,EnemyMob,,,\n"
                   ",,MainParams,,\n"
                   ",,,TargetType,1\n"
                   "zz_twice,EnemyMob,,,\n"
                   ",,MainParams,,\n"
                   ",,,TargetType,1\n"
                   // A monster with a view but no sounds, who would die without a sound.
                   "zz_mute,EnemyMob,,,\n"
                   ",,MainParams,,\n"
                   ",,,TargetType,1\n"
                   // A monster that would burst into nothing, and shoot nothing as it died.
                   "zz_burster,EnemyMob,,,\n"
                   ",,MainParams,,\n"
                   ",,,AddMech,addDeathSpawn(magma_drop;zz_pup)\n"
                   ",,,AddMech,addDeadShot(EnemySpitt)\n"
                   // A boss who charges down a monster's lane, a third as wide as his body, and throws rocks down a
                   // beam's line; and one who swells out of the bosses' lane as he rolls.
                   "zz_charger,EnemyMob,,,\n"
                   ",,MainParams,,\n"
                   ",,,AttackFeedback,feedRedBeam\n"
                   ",,,ShellType,EnemyRock\n"
                   ",,PhaseParams,,\n"
                   ",,,Index,1\n"
                   ",,,AttackType,DashAtt\n"
                   ",,,AttackFeedback,feedRedDash\n"
                   "zz_roller,EnemyMob,,,\n"
                   ",,MainParams,,\n"
                   ",,,AttackType,DashFixedSizeChangeAtt\n"
                   ",,,AttackFeedback,feedRedDashWide\n"
                   ",,,SizeMultiplier,3\n"
                   // One line for three bouncing shells that fly apart over 40 degrees, whose telegraph draws the one
                   // line down the middle; a fan, whose telegraph draws one for each, is in order.
                   "zz_fanner,EnemyMob,,,\n"
                   ",,MainParams,,\n"
                   ",,,AttackType,BouncingAtt\n"
                   ",,,AttackFeedback,feedRedLine\n"
                   ",,,ShellQuantity,3\n"
                   ",,,ShellDegrees,40\n"
                   ",,PhaseParams,,\n"
                   ",,,Index,1\n"
                   ",,,AttackType,Spread\n"
                   // An ally whose ice hits would chill for no time at all.
                   "zz_frost_pup,Pet,,,\n"
                   ",,MainParams,,\n"
                   ",,,BasicPetIceDMG,5\n");
  Content::AddFile("config/enemies/zz_test.yaml",
                   "EnemyOverrideRefs: {zz_mute: {DefaultValue: prefabs/monsters/tusk_boar}, "
                   "zz_charger: {DefaultValue: prefabs/monsters/forge_titan}, "
                   "zz_roller: {DefaultValue: prefabs/monsters/lava_roller}, "
                   "zz_fanner: {DefaultValue: prefabs/monsters/forge_titan}}\n");
  // A misspelt choice, a phase that is no number and one that the boss lacks, and a scenario of nobody.
  Content::AddFile("sheets/monsters/4_scenarios/zz_test.csv",
                   "Boss,Step,Selection,Phase\n"
                   "old_stump,,,\n"
                   ",1,Randum,\n"
                   ",,,1\n"
                   ",,,two\n"
                   ",2,Linear,\n"
                   ",,,9\n"
                   "zz_nobody,,,\n"
                   ",1,Linear,\n"
                   ",,,1\n");
  // A hat with no model, no name, no icon and two secondary parameters, an axe with no spell gun, a gun that claims
  // fire, and a wand whose ice would chill for no time beside one that says how long.
  Content::AddFile("sheets/items/1_items/zz_test.csv",
                   "Id,Type,Group,Parameter,Value\n"
                   "zz_hat,EquipHead,,,\n"
                   ",,MainParams,,\n"
                   ",,,BasicArmor,10\n"
                   ",,SecondParams,,\n"
                   ",,,EquipHPMod,0\n"
                   ",,SecondParams,,\n"
                   ",,,EquipCritChance,0\n"
                   "zz_axe,WeaponFast,,,\n"
                   ",,MainParams,,\n"
                   ",,,BasicDMG,10\n"
                   "zz_gun,WeaponBasic,,,\n"
                   ",,MainParams,,\n"
                   ",,,BasicDMG,10\n"
                   ",,,BasicFireDMG,3\n"
                   "zz_frost_wand,WeaponMagic,,,\n"
                   ",,MainParams,,\n"
                   ",,,BasicIceDMG,3\n"
                   "zz_chill_wand,WeaponMagic,,,\n"
                   ",,MainParams,,\n"
                   ",,,BasicIceDMG,3\n"
                   ",,,FreezeTime,2\n");
  // Chests that open each other, a misspelt key, a group that no key has, and expressions that the game reads as 0.
  Content::AddFile("sheets/lootboxes/0_chests/zz_test.csv",
                   "Chest,Loot,Min,Max,Weight,Chance,Active\n"
                   "zz_test_chest\n"
                   ",flint_pistol,0,0,1,,\n"
                   ",flint_pistol_mk2,1,1,1,,\n"
                   ",OreLegend,1,1,1,,\n"
                   ",zz_test_inner,1,1,1,,\n"
                   "zz_test_inner\n"
                   ",zz_test_chest,1,1,,0.5\n"
                   ",Gold,10*CurencyDropForce,1/(STAGE_CURRENT-STAGE_CURRENT),,1\n"
                   ",flint_pistol{Colour=2},1,1,,1\n"
                   ",flint_pistol{Level=STAGE_REACHED_MAX*},1,1,,1,(WornEffectedItems NoContains x) AND 1>0\n"
                   ",flint_pistol,0.0, 0,1,,\n"
                   ",Gems,1,1,,1,ItemCount{Rarity=2}>0\n");
  // A presentation with a misspelt model, title and sound and a flag that is no truth value, and one of no chest.
  Content::AddFile("sheets/lootboxes/1_presentation/zz_test.csv",
                   "Chest,Model,Title,Sound,Key,Hidden\n"
                   "zz_test_chest,WodenChest,woden_chest,GetWodenLootBox,,yes\n"
                   "zz_no_chest,WoodenChest,wooden_chest,GetWoodenLootBox,,true\n");
  // A feature opened by an item type that no item has, and one that nothing opens.
  Content::AddFile("config/loot/level_triggers.yaml",
                   Replace(Content::ReadText("config/loot/level_triggers.yaml"), "itemType: Pet}", "itemType: Pett}") +
                       "  zz_locked: {level: -1}\n");
  // Energy that would come back at every frame.
  Content::AddFile("config/loot/energy.yaml", Replace(Content::ReadText("config/loot/energy.yaml"),
                                                      "synthesisSeconds: 300", "synthesisSeconds: 0"));
  // A rotation whose countdown would divide by zero.
  Content::AddFile("config/run/run.set.yaml", Replace(Content::ReadText("config/run/run.set.yaml"),
                                                      "modePanelPrefab: ~}", "modePanelPrefab: ~, modeChangeTime: 0}"));
  // A base name that leaves a generated name no room within the name rules: 12 characters and 5 after them.
  Content::AddFile("config/profile/profile.set.yaml", Replace(Content::ReadText("config/profile/profile.set.yaml"),
                                                              "Moonseeker]", "Moonseeker, Thunderstrid]"));
  // An item type without an experience curve.
  Content::AddFile("sheets/prices/2_curves.csv",
                   Replace(Content::ReadText("sheets/prices/2_curves.csv"), "EquipFoot,Pet\n", "EquipFoot,Pett\n"));
  // A blow to every monster on a card, which is dealt once none stands, the heal, which serves then too, a card of
  // no ability, and a prize of gems.
  Content::AddFile("sheets/abilities/0_chests/zz_test.csv",
                   "Chest,Loot,Min,Max,Weight,Chance,Active\n"
                   "zz_test_offers\n"
                   ",Thunderclap,1,1,1,,\n"
                   ",ActiveEffectHeal,1,1,1,,\n"
                   ",Zzzboost,1,1,1,,\n"
                   ",Gems,1,1,1,,\n");
  // A consumable that the reward screens cannot name, nor its tooltip describe.
  Content::AddFile("text/rewards.csv", WithoutRow("text/rewards.csv", "interactive_obj/OreLegend"));
  Content::AddFile("text/tooltips.csv", WithoutRow("text/tooltips.csv", "tooltips/tooltip_ore_legend_description"));
  // Texts that a player would read with their placeholders or dots as they stand.
  Content::AddFile("text/zz_test.csv",
                   "Key,English [en],Elvish [qya]\n"
                   "zz/unfilled,Choose {Value} abilities\n"
                   "zz/unclosed,Choose {[Value] abilities\n"
                   "zz/dots,Wait...\n"
                   "zz/filled,\"Choose {[Value]} of {0}\",\"{0}: {[Value]}\"\n"
                   "zz/translated,Choose {[Value]},Cilë {[Nat]}\n"
                   "zz/spaced,Tap  to continue\n"
                   "zz/twice,Clear the The room\n"
                   "zz/apart,\"Room by room, {0} {0} more room\"\n"
                   ",A text that lost its key\n"
                   ",,\n"
                   "zz/untold,,Lá\n"
                   "zz/bare\n"
                   "\"   \",A text under a key of spaces\n"
                   "\"zz/quoted \",A text under a key that keeps its space\n"
                   "  zz/plain ,A text under a key that loses its spaces\n");
  // The room's chest on its own row: the room before it takes it, and the room drops none. And a chest that draws but
  // that the chest screen has no row for.
  Content::AddFile("sheets/chapters/0_room_chests/rooms.csv",
                   "Room,Chests,Chest,Probability\n"
                   "room_stump,1\n,,BossChest,1\n"
                   "room_forest_gatekeepers,1,WoodenChest,1\n"
                   "room_zz_nowhere,1\n,,BossChest,0.6\n,,WoodenChest,0.6\n"
                   "room_forest_gate_watch,1\n,,zz_test_inner,1\n");
  // A room whose pool row asks after another room, as a copied row would, and a room that no level has.
  Content::AddFile("sheets/rooms/0_chests/zz_test.csv",
                   "Chest,Loot,Min,Max,Weight,Chance,Active\n"
                   "zz_pool\n"
                   ",room_zz_moat,1,1,1,,(UsedRoomsList NoContains room_zz_moat)\n"
                   ",room_zz_moat_two,1,1,1,,(UsedRoomsList NoContains room_zz_moat)\n"
                   ",room_zz_lost,1,1,1,,\n");
  Content::AddFile("rooms/zz_test.yaml",
                   "room_zz_moat: |\n  .........\n  ....@....\n"
                   "room_zz_moat_two: |\n  .........\n  ....@....\n");
  Content::AddFile("config/zz_test.yaml",
                   "type: CharacterSkinsConfig\n"
                   "_skins: [{_key: boy, _mainParams: {_floats: [{Key: rarity, Value: 2}]}}]\n");
  // A number that is none, and a row that the hero's pace needs left out.
  Content::AddFile("sheets/player/1_player.csv", Replace(Replace(Content::ReadText("sheets/player/1_player.csv"),
                                                                 "healthDefault,600", "healthDefault,6OO"),
                                                         "EquipSpeedMod,0\n", ""));
  // A rarity whose secondary stats would be rolled otherwise at the next load.
  Content::AddFile("sheets/items/4_param_might.csv",
                   Replace(Content::ReadText("sheets/items/4_param_might.csv"), "Rare,1,0,0", "Rare,1,1,0"));
  // A price that is no number, and one with a thousands separator, which reads as it stands.
  Content::AddFile(
      "sheets/prices/1_basic.csv",
      Replace(Replace(Content::ReadText("sheets/prices/1_basic.csv"), "Merge into Rare,2000", "Merge into Rare,2k"),
              "Merge into Legendary,30000", "Merge into Legendary,\"30,000\""));
  Content::AddFile("sheets/items/5_param_value.csv", Replace(Content::ReadText("sheets/items/5_param_value.csv"),
                                                             "EquipModDMG,0.06,0.075", "EquipModDMG,0.06,0.O75"));
  Content::AddFile("config/save/default.yaml",
                   "type: SaveGame\n"
                   "inventory:\n"
                   "  wornItems: [{key: iron_cleaver, itemType: WeaponFast, rarity: 5, count: 1},\n"
                   "              {key: gale_sabre, itemType: WeaponFast, count: 1}]\n"
                   "  pickedItems: [{key: zz_nothing, count: 1}, {key: flint_pistol, level: 99, count: 1}]\n"
                   "playerCharacteristicsConfig: config/rules/player\n");
  // A chapter in a kind of scenery that only one size of room has, and in a scene that does not draw it and that the
  // first chapter is dressed in.
  Content::AddFile("sheets/stages/1_chapters.csv", Content::ReadText("sheets/stages/1_chapters.csv") +
                                                       "Chapter 17\n,Linear,rooms_chapter_01,room_\n"
                                                       ",,,,Start,2.0,0,0.0,0.1,0,Burning_Village\n");
  std::string environments = Content::ReadText("config/environments.yaml");
  environments = Replace(environments, "  - [Burning_Village, [9, 17], scenes/VolcanoScene]\n", "");
  environments = Replace(environments, "[Burning_Village, [9, 13], scenes/VolcanoScene]",
                         "[Burning_Village, [9, 13], scenes/ForestScene]");
  Content::AddFile("config/environments.yaml", environments);
  // A game camera that looks down too steeply for the scenery, and a close-up too flat.
  std::string cameras = Content::ReadText("config/presentation/presentation.set.yaml");
  cameras = Replace(cameras, "    angle: [57, 0]\n", "    angle: [75, 0]\n");
  cameras = Replace(cameras, "CameraTransformOffset: [0, -13, 24]", "CameraTransformOffset: [0, -3, 24]");
  Content::AddFile("config/presentation/presentation.set.yaml", cameras);

  // A price that is no number, a talent with no price, one priced at level 0, a value missing and a name that the
  // hero's numbers lack.
  Content::AddFile("sheets/player/3_talents.csv",
                   "Key,Enabled,Account level,Row,0,1,2\n"
                   "zz_priced,true,0,cost,0,one,2\n"
                   ",,,SkillHPMod,0,0.1,0.2\n"
                   "zz_priceless,true,0,SkillHPMod,0,0.1,0.2\n"
                   "zz_short,true,0,cost,1,1,2\n"
                   ",,,PlayerModDMG,0,0.1\n"
                   ",,,zz_nothing,0,1,2\n");
  // Points granted twice for one level, and a legendary limit past the last level that the force tables give.
  Content::AddFile(
      "config/items/items.set.yaml",
      Replace(Replace(Content::ReadText("config/items/items.set.yaml"), "{_requiredLevel: 2,", "{_requiredLevel: 1,"),
              "_levelsLimit: [20, 30, 40, 55, 70]", "_levelsLimit: [20, 30, 40, 55, 71]"));

  // A layer that the physics' matrix misspells.
  Content::AddFile("engine/physics.yaml", "touchOnly: {Shel: [Default], Trap: [Default, Character]}");
  Content::AddFile("vfx/zz_strike.yaml",
                   "VFXView: {}\nPlaySoundWithEnable: {_playSounds: [{Key: 0, Value: event:/Game/Fisure}]}\n");
  // Effects that name their sounds in fields of their own, each misspelt.
  Content::AddFile("effects/zz_sounds.set.yaml",
                   "zz_rage: {type: RageAxeEffect, activateSound: event:/Game/Rag}\n"
                   "zz_prepared: {type: RoomStartCooldownReset, activationSound: event:/Game/Zapp}\n"
                   "zz_blast: {type: ImpulseBlastDistanceAttEffect, secondEffectSound: event:/Game/ImpulsBlast}\n");
  // And those that name their effects, shells, allies and traps so, each misspelt.
  Content::AddFile("effects/zz_names.set.yaml",
                   "zz_rage_look: {type: RageAxeEffect, vfxName: vfx_RageAxe}\n"
                   "zz_burning: {type: PeriodicElementalDamageEffectActive, duringLiveVFX: vfx_status_fir}\n"
                   "zz_lust: {type: BloodLustBoost, data: {Time: 5, EndVFX: vfx_pof, EndVFXDuration: 0.5}}\n"
                   "zz_spray: {type: GrandfathersShotEffect, vfxName: HeroPelet}\n"
                   "zz_pack: {type: SpawnAllyAbility, allyName: zz_wolf}\n"
                   "zz_zones: {type: RoomStartDamageZones, tileName: enemy_damage_zon}\n"
                   "zz_wave: {type: ElementalWaveEffect, activationSound: event:/Game/Wav}\n"
                   // One that leaves them as its class has them, which name nothing.
                   "zz_geyser: {type: TrapTimeDamageEffect}\n");

  std::vector<std::string> mistakes;
  mistakes = ContentCheck::Run();
  const auto found = [&](std::string_view part) {
    return std::ranges::any_of(mistakes,
                               [&](const std::string& mistake) { return mistake.find(part) != mistake.npos; });
  };
  EXPECT_TRUE(found("1_monsters/zz_test.csv:2: shard_sentry: has \"hard\" inside the word \"shard\""))
      << testing::PrintToString(mistakes);
  EXPECT_TRUE(found("shard_sentry: a circular area needs DmgAreaDegrees 360"));
  EXPECT_TRUE(found("zz_charger: the line feedRedDash is 1.80 wide, where his body sweeps 3.40"));
  EXPECT_TRUE(found("zz_roller: the line feedRedDashWide is 4.60 wide, where his body sweeps 5.40"));
  EXPECT_TRUE(found("zz_charger: the line feedRedBeam is 0.60 wide, where his EnemyRock sweeps 1.10"));
  EXPECT_FALSE(found("zz_mute: the line"));
  EXPECT_TRUE(
      found("zz_fanner: the line feedRedLine marks 1 of the 3 ways that the 3 shells of its BouncingAtt fly "
            "apart"));
  EXPECT_FALSE(found("shells of its Spread"));
  EXPECT_TRUE(found("0_chests/zz_test.csv:3: Min: a count of 0 to 0 grants nothing"));
  EXPECT_TRUE(found("0_chests/zz_test.csv:12: Min: a count of 0 to 0 grants nothing"));
  EXPECT_TRUE(found("flint_pistol lies inside the key flint_pistol_mk2"));
  EXPECT_TRUE(found("row OreLegend: OreLegend has no name in the group 'interactive_obj'"));
  EXPECT_TRUE(found("row OreLegend: OreLegend has no tooltip in the group 'tooltips'"));
  EXPECT_FALSE(found("row Gold: Gold has no tooltip"));
  EXPECT_TRUE(found("equip_force: rarity 4 has no force for level 71, which its limit of 71 allows"));
  EXPECT_TRUE(found("equip_force: rarity 4 has no parameter step for level 71"));
  EXPECT_FALSE(found("rarity 3 has no"));
  EXPECT_TRUE(found("1_presentation/zz_test.csv:2: Model: 'WodenChest' names no chest model"));
  EXPECT_TRUE(found("1_presentation/zz_test.csv:2: Title: 'lootboxes/woden_chest' names no term"));
  EXPECT_TRUE(found("1_presentation/zz_test.csv:2: Sound: 'event:/LootBoxes/GetWodenLootBox' names no sound"));
  EXPECT_TRUE(found("1_presentation/zz_test.csv:2: Hidden: needs true or false"));
  EXPECT_TRUE(found("vfx/zz_strike.yaml:2: PlaySoundWithEnable: 'event:/Game/Fisure' names no sound"));
  for (const char* sound : {"Rag", "Zapp", "ImpulsBlast"})
    EXPECT_TRUE(found(fmt::format("'event:/Game/{}' names no sound", sound))) << sound;
  for (const char* name : {"'vfx_RageAxe' names no vfx", "'vfx_status_fir' names no vfx", "'vfx_pof' names no vfx",
                           "'HeroPelet' names no shell", "'zz_wolf' names no ally", "'enemy_damage_zon' names no trap",
                           "'event:/Game/Wav' names no sound"})
    EXPECT_TRUE(found(name)) << name;
  EXPECT_TRUE(found("zz_geyser: vfxWarningName by default: 'vfx_TrapFloorSpearsWarning' names no vfx"));
  EXPECT_TRUE(found("1_presentation/zz_test.csv:3: Chest: 'zz_no_chest' names no chest"));
  EXPECT_FALSE(found("1_presentation/zz_test.csv:3: Model"));
  EXPECT_TRUE(found("upgrade_prices: the constants page has no experience curve for Pet"));
  EXPECT_TRUE(found("level_triggers: Pet: opens with the item type Pett"));
  EXPECT_TRUE(found("level_triggers: zz_locked: nothing opens it"));
  EXPECT_FALSE(found("level_triggers: ChapterReward"));
  EXPECT_TRUE(found("config/loot/energy: synthesisSeconds must be above 0"));
  EXPECT_FALSE(found("maxEnergy"));
  EXPECT_TRUE(found("config/run/RotationalModesList: modeChangeTime must be above 0"));
  EXPECT_TRUE(found("config/profile/generated_names: 'Thunderstrid' is longer than 11 characters"));
  // Spellweaver fills the 11 exactly.
  EXPECT_FALSE(found("'Spellweaver' is longer"));
  EXPECT_TRUE(found("chest zz_test_offers, row Zzzboost: 'Zzzboost' names no effect"));
  EXPECT_FALSE(found("row Gems: 'Gems' names no effect"));
  EXPECT_TRUE(found("chest zz_pool, row room_zz_lost: room_zz_lost names no room and no chest"));
  EXPECT_FALSE(found("row room_zz_moat: room_zz_moat names no room"));
  EXPECT_TRUE(found("chest zz_test_chest: opens itself through zz_test_chest > zz_test_inner > zz_test_chest"));
  EXPECT_TRUE(found("row flint_pistol_mk2: flint_pistol_mk2 names no item, consumable or chest"));
  EXPECT_TRUE(found("row Gold: Min \"10*CurencyDropForce\" gives 0 in the game"));
  EXPECT_TRUE(found("row Gold: Max \"1/(STAGE_CURRENT-STAGE_CURRENT)\" gives 0 in the game"));
  EXPECT_TRUE(found("row flint_pistol{Colour=2}: a chest that grants it cannot be opened"));
  EXPECT_TRUE(found("row flint_pistol{Level=STAGE_REACHED_MAX*}: Level \"STAGE_REACHED_MAX*\" gives 0"));
  EXPECT_FALSE(found("Active \"(WornEffectedItems"));
  EXPECT_TRUE(
      found("row Gems: Active \"ItemCount{Rarity=2}>0\" gives 0 in the game: ItemCount needs a group {Item=...}"));
  EXPECT_FALSE(found("row flint_pistol: flint_pistol names no"));
  EXPECT_FALSE(found("row room_zz_moat: Active"));
  EXPECT_TRUE(found("chest zz_test_offers, row Thunderclap: an active ability on a card acts once the room's fight"));
  EXPECT_FALSE(found("row ActiveEffectHeal"));
  EXPECT_TRUE(found("room_zz_moat lies inside the key room_zz_moat_two"));
  EXPECT_TRUE(found("chest zz_pool, row room_zz_moat_two: asks whether room_zz_moat was played"));
  EXPECT_FALSE(found("row room_zz_moat: asks"));
  EXPECT_TRUE(found("rarity does not belong in _floats"));
  EXPECT_TRUE(found("the hero needs a worn WeaponBasic"));
  EXPECT_TRUE(found("config/save/default: iron_cleaver has rarity 5: a save counts from 0"));
  EXPECT_TRUE(found("config/save/default: wears iron_cleaver and gale_sabre, both of the type WeaponFast"));
  EXPECT_TRUE(found("config/save/default: zz_nothing names no item"));
  EXPECT_TRUE(found("config/save/default: flint_pistol has level 99: its rarity's levels run from 1 to"));
  EXPECT_FALSE(found("config/save/default: gale_sabre has"));
  EXPECT_TRUE(found("Burning_Village [9, 17]: chapters 17 has rooms of this size here, but no scene is given"));
  EXPECT_TRUE(found("Burning_Village [9, 13]: chapters 17 has rooms of this size here, but scenes/ForestScene has no"));
  EXPECT_TRUE(found("chapter 17: it looks like chapter 1: both are dressed in scenes/ForestScene"));
  EXPECT_TRUE(found("rooms.csv:4: Chest: put the room's chest on a row below it"));
  EXPECT_TRUE(found("0_room_chests: room_stump: its chests' shares add up to 2, more than 1"));
  EXPECT_TRUE(found("0_room_chests: room_zz_nowhere: no room has that name"));
  EXPECT_TRUE(found("room_zz_nowhere: its chests' shares add up to 1.2"));
  EXPECT_TRUE(
      found("0_room_chests: room_forest_gate_watch: zz_test_inner has no row in sheets/lootboxes/1_presentation: "
            "the room would drop nothing in its place"));
  EXPECT_FALSE(found("BossChest has no row")) << "the chest screen shows it";
  EXPECT_TRUE(found("is introduced as \"Old Stump\", as old_stump"));
  EXPECT_TRUE(found("zz_nameless_boss: is a boss with no name for his entrance"));
  EXPECT_TRUE(found("CameraSettingsConfig: a camera that looks down 75 and aside 0 degrees"));
  EXPECT_TRUE(found("NpcCameraConfig Empty: a camera that looks down 7.13"));
  EXPECT_EQ(std::ranges::count_if(mistakes, [](const std::string& mistake) { return Contains(mistake, "NpcCamera"); }),
            1)
      << "the default close-up is told once";
  EXPECT_TRUE(found("zz_test.csv:2: zz/unfilled: English [en]: has a placeholder that nothing fills"));
  EXPECT_TRUE(found("zz_test.csv:3: zz/unclosed: English [en]: has a placeholder that nothing fills"));
  EXPECT_TRUE(found("zz_test.csv:4: zz/dots: English [en]: has three full stops"));
  EXPECT_TRUE(found("zz/translated: Elvish [qya]: fills other placeholders than English [en]"));
  EXPECT_FALSE(found("zz/filled"));
  EXPECT_TRUE(found("zz_test.csv:7: zz/spaced: English [en]: has two spaces in a row"));
  EXPECT_TRUE(found("zz_test.csv:8: zz/twice: English [en]: has a word twice in a row"));
  EXPECT_FALSE(found("zz/apart")) << "a word again further on, or a placeholder twice, is no slip";
  EXPECT_TRUE(found("text/zz_test.csv:10: Key: is empty, so no screen can show this row's texts"));
  EXPECT_FALSE(found("text/zz_test.csv:11")) << "a row of commas holds no text to lose";
  EXPECT_TRUE(found("text/zz_test.csv:12: zz/untold: English [en]: is empty, so the term has no text to show"));
  EXPECT_TRUE(found("text/zz_test.csv:13: zz/bare: English [en]: is empty"));
  EXPECT_TRUE(found("text/zz_test.csv:14: Key: is only spaces, so no screen can show this row's texts"));
  EXPECT_TRUE(Localization::HasTerm("zz/untold") && !Localization::HasTerm("   ")) << "the import passes over it";
  EXPECT_TRUE(
      found("text/zz_test.csv:15: Key: \"zz/quoted \" begins or ends with a space, so a lookup of zz/quoted "
            "finds none of its texts"));
  EXPECT_TRUE(Localization::HasTerm("zz/quoted ") && !Localization::HasTerm("zz/quoted"));
  EXPECT_FALSE(found("text/zz_test.csv:16")) << "the spaces of a key outside quotes are trimmed";
  EXPECT_TRUE(Localization::HasTerm("zz/plain"));
  EXPECT_FALSE(found("moss_slime_elite")) << "a variant's own word is no accident";
  // Cells that their readers take otherwise than they are written, and rows that talents and scenarios need.
  for (const std::string_view mistake : {
           "1_player.csv:3: Value: needs a number, or the hero has 0",
           "1_player.csv:1: the hero needs a row EquipSpeedMod",
           "1_monsters/zz_test.csv:13: Parameter: BasicEnemyHp is read as BasicEnemyHP, and found only so",
           "1_monsters/zz_test.csv:17: zz_twice: is listed again: the game reads his last rows only",
           "1_monsters/zz_test.csv:20: zz_mute: has no sounds: config/monster_sounds lists no zz_mute",
           "1_items/zz_test.csv:2: zz_hat: has no model: config/characters/catalogues lists none of its id",
           "1_items/zz_test.csv:2: zz_hat: has no name in the group 'equipment'",
           "1_items/zz_test.csv:2: zz_hat: has no icon: content/sprites lists neither item/zz_hat nor zz_hat",
           "1_items/zz_test.csv:2: zz_hat: needs three secondary parameters, or none",
           "1_items/zz_test.csv:9: zz_axe: has no model: config/spell_guns lists none of its id",
           "1_items/zz_test.csv:12: zz_gun: has BasicFireDMG, which a main weapon's shot never deals",
           "1_items/zz_test.csv:16: zz_frost_wand: deals ice (BasicIceDMG) with no FreezeTime",
           "zz_frost_pup: deals ice (BasicPetIceDMG) with no FreezeTime",
           "4_param_might.csv:4: Rarity: needs a single non-zero weight",
           "1_basic.csv:13: Gold: needs a number, or it reads 0",
           "5_param_value.csv:2: 1: needs a number, or it reads 0",
           "zz_test.csv:3: Selection: needs Linear or Random",
           "zz_test.csv:5: Phase: needs a whole number",
           "4_scenarios/zz_test.csv:2: old_stump: names phase 9, which the boss's rows do not have",
           "4_scenarios/zz_test.csv:2: old_stump: is a second scenario of his, which replaces the one before it",
           "4_scenarios/zz_test.csv:8: zz_nobody: names no monster",
           "3_talents.csv:2: 1: needs a number, or the levels after it move down",
           "talent zz_priced: SkillHPMod has 3 values for 2 levels",
           "talent zz_priceless: has no cost row",
           "talent zz_short: costs 1 at level 0, which no upgrade pays and a refund gives back",
           "talent zz_short: PlayerModDMG has 2 values for 3 levels",
           "talent zz_short: zz_nothing is no characteristic of decimal numbers",
           "talent_points: level 1 is granted points twice",
       }) {
    EXPECT_TRUE(found(mistake)) << mistake;
  }
  EXPECT_FALSE(found("talent zz_priced: costs")) << "a level 0 for nothing is as it should be";
  EXPECT_FALSE(found("zz_chill_wand: deals ice")) << "its FreezeTime says how long its chill lasts";
  EXPECT_TRUE(found("zz_burster: addDeathSpawn: 'zz_pup' names no monster"));
  EXPECT_FALSE(found("'magma_drop' names no"));
  EXPECT_TRUE(found("zz_burster: addDeadShot: 'EnemySpitt' names no shell or effect"));
  EXPECT_FALSE(found("names phase 1,")) << "the boss has a first phase";
  EXPECT_FALSE(found("has no sounds: config/monster_sounds lists no tusk_boar")) << "an elite shares his sounds";
  EXPECT_FALSE(found("1_basic.csv:15")) << "a thousands separator is read";
  EXPECT_TRUE(found("engine/physics: 'Shel' names no layer"));
  EXPECT_FALSE(found("'Trap' names no layer"));
}

TEST_F(AuthoringRulesTest, ARoomThatDoesNotStartTheHeroOnceIsReported) {
  Content::AddFile("rooms/zz_test.yaml",
                   "room_zz_nobody: |\n  .........\n  .........\n"
                   "room_zz_twice: |\n  ..@......\n  ....@....\n"
                   "room_zz_once: |\n  .........\n  ....@....\n"
                   "room_zz_by_another_name:\n  legend: {h: {start: hero}}\n  grid: |\n    .........\n    ....h....\n");
  std::vector<std::string> mistakes = MistakesSaying({"starts the hero", "the hero starts on"});
  EXPECT_THAT(mistakes, testing::UnorderedElementsAre(
                            HasSubstr("room_zz_nobody: nothing starts the hero: draw his start, @, once"),
                            HasSubstr("room_zz_twice: the hero starts on 2 cells, (row 1, column 3), (row 2, column "
                                      "5): draw his start, @, once")));
}

TEST_F(AuthoringRulesTest, ATextRowWiderThanItsHeadingsIsReportedByItsColumns) {
  Content::AddFile("text/zz_narrow.csv", "Key\nzz/wide,Hello,Hallo {0}\n");
  ExpectError("zz/wide: more cells than columns");
  EXPECT_THAT(ContentCheck::Run(),
              testing::Contains(HasSubstr("zz/wide: column 3: fills other placeholders than column 2")));
}

TEST_F(AuthoringRulesTest, ANumberThatACardNamesAndItsAbilityDoesNotGiveIsReported) {
  // A value added, armour's cut, a heal's share of base health, a chance and seconds, each told off; the first share of
  // Keen Edge's card stays right, and the Heal's card says 45% of a shrine's heal as it should.
  std::string cards = Content::ReadText("text/run_abilities.csv");
  cards = Replace(cards, "deals 25% more damage.", "deals 25% more damage, and 26% more to bosses.");
  cards = Replace(cards, "hurt you 10% less", "hurt you 11% less");
  cards = Replace(cards, "heal 15% of your base health", "heal 16% of your base health");
  cards = Replace(cards, "One throw in four needs", "One throw in five needs");
  cards = Replace(cards, "Adds 40 seconds", "Adds 45 seconds");
  Content::AddFile("text/run_abilities.csv", cards);
  std::vector<std::string> mistakes = MistakesSaying({"which no number of"});
  EXPECT_THAT(mistakes,
              testing::UnorderedElementsAre(
                  HasSubstr("abilities/AttackBoost_description: its text names \"26%\", a share of 26%, which no "
                            "number of the ability AttackBoost gives"),
                  HasSubstr("abilities/IronSkin_description: its text names \"11%\""),
                  HasSubstr("abilities/SecondWind_description: its text names \"16%\""),
                  HasSubstr("abilities/SecondThrow_description: its text names \"One throw in five\", a share of 20%"),
                  HasSubstr("abilities/ExtraTime_description: its text names \"45 seconds\", which no number")));
}

TEST_F(AuthoringRulesTest, ANumberThatAnItemsTextNamesAndItsWeaponDoesNotGiveIsReported) {
  // The staff's heal is its second rarity's spell, and the maul's storm, which stays right, the mechanic of its row.
  std::string items = Content::ReadText("text/items.csv");
  items = Replace(items, "heals you 4% of your base health", "heals you 6% of your base health");
  items = Replace(items, "where it lands burns for 3 seconds", "where it lands burns for 4 seconds");
  Content::AddFile("text/items.csv", items);
  std::vector<std::string> mistakes = MistakesSaying({"which no number of"});
  EXPECT_THAT(mistakes, testing::UnorderedElementsAre(
                            HasSubstr("equipment/ember_staff_description: its text names \"6%\", a share of 6%, "
                                      "which no number of the item ember_staff gives"),
                            HasSubstr("equipment/powder_keg_description: its text names \"4 seconds\"")));
}

TEST_F(AuthoringRulesTest, AnEmptyRowOfAutobalanceByStepIsReported) {
  // Once autobalance has started, each room looks its step up in both rows: with none, the room would not build.
  Content::AddFile("sheets/autobalance/2_coefficients.csv", "Force rank\nBy rooms since the start\n,\n");
  Content::AddFile("sheets/autobalance/4_medicine_by_step.csv", "Chance of medicine\nBy rooms since the start\n,\n");
  EXPECT_THAT(ContentCheck::Run(),
              testing::IsSupersetOf({HasSubstr("the force rank's factors by step, on row 3 of their page, are empty"),
                                     HasSubstr("the medicine's chances by step, on row 3 of their page, are empty")}));
}

TEST_F(AuthoringRulesTest, ATalentsPageThatStartsWithoutAKeyIsReported) {
  // Its reader stops there, and the game would have no talents.
  Content::AddFile("sheets/player/3_talents.csv", "Key,Enabled,Account level,Row,0,1\n,,,cost,0,1\n");
  EXPECT_THAT(ContentCheck::Run(),
              testing::Contains(HasSubstr("3_talents.csv:2: Key: needs the key of the talent whose rows follow")));
}

TEST_F(AuthoringRulesTest, ATalentsFlagOrLevelThatItsReaderWouldTakeOtherwiseIsReported) {
  Content::AddFile("sheets/player/3_talents.csv",
                   "Key,Enabled,Account level,Row,0,1\n"
                   "zz_shouted,True,0,cost,0,1\n"
                   "zz_spelt,false,two,cost,0,1\n"
                   "zz_right,false,3,cost,0,1\n");
  const std::vector<std::string> mistakes = ContentCheck::Run();
  EXPECT_THAT(mistakes, testing::IsSupersetOf({HasSubstr("3_talents.csv:2: Enabled: needs true or false"),
                                               HasSubstr("3_talents.csv:3: Account level: needs a whole number")}));
  EXPECT_THAT(mistakes, testing::Not(testing::Contains(HasSubstr("3_talents.csv:3: Enabled"))));
  EXPECT_THAT(mistakes, testing::Not(testing::Contains(HasSubstr("3_talents.csv:4"))));
}

TEST_F(AuthoringRulesTest, AnItemTableThatRepeatsALevelOrAParameterIsReportedWhereItDoes) {
  // The items' forces, with the third level of the commons written as the second once more, and the secondary values
  // with a parameter twice.
  const std::string forces = Content::ReadText("sheets/items/3_forces.csv");
  ASSERT_TRUE(Contains(forces, "\n3,53,"));
  Content::AddFile("sheets/items/3_forces.csv", Replace(forces, "\n3,53,", "\n2,53,"));
  Content::AddFile("sheets/items/5_param_value.csv",
                   Content::ReadText("sheets/items/5_param_value.csv") + "EquipModDMG,1,1,1,1,1,1\n");
  const std::vector<std::string> mistakes = ContentCheck::Run();
  EXPECT_THAT(mistakes, testing::Contains(HasSubstr("3_forces.csv:4: Common: repeats level 2")));
  EXPECT_THAT(mistakes, testing::Contains(HasSubstr("rarity 0 has no force for level 3")));
  EXPECT_THAT(mistakes, testing::Contains(HasSubstr("5_param_value.csv:12: Parameter: repeats a parameter above it")));
}

TEST_F(AuthoringRulesTest, AnExperienceCurveOfAMisspeltOrRepeatedItemTypeIsReported) {
  const std::string curves = Content::ReadText("sheets/prices/2_curves.csv");
  ASSERT_TRUE(Contains(curves, ",WeaponFast,") && Contains(curves, ",Pet\n"));
  Content::AddFile("sheets/prices/2_curves.csv",
                   Replace(Replace(curves, ",WeaponFast,", ",WeaponFsat,"), ",Pet\n", ",WeaponBasic\n"));
  EXPECT_THAT(ContentCheck::Run(),
              testing::IsSupersetOf({HasSubstr("2_curves.csv:1: WeaponFsat: names no item type"),
                                     HasSubstr("2_curves.csv:1: WeaponBasic: repeats an item type"),
                                     HasSubstr("the constants page has no experience curve for Pet")}));
}

TEST_F(AuthoringRulesTest, AChestRowWithNeitherAChestNorALootIsReported) {
  // The chests' readers stop there, and the chest below it would name nothing, or show as none.
  Content::AddFile("sheets/lootboxes/0_chests/zz_gap.csv",
                   "Chest,Loot,Min,Max,Weight,Chance,Active\n"
                   "zz_before_the_gap\n,flint_pistol,1,1,1,,\n,,1,1,1,,\n"
                   "zz_after_the_gap\n,flint_pistol,1,1,1,,\n");
  Content::AddFile("sheets/lootboxes/1_presentation/zz_gap.csv",
                   "Chest,Model,Title,Sound,Key,Hidden\n"
                   "zz_before_the_gap,WoodenChest,wooden_chest,GetWoodenLootBox,,\n"
                   ",WoodenChest,wooden_chest,GetWoodenLootBox,,\n"
                   "zz_after_the_gap,WoodenChest,wooden_chest,GetWoodenLootBox,,\n");
  const std::vector<std::string> mistakes = ContentCheck::Run();
  EXPECT_THAT(mistakes, testing::Contains(HasSubstr("0_chests/zz_gap.csv:4: Loot: needs a loot, or a chest in the "
                                                    "first column: the rows below are never read")));
  EXPECT_THAT(mistakes, testing::Contains(HasSubstr("1_presentation/zz_gap.csv:3: Chest: needs a chest: the rows "
                                                    "below are never read")));
}

TEST_F(AuthoringRulesTest, AConsumableThatItsRewardScreenWouldShowInSilenceIsReported) {
  // The screen makes the sound's path of the consumable's key, so that no content names it: the chapters' large chest
  // grants epic chest keys.
  const std::string sounds = Content::ReadText("sounds/loot.yaml");
  const size_t begin = sounds.find("LootBoxes/GetConsumableEpicChestKeys:");
  ASSERT_NE(begin, std::string::npos);
  Content::AddFile("sounds/loot.yaml", sounds.substr(0, begin) + sounds.substr(sounds.find('\n', begin) + 1));
  const std::vector<std::string> mistakes = ContentCheck::Run();
  EXPECT_THAT(mistakes, testing::Contains(HasSubstr("chest ChapterRewardLarge, row EpicChestKeys: "
                                                    "'event:/LootBoxes/GetConsumableEpicChestKeys' names no sound")));
  EXPECT_THAT(mistakes, testing::Not(testing::Contains(HasSubstr("GetConsumableGems"))));
}

TEST_F(AuthoringRulesTest, ALootOnItsChestsOwnRowIsReported) {
  // The reader takes a chest's loot from the rows below its key: on the page's first chest the loot is never read, and
  // on a later one the reader takes the row for a loot of the chest above it, and the chest is lost.
  Content::AddFile("sheets/lootboxes/0_chests/0_zz_same_row.csv",
                   "Chest,Loot,Min,Max,Weight,Chance,Active\n"
                   "zz_first,flint_pistol,1,1,1,,\n,flint_pistol,1,1,1,,\n"
                   "zz_later,flint_pistol,1,1,1,,\n,flint_pistol,1,1,1,,\n");
  const std::vector<std::string> mistakes = ContentCheck::Run();
  EXPECT_THAT(mistakes, testing::Contains(HasSubstr(
                            "0_zz_same_row.csv:2: Loot: is never read on a chest's row: put it on a row below it")));
  EXPECT_THAT(mistakes, testing::Contains(HasSubstr("0_zz_same_row.csv:4: Chest: is read as no chest, its loot as "
                                                    "the chest above's: put the loot on a row below it")));
}

TEST_F(AuthoringRulesTest, AGapAmidTheLastRoomsChestsIsReported) {
  // No room follows it, but the chest below it would never drop.
  Content::AddFile("sheets/chapters/0_room_chests/zz_last.csv",
                   "Room,Chests,Chest,Probability\nzz_room,1\n,,WoodenChest,0.5\n,,,\n,,BossChest,0.5\n");
  EXPECT_THAT(ContentCheck::Run(), testing::Contains(HasSubstr("zz_last.csv:4: Chest: needs a chest, or a room in the "
                                                               "first column: the rows below are never read")));
}

TEST_F(AuthoringRulesTest, AChapterRewardThatIsNeverEarnedIsReported) {
  // The first chapter's last reward moved past its boss's room, and the second's middle one onto the room of its first.
  constexpr char kFile[] = "sheets/chapter_rewards/0_normal.csv";
  std::string rewards = Content::ReadText(kFile);
  const auto moveOnce = [&](std::string_view after, std::string_view from, std::string_view to) {
    rewards.replace(rewards.find(from, rewards.find(after)), from.size(), to);
  };
  moveOnce("Forest 1", ",ChapterRewardLarge,29", ",ChapterRewardLarge,30");
  moveOnce("Forest 2", ",ChapterRewardMedium,19", ",ChapterRewardMedium,9");
  Content::AddFile(kFile, rewards);
  std::vector<std::string> mistakes = MistakesSaying({"sheets/chapter_rewards:"});
  EXPECT_THAT(mistakes, testing::UnorderedElementsAre(
                            HasSubstr("chapter 1: ChapterRewardLarge is given for room 30, but the chapter's rooms are "
                                      "0 to 29: it is never earned"),
                            HasSubstr("chapter 2: ChapterRewardMedium is given for room 9, which has a reward "
                                      "already: it is never earned")));
}

TEST_F(AuthoringRulesTest, ARoomListedTwiceAmongTheRoomsChestsIsReportedWhereItIs) {
  // The game keeps the first listing, and logs the second without saying where it stands.
  Content::AddFile("sheets/chapters/0_room_chests/zz_again.csv",
                   "Room,Chests,Chest,Probability\nroom_stump,2\n,,WoodenChest,1\n");
  ExpectError("Room info duplicate = room_stump");
  EXPECT_THAT(ContentCheck::Run(), testing::Contains(HasSubstr("zz_again.csv:2: Room: is listed again: the room drops "
                                                               "the chests of its first listing only")));
}

TEST_F(AuthoringRulesTest, ARowAmidAPageThatItsReaderStopsAtIsReported) {
  // Each of these readers ends at the first row that lacks what the column names, and never reads those below it.
  const std::pair<const char*, const char*> pages[] = {
      {"sheets/chapters/0_room_chests/rooms.csv", "Chest: needs a chest, or a room in the first column"},
      {"sheets/chapters/1_stages.csv", "Index: needs a chapter's index"},
      {"sheets/chapters/2_mode_drops.csv", "Mode: needs a mode"},
      {"sheets/chapters/3_ore_by_stage.csv", "Common: needs a factor"},
      {"sheets/chapters/4_idle_rewards.csv", "Chapter: needs a chapter"},
      {"sheets/items/3_forces.csv", "Common: needs a level"},
      {"sheets/items/4_param_might.csv", "Rarity: needs a rarity"},
      {"sheets/items/5_param_value.csv", "Parameter: needs a parameter"},
      {"sheets/prices/3_ores.csv", "Common: needs an ore"},
      {"sheets/player/1_player.csv", "Parameter: needs a parameter"},
      {"sheets/player/2_meta_exp_limits.csv", "Least level: needs a value"},
      {"sheets/player/3_talents.csv", "Row: needs a cost or a characteristic, under a talent's key"},
      {"sheets/chapter_rewards/0_normal.csv", "Chest: needs a chest, or a chapter in the first column"},
      {"sheets/stages/1_chapters.csv", "Slot: needs a slot, or a stage's title in the first column"},
      {"sheets/stages/5_stage_loot.csv", "Loot: needs a loot"},
      {"sheets/items/1_items/1_main_weapons.csv", "Id: needs an entry's id, a group or a parameter"},
      {"sheets/monsters/1_monsters/desert.csv", "Id: needs an entry's id, a group or a parameter"},
      {"sheets/autobalance/0_force_ratings.csv", "Chapter 1: needs a chapter's title, or a room in the second column"},
      {"sheets/autobalance/3_enemy_groups.csv", "Shooters: needs an enemy"},
      {"sheets/autobalance/5_medicine_by_health.csv", "Chance of medicine by health: needs a least health"}};
  for (const auto& [file, mistake] : pages) {
    const std::string text = Content::ReadText(file);
    const size_t third = text.find('\n', text.find('\n') + 1) + 1;
    Content::AddFile(file, text.substr(0, third) + ",\n" + text.substr(third));
  }
  // The autobalance's groups of factors follow its force rank: one after an empty row is never read.
  constexpr char kCoefficients[] = "sheets/autobalance/2_coefficients.csv";
  Content::AddFile(kCoefficients, Content::ReadText(kCoefficients) + ",\nGroup\nBombers\nShellSpeed,1,1.1\n");
  const std::vector<std::string> mistakes = ContentCheck::Run();
  EXPECT_THAT(mistakes, testing::Contains(HasSubstr("2_coefficients.csv:7: Force rank: needs a group's heading, or a "
                                                    "parameter's factors: the rows below are never read")));
  for (const auto& [file, mistake] : pages) {
    EXPECT_THAT(mistakes,
                testing::Contains(HasSubstr(fmt::format("{}:3: {}: the rows below are never read", file, mistake))));
  }
  // A column that is merely shorter than the others is read whole.
  EXPECT_THAT(mistakes, testing::Not(testing::Contains(HasSubstr("2_param_steps.csv"))));
}

TEST_F(AuthoringRulesTest, ABlankCellAmidARowThatItsReaderStopsAtIsReported) {
  // These readers take a row's values from the left up to its first empty cell, and never read those right of it.
  Content::AddFile("sheets/autobalance/2_coefficients.csv",
                   "Force rank\nBy rooms since the start\n1,1.02,,1.06\nGroup\nShooters\nShellSpeed,1,,1.04\n");
  Content::AddFile("sheets/autobalance/4_medicine_by_step.csv",
                   "Chance of medicine\nBy rooms since the start\n0.06,,0.05\n");
  // A second group of shooters, after an empty heading.
  Content::AddFile(
      "sheets/autobalance/3_enemy_groups.csv",
      Replace(Content::ReadText("sheets/autobalance/3_enemy_groups.csv"), "Shooters\n", "Shooters,,Shooters\n"));
  std::string curves = Content::ReadText("sheets/prices/2_curves.csv");
  curves.replace(curves.find("\nA,12,10,"), 9, "\nA,12,,");
  Content::AddFile("sheets/prices/2_curves.csv", curves);
  // The rarities of the items' forces and of the ores by stage are read across their first row.
  for (const auto& [file, first, blanked] : {std::tuple{"sheets/items/3_forces.csv", "\n1,51,1,", "\n1,51,,"},
                                             std::tuple{"sheets/chapters/3_ore_by_stage.csv", "\n0,1,0,", "\n0,1,,"}}) {
    Content::AddFile(file, Replace(Content::ReadText(file), first, blanked));
  }
  const std::vector<std::string> mistakes = ContentCheck::Run();
  for (const char* mistake :
       {"2_coefficients.csv:3: column 3: needs a factor", "2_coefficients.csv:6: column 3: needs a factor",
        "4_medicine_by_step.csv:3: column 2: needs a chance", "3_enemy_groups.csv:1: column 2: needs a group's name",
        "2_curves.csv:2: column 3: needs an item type's constant A", "3_forces.csv:2: column 3: needs a level",
        "3_ore_by_stage.csv:2: column 3: needs a factor"}) {
    EXPECT_THAT(mistakes,
                testing::Contains(HasSubstr(fmt::format("{}: the cells right of it are never read", mistake))));
  }
  // A row that merely ends sooner than the others is read whole.
  Content::AddFile("sheets/autobalance/4_medicine_by_step.csv",
                   "Chance of medicine\nBy rooms since the start\n0.06,,\n");
  EXPECT_THAT(ContentCheck::Run(), testing::Not(testing::Contains(HasSubstr("4_medicine_by_step.csv"))));
}

TEST_F(AuthoringRulesTest, AnEmptyRowOfTheAbilitiesPagesIsReportedWhereItEndsThePage) {
  // Their reader passes over a few empty rows, and ends the page at the next: the rows below it are never read.
  const std::pair<const char*, int> pages[] = {{"sheets/abilities/1_token_costs/basic.csv", 3},
                                               {"sheets/abilities/2_unlocks/basic.csv", 5}};
  for (const auto& [file, gaps] : pages) {
    std::string text = Content::ReadText(file);
    for (int gap = 0; gap < gaps; ++gap) text.insert(text.find('\n', text.find('\n') + 1) + 1, ",\n");
    Content::AddFile(file, text);
  }
  const std::vector<std::string> mistakes = ContentCheck::Run();
  EXPECT_THAT(mistakes, testing::Contains(HasSubstr("1_token_costs/basic.csv:5: Ability: needs an ability, as the page "
                                                    "ends at its third empty row: the rows below are never read")));
  EXPECT_THAT(mistakes, testing::Contains(HasSubstr("2_unlocks/basic.csv:7: Stage: needs a stage, as the page ends at "
                                                    "its fifth empty row: the rows below are never read")));
  // Fewer empty rows are passed over, and nothing is lost.
  Content::AddFile("sheets/abilities/2_unlocks/basic.csv",
                   "Stage,Row,Ability\nTutorial,0,\n,\n,\nChapter 1,2,AttackBoost\n");
  EXPECT_THAT(ContentCheck::Run(), testing::Not(testing::Contains(HasSubstr("2_unlocks/basic.csv"))));
}

TEST_F(AuthoringRulesTest, AStageRowThatTheGameWouldReadOtherwiseIsReported) {
  // The tutorial's page, each stage with one cell that its reader would take for something else, and one stage right.
  // A number that is none is logged, as the game logs it, with its place.
  Content::AddFile("sheets/stages/2_tutorial.csv",
                   "Stage,Mode,Room chest,Room prefix,Slot,Force rank,Health,Attack,Gold,Experience,Environment\n"
                   "Tutorial\n"
                   ",Linaer,rooms_tutorial,tutorial_\n"
                   ",,,,Start,0.0,0,0.0,0.0,0,Village_start\n"
                   "Pools\n"
                   ",Linear,rooms_tutorail,tutorial_\n"
                   ",,,,Start,0.0,0,0.0,0.0,0,Village_start\n"
                   "Prefix\n"
                   ",Linear,rooms_tutorial,tutorail_\n"
                   ",,,,Start,0.0,0,0.0,0.0,0,Village_start\n"
                   "Slots\n"
                   ",Linear,rooms_tutorial,tutorial_\n"
                   ",,,,Begin,0.0,0,0.0,0.0,0,Village_start\n"
                   ",,,,Common,0.0,0,0.0,0.0,0,Village_Start\n"
                   "Empty\n"
                   ",Linear,rooms_tutorial,tutorial_\n"
                   "Number\n"
                   ",Linear,rooms_tutorial,tutorial_\n"
                   ",,,,Start,0.o,0,0.0,0.0,0,Village_start\n"
                   "Right\n"
                   ",Dungeon,rooms_tutorial,tutorial_\n"
                   ",,,,Boss,0.0,0,0.0,0.0,0,Burning_Village\n");
  ExpectError("can't parse: 0.o");
  std::vector<std::string> mistakes = MistakesSaying({"2_tutorial.csv"});
  EXPECT_THAT(mistakes, testing::UnorderedElementsAre(
                            HasSubstr("2_tutorial.csv:3: Mode: needs Linear, Dungeon, MobArena, Rush or Portal"),
                            HasSubstr("2_tutorial.csv:6: Room chest: 'rooms_tutorail' names no room pool"),
                            HasSubstr("2_tutorial.csv:9: Room prefix: is part of no room's name"),
                            HasSubstr("2_tutorial.csv:13: Slot: needs Start, Common, NPC or Boss"),
                            HasSubstr("2_tutorial.csv:14: Environment: 'Village_Start' names no kind of scenery"),
                            HasSubstr("2_tutorial.csv:16: Slot: needs a slot on the rows under it"),
                            AllOf(HasSubstr("can't parse: 0.o ("), HasSubstr("2_tutorial.csv:19: Force rank)"))));
}

TEST_F(AuthoringRulesTest, ALootWithAnEmptyKeyIsToldOnceAsLyingInsideTheOthers) {
  // An item's groups with no item before them: the empty key lies inside each other key of the sheet.
  Content::AddFile("sheets/lootboxes/0_chests/zz_empty_key.csv",
                   "Chest,Loot,Min,Max,Weight,Chance,Active\nzz_empty_key\n,{Rarity=2},1,1,1,,\n");
  const std::vector<std::string> mistakes = ContentCheck::Run();
  EXPECT_EQ(
      std::ranges::count_if(mistakes, [](const std::string& mistake) { return Contains(mistake, "lies inside"); }), 1)
      << testing::PrintToString(mistakes);
  EXPECT_THAT(mistakes, testing::Contains(HasSubstr("sheets/lootboxes: an empty key lies inside every other key")));
}

TEST_F(AuthoringRulesTest, AChestOpenedByARowWhoseKeyLiesInsideAGrantedOneIsReported) {
  // Once a draw has granted ore, a row that opens the chest "Ore" counts as granted too.
  Content::AddFile("sheets/lootboxes/0_chests/zz_ore.csv",
                   "Chest,Loot,Min,Max,Weight,Chance,Active\nzz_bag\n,Ore,1,1,,1\nOre\n,Gold,1,1,,1\n");
  EXPECT_THAT(ContentCheck::Run(),
              testing::Contains(HasSubstr("sheets/lootboxes: chest Ore: lies inside the key Ore")));
}

TEST_F(AuthoringRulesTest, ATableThatTheChestsCannotLoadIsToldOnce) {
  // The chests' tables fail to load, and every chest that a row names asks them again: each is told as one mistake,
  // and the check ends.
  Content::AddFile("sheets/chapters/1_stages.csv",
                   Replace(Content::ReadText("sheets/chapters/1_stages.csv"), "Prologue 1,1,51,", "Prologue 1,1,5x1,"));
  const std::vector<std::string> mistakes = ContentCheck::Run();
  EXPECT_EQ(std::ranges::count_if(mistakes,
                                  [](const std::string& mistake) {
                                    return Contains(mistake, "1_stages.csv:3: Level force: expected a whole number");
                                  }),
            1)
      << testing::PrintToString(mistakes);
  EXPECT_LT(mistakes.size(), 5U) << testing::PrintToString(mistakes);
}

TEST_F(AuthoringRulesTest, AChaptersDropForceThatIsNoNumberIsReported) {
  // It reads 0, and a chest that reckons its gold by it would grant none.
  Content::AddFile("sheets/chapters/1_stages.csv", Replace(Content::ReadText("sheets/chapters/1_stages.csv"),
                                                           "Prologue 1,1,51,1,1,2.5", "Prologue 1,1,51,l,1,2.5"));
  EXPECT_THAT(ContentCheck::Run(),
              testing::Contains(HasSubstr("1_stages.csv:3: Drop force: needs a number, or it reads 0")));
}

TEST_F(AuthoringRulesTest, TheMapStandsOnEachStopTheBossThatTheChapterEndsOn) {
  EXPECT_THAT(MapMistakes(), testing::IsEmpty()) << "the content's own map";
}

TEST_F(AuthoringRulesTest, AStopThatShowsAnotherBossOrAMonsterOfNoRoomIsReported) {
  // Chapter 2 ends on the Old Stump, and none of its rooms starts a penguin. Hard chapter 2, on the same stop, ends on
  // him too; its rooms of the frost start a penguin.
  Content::AddFile("config/map.yaml", Replace(Content::ReadText("config/map.yaml"),
                                              "[models/monsters/tusk_boar, models/monsters/bog_toad, "
                                              "models/monsters/old_stump]",
                                              "[models/monsters/sled_penguin, models/monsters/bog_toad, "
                                              "models/monsters/winter_witch]"));
  EXPECT_THAT(MapMistakes(),
              testing::UnorderedElementsAre(
                  HasSubstr("chapter 2: the map stands models/monsters/winter_witch last, but the chapter ends on "
                            "models/monsters/old_stump in room_forest_dread_stump_grove"),
                  HasSubstr("chapter 2: the map stands models/monsters/sled_penguin at place 1, a monster whom no room "
                            "of the chapter starts"),
                  HasSubstr("hard chapter 2: the map stands models/monsters/winter_witch last, but the hard chapter "
                            "ends on models/monsters/old_stump in room_forest_dread_stump_grove")));
}

TEST_F(AuthoringRulesTest, AHardChapterThatEndsOnTheBossOfTheOneBeforeOrOfNoStopIsReported) {
  // Hard chapter 4 with its last two bosses in each other's slots: it ends on King Gloop, as hard chapter 3 does, while
  // the map's chapter 4 stop, where the hard chapter stands too, shows the Old Stump.
  EXPECT_THAT(HardChapterMistakesWithItsLastBossesSwapped(4),
              testing::UnorderedElementsAre(
                  HasSubstr("config/levels/hard_mode: hard chapter 4: ends on models/monsters/slime_king in "
                            "room_forest_dread_gloop_court, as the hard chapter before it does"),
                  HasSubstr("config/map: _enemiesInChapters hard chapter 4: the map stands "
                            "models/monsters/old_stump last, but the hard chapter ends on "
                            "models/monsters/slime_king in room_forest_dread_gloop_court")));
}

TEST_F(AuthoringRulesTest, AFirstChapterThatEndsOnTheBossOfTheLastPrologueIsReported) {
  // A new player plays the first chapter right after the second prologue: with the prologues' last rooms in each
  // other's slots, both would end on King Gloop, and the prologues still on different bosses.
  Content::AddFile("sheets/rooms/0_chests/first_steps.csv",
                   Replace(Content::ReadText("sheets/rooms/0_chests/first_steps.csv"),
                           ",room_gloop_green,1,1,1,,LevelIndex=9", ",room_stump,1,1,1,,LevelIndex=9"));
  Content::AddFile("sheets/rooms/0_chests/chapters.csv",
                   Replace(Content::ReadText("sheets/rooms/0_chests/chapters.csv"), ",room_stump,1,1,1,,LevelIndex=9",
                           ",room_forest_gloop_court,1,1,1,,LevelIndex=9"));
  std::vector<std::string> mistakes = MistakesSaying({"before it does"});
  EXPECT_THAT(mistakes, testing::ElementsAre(HasSubstr("config/levels/chapters: chapter 1: ends on "
                                                       "models/monsters/slime_king in room_forest_gloop_court, as "
                                                       "the prologue before it does")));
}

TEST_F(AuthoringRulesTest, AHardChapterThatCannotBePlayedYetIsHeldToItsStopToo) {
  // The map shows every hard chapter on its chapter's stop, those past the last that can be played too, locked. Hard
  // chapter 12 with its last two bosses swapped ends on the winter witch, as hard chapter 11 does, while its stop shows
  // the elder yeti. (Each case is a test of its own: the check keeps the tables that it has read.)
  EXPECT_THAT(HardChapterMistakesWithItsLastBossesSwapped(12),
              testing::UnorderedElementsAre(
                  HasSubstr("config/levels/hard_mode: hard chapter 12: ends on models/monsters/winter_witch "
                            "in room_frost_dread_ice_palace, as the hard chapter before it does"),
                  HasSubstr("config/map: _enemiesInChapters hard chapter 12: the map stands "
                            "models/monsters/elder_yeti last, but the hard chapter ends on "
                            "models/monsters/winter_witch in room_frost_dread_ice_palace")));
}

TEST_F(AuthoringRulesTest, AStageWithAnothersPoolsOrBossesIsReported) {
  // Hard chapter 4 on the pools of hard chapter 1, though it meets the dread scorpion queen first and ends on the Old
  // Stump; and chapter 7 meeting King Gloop first, before the scorpion queen and the dread sun pharaoh: chapter 5's
  // bosses, one in another form. Each is told against the first stage that drew or met the same.
  std::string hard = Content::ReadText("sheets/rooms/0_chests/hard_chapters.csv");
  const size_t begin = hard.find("rooms_hard_04\n");
  const size_t end = hard.find("rooms_hard_05\n");
  std::string four = hard.substr(begin, end - begin);
  for (const auto& [own, first] : {std::pair{"forest_groves", "forest_depths"},
                                   {"desert_canyons", "desert_depths"},
                                   {"forest_ruins", "forest_heart"},
                                   {"desert_catacombs", "desert_heart"}})
    four = Replace(four, fmt::format(",{},", own), fmt::format(",{},", first));
  Content::AddFile("sheets/rooms/0_chests/hard_chapters.csv", hard.substr(0, begin) + four + hard.substr(end));
  Content::AddFile(
      "sheets/rooms/0_chests/chapters.csv",
      Replace(Content::ReadText("sheets/rooms/0_chests/chapters.csv"), ",room_volcano_gatekeepers,1,1,1,,LevelIndex=9",
              ",room_forest_gloop_court,1,1,1,,LevelIndex=9"));
  EXPECT_THAT(MixMistakes(),
              testing::UnorderedElementsAre(
                  HasSubstr("config/levels/hard_mode: hard chapter 4: draws its fights on the same pools as hard "
                            "chapter 1: desert_depths, desert_elites, desert_heart, forest_depths, forest_elites, "
                            "forest_heart"),
                  HasSubstr("config/levels/chapters: chapter 7: meets the same bosses as chapter 5, in whatever "
                            "forms: models/monsters/scorpion_queen, models/monsters/slime_king, "
                            "models/monsters/sun_pharaoh")));
}

TEST_F(AuthoringRulesTest, APoolDrawnInTwoThirdsOrAtMoreSlotsThanItsRoomsIsReported) {
  // Chapter 8 drawing its wastes, a pool of ten rooms, in its first two thirds: at their fifteen fights.
  Content::AddFile("sheets/rooms/0_chests/chapters.csv",
                   Replace(Content::ReadText("sheets/rooms/0_chests/chapters.csv"),
                           ",desert_wastes,1,1,3,,LevelIndex>0 AND LevelIndex<9 AND LevelIndex<>4",
                           ",desert_wastes,1,1,3,,LevelIndex>0 AND LevelIndex<19"));
  std::vector<std::string> mistakes = MistakesSaying({"a pool serves one third", "a run meets each once"});
  EXPECT_THAT(mistakes, testing::UnorderedElementsAre(
                            HasSubstr("config/levels/chapters: chapter 8: draws on desert_wastes in thirds 1 and 2"),
                            HasSubstr("config/levels/chapters: chapter 8: may draw on desert_wastes at 15 slots, but "
                                      "it has 10 rooms")));
}

}  // namespace
}  // namespace torvane
