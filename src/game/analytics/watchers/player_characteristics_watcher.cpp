/*
 * Recomputes the hero's ratings at each change of the basic characteristics and hands all four to
 * analytics. Start makes the subscription that the rest depends on.
 */
#include "game/analytics/watchers/player_characteristics_watcher.h"

#include "game/analytics/analytics.h"
#include "game/analytics/events_helper.h"
#include "game/data/local_data_base.h"

namespace torvane {

TORVANE_TYPE(PlayerCharacteristicsWatcher);

void PlayerCharacteristicsWatcher::Start() {
  // Without a database the handler is never subscribed, so it can use the pointer unchecked.
  if (!_localDataBase) return;
  _localDataBase->OnBasicCharacteristicsChange.Subscribe(this,
                                                         &PlayerCharacteristicsWatcher::OnBasicCharacteristicsChange);
}

void PlayerCharacteristicsWatcher::OnBasicCharacteristicsChange() {
  const auto ratings = EventsHelper::CalculatePlayerRatings(_localDataBase->PlayerCharacteristics(), _inventoryManager);
  _analytics->SetPlayerForceRating(ratings.force);
  _analytics->SetPlayerHp(ratings.hp);
  _analytics->SetPlayerAttack(ratings.attack);
  _analytics->SetPlayerArmor(ratings.armor);
}

}  // namespace torvane
