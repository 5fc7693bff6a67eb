/*
 * Fires a staff's burst and sends elemental waves out from the enemies that it hits. FireBurst
 * makes one shell effect per frame and gives it a SorcererStaffWave through SetData before
 * launching it. The shell effect holds on to that data: the wave type picks its look, and the wave
 * effect and damage coefficient feed SendWave at a hit. The burst runs as a task that goes on
 * after Shoot has returned, and it ends the attack effect itself.
 */
#include "engine/async/waits.h"
#include "engine/base/random.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/views/character_interfaces.h"
#include "game/core/ecs/entity.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/attacks/distance_att_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effect_launcher.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/homing/magnetic_shell_effect.h"
#include "game/effects/shells/shell_effect.h"
#include "game/effects/shells/shooting_params.h"
#include "game/effects/statuses/elemental_wave_effect.h"
#include "game/effects/system/effect_components.h"
#include "game/effects/system/effect_factory.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

// The order counts: the value is passed to the shell's view as the number of the look to switch
// on, so Ice is look 2.
enum class SorcererStaffWaveType { Default, Fire, Ice, Bolt, Poison };
TORVANE_ENUM(SorcererStaffWaveType, Default, Fire, Ice, Bolt, Poison);

/// The element that one shell of the staff carries.
class SorcererStaffWave : public IEffectData {
 public:
  void Describe(Archive& archive) override { TORVANE_FIELDS(archive, _waveType, _waveEffect, _damageCoef); }

  SorcererStaffWaveType WaveType() const { return _waveType; }
  const Shared<BaseEffect>& WaveEffect() const { return _waveEffect; }
  float DamageCoef() const { return _damageCoef; }

 private:
  SorcererStaffWaveType _waveType = SorcererStaffWaveType::Default;
  /// Empty for a plain shell.
  Shared<BaseEffect> _waveEffect;
  float _damageCoef = 1;
};

/// A homing shell that starts straight, and sends its element's wave out from each enemy that it hits.
class SorcererStaffShellEffect : public MagneticShellEffect {
 public:
  void Describe(Archive& archive) override {
    MagneticShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _defaultMoveRange);
  }

  using MagneticShellEffect::InitEffect;
  void InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    MagneticShellEffect::InitEffect(caster, entityManager);
    // Waves are set up with the player from the local database, whoever the caster is.
    _playerEntity = _links->LocalDataBase->PlayerEntity;
  }

  void SetData(const Shared<IEffectData>& data) override {
    // Data of another type leaves the plain default in place, so _sorcererStaffData is never null.
    if (const auto wave = data.As<SorcererStaffWave>()) _sorcererStaffData = wave;
  }

 protected:
  Ref<ShellView> TryCreateShellView(const Shared<ShellElement>& shell) override {
    const Ref<ShellView> view = MagneticShellEffect::TryCreateShellView(shell);
    if (const auto look = view ? view->GetComponent<VFXView>() : nullptr) {
      // The looks are switched off first, or one that was already on could show beside the chosen
      // one.
      look->SetActiveVFX(false);
      look->SetActiveVFX(true, static_cast<int>(_sorcererStaffData->WaveType()));
    }
    return view;
  }

  void MoveShellStandard(const Ref<ShellView>& view, ShellElement& shell) override {
    // With a range of 20 and the default 5, the shell flies the plain way while more than 15 is
    // left; in that stretch no target is picked, no lock distance is used up and no line is drawn.
    if (shell.ShellRangeCounter > shell.MaxShellRange - _defaultMoveRange)
      return ShellEffect::MoveShellStandard(view, shell);
    MagneticShellEffect::MoveShellStandard(view, shell);
  }

  using MagneticShellEffect::DamageEnemies;
  void DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) override {
    // The wave's origin is read before the base hit, so nothing that the hit does to the enemy can
    // shift it.
    if (enemy && _sorcererStaffData->WaveEffect()) SendWave(PositionOf(enemy));
    MagneticShellEffect::DamageEnemies(enemy, view);
  }

 private:
  /// The hero's wave, which spreads from where it struck on its own.
  void SendWave(Vector3 from) const {
    const Shared<BaseEffect> wave = _links->BaseEffectFactory->Create(_sorcererStaffData->WaveEffect());
    wave->InitEffect(_playerEntity);
    // Magic weapon damage of 40 and a coefficient of 0.5 give a wave of 20; an effect of another
    // type is launched without these numbers.
    if (const auto elemental = wave.As<ElementalWaveEffect>())
      elemental->SetData(from.WithY(0), true,
                         Parameter(CharacteristicsNames::MagicWeaponDMG) * _sorcererStaffData->DamageCoef());
    _links->EffectFactory->CreateTickableEntity(wave, TickableEffectComponent::kNoOwner);
  }

  float _defaultMoveRange = 5;
  Shared<SorcererStaffWave> _sorcererStaffData = New<SorcererStaffWave>();
  Ref<Entity> _playerEntity;
};

/// A quick burst of a few single homing shells, the first few of which may carry an element.
class SorcererStaffAttackEffect : public DistanceAttEffect {
 public:
  void Describe(Archive& archive) override {
    DistanceAttEffect::Describe(archive);
    TORVANE_FIELDS(archive, _maxWaveCount, _maxShellCount, _maxShellDegrees, _elementalWaves);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    PrewarmData data = DistanceAttEffect::GetGamePoolPrewarmData(enemyCount, parameters);
    for (const Shared<SorcererStaffWave>& wave : _elementalWaves) data.AddOtherEffect(wave->WaveEffect(), enemyCount);
    return data;
  }

 protected:
  void Shoot(const Ref<Entity>& shooter, const Ref<EntityManager>& entityManager) override {
    FireBurst(shooter, entityManager).Forget();
  }

 private:
  // The arguments go by value because the task outlives the call to Shoot.
  Task<> FireBurst(Ref<Entity> shooter, Ref<EntityManager> entityManager) {
    // The origin is read once, so the whole burst leaves from one point, though each shell takes
    // the shooter's facing in its own frame.
    const Vector3 origin = ShellOriginOf(shooter);
    const int shells = Random::RangeInt(1, _maxShellCount);
    const int waves = Random::RangeInt(1, _maxWaveCount);
    // The shooter is tested again for each shell, as it may have gone during the wait.
    for (int i = 0; i < shells && shooter; ++i) {
      const float degrees = i == 0 ? 0 : Random::RangeFloat(-_maxShellDegrees, _maxShellDegrees);
      _specialShootingParams = SpecialShootingParams::GetInstance();
      _specialShootingParams->AddSpawn().ShootingSpawnElements.push_back(
          {origin, Turned(TransformOf(shooter)->Forward(), degrees)});
      const Shared<BaseEffect> shell = _links->BaseEffectFactory->Create(_shellEffect);
      const int lastWave = static_cast<int>(_elementalWaves.size()) - 1;
      // With 2 waves and 4 shells, shells 0 and 1 draw from the list while shells 2 and 3 take
      // entry 0; an empty list leaves the default data.
      if (lastWave >= 0) shell->SetData(_elementalWaves[i < waves ? Random::RangeInt(0, lastWave) : 0]);
      CreateShellEffect(shooter, entityManager, shell);
      co_await NextFrame();
    }
    // Reached also when the shooter is gone, so the effect does not linger.
    DestroySelf();
  }

  /// These two are exclusive bounds.
  int _maxWaveCount = 3;
  // The default 6 gives 1 to 5 shells.
  int _maxShellCount = 6;
  float _maxShellDegrees = 45;
  std::vector<Shared<SorcererStaffWave>> _elementalWaves;
};

TORVANE_TYPE(SorcererStaffWave);
TORVANE_TYPE(SorcererStaffShellEffect);
TORVANE_TYPE(SorcererStaffAttackEffect);

}  // namespace torvane
