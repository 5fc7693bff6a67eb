#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/components/shooting_components.h"
#include "game/core/ecs/entity.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/ballistic/ballistic_shell_effect.h"
#include "game/effects/shells/ballistic/lob_reach.h"
#include "game/effects/shells/shell_effect.h"

namespace torvane {

/// The shells of weapons that fire a spread.
class ScatterShellEffect : public ShellEffect {};

/// A spread that is lobbed, as far as the aimed enemy.
class ScatterBallisticShellEffect : public ScatterShellEffect {
 public:
  /// A lobbed shell of the spread.
  struct BalisticShellElement : ShellElement {};

  void Describe(Archive& archive) override {
    ScatterShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _maxHeight, _minHeight, _configMaxShellRange);
  }

 protected:
  Shared<ShellConfigParams> ReadShellsQuantity(const Ref<Entity>& caster, Vector3 position,
                                               Vector3 direction) override {
    const Shared<ShellConfigParams> config = ScatterShellEffect::ReadShellsQuantity(caster, position, direction);
    // A monster's spray comes down as far as the point that his telegraph marked, where the hero stood as it ended.
    if (const Ref<Entity> enemy = AimedEnemy()) {
      const Vector3 aim =
          IsPlayerBullet() ? PositionOf(enemy) : DamageInRange->GetAimComponent(_entityManager)->data.SpellAimPos;
      config->MaxShellRange = LobReach::Sprayed(position, aim, config->ShellRange);
    }
    config->MaxShellRange = std::max(config->MaxShellRange, BallisticShellEffect::kShortestArc);
    return config;
  }

  Shared<ShellElement> NewShellElement() const override { return New<BalisticShellElement>(); }

  void MoveShellStandard(const Ref<ShellView>& view, ShellElement& shell) override {
    if (!dynamic_cast<BalisticShellElement*>(&shell)) return;
    ScatterShellEffect::MoveShellStandard(view, shell);
    const float height =
        BallisticShellEffect::ArcHeight(shell, _minHeight, _maxHeight, _configMaxShellRange, GetVerticalSpawnOffset());
    view->GetTransform()->SetPosition(view->Position().WithY(height));
  }

  void DestroyShellByObstacle(const Ref<Collider>& other, const Ref<ShellView>& view) override {}

  bool PassesOver(const Ref<Collider>& other, const Ref<ShellView>& view) const override {
    const Ref<Entity> touched = CheckEnemy(other);
    return touched &&
           BallisticShellEffect::FliesOver(Storage.FindLive(view), DamageInRange->OwnerTag(), view->Position(),
                                           PositionOf(touched), Parameter(CharacteristicsNames::DmgAreaMeters));
  }

 private:
  float _maxHeight = 5;
  float _minHeight = 3;
  /// The range that earns the highest arc.
  float _configMaxShellRange = 0;
};

/// A lobbed spread of bombs, each bursting where it lands or at the first enemy.
class ScatterBallisticBombShellEffect : public ScatterBallisticShellEffect {
 protected:
  /// It bursts as it does where it lands, which takes it away: queued once more, it would flash and sound its blast a
  /// third time.
  void HitSomeOne(const Ref<Collider>& other, const Ref<ShellView>& view) override {
    if (TouchedEnemy(other, view)) RangeOut(view, ElementOf(view));
  }

  void RangeOut(const Ref<ShellView>& view, ShellElement& shell) override {
    ScatterBallisticShellEffect::RangeOut(view, shell);
    Explosion(view);
  }

  virtual void Explosion(const Ref<ShellView>& view) {
    if (!_entityManager) return;
    if (const std::vector<Ref<Entity>> enemies = GetEnemiesInRange(view); !enemies.empty())
      DamageEnemies(enemies, view);
  }

  std::vector<Ref<Entity>> GetEnemiesInRange(const Ref<ShellView>& view) const {
    return EnemiesAround(view, Parameter(CharacteristicsNames::DmgAreaMeters));
  }
};

// Spreads that chill or mire whom they hit.
class ChillScatterBallisticShellEffect : public EffectOnHit<ScatterBallisticShellEffect> {};
class TitanChillScatterEffect : public EffectOnHit<ScatterShellEffect> {};
class TantalMudScatterEffect : public EffectOnHit<ScatterShellEffect> {};

/// The weak pellets of a buckshot.
class GrandfathersShellEffect : public ScatterShellEffect {
 public:
  void Describe(Archive& archive) override {
    ScatterShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _damageFactor);
  }

 protected:
  void PrepareShell(ShellElement& shell) override {
    shell.ShellViewName =
        _parametersDataCollection->StringOr(CharacteristicsNames::GeneratedSecondShellType, shell.ShellViewName);
    shell.BulletData.Damage *= _damageFactor;
  }

 private:
  float _damageFactor = 0.2f;
};

TORVANE_TYPE(ScatterShellEffect);
TORVANE_TYPE(ScatterBallisticShellEffect);
TORVANE_TYPE(ScatterBallisticBombShellEffect);
TORVANE_TYPE(ChillScatterBallisticShellEffect);
TORVANE_TYPE(TitanChillScatterEffect);
TORVANE_TYPE(TantalMudScatterEffect);
TORVANE_TYPE(GrandfathersShellEffect);

}  // namespace torvane
