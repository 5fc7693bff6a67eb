/*
 * Turns the wallet's change events, which carry new totals, into signed deltas by measuring each
 * total against a snapshot. `OnInjected` fills the snapshot and subscribes; each event then goes
 * through `OnChanged`, which updates the snapshot and calls the action. A loaded save refreshes
 * the snapshot without a report.
 */
#include "game/quests/triggers/quest_consumable_processor.h"

#include "engine/base/maths.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"

namespace torvane {

namespace {

using enum Consumable;

// The counters that quests follow, in the order in which `ForceToProcess` reports them.
constexpr Consumable kWatched[] = {QuestMedals,
                                   Energy,
                                   Gems,
                                   Gold,
                                   TalentPoints,
                                   BlueprintAttackCommon,
                                   BlueprintAttackUncommon,
                                   BlueprintAttackRare,
                                   BlueprintAttackEpic,
                                   BlueprintAttackLegend,
                                   BlueprintDefenseCommon,
                                   BlueprintDefenseUncommon,
                                   BlueprintDefenseRare,
                                   BlueprintDefenseEpic,
                                   BlueprintDefenseLegend,
                                   OreCommon,
                                   OreUncommon,
                                   OreRare,
                                   OreEpic,
                                   OreLegend,
                                   RevivalPotion,
                                   BattlePassTokens,
                                   ChallengeTicket,
                                   InstantLootToken,
                                   PortalTicket};

}  // namespace

void QuestConsumableProcessor::OnInjected() {
  _saveGameManager->OnLoaded().Subscribe(this, &QuestConsumableProcessor::LoadedSaveGame);
  // Without this first snapshot, the first change of a counter would be measured from an empty
  // wallet instead of from the present amounts.
  LoadedSaveGame();

  // The subscriptions are made once, on this wallet object; `LoadedSaveGame` does not renew them.
  ConsumablesInfo& wallet = *_saveGame->Consumables;
  // Gems change through an event of floats, so they are subscribed apart and converted before the
  // delta is taken.
  wallet.OnGemsChanged.Subscribe(this, [this](float gems) { OnChanged(Gems, ToInt(gems)); });
  for (const Consumable counter : kWatched) {
    // A counter that has no such event gives null and is passed over.
    if (Event<int>* changed = wallet.ChangeEventOf(counter))
      changed->Subscribe(this, [this, counter](int amount) { OnChanged(counter, amount); });
  }
}

void QuestConsumableProcessor::ForceToProcess(const ConsumablesInfo& consumables) {
  // Unchanged counters are reported too, with a delta of 0. The snapshot then holds the given
  // amounts, and the next wallet event is measured from those.
  for (const Consumable counter : kWatched) OnChanged(counter, consumables.Get(counter));
}

void QuestConsumableProcessor::LoadedSaveGame() { _snapshot.Apply(*_saveGame->Consumables); }

void QuestConsumableProcessor::OnChanged(Consumable counter, int amount) {
  const std::string key(ConsumablesInfo::KeyOf(counter));
  // With 100 in the snapshot and a new total of 70, the delta is -30.
  const int delta = amount - _snapshot.Get(counter);
  // Stored first, so that a change made by the listener is measured from here.
  _snapshot.SetConsumable(key, amount);
  // While a save is being applied the snapshot still follows the amounts, so the next real change
  // is measured correctly.
  if (!_saveGameManager->IsApplyingSaveGame()) _consumableChangeAction(key, delta);
}

}  // namespace torvane
