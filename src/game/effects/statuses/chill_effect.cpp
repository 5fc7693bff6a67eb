/*
 * Slows a character once, counts the time, and gives the speed back at the end. DoAction drives
 * it: the first step with a living owner calls ApplySlowness, and the step that reaches the full
 * time, or finds no owner, goes to DeinitEffect. _isInit ties the two halves together, so speed is
 * returned only if it was taken. ChillEffect overrides both halves to add the frost screen for the
 * hero.
 */
#include "game/effects/statuses/chill_effect.h"

#include "engine/base/type_registry.h"
#include "engine/serial/archive.h"
#include "game/battle/components/movement_component.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/system/effect_factory.h"
#include "game/effects/system/effect_system.h"
#include "game/ui/run/pause/slowness_view_screen_data.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

void SlownessEffect::Describe(Archive& archive) {
  TickableEffect::Describe(archive);
  // Names and members are paired by position, so both lists must keep the same order.
  archive.Fields("_activePeriod, _fadingPeriod, _speedSlownessPercent",
                 {ActivePeriod, FadingPeriod, SpeedSlownessPercent});
}

// A new copy starts with its slowdown not yet applied and its time at zero, whatever the source
// held.
void SlownessEffect::OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) {
  TickableEffect::OnCreateInFactory(links);
  _isInit = false;
  _timePassed = 0;
}

void SlownessEffect::DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) {
  const Ref<Entity> owner = OwnerOf(tickEntity, entityManager);
  if (owner && !std::exchange(_isInit, true)) ApplySlowness(owner);
  _timePassed += EffectSystem::GetTimeStep();
  // With the defaults it ends once 3 + 0.5 = 3.5 seconds have passed. After Refresh the count
  // starts from 0, but _isInit stays set, so the speed is not taken twice.
  if (owner && _timePassed < ActivePeriod + FadingPeriod) return;
  DeinitEffect(tickEntity, entityManager);
}

// May come before the first DoAction: then there is nothing to give back, and only the effect's
// entity goes.
void SlownessEffect::DeinitEffect(const Ref<Entity>& effectEntity, const Ref<EntityManager>& entityManager) {
  const Ref<Entity> owner = OwnerOf(effectEntity, entityManager);
  if (std::exchange(_isInit, false) && owner) RemoveSlowness(owner);
  DestroySelf(effectEntity);
}

void SlownessEffect::ApplySlowness(const Ref<Entity>& target) {
  if (const auto movement = target->GetComponent<MovementComponent>())
    SpeedFormulas::AddMovementMultiplierCollection(movement, target->Id, -SpeedSlownessPercent);
}

// Undoes the slowdown by adding the same amount with the opposite sign: −0.2, then +0.2.
// SpeedSlownessPercent must therefore not change while the effect runs.
void SlownessEffect::RemoveSlowness(const Ref<Entity>& target) {
  if (const auto movement = target->GetComponent<MovementComponent>())
    SpeedFormulas::AddMovementMultiplierCollection(movement, target->Id, SpeedSlownessPercent);
}

TORVANE_TYPE(SlowDownEffect);

TORVANE_TYPE(ChillEffect);

void ChillEffect::Describe(Archive& archive) {
  SlownessEffect::Describe(archive);
  TORVANE_FIELDS(archive, _spriteRefs);
}

PrewarmData ChillEffect::GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) {
  PrewarmData data;
  data.GameSprites = _spriteRefs;
  return data;
}

void ChillEffect::ApplySlowness(const Ref<Entity>& target) {
  SlownessEffect::ApplySlowness(target);
  if (!IsHero(target)) return;
  const auto frost = New<SlownessViewScreenData>();
  // The overlay gets the same two periods as the slowdown, so that both follow one timing.
  frost->ActivePeriod = ActivePeriod;
  frost->FadingPeriod = FadingPeriod;
  frost->SpriteRefs = _spriteRefs;
  _links->ScreenManager->ShowScreen(ScreensNames::SlownessViewScreen, frost);
}

// With two chills on the hero, the first to end finds the second and leaves the screen open; the
// second finds no other and closes it.
void ChillEffect::RemoveSlowness(const Ref<Entity>& target) {
  SlownessEffect::RemoveSlowness(target);
  if (IsHero(target) && !IsAnotherChillOn(target)) _links->ScreenManager->CloseScreen(ScreensNames::SlownessViewScreen);
}

bool ChillEffect::IsAnotherChillOn(const Ref<Entity>& target) const {
  // A later chill has started the frost again for its own time, and takes it off as it ends.
  const std::vector<Ref<ChillEffect>> chills =
      EffectsHelper::TryGetTickables<ChillEffect>(target->Id, _links->EffectFactory->EntityMngr);
  // DeinitEffect calls this before DestroySelf, so this chill may still be in the list and must be
  // passed over by identity.
  return std::ranges::any_of(chills, [this](const Ref<ChillEffect>& chill) { return chill.Get() != this; });
}

}  // namespace torvane
