#pragma once

#include "game/battle/pools/prewarm/shared_prewarm_parsers.h"

// One parser for each source of a room's needs, but for the monsters (character_prewarm_parser.h).

namespace torvane {

class CharacterSkinManager;
class EquipSetManager;
class LocalDataBase;

class PrewarmExecutor : public PrewarmParser, public virtual IGamePoolPrewarmParserExecutor {};

/// An effect for each cell of each trap.
class TrapsPrewarmParser : public PrewarmExecutor {
 public:
  void Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData& leveData) override;
};

/// The effects of the obstacles that have one. Their views are pooled by the room's build.
class ObstaclePrewarmParser : public PrewarmExecutor {
 public:
  void Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData& leveData) override;
};

/// The worn sets with their summons, the skin, and the mechanics of worn items.
class EquipSetPrewarmParser : public PrewarmExecutor {
 public:
  void Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData& leveData) override;

 private:
  void ParseEquipSets(GamePoolPrewarmData& prewarmData, const std::vector<std::string>& setIds) const;
  void ParseCharacterSkins(GamePoolPrewarmData& prewarmData) const;

  Inject<EquipSetManager> _equipSetManager;
  Inject<CharacterSkinManager> _characterSkinManager;
};

/// Every neutral character that may appear.
class NPCPrewarmParser : public PrewarmExecutor {
 public:
  void Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData& leveData) override;
};

/// The abilities that the hero has, and those on offer.
class PlayerAbilitiesPrewarmParser : public PrewarmExecutor {
 public:
  void Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData& leveData) override;

 private:
  Inject<LocalDataBase> _localDataBase;
};

/// The worn weapons and the pet.
class PlayerInventoryPrewarmParser : public PrewarmExecutor {
 public:
  void Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData& leveData) override;
};

/// What any room may show: aims, the hero's bar, damage numbers and the elements.
class FixedEffectsPrewarmParser : public PrewarmExecutor {
 public:
  void Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData& leveData) override;
};

class LootItemPrewarmParser : public Object, public virtual IGamePoolPrewarmParserExecutor {
 public:
  void Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData& leveData) override;
};

}  // namespace torvane
