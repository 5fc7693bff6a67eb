/*
 * Describes the recorded trigger actions to the archive, and logs how often each key is about to
 * be checked again.
 */
#include "game/quests/triggers/quests_in_game_cache.h"

#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "engine/serial/properties.h"

namespace torvane {

TORVANE_TYPE(QuestsInGameCache);

void TriggerActionData::Describe(Archive& archive) { TORVANE_FIELDS(archive, Key, Value, SaveTrigger, ActionType); }

void QuestsInGameCache::Describe(Archive& archive) { TORVANE_PROPERTIES(archive, TriggerActions); }

void QuestsInGameCache::LogGameQuests() const {
  OrderedMap<std::string, int> checks;
  for (const TriggerActionData& action : TriggerActions) {
    // Adds and removes are left out: one add, two checks of "A" and one remove log a single line,
    // "A x2".
    if (action.ActionType == QuestActionType::CheckTrigger) ++checks[action.Key];
  }
  for (const auto& [key, count] : checks) LogInfo("[Quests] Replaying {} x{}", key, count);
}

}  // namespace torvane
