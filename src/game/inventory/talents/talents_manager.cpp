/*
 * Talent levels live in the save and their prices in the config, joined by the talent's key.
 * CheckTalents runs on injection and on each load, building the list of talents anew from the
 * config so that Definition finds an entry for each key. UpgradeTalent only raises a level and
 * takes no points, while both resets give points back through the consumables, whose change event
 * also raises OnTalentsRefresh.
 */
#include "game/inventory/talents/talents_manager.h"

#include "engine/base/checked.h"
#include "engine/base/maths.h"
#include "game/analytics/analytics.h"
#include "game/analytics/events_helper.h"
#include "game/quests/quest_strings.h"
#include "game/quests/triggers/quest_triggers_handler.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"

namespace torvane {

bool TalentsManager::IsSerializedTalentExists(const SerializableTalentsInfo& talentsInfo, std::string_view key) {
  return std::ranges::any_of(talentsInfo.Talents, [&](const auto& talent) { return talent->Key == key; });
}

void TalentsManager::OnInjected() {
  const auto refresh = [this] { OnTalentsRefresh.Raise(); };
  _saveGameManager->OnLoaded().Subscribe(this, &TalentsManager::CheckTalents);
  _saveGameManager->OnLoaded().Subscribe(this, refresh);
  _saveGame->Consumables->OnTalentPointsChanged.Subscribe(this, refresh);
  // The save as it stands now is reconciled at once, without waiting for the next OnLoaded.
  CheckTalents();
}

Ref<Talent> TalentsManager::GetTalentByIndex(int index) const {
  return index < Count(_talentsConfig->TalentsInfo) ? At(_talentsConfig->TalentsInfo, index) : nullptr;
}

// Cost counts level 0 too, so prices {0, 1, 3} give a highest level of 2.
int TalentsManager::GetMaxLevel(Saved talent) const { return Count(Definition(talent).Cost) - 1; }

// With prices {0, 1, 3}, level 1 costs 3 to raise and level 2 gives 0.
int TalentsManager::GetUpdateCost(Saved talent) const {
  return talent->Level >= GetMaxLevel(talent) ? 0 : At(Definition(talent).Cost, talent->Level + 1);
}

int TalentsManager::GetTalentPoints() const { return _saveGame->Consumables->TalentPoints(); }

bool TalentsManager::IsEnoughTalentsForAnyUpgrade(int talentPoints) const {
  return talentPoints > 0 && std::ranges::any_of(_saveGame->TalentsInfo.Talents, [&](const auto& talent) {
           // The level test is needed because GetUpdateCost gives 0 at the highest level, which
           // any number of points would cover.
           return Definition(talent).Enabled && talent->Level < GetMaxLevel(talent) &&
                  talentPoints >= GetUpdateCost(talent);
         });
}

int TalentsManager::GetTalentPointsToLevel(int playerLevel) const {
  return _talentPointsConfig->TalentPointsDictionary().GetOr(playerLevel);
}

// Spent points are not subtracted. With 1 point at level 2 and 2 points at level 5, a player of
// level 4 gets 1.
int TalentsManager::GetWastedPoints() const {
  int points = 0;
  for (const TalentPointsInfo& info : _talentPointsConfig->TalentPointsInfo) {
    if (info.RequiredLevel <= _saveGame->PlayerLevel()) points += info.CountOfPoints;
  }
  return points;
}

// The sum includes the current level: prices {0, 1, 3} at level 2 give 4. The level must have an
// entry in Cost.
int TalentsManager::GetWastedPointsOnTalent(Saved talent) const {
  int points = 0;
  for (int level = 0; level <= talent->Level; ++level) points += At(Definition(talent).Cost, level);
  return points;
}

void TalentsManager::UpgradeTalent(Saved talent) {
  _questTriggersHandler->CheckTrigger(QuestStrings::TalentUpgrade, talent->Key, false);
  ++talent->Level;
  OnTalentUpgrade.Raise(talent);
  _saveGameManager->Save();
}

Shared<ConsumablesInfo> TalentsManager::GetResetCost() const {
  auto cost = New<ConsumablesInfo>();
  cost->SetGems(_talentsConfig->ResetCost);
  return cost;
}

bool TalentsManager::IsEnoughGemsForReset() const { return _saveGame->Consumables->IsEnoughFor(*GetResetCost()); }

// Zero or negative when the gems suffice: a cost of 100 gives 70 with 30 gems, and -50 with 150.
int TalentsManager::GetNotEnoughGemsAmount() const {
  return ToInt(_talentsConfig->ResetCost - _saveGame->Consumables->Gems());
}

void TalentsManager::ResetTalents() {
  const Shared<ConsumablesInfo> price = GetResetCost();
  _saveGame->Consumables->Remove(*price);
  // The balance is replaced by the total granted, not increased by a refund, so unspent points are
  // not counted twice.
  _saveGame->Consumables->SetTalentPoints(GetWastedPoints());
  WipeAllTalents();
  _analytics->LogTalentsReset();
  _analytics->LogInAppPurchase("SKILLS_RESET", EventConstants::PURCHASE_TYPE_ID::SKILLS_RESET, 1,
                               EventsHelper::CreateConsumablesParameters(price));
  _saveGameManager->Save();
}

void TalentsManager::WipeAllTalents() {
  for (const auto& talent : _saveGame->TalentsInfo.Talents) talent->Level = 0;
}

void TalentsManager::ResetSingleTalent(Saved talent) {
  // The level goes first: the change of points may write the save, which must never hold both.
  const int refund = GetWastedPointsOnTalent(talent);
  talent->Level = 0;
  _saveGame->Consumables->SetTalentPoints(GetTalentPoints() + refund);
}

void TalentsManager::CheckTalents() {
  SerializableTalentsInfo& saved = _saveGame->TalentsInfo;
  SerializableTalentsInfo reconciled = _talentsConfig->ToSerializable();
  for (Shared<SerializableTalent>& talent : reconciled.Talents) {
    // A saved talent keeps its level by replacing the fresh one of the same key. Null entries are
    // passed over, and the first of two equal keys wins.
    const auto known =
        std::ranges::find_if(saved.Talents, [&](const auto& other) { return other && other->Key == talent->Key; });
    if (known != saved.Talents.end()) talent = *known;
  }
  saved.Apply(reconciled);
  Validate(saved);
  for (const auto& talent : reconciled.Talents) {
    if (!Definition(talent).Enabled && talent->Level > 0) ResetSingleTalent(talent);
  }
}

void TalentsManager::Validate(SerializableTalentsInfo& talentsInfo) const {
  for (const auto& talent : talentsInfo.Talents) talent->Level = std::min(talent->Level, GetMaxLevel(talent));
}

}  // namespace torvane
