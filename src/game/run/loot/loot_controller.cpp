/*
 * Shows dropped loot and carries it to the hero by way of two lists. SpawnItem fills a waiting
 * list; Update gives those pieces a pooled object and a landing spot and moves them to the shown
 * list, where they fall, rest, rise and chase the hero. Hearts heal on arrival, or at once if no
 * object can be had or the loot is flushed. Gold and ore are granted apart from their pictures, by
 * the set of kinds that dropped. InitAvailableMaxLootSpawnCount has to run before gold or ore is
 * spawned, since the allowances start at 0.
 */
#include "game/run/loot/loot_controller.h"

#include "engine/async/time.h"
#include "engine/base/format.h"
#include "engine/base/random.h"
#include "engine/inject/container.h"
#include "engine/physics/physics.h"
#include "engine/serial/archive.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/game_constants.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/local_data_base.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/presentation/vfx/vfx_names.h"
#include "game/run/loot/loot_item.h"
#include "game/run/loot/loot_item_type_extensions.h"
#include "game/run/loot/room_drop_values.h"
#include "game/run/room_model.h"

namespace torvane {

TORVANE_TYPE(LootController);

namespace {

using namespace LootItemTypeExtensions;

constexpr float kHealVfxTime = 5.0f;
constexpr size_t kUsualLootCount = 100;

/// Takes as much of `wanted` as the allowance has left.
int Take(int& allowance, int wanted) {
  // With 4 left and 3 wanted it takes 3; the next 3 wanted get the 1 that remains, and later ones
  // 0.
  const int taken = std::min(allowance, wanted);
  allowance = std::max(0, allowance - taken);
  return taken;
}

}  // namespace

void LootController::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _maxDistanceFromSpawnPosition, _toGroundEndPositionYOffset, _toGroundTime,
                 _toGroundHeightCurveMultiply, _toGroundHeightCurve, _moveUpHeight, _moveUpTime, _maxCollectSpeed,
                 _timeToMaxCollectSpeed, _collectSpeed, _gatePatience);
}

void LootController::InitAvailableMaxLootSpawnCount() {
  const Shared<RoomDropValues> drops = _container->Create<RoomDropValues>();
  if (!drops->Exists()) return;
  // Uses the lowest random factor, so that the coins shown do not outnumber the gold granted: an
  // amount of 50 shows at most 43 coins, while the grant lies between 43 and 58.
  _availableSpawnGold = CeilToInt(drops->GoldAmount() * MinimumRandomDrop);
  for (int ore = 0; ore < Count(OreTypes); ++ore) _availableSpawnOreTypes[ore] = drops->OreAmount(ore);
  _lootToSpawn.reserve(kUsualLootCount);
}

void LootController::SpawnItem(Vector3 position, int value, LootItemType lootType) {
  if (lootType == LootItemType::Gold) value = Take(_availableSpawnGold, value);
  if (IsAnyOre(lootType)) value = Take(_availableSpawnOreTypes[OreIndex(lootType)], value);
  // A drop cut to nothing leaves before its kind is noted, so it cannot by itself earn the room's
  // grant.
  if (value < 1) return;

  _lootToSpawn.insert(_lootToSpawn.end(), value, {position, lootType});
  _spawnedLootTypes.insert(lootType);
  if (lootType == LootItemType::Gold) _soundManager->OneShotSound(SoundsVariables::EnemyCoinDrop);
  if (IsAnyOre(lootType))
    _soundManager->OneShotSound(Format("{0}_{1}", SoundsVariables::EnemyDrop, EnumName(lootType)));
}

void LootController::GoToPlayer(LootItemType itemType) {
  for (const ShownLoot& loot : _lootInScene) {
    if (loot.item && (itemType == LootItemType::Default || itemType == loot.type)) loot.item->GoToPlayer();
  }
}

void LootController::IncreaseSpawnedConsumable() {
  const Ref<Entity> hero = _localDataBase->PlayerEntity;
  const Shared<RoomDropValues> drops = _container->Create<RoomDropValues>();
  if (!hero || !drops->Exists()) return;

  if (_spawnedLootTypes.contains(LootItemType::Gold)) {
    const float amount = drops->GoldAmount();
    _characteristicsManager->AddGold(
        hero, CeilToInt(amount * CashedRandomGenerator::RangeFloat(MinimumRandomDrop, MaximumRandomDrop)));
  }
  for (int ore = 0; ore < Count(OreTypes); ++ore) {
    if (_spawnedLootTypes.contains(OreTypes[ore])) _characteristicsManager->AddOre(hero, ore, drops->OreAmount(ore));
  }
  // Keeps the grant from repeating: another call gives nothing until something drops again.
  _spawnedLootTypes.clear();
}

void LootController::FlushItems() {
  const Ref<Entity> hero = _localDataBase->PlayerEntity;
  if (!hero) return;
  // Each list is emptied before its loop, so a second flush finds nothing and no heart heals
  // twice.
  for (const WaitingLoot& loot : std::exchange(_lootToSpawn, {})) TryAddHealth(hero, loot.type);
  for (const ShownLoot& loot : std::exchange(_lootInScene, {})) TryAddHealth(hero, loot.type);
}

void LootController::TryAddHealth(const Ref<Entity>& playerEntity, LootItemType lootType) {
  // Callers pass any kind; this test lets only hearts through, and none for a fallen hero.
  if (lootType != LootItemType::Aid || !playerEntity || _localDataBase->IsHeroFallen()) return;
  _characteristicsManager->AddHealPotion(playerEntity);
  _gamePool->VFXPool->SpawnOnCharacterAndDestroy(VfxNames::HealMedicine, kHealVfxTime,
                                                 playerEntity->GameObjectController);
}

// Hearts still on their way are not lost when the component is switched off. The data base is
// tested first because HeroTransform reads through it.
void LootController::OnDisable() {
  // When the whole scene goes, so may the services and the hero's view.
  if (_localDataBase && _characteristicsManager && HeroTransform()) FlushItems();
}

Ref<Transform> LootController::HeroTransform() const {
  const Ref<Entity> hero = _localDataBase->PlayerEntity;
  const bool isInRoom = hero && hero->GameObjectController && hero->GameObjectController->IsActiveAndEnabled();
  return isInRoom ? hero->GameObjectController->GetTransform() : nullptr;
}

void LootController::Update() {
  SpawnNewLoot();
  MoveToGroundAndAttractItems();
}

void LootController::SpawnNewLoot() {
  while (!_lootToSpawn.empty()) {
    const WaitingLoot loot = _lootToSpawn.back();
    _lootToSpawn.pop_back();
    const Ref<LootItem> item = _gamePool->LootItemPool->TrySpawn(loot.type);
    if (!item) {
      // Without a picture a heart heals at once; gold and ore need nothing, as their kind is
      // already noted.
      TryAddHealth(_localDataBase->PlayerEntity, loot.type);
      continue;
    }
    item->GetTransform()->SetPosition(loot.position);
    item->GetTransform()->SetRotation(Quaternion::Euler(0, Random::RangeFloat(0, 360), 0));
    item->GetSceneObject()->SetActive(true);
    _lootInScene.push_back({item, loot.type, 0, loot.position, FindLandingSpot(loot.position)});
  }
}

Vector3 LootController::FindLandingSpot(Vector3 dropPosition) const {
  const auto offset = [this] {
    return Random::RangeFloat(-_maxDistanceFromSpawnPosition, _maxDistanceFromSpawnPosition);
  };
  // The ray starts at the set height and looks twice as far down, so it covers the same distance
  // above and below 0. With a largest offset of 2, a drop at x = 5 lands between 3 and 7.
  const Vector3 above{dropPosition.x + offset(), GameConstants::LootRaycastHeight, dropPosition.z + offset()};
  const auto floor = Physics::Raycast(above, Vector3::Down, 2 * GameConstants::LootRaycastHeight,
                                      {GameConstants::GetLootItemLayerMask()});
  return (floor ? floor->point : above.WithY(0)) + Vector3::Up * _toGroundEndPositionYOffset;
}

void LootController::MoveToGroundAndAttractItems() {
  const Ref<Transform> hero = HeroTransform();
  // Without a hero in the room the clocks of the loot stand still.
  if (!hero) return;

  int arrivedHearts = 0;
  std::erase_if(_lootInScene, [&, target = hero->Position()](ShownLoot& loot) {
    // The pool takes its objects back when a room is left by another way than the gate.
    if (!loot.item || !loot.item->IsActiveAndEnabled()) return true;
    if (!Move(loot, target)) return false;
    _gamePool->LootItemPool->TryDespawnByGameObject(loot.item->GetSceneObject());
    arrivedHearts += loot.type == LootItemType::Aid;
    return true;
  });
  // Healing waits until the erase is over, so whatever it sets off meets a whole list.
  for (; arrivedHearts > 0; --arrivedHearts) TryAddHealth(_localDataBase->PlayerEntity, LootItemType::Aid);
}

// With _toGroundTime 0.5 and _moveUpTime 0.3, a released piece falls until 0.5, rises for 0.5,
// hovers for 0.3 and chases the hero from 1.3 on. Until the chase its position follows from its
// own clock; the chase moves on from wherever the piece is.
bool LootController::Move(ShownLoot& loot, Vector3 heroPosition) const {
  const Ref<Transform> body = loot.item->GetTransform();
  const float sinceLanding = loot.time - _toGroundTime;
  if (sinceLanding < 0) {
    const float progress = Clamp01(loot.time / _toGroundTime);
    const float arc = _toGroundHeightCurve.Evaluate(progress) * _toGroundHeightCurveMultiply;
    body->SetPosition(Vector3::Lerp(loot.dropPosition, loot.landingSpot, progress) + Vector3::Up * arc);
  } else if (_localDataBase->RoomModel->gameStage != GameStage::AfterBattle && loot.type != LootItemType::Aid &&
             !loot.item->IsGoToPlayer) {
    // Returns before the clock advances, so a resting piece starts its rise from the beginning
    // whenever the battle ends or it is called.
    return false;
  } else if (sinceLanding > 0 && sinceLanding < _toGroundTime + _moveUpTime) {
    body->SetPosition(loot.landingSpot + Vector3::Up * (_moveUpHeight * Clamp01(sinceLanding / _toGroundTime)));
  } else {
    const float step =
        _collectSpeed.Evaluate(Clamp01((sinceLanding - _moveUpTime) / _timeToMaxCollectSpeed)) * _maxCollectSpeed;
    // A piece closer than one step counts as arrived: at a curve value of 0.5 and a top speed of
    // 25, that is anything nearer than 12.5 units.
    if (Vector3::Distance(body->Position(), heroPosition) < step) return true;
    body->SetPosition(Vector3::MoveTowards(body->Position(), heroPosition, step));
  }
  loot.time += Time::DeltaTime();
  return false;
}

}  // namespace torvane
