#pragma once

#include "game/battle/pools/prewarm/shared_prewarm_parsers.h"

namespace torvane {

class MonsterCharacteristicsContainer;
class ParametersDataCollection;
class UnitCharacteristics;

/// Counts monsters and allies with all that they bring: bars, summons, mechanics, shells and telegraphs.
class CharacterPrewarmParser : public PrewarmParser, public virtual IGamePoolPrewarmParserExecutor {
 public:
  /// A kind of character to count, how many of it may come, and how many of their attacks may be under way.
  struct CharacterData {
    static CharacterData Enemy(std::string type, int count) { return {std::move(type), count, count, true}; }
    /// An ally attacks so often that three of its attacks may be under way.
    static CharacterData Ally(std::string type, int count) { return {std::move(type), count, 3 * count, false}; }

    /// It may carry difficulty words.
    std::string Type;
    int ChildCharactersSpawnCount = 0;
    int AttackObjectsCount = 0;
    bool IsEnemy = true;
  };

  /// The monsters of the room's spawn points.
  void Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData& leveData) override;
  void ParseCharacter(GamePoolPrewarmData& prewarmData, const CharacterData& characterData);
  void ParseEnemyAttack(GamePoolPrewarmData& prewarmData, const Ref<ParametersDataCollection>& parameters, int count);

 private:
  void PrewarmCharactersFromLevelData(GamePoolPrewarmData& prewarmData, const LevelInfoData& leveData);
  /// The effects that its warps show.
  static void ParseEnemyMainParams(GamePoolPrewarmData& prewarmData, const ParametersDataCollection& parameters);
  void ParseDirectSpawnEnemies(GamePoolPrewarmData& prewarmData, const ParametersDataCollection& parameters,
                               int objCount);
  void ParseSummons(GamePoolPrewarmData& prewarmData, const std::vector<std::string>& keys,
                    const ParametersDataCollection& summoner, int summonerCount);
  void ParseEnemyMech(GamePoolPrewarmData& prewarmData, const Ref<UnitCharacteristics>& unit, int count);
  void ParseEnemyAttackVFX(GamePoolPrewarmData& prewarmData, std::string_view attackKey, int count) const;
  /// The shards that burst from so many of the attack's shells, level by level.
  void ParseShards(GamePoolPrewarmData& prewarmData, std::string_view attackKey,
                   const Ref<ParametersDataCollection>& parameters, int shells) const;
  /// The levels of shards after the first, which bursts from the attack's own shells.
  void ParseFurtherShardLevels(GamePoolPrewarmData& prewarmData, std::string_view attackKey,
                               const Ref<ParametersDataCollection>& parameters, int firstLevel) const;
  void ParsePetAttack(GamePoolPrewarmData& prewarmData, int count) const;

  Inject<MonsterCharacteristicsContainer> _monsterCharacteristicsContainer;
  /// The chain of summoners that has led to the character being parsed.
  std::vector<std::string> _summoners;
};

}  // namespace torvane
