#pragma once

#include "game/battle/pools/prewarm/shared_prewarm_parsers.h"

// One parser for each source of a room's needs, but for the monsters (character_prewarm_parser.h).

namespace torvane {

class CharacterSkinManager;
class EquipSetManager;
class LocalDataBase;
struct NeutralNpcConfig;
struct ObstacleSpawnConfig;
struct TrapConfig;

/// A reader of one part of a room's data for what its pools must hold.
class PrewarmExecutor : public PrewarmParser, public virtual IGamePoolPrewarmParserExecutor {};

/// An effect for each cell of each trap.
class TrapsPrewarmParser : public PrewarmExecutor {
 public:
  void Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData& leveData) override;

 private:
  void ParseTraps(GamePoolPrewarmData& prewarmData, const std::vector<TrapConfig>& traps) const;
};

/// The effects of the obstacles that have one. Their views are pooled by the room's build.
class ObstaclePrewarmParser : public PrewarmExecutor {
 public:
  void Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData& leveData) override;

 private:
  void ParseObstacles(GamePoolPrewarmData& prewarmData, const std::vector<ObstacleSpawnConfig>& obstacles) const;
};

/// The worn sets with their summons, the skin, and the mechanics of worn items.
class EquipSetPrewarmParser : public PrewarmExecutor {
 public:
  void Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData& leveData) override;

 private:
  void ParseEquipSets(GamePoolPrewarmData& prewarmData, const std::vector<std::string>& setIds) const;
  void ParseCharacterSkins(GamePoolPrewarmData& prewarmData) const;
  /// Those of the worn items that have them.
  void ParseMechs(GamePoolPrewarmData& prewarmData) const;

  Inject<EquipSetManager> _equipSetManager;
  Inject<CharacterSkinManager> _characterSkinManager;
};

/// Every neutral character that may appear.
class NPCPrewarmParser : public PrewarmExecutor {
 public:
  void Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData& leveData) override;

 private:
  void ParseNPCsFromLevel(GamePoolPrewarmData& prewarmData, const std::vector<NeutralNpcConfig>& neutrals) const;
  void ParseNpc(GamePoolPrewarmData& prewarmData, const NeutralNpcConfig& neutral) const;
};

/// The abilities that the hero has, and those on offer.
class PlayerAbilitiesPrewarmParser : public PrewarmExecutor {
 public:
  void Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData& leveData) override;

 private:
  void ParsePlayerAbilities(GamePoolPrewarmData& prewarmData) const;

  Inject<LocalDataBase> _localDataBase;
};

/// The worn weapons and the pet.
class PlayerInventoryPrewarmParser : public PrewarmExecutor {
 public:
  void Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData& leveData) override;

 private:
  void PrewarmWeaponsFromInventory(GamePoolPrewarmData& prewarmData) const;
  void PrewarmPetFromInventory(GamePoolPrewarmData& prewarmData) const;
};

/// What any room may show: aims, the hero's bar, damage numbers and the elements.
class FixedEffectsPrewarmParser : public PrewarmExecutor {
 public:
  void Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData& leveData) override;

 private:
  /// `enemies` is the room's figure as the parser began.
  void PrewarmVFXAims(GamePoolPrewarmData& prewarmData, int enemies) const;
  /// What the battle's shared effects ask for.
  void ParseDamageInRangeForAllEnemies(GamePoolPrewarmData& prewarmData, int enemies) const;
};

/// Readies the loot that the room's kills may scatter, and the few pieces that its events hand out.
class LootItemPrewarmParser : public Object, public virtual IGamePoolPrewarmParserExecutor {
 public:
  void Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData& leveData) override;

 private:
  static void PrewarmLootItems(GamePoolPrewarmData& prewarmData);
};

}  // namespace torvane
