/*
 * Turns waiting spawning requests into characters and leads a room from its loading screen into
 * battle. Run creates the hero first, then presents enemies, brings up allies, opens the battle
 * and from then on makes a pass over the requests every tick. A pass lowers the delays of requests
 * whose turn has come, marks where a monster will come up, and hands a finished request to
 * ValidateEntity, which registers the character and removes the request. While the hero is fallen
 * the passes stop, so delays stand still and _comingRings is emptied.
 */
#include "game/battle/systems/spawning_system.h"

#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "game/battle/characters/factories/ally_factory.h"
#include "game/battle/characters/factories/enemy_factory.h"
#include "game/battle/characters/factories/neutral_npc_factory.h"
#include "game/battle/characters/factories/player_factory.h"
#include "game/battle/characters/views/neutral_npc_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/spawning_request.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/systems/enemy_game_counter_system.h"
#include "game/battle/systems/spawn_waves_system.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/modes/i_rotational_mode.h"
#include "game/modes/rotational_mode_service.h"
#include "game/presentation/characters/entrances/enemy_presentation_system.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/monster_sounds_controller.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/run/death/suicide_monsters_in_game_system.h"
#include "game/run/room_model.h"
#include "game/ui/run/bars/hp_bars_manager.h"
#include "game/ui/run/bars/hp_bars_screen.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {
namespace {

constexpr float kAllyDelay = 0.1f;
// Each pass takes this off a delay, whatever time really went by, so Run must wait the same amount
// between passes for delays to keep their length.
constexpr float kTick = GameConstants::SpawnSystemTickDelta;

FactoryTypeEnum TypeOfRequest(const Ref<Entity>& request) {
  return request->GetComponent<EntitySpawningRequestComponent>()->FactoryType;
}

template <class T>
Shared<T> DataOf(const Ref<Entity>& request) {
  return request->GetComponent<EntitySpawningRequestComponent>()->Data.As<T>();
}

float HealthMaxOf(const Ref<Entity>& character) {
  return CharacteristicsComponent::Of(character)->MainParams->FloatOr(CharacteristicsNames::HealthMax);
}

Ref<Entity> FirstRequest(const EntitySet& requests, FactoryTypeEnum type) {
  for (const Ref<Entity>& request : requests) {
    if (TypeOfRequest(request) == type) return request;
  }
  return nullptr;
}

}  // namespace

void SpawningSystem::Start() {
  _entitySpawnRequests = {};
  _comingRings.clear();
  _loop = Scheduler->StartCoroutine(Run());
}

void SpawningSystem::Stop() {
  // From the second start on, CloseLoadingScreensAndShowGameWithMusic no longer starts the
  // background music.
  _isNonFirstLaunch = true;
  _loop.Cancel();
  // Runs apart from _loop, so it needs a cancel of its own; left waiting, it could set Battle in a
  // later room.
  _battleStageOnceTheHeroStands.Cancel();
}

// Answers false until BeginBattle is over, since Start empties the set and Run fills it only then.
bool SpawningSystem::HaveSpawnEnemyRequests() const {
  return bool(FirstRequest(_entitySpawnRequests, FactoryTypeEnum::Enemy));
}

void SpawningSystem::SetActivationGameScreens(const Ref<ScreenManager>& screenManager, bool isActive) {
  if (const Ref<ScreenBase> stick = screenManager->GetLoadedScreen(ScreensNames::Joystick))
    stick->SetActivation(isActive);
  if (const Ref<ScreenBase> icons = screenManager->GetLoadedScreen(ScreensNames::AbilityIconsViewScreen))
    icons->GetSceneObject()->SetActive(isActive);
  for (const std::string& name :
       {std::string(ScreensNames::HPBars), std::string(ScreensNames::Damage), ScreensNames::GameHud()}) {
    isActive ? screenManager->ShowScreen(name) : screenManager->CloseScreen(name);
  }
}

Task<> SpawningSystem::Run() {
  // The hero comes first: the ally and enemy factories and OnRoomStart are handed data from
  // PlayerEntity, and CreatePlayer also loads the waves that BeginBattle asks about.
  CreatePlayer();
  co_await PresentEnemies();
  _localDataBase->RoomModel->gameStage = GameStage::BeforeBattle;
  co_await Delay(kAllyDelay);
  // One pass only: an ally whose delay is longer than a tick waits for the loop below, after the
  // battle has opened.
  SpawnCharactersFromEntitySpawnRequests(true);
  _rotationalModeService->PlayMode();
  co_await BeginBattle();

  _entitySpawnRequests = QueryRequests();
  while (true) {
    if (_localDataBase->IsHeroFallen()) {
      HoldTheComing();
    } else {
      TakeAwayTheRingsOfThoseCalledOff();
      SpawnCharactersFromEntitySpawnRequests(false);
    }
    co_await Delay(kTick);
  }
}

Task<> SpawningSystem::PresentEnemies() {
  SetActivationGameScreens(_screenManager, false);
  const bool presenting = _enemyPresentationSystem->NeedShowEnemyPresentations();
  if (presenting || _localDataBase->LevelModel()->GetLevelType() == LevelType::Boss)
    _soundManager->PlayBackGround(SoundsVariables::BossFight);
  if (presenting) {
    CloseLoadingScreensAndShowGameWithMusic();
    co_await _enemyPresentationSystem->PresentEnemiesWithPresentations();
  }
  SetActivationGameScreens(_screenManager, true);
}

Task<> SpawningSystem::BeginBattle() {
  // With waves the room opens before WaitSpawnFirstWave, whose wait has no set length; without
  // them the loading screens stay up until the wait before battle is over. Either way OnRoomStart
  // is called once.
  const bool withWaves = _spawnWavesSystem->IsLevelWithWaves();
  if (withWaves) {
    CloseLoadingScreensAndShowGameWithMusic();
    _equipSetManagerGame->OnRoomStart(_localDataBase->PlayerEntity, EntityManager);
    co_await _spawnWavesSystem->WaitSpawnFirstWave();
  }
  co_await SetBattleStageAndPlayGameModes();
  if (!withWaves) _equipSetManagerGame->OnRoomStart(_localDataBase->PlayerEntity, EntityManager);
  CloseLoadingScreensAndShowGameWithMusic();
}

Task<> SpawningSystem::SetBattleStageAndPlayGameModes() {
  co_await DelayRealtime(GameConstants::BeforeBattleTime);
  if (!_localDataBase->IsHeroFallen()) {
    _localDataBase->RoomModel->gameStage = GameStage::Battle;
    co_return;
  }
  // A hero who fell in that blink lies in a fight that stands still until he is raised, as one under way would, while
  // the room opens around him as it would have: its loading screen goes, and his last chance shows.
  _battleStageOnceTheHeroStands = Scheduler->StartCoroutine(SetBattleStageOnceTheHeroStands());
}

Task<> SpawningSystem::SetBattleStageOnceTheHeroStands() {
  co_await WaitWhile([this] { return _localDataBase->IsHeroFallen(); });
  _localDataBase->RoomModel->gameStage = GameStage::Battle;
}

void SpawningSystem::CloseLoadingScreensAndShowGameWithMusic() {
  _screenManager->CloseScreen(ScreensNames::LoadingScreen);
  _screenManager->CloseScreen(ScreensNames::SecondLoadingScreen);
  if (!_isNonFirstLaunch) _soundManager->PlayBackGround(SoundsVariables::BackMusic);
}

void SpawningSystem::CreatePlayer() {
  const Ref<Entity> request = FirstRequest(QueryRequests(), FactoryTypeEnum::Player);
  const Shared<Entity> player =
      _playerFactory->Create(EntityManager->RequestEntityId(), DataOf<BaseSpawningRequestData>(request));
  ValidateEntity(player, request);
  if (const auto bars = _screenManager->GetLoadedScreen<HPBarsScreen>(ScreensNames::HPBars))
    bars->ClearDeltaForPlayer();
  _equipSetManagerGame->OnPlayerSpawn(player, EntityManager);
  _spawnWavesSystem->UpdateWithPlayerSpawn();
  if (const auto mode = _rotationalModeService->GetRotationalModeDecorator<IRotationalModePlayerSpawn>())
    mode->OnPlayerSpawn();
}

// The count of finished requests numbers the characters of one pass: of three enemies due at once
// the first gets index 0, the next 1, the last 2, which the factory receives. Requests still
// waiting do not raise it; failed ones do.
void SpawningSystem::SpawnCharactersFromEntitySpawnRequests(bool onlyAllies) {
  int finished = 0;
  for (const Ref<Entity>& request : QueryRequests()) {
    const FactoryTypeEnum type = TypeOfRequest(request);
    if (type == FactoryTypeEnum::Ally) {
      finished += SpawnAlly(request, finished);
    } else if (onlyAllies) {
      continue;
    } else if (type == FactoryTypeEnum::Enemy) {
      finished += TrySpawnEnemy(request, finished);
    } else {
      // A type with no branch of its own gives null here, and so is logged and removed instead of
      // coming round again each tick.
      ValidateEntity(type == FactoryTypeEnum::NeutralNpc ? SpawnNPC(request) : nullptr, request);
      ++finished;
    }
  }
}

void SpawningSystem::HoldTheComing() {
  // The fight stands still: a monster that came up now would stand over his body through the offer to raise him, and
  // one whose ring was gone by the time it came would come up unmarked on whoever stood there.
  for (auto& [request, ring] : std::exchange(_comingRings, {})) {
    // With more than 0 back, the flag is cleared, so that TrySpawnVfx shows the ring anew for the
    // delay that is left. Otherwise the flag stays and the mark is not repeated.
    if (_gamePool->VFXPool->TakeAwayEarly(ring) > 0) request->SpawnVfxIsUsed = false;
  }
}

void SpawningSystem::TakeAwayTheRingsOfThoseCalledOff() {
  // A ring marks where a monster comes up, and nothing comes where it would go on: once the request has gone, its
  // monster either is there, whose ring's time is up, or never will be.
  if (_comingRings.empty()) return;
  const EntitySet requests = QueryRequests();
  std::erase_if(_comingRings, [&](auto& coming) {
    const auto waits = [&](const Ref<Entity>& request) {
      return request->GetComponent<EntitySpawningRequestComponent>()->Data == coming.first;
    };
    if (std::ranges::any_of(requests, waits)) return false;
    _gamePool->VFXPool->TakeAwayEarly(coming.second);
    return true;
  });
}

// Returns true once the request is done with, spawned or failed, and false while it must wait.
bool SpawningSystem::TrySpawnEnemy(const Ref<Entity>& request, int index) {
  const auto data = DataOf<EnemySpawningRequestData>(request);
  // The wave after the timed ones is allowed: with 3 timed waves, numbers 0 to 3 pass and 4 is
  // logged and dropped.
  if (data->WaveNumber > _spawnWavesSystem->WavesCount()) {
    LogError("Enemy wave number- {}, with {} waves", data->WaveNumber, _spawnWavesSystem->WavesCount());
    ValidateEntity(nullptr, request);
    return true;
  }
  // A delay starts to run only when its wave has come. Requests of earlier waves still spawn, so a
  // wave that ends early loses none.
  if (data->WaveNumber > _spawnWavesSystem->CurrentWaveIndex() ||
      _localDataBase->RoomModel->gameStage == GameStage::AfterBattle)
    return false;
  // Were the tick 0.25, a delay of 0.5 would show a ring for the remaining 0.25 in the first pass
  // and spawn at 0 in the second. A delay of 0 spawns in its first pass.
  data->SpawnDelay -= kTick;
  if (TimedVfx ring = TrySpawnVfx(*data); ring.view) _comingRings.emplace_back(data, std::move(ring));
  if (data->SpawnDelay > 0) return false;

  const Shared<Entity> enemy = SpawnEnemy(request->Id, data, index);
  if (enemy) {
    // An ability that the hero has taken, a gift or a curse, may make a monster stronger or weaker as it comes up, and
    // a boss's bar takes the difference.
    const float healthAsMade = HealthMaxOf(enemy);
    _equipSetManagerGame->OnEnemySpawn(enemy);
    // A boss made with 1000 and raised to 1200 adds 200 to the bar; lowered to 800, it adds -200.
    // The first value must be read before OnEnemySpawn changes it.
    if (Helpers::IsBossEntity(enemy)) _hpBarsManager->AddBossHealth(HealthMaxOf(enemy) - healthAsMade);
    _enemyGameCounterSystem->AddEnemyId(enemy->Id);
    _suicideMonstersInGameSystem->EnemySpawned(enemy);
  }
  ValidateEntity(enemy, request);
  return true;
}

Shared<Entity> SpawningSystem::SpawnEnemy(int requestId, const Shared<EnemySpawningRequestData>& data, int index) {
  _monsterSoundsController->PlayStateSound(data->EnemyTypeName, MonsterSoundStates::SelfSpawn, StateSound::kEveryPhase);
  // A summoned monster whose summoner is gone does not come up; the null makes TrySpawnEnemy drop
  // the request.
  if (data->SummonedOwnerData && !EntityManager->GetEntityById(data->SummonedOwnerData->OwnerEntityId)) return nullptr;

  const EnemyCreationData creation{.EntityId = EntityManager->RequestEntityId(),
                                   .RequestData = data,
                                   .PlayerBaseGameObjectController = _localDataBase->PlayerEntity->GameObjectController,
                                   .DelayIsNecessary = true,
                                   .BehaviourRandomizationIndex = index};
  OnCreateEnemyCreationData.Raise(creation);
  // An enemy already shown in the presentation is looked up by its request's id, and its view is
  // taken over rather than a second one made.
  const auto presented = _enemyPresentationSystem->GetSpawnedEnemy(requestId);
  return presented ? _enemyFactory->CreateFromExistsEnemyView(presented->SpawnedEnemyView, creation)
                   : _enemyFactory->Create(creation);
}

bool SpawningSystem::SpawnAlly(const Ref<Entity>& request, int index) {
  const auto data = DataOf<AllySpawningRequestData>(request);
  data->SpawnDelay -= kTick;
  if (data->SpawnDelay > 0) return false;

  const auto [ally, position] =
      _allyFactory->Create(EntityManager->RequestEntityId(), data, _localDataBase->PlayerEntity, true, index);
  // The factory settles the place, so the effect can only be shown after it. By then the delay is
  // at or below 0, so ShowFor gets a time of 0.
  data->Position = position;
  if (ally) {
    _equipSetManagerGame->OnAllySpawn(ally);
    TrySpawnVfx(*data);
  }
  ValidateEntity(ally, request);
  return true;
}

Shared<Entity> SpawningSystem::SpawnNPC(const Ref<Entity>& request) {
  const Shared<Entity> npc =
      _neutralNpcFactory->Create(EntityManager->RequestEntityId(), DataOf<NeutralNpcSpawningRequestData>(request));
  if (const auto view = npc ? npc->GameObjectController.As<NeutralNpcView>() : nullptr) view->TriggerAnimation(true);
  return npc;
}

TimedVfx SpawningSystem::TrySpawnVfx(BaseSpawningRequestData& data) {
  // The flag is set even when there is no effect name, so a request shows its effect once at most,
  // unless HoldTheComing clears the flag. TrySpawnEnemy keeps only results that have a view.
  if (std::exchange(data.SpawnVfxIsUsed, true) || data.SpawnVfxName.empty()) return {};
  // Gone ones go from the list, which otherwise holds only those whose rings still show.
  std::erase_if(_comingRings, [](const auto& coming) { return Time::Now() >= coming.second.until; });
  // It marks the spot until the monster is there, and then lets what it has shown fade: a mark that went on would
  // warn of another.
  return _gamePool->VFXPool->ShowFor(data.SpawnVfxName, std::max(data.SpawnDelay, 0.0f), data.Position);
}

// Ends a request for good, so call it only when the outcome is settled. The entity is added before
// the mode changes it; a null is logged. The request is removed in both cases, so a failure is not
// tried again.
void SpawningSystem::ValidateEntity(const Shared<Entity>& entity, const Ref<Entity>& request) {
  if (entity) {
    EntityManager->AddEntity(entity);
    if (const auto mode = _rotationalModeService->GetRotationalModeDecorator<IRotationalModeModifyEntity>())
      mode->ModifyEntityAfterBuildComponents(entity);
  } else {
    LogError("Entity creation failed: {}", TypeOfRequest(request));
  }
  EntityManager->RemoveEntity(request->Id);
}

EntitySet SpawningSystem::QueryRequests() const {
  return EntityManager->QueryEntities<EntitySpawningRequestComponent>(EntityGroupNames::SpawningRequestGroup);
}

}  // namespace torvane
