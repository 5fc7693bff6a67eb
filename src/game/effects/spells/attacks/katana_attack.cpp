/*
 * Gives a katana attack a rhythm of two casts and keeps the hero's animation in step with it. A
 * cast counter links the parts: the spell-cast event raises it, the damage step strikes twice when
 * it is even, and the end of an attack picks the clips for the following cut by whether it is odd.
 * The animator's own clips and speeds must be saved before the first override, because they are
 * what gets put back later.
 */
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/base/type_registry.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/views/character_view.h"
#include "game/core/ecs/entity.h"
#include "game/data/local_data_base.h"
#include "game/effects/attacks/damage_in_range.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/spells/spell_gun_activation.h"
#include "game/effects/spells/spell_gun_component.h"
#include "game/effects/spells/spell_gun_system.h"
#include "game/effects/system/equip_set_manager_game.h"

namespace torvane {

/// A katana's cut: every second cast strikes twice, and the hero's swing alternates with each cast.
class KatanaZeroAttackEffect : public DamageInRange {
 public:
  /// One clip of the hero's animator and one of its speeds, swapped for the double cut.
  struct OverrideAnimationParams {
    struct Clip {
      void Describe(Archive& archive) { TORVANE_FIELDS(archive, Name, Value); }
      std::string Name;
      Shared<AnimationClip> Value;
    };
    struct Speed {
      void Describe(Archive& archive) { TORVANE_FIELDS(archive, Name, Value); }
      std::string Name;
      float Value = 1;
    };
    struct Defaults {
      Shared<AnimationClip> Clip;
      float Speed = 1;
    };

    // The saved defaults stay out of the archive because they are read from the live animator.
    void Describe(Archive& archive) { TORVANE_FIELDS(archive, _animationParam, _animationSpeedMul); }

    /// Once only: what the animator shows before the first swap.
    void SaveParams(Animator& animator) {
      // A second save could read the override back from the animator and keep it as the default
      // for good.
      if (!_defaultParams)
        _defaultParams = Defaults{animator.GetClip(_animationParam.Name), animator.GetFloat(_animationSpeedMul.Name)};
    }
    void ApplyOverrides(Animator& animator) const {
      animator.OverrideClip(_animationParam.Name, _animationParam.Value);
      animator.SetFloat(_animationSpeedMul.Name, _animationSpeedMul.Value);
    }
    void ApplyDefaultParams(Animator& animator) const {
      // Without saved values the animator is left as it is, rather than given an empty clip.
      if (!_defaultParams) return;
      animator.OverrideClip(_animationParam.Name, _defaultParams->Clip);
      animator.SetFloat(_animationSpeedMul.Name, _defaultParams->Speed);
    }

    Clip _animationParam;
    Speed _animationSpeedMul;
    std::optional<Defaults> _defaultParams;
  };

  void Describe(Archive& archive) override {
    DamageInRange::Describe(archive);
    TORVANE_FIELDS(archive, _animationParams, _spellType);
  }

  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override {
    DamageInRange::OnCreateInFactory(links);
    // A copy that comes back from its pool is still subscribed, and keeps its count.
    if (_spellGunSystem) return;
    _spellGunSystem = links->SpellGunSystem.Value();
    _activation = _spellGunSystem->CurrentSpellGunActivation();
    // The activation may be null. The swing is then not swapped, but casts are still counted and
    // an even count still strikes twice.
    if (_activation) _activation->OnEndAfterAttack.Subscribe(this, &KatanaZeroAttackEffect::ChangeAnimation);
    links->EquipSetManagerGame->ActionOnSpellCast.Subscribe(this, &KatanaZeroAttackEffect::SpellCast);
  }

 protected:
  void DealDamage(AreaStrike strike) override {
    // At a count of 1 the area is struck once, at 2 twice. The first call gets a copy of the
    // strike, because the second moves it away.
    if (_shellCreationCount % 2 == 0) DamageInRange::DealDamage(strike);
    DamageInRange::DealDamage(std::move(strike));
  }

  void OnDestroy() override {
    if (_activation) _activation->OnEndAfterAttack.Unsubscribe(this, &KatanaZeroAttackEffect::ChangeAnimation);
    // The effect can end after an odd cast, with the overrides still on the animator; without this
    // the hero would go on using them.
    if (const Ref<Animator> animator = _playerAnimator) {
      for (const OverrideAnimationParams& entry : _animationParams) entry.ApplyDefaultParams(*animator);
    }
    DamageInRange::OnDestroy();
  }

 private:
  void SpellCast(SpellAction action) {
    if (action == _spellType) ++_shellCreationCount;
  }

  void ChangeAnimation(const Ref<SpellGunUsing>& spellGunUsing) {
    if (!spellGunUsing || spellGunUsing->SpellAction != _spellType) return;
    // The animator is looked up on the first matching attack and then kept. The defaults are saved
    // in the same step, before the loop below can override anything. If the hero or his view is
    // missing, the method gives up and tries again after the next matching attack.
    if (!_playerAnimator) {
      const Ref<Entity> player = _links->LocalDataBase->PlayerEntity;
      const Ref<CharacterView> view = player ? player->GameObjectController.As<CharacterView>() : nullptr;
      _playerAnimator = view ? view->GetAnimator() : nullptr;
      if (!_playerAnimator) return;
      for (OverrideAnimationParams& entry : _animationParams) entry.SaveParams(*_playerAnimator);
    }
    // The next cast is the double cut after an odd one.
    for (const OverrideAnimationParams& entry : _animationParams) {
      _shellCreationCount % 2 == 1 ? entry.ApplyOverrides(*_playerAnimator)
                                   : entry.ApplyDefaultParams(*_playerAnimator);
    }
  }

  std::vector<OverrideAnimationParams> _animationParams;
  SpellAction _spellType = SpellAction::Fast;
  Ref<SpellGunSystem> _spellGunSystem;
  Ref<SpellGunActivationBase> _activation;
  Ref<Animator> _playerAnimator;
  int _shellCreationCount = 0;
};

TORVANE_TYPE(KatanaZeroAttackEffect);

}  // namespace torvane
