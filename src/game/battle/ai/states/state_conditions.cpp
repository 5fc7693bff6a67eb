/*
 * Decides when states end by comparing times counted in the character's parameters with configured
 * or drawn limits, or by measuring a distance. Wrappers stretch a time by a repeat count or
 * combine several conditions, and pass Start on to the inner ones that have it.
 */
#include "game/battle/ai/states/state_conditions.h"

#include "engine/scene/transform.h"
#include "game/battle/ai/game_ai_math.h"
#include "game/battle/ai/monster_ai.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/data/parameters/parameters_data_collection.h"

namespace torvane {

bool TimeCondition::IsCompleteMultipliedTime(float multiplier) const {
  return _context->Parameters().FloatOr(_counted) >= Limit() * multiplier;
}

float TimeCondition::Limit() const { return _context->ConfiguredParameters().FloatOr(_limit); }

void TimeRandomRangeCondition::Start() {
  // Until the first Start the limit is 0, which a count of 0 already reaches.
  _cachedRandomMaxParam = _context->ConfiguredParameters().GetRandomFromRange(_characteristicsName);
  _context->Parameters().SetFloat(_characteristicsName, 0);
}

void TimeWithPhaseCondition::Start() {
  if (const auto inner = _timeMultiplyCondition.As<IStartStateCondition>()) inner->Start();
}

bool TimeWithPhaseCondition::IsFinished() const {
  // A multiplier of 0 counts as 1: a limit of 4 stays 4, while a multiplier of 3 makes it 12.
  const int repeats = std::max(1, _context->Parameters().IntOr(_timeCharacteristicsMultiplierName));
  return _timeMultiplyCondition->IsCompleteMultipliedTime(static_cast<float>(repeats));
}

bool DistanceCondition::IsFinished() const {
  return GameAiMath::CheckDistanceToTarget(_context->MonsterController->GetTransform()->Position(),
                                           _context->TargetBaseController, _distance);
}

void MultiStateCondition::Start() {
  for (const Shared<IStateCondition>& condition : _conditions) {
    if (const auto startable = condition.As<IStartStateCondition>()) startable->Start();
  }
}

bool MultiStateCondition::IsFinished() const {
  return Combine([](const Shared<IStateCondition>& condition) { return condition->IsFinished(); });
}

bool MultiStateCondition::IsCompletePhase() const {
  return Combine([](const Shared<IStateCondition>& condition) {
    // A condition that cannot end a phase answers false: under AND it holds the phase back, under
    // OR it is passed over.
    const auto phase = condition.As<ICompletePhaseStateCondition>();
    return phase && phase->IsCompletePhase();
  });
}

bool MultiStateCondition::Combine(bool (*holds)(const Shared<IStateCondition>&)) const {
  // With no conditions, AND holds and OR does not.
  return _conditionType == ConditionType::AND ? std::ranges::all_of(_conditions, holds)
                                              : std::ranges::any_of(_conditions, holds);
}

}  // namespace torvane
