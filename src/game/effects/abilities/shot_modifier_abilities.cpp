#include "engine/base/type_registry.h"
#include "engine/serial/archive.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/core/game_constants.h"
#include "game/effects/abilities/parameters_ability.h"
#include "game/effects/passives/ability_interfaces.h"
#include "game/effects/passives/player_passive_ability.h"

namespace torvane {

namespace {

PrewarmData PlayerShells(int count) {
  PrewarmData data;
  data.IncreasePlayerShellsCount(count);
  return data;
}

}  // namespace

/// The main weapon's shots jump on from enemy to enemy.
class RicochetAbility : public PlayerPassiveAbility, public virtual IRicochetAbility {
 public:
  RicochetAbility() { EventTypes = {EventType::RicochetAbility}; }
  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    TORVANE_FIELDS(archive, _ricochet);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PlayerShells(6);
  }
  RicochetSettingsStruct GetData() const override { return _ricochet; }

 private:
  RicochetSettingsStruct _ricochet;
};

/// They pass through enemies.
class PiercingAbility : public PlayerPassiveAbility, public virtual IPiercingAbility {
 public:
  PiercingAbility() { EventTypes = {EventType::PiercingAbility}; }
  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    TORVANE_FIELDS(archive, _piercing);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PlayerShells(_piercing.Quantity * 3);
  }
  PiercingSettingsStruct GetData() const override { return _piercing; }

 private:
  PiercingSettingsStruct _piercing;
};

/// They bounce off walls.
class WallBounceAbility : public PlayerPassiveAbility, public virtual IWallBounceAbility {
 public:
  WallBounceAbility() { EventTypes = {EventType::WallBounceAbility}; }
  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    TORVANE_FIELDS(archive, _bounce);
  }

  /// Every shell of the main weapon flies on after each of its bounces off a wall, and so stays that much longer in
  /// the air: against the walls of a narrow room the volleys under way are three times as many.
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    PrewarmData data;
    data.PlayerShellFlights = 1 + GameConstants::BouncingCountStandard;
    return data;
  }
  WallBounceSettingsStruct GetData() const override { return _bounce; }

 private:
  WallBounceSettingsStruct _bounce;
};

/// Each shot is fired once more.
class DoubleShotAbility : public ParametersAbility, public virtual IDoubleShotAbility {
 public:
  DoubleShotAbility() { EventTypes.insert(EventType::DoubleShotAbility); }
  void Describe(Archive& archive) override {
    ParametersAbility::Describe(archive);
    TORVANE_FIELDS(archive, _delay);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PlayerShells(4);
  }
  float GetDelay() const override { return _delay; }

 private:
  float _delay = 0.15f;
};

/// More shots leave with each, at angles of their own.
class AdditionalArrowPassiveAbility : public ParametersAbility, public virtual IAdditionalArrowAbility {
 public:
  AdditionalArrowPassiveAbility() { EventTypes.insert(EventType::AdditionalArrowAbility); }
  void Describe(Archive& archive) override {
    ParametersAbility::Describe(archive);
    TORVANE_FIELDS(archive, _arrows);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PlayerShells(4);
  }
  std::vector<AdditionArrowAbilityStruct> GetArrows() const override { return _arrows; }

 private:
  std::vector<AdditionArrowAbilityStruct> _arrows;
};

TORVANE_TYPE(RicochetAbility);
TORVANE_TYPE(PiercingAbility);
TORVANE_TYPE(WallBounceAbility);
TORVANE_TYPE(DoubleShotAbility);
TORVANE_TYPE(AdditionalArrowPassiveAbility);

}  // namespace torvane
