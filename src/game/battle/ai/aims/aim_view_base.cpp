/*
 * Holds the views that one attack has borrowed from the pool, from their creation through each
 * frame's placing to their return. Init comes first, then CreateIndicatorInstances, then
 * UpdateAims as often as needed, then a release. A view's index in the list is the counter that
 * subclasses receive, and it ties the view to its shell or predicted impact.
 */
#include "game/battle/ai/aims/aim_view_base.h"

#include "engine/async/time.h"
#include "engine/scene/scene_object.h"
#include "game/battle/ai/aims/aim_state_view.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/ecs/entity.h"
#include "game/effects/shells/shooting_params.h"
#include "game/effects/system/effect_components.h"

namespace torvane {

void AimViewBase::Init(const Ref<Entity>& ownerEntity, Shared<ParametersDataCollection> parameters) {
  Init(ownerEntity->GetComponent<BeforeAttackStateDataComponent>(), std::move(parameters));
  _ownerEntity = ownerEntity;
  _aimComponent = ownerEntity->GetComponent<AimComponent>();
}

// This overload leaves the owner and its aim component unset, so subclasses must cope without
// them.
void AimViewBase::Init(const Ref<BeforeAttackStateDataComponent>& telegraph,
                       Shared<ParametersDataCollection> parameters) {
  _beforeAttackStateDataComponent = telegraph;
  _parametersDataCollection = std::move(parameters);
}

void AimViewBase::CreateIndicatorInstances(const Ref<AimStateViewPool>& pool, int indicatorsCount,
                                           const std::string& indicatorType, float timeBeforeAttackMax) {
  _aimStateViewPool = pool;
  // The list is only forgotten here, so earlier views must have been released before.
  _viewInstances.clear();
  for (int i = 0; i < std::max(1, ViewsFor(indicatorsCount)); ++i) {
    const Ref<BaseAimStateView> view = pool->TrySpawn(indicatorType);
    if (!view) break;
    if (const auto circle = view.As<IAimCircleView>()) circle->SetTime(timeBeforeAttackMax);
    _viewInstances.push_back(view);
  }
  // Taken last, so that the attack's own views keep the indices from 0 up.
  TakeFurtherViews();
}

void AimViewBase::UpdateAims(const AimData& aimData, bool isActive) {
  for (int i = 0; i < std::ssize(_viewInstances); ++i) {
    // Placed before it is shown, so a reused view does not appear where it last lay.
    UpdateAim(_viewInstances[i], aimData, i);
    _viewInstances[i]->GetSceneObject()->SetActive(isActive);
  }
}

void AimViewBase::GiveBackIn(const Ref<BaseAimStateView>& view, float delay) {
  _onTheirWayBack.emplace_back(view, Time::Now() + delay);
  _aimStateViewPool->DespawnByGameObjectAsync(view->GetSceneObject(), delay, /*realTime=*/false);
}

void AimViewBase::HideThoseOnTheirWayBack() {
  const float now = Time::Now();
  // The list is emptied as it is read, and a mark whose time has come is skipped, as it may
  // already serve another attack.
  for (const auto& [view, due] : std::exchange(_onTheirWayBack, {})) {
    if (view && now < due) view->GetSceneObject()->SetActive(false);
  }
}

// This also changes which counter each view gets, and makes RemoveLastIndicator take what was the
// first mark.
void AimViewBase::ReverseIndicatorsOrder() { std::ranges::reverse(_viewInstances); }

void AimViewBase::RemoveLastIndicator() {
  if (_viewInstances.empty()) return;
  const Ref<BaseAimStateView> view = _viewInstances.back();
  _viewInstances.pop_back();
  if (view && _aimStateViewPool) _aimStateViewPool->TryDespawnByGameObject(view->GetSceneObject());
}

void AimViewBase::ReleaseIndicators() {
  while (!_viewInstances.empty()) RemoveLastIndicator();
}

// The pointer leads into the component's own list, so use it at once and do not keep it.
const SpawnVisualIndicatorData* AimViewBase::Impact(int counter) const {
  if (!_beforeAttackStateDataComponent) return nullptr;
  const auto& impacts = _beforeAttackStateDataComponent->SpawnVisualIndicatorData;
  return counter < std::ssize(impacts) ? &impacts[counter] : nullptr;
}

std::optional<float> AimViewBase::SprayTurn(int counter) const {
  if (!_beforeAttackStateDataComponent) return std::nullopt;
  const std::vector<float>& sectors = _beforeAttackStateDataComponent->SpraySectors;
  if (counter >= std::ssize(sectors)) return std::nullopt;
  return ShellSpawnScatter::TurnOf(sectors[counter],
                                   ShellSpawnStandart::ReadShellsSpawnData(_parametersDataCollection));
}

}  // namespace torvane
