/*
 * Adds four behaviours for special shells: weaving flight, a child effect at a shell's end, a
 * shared countdown, and the shards of a broken shell. They reach parameters, caster and links
 * through _owner, so InitOwner comes first. The waves and the countdown are set up while the shell
 * or the config is made and used on later steps. Both belong to one use of the container, and are
 * dropped in InitOwner and DestroySelf respectively.
 */
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/factories/player_bullet_factory.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/entity.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/attacks/distance_att_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/behaviours/shell_behaviour_container.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effect_launcher.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/paths/sine_wave.h"
#include "game/effects/shells/shards/shard_rings.h"
#include "game/effects/shells/shards/shell_countdown.h"
#include "game/effects/shells/shell_effect.h"
#include "game/effects/shells/shooting_params.h"
#include "game/effects/system/effect_system.h"

namespace torvane {

/// Weaves the shells from side to side.
class ShellSineMoveBehaviour : public OwnedShellBehaviour,
                               public virtual IShellMoveBehaviour,
                               public virtual IShellElementModifyBehaviour,
                               public virtual IWeavesShells {
 public:
  void Describe(Archive& archive) override { TORVANE_FIELDS(archive, _sineCurve); }

  void InitOwner(const Ref<ShellBehaviourContainer>& owner) override {
    OwnedShellBehaviour::InitOwner(owner);
    // A new use may bring other parameters and has new shells. Waves of ended shells also stay in
    // the map until this point.
    _shellConfigParams = nullptr;
    _shellSineConfigs.clear();
  }

  void ModifyShellElement(const Shared<ShellElement>& shell, const ShellConfigParams& config,
                          const Ref<Entity>& caster) override {
    if (!_shellConfigParams) {
      _shellConfigParams = New<SineWaveShellConfigParams>();
      _shellConfigParams->ReadSineWave(_owner->Parameters());
    }
    SineWave wave;
    // The wave takes the direction the shell has now, so a modifier that has to turn the shell
    // first must run earlier.
    wave.Start(*_shellConfigParams, shell->MoveDirection);
    // Keyed by the shell itself, as each weaves on its own. A shell already in the map keeps the
    // wave it has.
    _shellSineConfigs.try_emplace(shell, wave);
  }

  void MoveShell(const Ref<ShellView>& view, ShellElement& shell) override {
    // Needs the entry that ModifyShellElement made for this shell, since this lookup does not add
    // a missing one.
    _shellSineConfigs.at(Ref<ShellElement>(&shell)).Advance(*view, shell, _sineCurve);
  }

  const SineWave* WaveOf(const Ref<ShellElement>& shell) const override { return _shellSineConfigs.Find(shell); }

 private:
  AnimationCurve _sineCurve;
  /// Read at the first shell of each use.
  Shared<SineWaveShellConfigParams> _shellConfigParams;
  OrderedMap<Ref<ShellElement>, SineWave> _shellSineConfigs;
};

/// Starts another effect wherever a shell ends.
class ShellDestroyCreateChildBehaviour : public OwnedShellBehaviour,
                                         public virtual IShellDestroyShellViewBehaviour,
                                         public virtual IShellPrewarmBehaviour {
 public:
  void Describe(Archive& archive) override { TORVANE_FIELDS(archive, _childEffect); }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    // Passes on what the child needs, as the child itself is created only when a shell ends.
    return _childEffect->GetGamePoolPrewarmData(enemyCount, parameters);
  }

  void DestroyShellView(const Ref<ShellView>& view) override {
    // The child is started in the caster's name, so without a caster none is made.
    if (!_owner->Caster()) return;
    const Shared<BaseEffect> child = _owner->Links()->BaseEffectFactory->Create(_childEffect);
    // Each role is optional. What the child accepts is set before InitEffect, so that it is in
    // place when the child starts.
    if (const auto role = child.As<IHaveDamageInRange>()) role->SetDamageInRange(_owner->DamageInRange);
    if (const auto role = child.As<IHaveSpecialShootPosition>())
      role->SetSpecialShootPosition(SpecialShootPosition{view->Position(), view->GetTransform()->Forward()});
    if (const auto role = child.As<IHaveSpecialShootingParam>())
      role->SetSpecialShootingParam(_owner->SpecialShootingParams);
    child->InitEffect(_owner->Caster(), _owner->Entities());
    // A tickable child is handed over for its ticks, while a DistanceAttEffect acts once, right
    // here. The checks are independent, so a child that is both gets both.
    if (child.Is<TickableEffect>()) EffectLauncher(_owner->Links(), _owner->Entities()).Tick(child);
    if (child.Is<DistanceAttEffect>()) child->DoAction(_owner->Caster(), _owner->Entities());
  }

 private:
  Shared<BaseEffect> _childEffect;
};

/// Keeps the shells flying for "ShellDestroyTimer" seconds, which it counts down over them, and then ends them all.
class ShellDestroyTimerBehaviour : public OwnedShellBehaviour,
                                   public virtual IShellTickBehaviour,
                                   public virtual IShellCreateConfigDecoratorBehaviour,
                                   public virtual IShellDestroyEffectBehaviour {
 public:
  void ApplyConfigCreationModification(Shared<ShellConfigParams>& config,
                                       std::vector<Shared<IConfigDecorator>>& decorators) override {
    // One fuse serves the volley. It is set when the config is made and not when a shell is fired,
    // so a group fired later has less time left.
    _data = New<ShellDestroyTimerConfigData>();
    _data->ExplosionTimer = _owner->Parameters().FloatOr(CharacteristicsNames::ShellDestroyTimer);
    // With a timer of 3 the next number is 2: it shows once the timer drops below 2, then 1 shows
    // below 1. Below 0 the shells end instead, so 0 is not shown.
    _data->VisualTimerNextStep = _data->ExplosionTimer - 1;
    decorators.push_back(_data);
    config->ShellRange = config->MaxShellRange = kEndlessRange;
  }

  void Tick() override {
    if (!_data) return;
    _data->ExplosionTimer -= EffectSystem::GetTimeStep();
    // Worked out once before the loop, with the step moved on after it, so that all shells show
    // the same number.
    const bool isNewSecond = _data->VisualTimerNextStep > _data->ExplosionTimer;
    for (const auto& [view, shell] : _owner->Shells()) {
      // Filled up again on each step, so that the range does not run out before the fuse does.
      shell->ShellRangeCounter = shell->MaxShellRange;
      // The timer stays below 0 afterwards, so a shell that is listed on a later step is ended
      // then.
      if (_data->ExplosionTimer < 0) {
        _owner->DestroyShellView(view);
      } else if (isNewSecond) {
        ShowShellTimer(*_owner->Links(), _data->VisualTimerNextStep, view->Position());
      }
    }
    if (isNewSecond) _data->VisualTimerNextStep -= 1;
  }

  // Stops Tick until the next config brings a new fuse.
  void DestroySelf() override { _data = nullptr; }

 private:
  /// The fuse that a volley's shells are fired with.
  struct ShellDestroyTimerConfigData : IConfigDecorator {
    float ExplosionTimer = 0;
    float VisualTimerNextStep = 0;
  };

  static constexpr float kEndlessRange = 999;

  Shared<ShellDestroyTimerConfigData> _data;
};

/// Makes its container the shards of a broken shell.
class CreateShardAttSubShellDecorator : public OwnedShellBehaviour,
                                        public virtual IShellCreateConfigDecoratorBehaviour,
                                        public virtual IShellElementModifyBehaviour {
 public:
  void Describe(Archive& archive) override { TORVANE_FIELDS(archive, _subshellDataParams); }

  void ApplyConfigCreationModification(Shared<ShellConfigParams>& config,
                                       std::vector<Shared<IConfigDecorator>>& decorators) override {
    _subshellDataParams.WriteTo(*config, _owner->Parameters());
    // Puts new params in place of the owner's, so changes made earlier to the old spawn groups do
    // not reach the shards.
    _owner->SetSpecialShootingParam(CreateNewShootingParams());
  }

  void ModifyShellElement(const Shared<ShellElement>& shell, const ShellConfigParams& config,
                          const Ref<Entity>& caster) override {
    // A shard takes its own start as the owner's position, not the place where the caster stands.
    shell->ShellOwnerPosition = shell->StartPosition;
    // Chosen by who owns the damage. This replaces the bullet data from FireGroup, along with what
    // earlier modifiers wrote there, such as bounce counts.
    if (_owner->DamageInRange->OwnerTag() == Tag::Player)
      shell->BulletData = _owner->Links()->PlayerBulletFactory->CreatePlayerBulletDataCleared(caster);
  }

 private:
  /// The shards leave the broken shell together, spread by their own numbers.
  Shared<SpecialShootingParams> CreateNewShootingParams() const {
    const auto spawnData = _subshellDataParams.ReadSpawnData(_owner->Parameters());
    return ShellSpawnStandart().CreateShellsRequest(_owner->SpecialShootiShootPosition, _owner->Caster(), spawnData);
  }

  SubShellData _subshellDataParams;
};

TORVANE_TYPE(ShellSineMoveBehaviour);
TORVANE_TYPE(ShellDestroyCreateChildBehaviour);
TORVANE_TYPE(ShellDestroyTimerBehaviour);
TORVANE_TYPE(CreateShardAttSubShellDecorator);

}  // namespace torvane
