#pragma once

#include "game/battle/pools/prewarm/game_pool_prewarm_data.h"

namespace torvane {

class CharacterPrewarmParser;
class EffectPrewarmParser;
class GamePoolPrewarmLoader;
class LevelInfoData;
class ShellPrewarmParser;
class WeaponPrewarmParser;

/// Counts one source of a room's needs.
class IGamePoolPrewarmParserExecutor {
 public:
  virtual ~IGamePoolPrewarmParserExecutor() = default;
  virtual void Prewarm(GamePoolPrewarmData& prewarmData, const LevelInfoData& leveData) = 0;
};

/// The parsers that the others share.
class IGamePoolPrewarmParsers {
 public:
  virtual ~IGamePoolPrewarmParsers() = default;
  virtual CharacterPrewarmParser& GetCharacterPrewarmParser() const = 0;
  virtual WeaponPrewarmParser& GetWeaponPrewarmParser() const = 0;
  virtual EffectPrewarmParser& GetEffectPrewarmParser() const = 0;
  virtual ShellPrewarmParser& GetShellPrewarmParser() const = 0;
};

/// Fills the pools before a room: it counts what the level, the hero's equipment and his abilities will need, and then
/// has that many of each made.
class GamePoolPrewarmParser : public Object, public virtual IGamePoolPrewarmParsers {
 public:
  /// The time-out is in real seconds; loads that pass it finish later.
  Task<> PrewarmToGamePoolFromLevelData(Ref<LevelInfoData> leveData, float timeOut, Action<float> onPercentsComplete);
  Task<> PrewarmFromData(float timeOut, GamePoolPrewarmData prewarmData, Action<float> onPercentsComplete = {});
  /// Counting also fills the pool of effects.
  GamePoolPrewarmData ParseAllPreloadData(const Ref<LevelInfoData>& levelData);
  void GenerateDependencies();

  CharacterPrewarmParser& GetCharacterPrewarmParser() const override { return *_characterPrewarmParser; }
  WeaponPrewarmParser& GetWeaponPrewarmParser() const override { return *_weaponPrewarmParser; }
  EffectPrewarmParser& GetEffectPrewarmParser() const override { return *_effectPrewarmParser; }
  ShellPrewarmParser& GetShellPrewarmParser() const override { return *_shellPrewarmParser; }

 private:
  template <class... Executors>
  void Run(GamePoolPrewarmData& prewarmData, const LevelInfoData& levelData);

  Inject<Container> _container;
  Inject<GamePoolPrewarmLoader> _gamePoolPrewarmLoader;
  Shared<CharacterPrewarmParser> _characterPrewarmParser;
  Shared<WeaponPrewarmParser> _weaponPrewarmParser;
  Shared<EffectPrewarmParser> _effectPrewarmParser;
  Shared<ShellPrewarmParser> _shellPrewarmParser;
};

}  // namespace torvane
