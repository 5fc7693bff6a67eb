/*
 * Works in two stages: a synchronous count, and then a load that is awaited. The count creates the
 * shared parsers and runs the executors one after another over a single GamePoolPrewarmData, so a
 * later one can read what the earlier ones added. The result is logged and goes to the loader,
 * whose tasks are awaited together under one time-out.
 */
#include "game/battle/pools/prewarm/game_pool_prewarm_parser.h"

#include "engine/inject/container.h"
#include "game/battle/pools/prewarm/character_prewarm_parser.h"
#include "game/battle/pools/prewarm/game_pool_prewarm_loader.h"
#include "game/battle/pools/prewarm/prewarm_executors.h"
#include "game/battle/pools/prewarm/shared_prewarm_parsers.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/core/assets/addressables_utils.h"
#include "game/core/logging/log_facade.h"

namespace torvane {

Task<> GamePoolPrewarmParser::PrewarmToGamePoolFromLevelData(Ref<LevelInfoData> leveData, float timeOut,
                                                             Action<float> onPercentsComplete) {
  // Without a level nothing is parsed or loaded, and onPercentsComplete is not called.
  if (!leveData) co_return;
  FirebaseAnalyticsWrapper::Log("GAME POOL PREWARM Parse");
  GamePoolPrewarmData prewarmData = ParseAllPreloadData(leveData);
  prewarmData.LogPrewarmData();
  co_await PrewarmFromData(timeOut, std::move(prewarmData), onPercentsComplete);
}

// The counts are taken by value so that the coroutine owns them for as long as it is suspended. It
// can also be called by itself with counts from elsewhere.
Task<> GamePoolPrewarmParser::PrewarmFromData(float timeOut, GamePoolPrewarmData prewarmData,
                                              Action<float> onPercentsComplete) {
  FirebaseAnalyticsWrapper::Log("GAME POOL PREWARM Start");
  const auto [log, failures] = co_await AddressablesUtils::WaitTaskTypesWithCTSAsync(
      _gamePoolPrewarmLoader->StartPrewarm(prewarmData), timeOut, "GAME POOL PREWARM", onPercentsComplete);
  FirebaseAnalyticsWrapper::Log(log);
  // Failed loads are logged and not thrown, so the caller's await still ends normally.
  if (!failures.empty()) FirebaseAnalyticsWrapper::LogError(failures);
}

// The fold over the comma operator runs the executors from left to right, so the order of the
// template arguments is the order of the count.
template <class... Executors>
void GamePoolPrewarmParser::Run(GamePoolPrewarmData& prewarmData, const LevelInfoData& levelData) {
  const auto run = [&]<class Executor>() {
    try {
      _container->Create<Executor>()->Prewarm(prewarmData, levelData);
    } catch (const std::exception& error) {
      FirebaseAnalyticsWrapper::LogError(
          fmt::format("Failed prewarm for type: {} - {}", TypeOf<Executor>()->fullName, error.what()));
      // The error is logged with the executor's name and passed on. The executors after it do not
      // run, and no load is started from half-made counts.
      throw;
    }
  };
  (run.template operator()<Executors>(), ...);
}

GamePoolPrewarmData GamePoolPrewarmParser::ParseAllPreloadData(const Ref<LevelInfoData>& levelData) {
  // This must come before the executors run, since the getters dereference the pointers that it
  // sets.
  GenerateDependencies();
  // The monsters come first, since much is counted per enemy; and abilities before the weapons whose volleys they
  // widen.
  GamePoolPrewarmData prewarmData;
  // With 4 monsters GetEnemyCount gives 5 to the later executors; if one of them ran before the
  // monsters were counted, it would get 1.
  Run<CharacterPrewarmParser, TrapsPrewarmParser, ObstaclePrewarmParser, EquipSetPrewarmParser, NPCPrewarmParser,
      PlayerAbilitiesPrewarmParser, PlayerInventoryPrewarmParser, FixedEffectsPrewarmParser, LootItemPrewarmParser>(
      prewarmData, *levelData);
  return prewarmData;
}

// Each parse gets new shared parsers, which replace those of the parse before.
void GamePoolPrewarmParser::GenerateDependencies() {
  try {
    _characterPrewarmParser = _container->Create<CharacterPrewarmParser>();
    _weaponPrewarmParser = _container->Create<WeaponPrewarmParser>();
    _effectPrewarmParser = _container->Create<EffectPrewarmParser>();
    _shellPrewarmParser = _container->Create<ShellPrewarmParser>();
  } catch (const std::exception& error) {
    FirebaseAnalyticsWrapper::LogError(fmt::format("Failed bind dependencies: {}", error.what()));
  }
}

}  // namespace torvane
