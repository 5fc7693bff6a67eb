/*
 * Runs the hero's cards that act when a room starts: two drive a timed buff on the main weapon,
 * and one scatters traps. A buff card makes its buff from a template in InitEffect, readies it,
 * and ties it to the room start and finish events of EquipSetManagerGame. The damage buff also
 * resets the hero's movement speed, for which it needs the figure stored by its InitEffect. The
 * attack speed buff works through a tagged entry in the run's characteristics. The trap card picks
 * cells from the level's data and passes them to RoomBuildSystem.
 */
#include "engine/base/maths/vector.h"
#include "engine/base/type_registry.h"
#include "engine/serial/archive.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/room/build/room_build_system.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/battle/traps/trap_type_name.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/ecs/entity.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/data/run_enums.h"
#include "game/effects/abilities/length_zone_count.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/hero/playe_main_weapon_attack_speed_bonus_manager.h"
#include "game/effects/loadout/player_buffs.h"
#include "game/effects/passives/ability_interfaces.h"
#include "game/effects/passives/player_passive_ability.h"
#include "game/effects/system/effect_factory.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/run/player_progress.h"

namespace torvane {

/// More main-weapon damage for the first seconds of a fight.
class RoomStartAttackDamageBoostBuff : public PlayerAttackDamageBoostBuff {
 public:
  RoomStartAttackDamageBoostBuff() {
    BaseDamageBoost = 0.3f;
    BuffTime = 7;
  }

  void Describe(Archive& archive) override {
    PlayerAttackDamageBoostBuff::Describe(archive);
    // Names and values pair up by position, so both lists must change together.
    archive.Fields("_damageBoost, _buffTime", {BaseDamageBoost, BuffTime});
    archive.Field("_vfxName", VfxName, {.keyKind = "vfx"});
  }

  using PlayerAttackDamageBoostBuff::InitEffect;
  // Stores the speed that the first Activate divides by; without it the hero's gifts would be
  // dropped at that point.
  void InitEffect(const Ref<Entity>& character) override {
    PlayerAttackDamageBoostBuff::InitEffect(character);
    _runSpeed = SpeedFormulas::GetPlayerSpeed(_links->LocalDataBase->PlayerCharacteristics());
  }

  /// At each room's start. The hero's speed is taken afresh from his run's numbers first, keeping what his gifts,
  /// such as Fleet Foot, add to it.
  void Activate() override {
    if (const Ref<Entity> hero = _links->LocalDataBase->PlayerEntity) {
      const float runSpeed = SpeedFormulas::GetPlayerSpeed(_links->LocalDataBase->PlayerCharacteristics());
      ParametersDataCollection& live = *CharacteristicsComponent::Of(hero)->MainParams;
      // The gifts are kept as a ratio: with a stored speed of 5 and a live one of 6 it is 1.2, so
      // a new run speed of 5.5 gives 6.6. A stored speed of zero cannot be divided by, and then
      // counts as no gifts.
      const float gifts = _runSpeed > 0 ? live.FloatOr(CharacteristicsNames::MovementSpeed) / _runSpeed : 1;
      live.SetFloat(CharacteristicsNames::MovementSpeed, runSpeed * gifts);
      _runSpeed = runSpeed;
    }
    TimedPlayerBuff::Activate();
    ShowOverHead(*_links, _characterEntity, VfxName, BuffTime);
  }

 private:
  /// The speed that the run's numbers gave him when last looked at.
  float _runSpeed = 0;
};

/// A faster main weapon for the first seconds of a fight.
class RoomStartBonusSpeedBuff : public TimedPlayerBuff {
 public:
  static constexpr char BonusNameTag[] = "RoomStartBonusSpeedBuff";

  RoomStartBonusSpeedBuff() { BuffTime = 7; }
  void Describe(Archive& archive) override {
    TimedPlayerBuff::Describe(archive);
    archive.Fields("_moveSpeedBoost, _buffTime", {_moveSpeedBoost, BuffTime});
    archive.Field("_vfxName", _vfxName, {.keyKind = "vfx"});
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData().WithVfx(_vfxName, 1);
  }

  void Activate() override {
    TimedPlayerBuff::Activate();
    ShowOverHead(*_links, _characterEntity, _vfxName, BuffTime);
  }

 private:
  // Switching off writes 0 under the tag and leaves the entry in place. The manager and the
  // characteristics must be given the same tag, as it links the bonus to its value.
  void Apply(bool on) override {
    _links->PlayeMainWeaponAttackSpeedBonusManager->SetAttackSpeedBonusTag(BonusNameTag);
    _links->LocalDataBase->PlayerProgress->TempOneRoomPlayerCharacteristics.SetOrCreate(BonusNameTag,
                                                                                        on ? _moveSpeedBoost : 0);
  }

  void OnDestroy() override {
    // A buff destroyed before its time is up would otherwise leave its bonus in the run's
    // characteristics.
    if (IsActive()) Apply(false);
  }

  /// The bonus to the attack speed.
  float _moveSpeedBoost = 0.3f;
  std::string _vfxName;
};

/// Runs a buff from the start of each fight, and shows it on the HUD.
class RoomStartBuffAbility : public PlayerPassiveAbility, public virtual IBuffAbility {
 public:
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData::ForEffect(_buff, enemyCount);
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& hero) override {
    PlayerPassiveAbility::InitEffect(hero);
    // A card without a buff is still a valid passive; it just subscribes to nothing.
    if (!_buff) return;
    const auto buff = _links->BaseEffectFactory->Create<TimedPlayerBuff>(_buff);
    // Must come before the subscriptions, so that a room's start finds the buff with its hero and
    // stored speed set.
    buff->InitEffect(hero);
    Relay(this, *buff);
    // Activate is virtual, so this pointer to the base's method still reaches the override of the
    // buff's real class.
    _links->EquipSetManagerGame->ActionRoomStart.Subscribe(buff.Get(), &TimedPlayerBuff::Activate);
    _links->EquipSetManagerGame->ActionRoomFinish.Subscribe(buff.Get(), &TimedPlayerBuff::TurnOff);
    _links->EffectFactory->CreateTickableEntity(buff, hero->Id);
  }

 protected:
  Shared<BaseEffect> _buff;
};

/// The card that strengthens the main weapon for the first seconds of each fight. Its buff's field keeps an old name,
/// which speaks of speed.
class RoomStartAttackDamageBoost : public RoomStartBuffAbility {
 public:
  // The shared base does not describe the buff, so each card has to do it under its own key.
  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    archive.Field("_roomStartMovementBonusSpeedBuff", _buff);
  }
};

/// The card that quickens the main weapon for the first seconds of each fight.
class RoomStartBonusSpeed : public RoomStartBuffAbility {
 public:
  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    archive.Field("roomStartBonusSpeedBuff", _buff);
  }
};

/// Scatters traps over the free cells of every room.
class RoomStartDamageZones : public PlayerPassiveAbility {
 public:
  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    TORVANE_FIELDS(archive, _fieldLengthZoneCounts, _saveDistanceArountTrap);
    TORVANE_KEYS(archive, "trap", _tileName);
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& hero) override {
    PlayerPassiveAbility::InitEffect(hero);
    _links->EquipSetManagerGame->ActionRoomStart.Subscribe(this, &RoomStartDamageZones::OnRoomStart);
  }

 private:
  void OnRoomStart() {
    if (_links->LocalDataBase->LevelModel()->GetLevelType() == LevelType::NPC) return;
    const LevelInfoData& level = *_links->RoomBuildSystem->CurrentLevelInfoData();
    std::vector<Vector3Int> free = FreeCells(level);
    TrapConfig zones{.TrapTypeName = _tileName};
    // A field length with no entry in the table gives 0, and so no traps.
    const int zoneCount = ZoneCountFor(_fieldLengthZoneCounts, level.FieldLength).value_or(0);
    // Ends early when the cells run out, so a small or crowded room may get fewer zones than the
    // table asks for.
    for (int left = zoneCount; left > 0 && !free.empty(); --left) {
      const Vector3Int chosen = free[CashedRandomGenerator::RangeInt(0, static_cast<int>(free.size()) - 1)];
      zones.Cells.push_back({.Cell = chosen});
      // The chosen cell is matched by itself because a distance of 0 is not less than a spacing of
      // 0, and it could be drawn twice. The test is strict: a spacing of 1 keeps the next cell,
      // while 1.5 also removes the diagonal ones, at about 1.41.
      std::erase_if(free, [&](Vector3Int cell) {
        return cell == chosen || Vector3::Distance(cell.ToVector3(), chosen.ToVector3()) < _saveDistanceArountTrap;
      });
    }
    if (!zones.Cells.empty()) _links->RoomBuildSystem->AddTrapsInRuntime({zones}).Forget();
  }

  // Lists the cells that hold no enemy spawn point, obstacle or trap. Only x and z are compared,
  // so a thing at any height takes its cell.
  static std::vector<Vector3Int> FreeCells(const LevelInfoData& level) {
    std::set<std::pair<int, int>> taken;
    const auto take = [&](const auto& things) {
      for (const auto& thing : things) taken.emplace(thing.Cell.x, thing.Cell.z);
    };
    take(level.EnemySpawnPointPositions);
    take(level.ObstacleElements);
    for (const TrapConfig& trap : level.Traps) take(trap.Cells);

    std::vector<Vector3Int> free;
    for (int z = 0; z < level.FieldLength; ++z) {
      for (int x = 0; x < level.FieldWidth; ++x) {
        if (!taken.contains({x, z})) free.push_back({x, 0, z});
      }
    }
    return free;
  }

  std::string _tileName;
  std::vector<LengthZoneCount> _fieldLengthZoneCounts;
  /// The least distance between two zones, in cells.
  float _saveDistanceArountTrap = 1;
};

TORVANE_TYPE(RoomStartAttackDamageBoostBuff);
TORVANE_TYPE(RoomStartBonusSpeedBuff);
TORVANE_TYPE(RoomStartAttackDamageBoost);
TORVANE_TYPE(RoomStartBonusSpeed);
TORVANE_TYPE(RoomStartDamageZones);

}  // namespace torvane
