#include "game/battle/ai/attacks/attack_state.h"

#include "engine/base/scope_guard.h"
#include "game/battle/ai/aims/aim_view_base.h"
#include "game/battle/characters/views/ally_view.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/levels/prefabs_config.h"
#include "game/effects/attacks/attack_lists.h"
#include "game/effects/base_effect.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/shells/shell_container_effect.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/serializable_item.h"
#include "game/presentation/sound/monster_sounds_container.h"

namespace torvane {

namespace Names = CharacteristicsNames;

namespace {

bool AttacksOnTheMove(const MonsterAI& ai) {
  const auto phase = ai.Parameters().GetInt(Names::Index);
  return phase &&
         ai.GetCharacteristicsComponent()->data.Characteristics->MechParams->Get(Names::AddMovingAttack, phase->Value);
}

void SetShellSound(const Ref<BaseEffect>& attack, const std::string& sound) {
  if (const auto shells = attack.As<IShellContainerEffect>()) shells->ShellSoundName = sound;
  // A launcher passes the sound on to its volley. Its shell asset is not ours to change: the hero may fire it too.
  if (const auto launcher = attack.As<ISoundEffect>(); launcher && attack.Is<IHasShellEffect>())
    launcher->SetEffectSound(sound);
}

}  // namespace

void AttackState::ApplyAttackEffect(const Ref<BaseEffect>& asset, const MonsterAI& ai, BaseEffectHelperLinks& links,
                                    Shared<AimViewBase> aimViewBase) {
  // Marks that the attack does not take over would stay on the ground.
  const ScopeGuard releaseMarks([&aimViewBase] {
    if (aimViewBase) aimViewBase->ReleaseIndicators();
  });
  const Ref<Entity> owner = ai.OwnerEntity();
  if (!asset || !owner) return;
  const Shared<BaseEffect> attack = links.BaseEffectFactory->Create(asset);
  const Ref<BaseGameObjectController> view = ai.MonsterController;

  if (const auto damaging = attack.As<IHaveDamageInRange>())
    damaging->SetDamageInRange(links.DamageInRangeOperationsFactory->Create(owner));
  if (const auto following = attack.As<IHaveSpecialTransform>()) {
    following->TargetTransform = view && AttacksOnTheMove(ai) ? view->GetTransform() : nullptr;
  }
  SetShellSound(attack, links.MonsterSoundsContainer->GetStateSoundName(
                            ai.MonsterTypeName, MonsterSoundStates::AttackState, ai.GetPhaseIndex()));
  const auto shooter = view.As<IHaveShootingOffsets>();
  if (const auto shot = attack.As<IHaveShootingOffsets>(); shot && shooter)
    shot->SetShootingOffsets(shooter->GetShootingOffsets());
  if (const auto heir = attack.As<ITransferAimViewBase>(); heir && aimViewBase)
    heir->TransferAimViewBase(std::exchange(aimViewBase, nullptr));

  attack->InitEffect(owner, ai.EntityMngr);
  attack->DoAction(owner, ai.EntityMngr);
}

void AttackState::Start() {
  // Come to with nothing to strike, as an ally's round can between waves, it winds up nothing and so strikes nothing:
  // its timers stand from the last time, and the first monster that it found would take the blow at once, unswung.
  if (!IsActiveAttack()) {
    _attackIsReleased = true;
    return;
  }
  BaseAiState::Start();
  ResetCooldownToZero(Names::TimeAttack);
  InitTimeAttackDelay();
  ChooseAttackAnimationAndRun();
  PlaySound(MonsterSoundStates::AttackState);
  _attackIsReleased = false;
  if (!GetAttackEffect().Is<ITransferAimViewBase>()) ReleaseAimViewAfterTheBlow();
}

void AttackState::InitTimeAttackDelay() { Parameters().SetFloat(Names::TimeAttackDelay, 0); }

void AttackState::Tick(float dt) {
  BaseAiState::Tick(dt);
  UpdateCooldown(dt, _timeAttack);
  UpdateCooldown(dt, _timeAttackDelay);
  if (_attackIsReleased || !IsActiveAttack()) return;
  if (Parameters().FloatOr(Names::TimeAttackDelay) < _context->ConfiguredParameters().FloatOr(Names::TimeAttackDelay))
    return;

  _attackIsReleased = true;
  _marksOfTheBlow = nullptr;
  ApplyAttackEffect(GetAttackEffect(), *_context, *_links, std::exchange(_aimViewBase, nullptr));
}

void AttackState::Stop() {
  BaseAiState::Stop();
  ReleaseAimView();
}

void AttackState::StopWithDeath() {
  // A monster that falls as it swings never lands the blow, whose marks would stay on the ground over its body.
  if (const Shared<AimViewBase> marks = std::exchange(_marksOfTheBlow, nullptr); marks && !_attackIsReleased)
    marks->HideThoseOnTheirWayBack();
  Stop();
}

void AttackState::TransferAimViewBase(Shared<AimViewBase> aimViewBase) {
  ReleaseAimView();
  _aimViewBase = std::move(aimViewBase);
}

bool AttackState::IsActiveAttack() const {
  return _links->InBattle() && (HasTarget() || !_context->MonsterController.Is<AllyView>());
}

Ref<BaseEffect> AttackState::GetAttackEffect() const {
  const PrefabsConfig& prefabs = *_links->PrefabsConfig;
  if (const auto pet =
          _context->MonsterType == Names::Pet ? _links->InventoryManager->GetWornItemByType(Names::Pet) : nullptr) {
    if (const auto attack = prefabs.PetAttackList->GetAttack(pet->Key, InventoryManager::UsedAddMech(pet->Rarity)))
      return attack;
  }
  return prefabs.EnemyAttackList->GetAttack(Parameters().StringOr(Names::AttackType));
}

void AttackState::ReleaseAimView() {
  if (const Shared<AimViewBase> aim = std::exchange(_aimViewBase, nullptr)) aim->ReleaseIndicators();
}

void AttackState::ReleaseAimViewAfterTheBlow() {
  _marksOfTheBlow = std::exchange(_aimViewBase, nullptr);
  if (_marksOfTheBlow)
    _marksOfTheBlow->ReleaseIndicatorsAsync(_context->ConfiguredParameters().FloatOr(Names::TimeAttackDelay));
}

}  // namespace torvane
