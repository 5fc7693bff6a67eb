/*
 * Draws the faces for a sharper's table and settles which card can be won. GenerateNewCardsData
 * fetches the draws, shuffles them, turns them into cards, notes which ids are true, fake or
 * missing, and fills the gaps. TakeRewardCardId then uses up those ids one call at a time, so
 * further rounds can be played on the same table without a new deal. The id lists and the true
 * abilities describe the latest deal and are cleared when the next one begins.
 */
#include "game/ui/run/sharper/sharper_dealer.h"

#include "engine/base/log.h"
#include "engine/serial/archive.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/helpers/random_helpers.h"
#include "game/data/formulas/force_formulas.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/loot/calculator/loot_results.h"
#include "game/loot/calculator/loot_value_calculator_service.h"
#include "game/loot/chests/chests_in_chapters_config.h"
#include "game/loot/chests/loot_box_service.h"
#include "game/loot/chests/lootbox_config.h"
#include "game/run/player_progress.h"
#include "game/save/consumables/consumables_info.h"

namespace torvane {

namespace {

constexpr char kLogPrefix[] = "[Sharper]";

template <class List>
int RandomIndex(const List& list) {
  return CashedRandomGenerator::RangeInt(0, Count(list) - 1);
}

Shared<ConsumablesInfo> Bundle(const std::string& name, int amount) {
  auto bundle = New<ConsumablesInfo>();
  bundle->AddConsumable(name, amount);
  return bundle;
}

std::string TextOf(const SharperCard& card) {
  if (const auto* ability = std::get_if<std::string>(&card)) return *ability;
  if (const auto* chest = std::get_if<LootBoxCardInfo>(&card)) return chest->Key;
  return std::get<Shared<ConsumablesInfo>>(card)->ToString();
}

SharperCard CopyOfRandomCard(int id, const std::vector<SharperCard>& dealt) {
  SharperCard copy = At(dealt, RandomIndex(dealt));
  // Copying the variant copies only the shared pointer, so without the clone two cards would hold
  // one bundle and a change to either would show in both.
  if (auto* bundle = std::get_if<Shared<ConsumablesInfo>>(&copy)) *bundle = (*bundle)->Clone();
  LogError("{} No loot found for {} card. Replaced with: {}", kLogPrefix, id, TextOf(copy));
  return copy;
}

}  // namespace

TORVANE_TYPE(SharperDealer);

SharperDealer::Deal SharperDealer::GenerateNewCardsData(const SharperCardsContainer& deck) {
  // Cleared before anything can fail, so after a failed draw TakeRewardCardId finds no ids and
  // returns nothing.
  _realPassiveAbilities.clear();
  _rewardCardId.reset();
  _missingCardIds.clear();
  _fakeCardIds.clear();
  // Runs on every way out, the early return included, so abilities marked as shown by DealCard do
  // not outlast this deal.
  const ScopeGuard forgetShown([this] { _abilitiesPoolManager->ClearShownAbilities(); });

  Draws draws = deck.AbilitiesChestWithFakes.empty() ? DrawPlain(deck) : DrawWithFakes(deck);
  if (draws.empty()) {
    LogError("{} Couldn't find chest {} for Sharper", kLogPrefix, deck.CardsChestAllDrop);
    return {};
  }
  // Shuffled before ids are given out, so a card's id does not follow its place in the chest.
  Helpers::Shuffle(draws);

  Deal deal;
  std::vector<SharperCard> dealt;
  for (int id = 0; id < CardsAmount; ++id) {
    draws[id] ? dealt.push_back(deal[id] = DealCard(id, *draws[id])) : _missingCardIds.push_back(id);
  }
  // Copying needs at least one dealt card; if all are missing, resources are used even in
  // RandomCard mode.
  const bool copies = deck.MissingCardReplacement == SharperMissingCardReplacementMode::RandomCard && !dealt.empty();
  for (const int id : _missingCardIds) deal[id] = copies ? CopyOfRandomCard(id, dealt) : RandomResource(id);
  return deal;
}

SharperDealer::Draws SharperDealer::DrawWithFakes(const SharperCardsContainer& deck) {
  const Shared<LootTreeLeaf> tree = _abilitiesPoolManager->GetCardsFromChestWithFakes(deck.AbilitiesChestWithFakes);
  if (!tree) return {};
  const auto holdsFakes = [](const std::string& chest) { return chest.find("_Fake") != std::string::npos; };
  // Starts with every draw empty, and an index without loot stays so and becomes a missing card.
  // An empty list, by contrast, means that there was no chest at all.
  Draws draws(CardsAmount);
  for (int i = 0; i < CardsAmount; ++i) {
    if (const auto loot = tree->TryGetLootByIndex(i))
      draws[i] = Draw{loot->Entry, std::ranges::any_of(loot->Chests, holdsFakes)};
  }
  return draws;
}

SharperDealer::Draws SharperDealer::DrawPlain(const SharperCardsContainer& deck) {
  const std::vector<LootEntry> faces = _abilitiesPoolManager->GetCardsFromChest(deck.CardsChestAllDrop);
  const std::vector<LootEntry> prizes = _abilitiesPoolManager->GetCardsFromChest(deck.CardsChestProbabilities);
  if (Count(faces) < CardsAmount) return {};
  Draws draws;
  // A face is true only if it equals the first prize in both key and count: with a prize of 5 of
  // some key, a face with 3 of it is fake. Without prizes all are fake.
  for (int i = 0; i < CardsAmount; ++i) draws.push_back(Draw{faces[i], prizes.empty() || faces[i] != prizes.front()});
  return draws;
}

SharperCard SharperDealer::DealCard(int id, const Draw& draw) {
  SharperCard card = CardOf(draw.loot.first, draw.loot.second);
  if (std::holds_alternative<std::string>(card) && NoFightFollows()) {
    // The sharper who comes after a chapter's last boss plays in the room whose gate ends the run: an ability won
    // there would serve in no fight, so his prize is the one that stands in for a missing card. So is each card for
    // show, which would hold out an ability that no card of his can give there.
    const std::string wasted = std::get<std::string>(card);
    card = ReplacementResource();
    LogInfo("{} No fight follows: {} gives way to {}", kLogPrefix, wasted, TextOf(card));
  }
  // Looked up after the replacement above, so an ability that gave way is neither marked as shown
  // nor listed among the true ones.
  const auto* ability = std::get_if<std::string>(&card);
  if (ability) _abilitiesPoolManager->AddShownAbility(*ability, AbilitySource::Sharper);
  if (draw.isFake) {
    _fakeCardIds.push_back(id);
    return card;
  }
  // If several draws are true, the last one dealt becomes the prize, while all true abilities are
  // still collected below.
  _rewardCardId = id;
  LogInfo("{} The true loot={}; Index={}", kLogPrefix, TextOf(card), id);
  if (ability) _realPassiveAbilities.push_back(*ability);
  return card;
}

bool SharperDealer::NoFightFollows() const {
  const LevelModelDB& model = *_localDataBase->LevelModel();
  // The index counts from zero: in a stage of 10 levels, index 9 gives 10 >= 10 and is the last,
  // while index 8 is not.
  return !_localDataBase->PlayerProgress->InDungeon() &&
         model.CurrentLevelIndex + 1 >= model.GetCurrentStageLevelsCount();
}

SharperCard SharperDealer::CardOf(const std::string& key, int count) const {
  if (ConsumablesInfo::IsStringConsumable(key)) {
    const Shared<ConsumablesInfo> bundle = Bundle(key, count);
    // Only bundles with a positive coefficient are scaled to the current stage; others keep the
    // drawn count.
    if (bundle->LevelForceCoeff() > 0) {
      const int stage = _localDataBase->LevelModel()->GetCurrentStageIndex();
      bundle->TryApplyLevelForce(ForceFormulas::GetLevelCurrencyDropForce(_chestsInChaptersConfig, stage, false));
    }
    return bundle;
  }
  if (_abilitiesPoolManager->IsStringAbility(key)) return key;
  const Ref<ChestConfig> chest = _lootBoxService->GetChestConfigByKey(key);
  // A key with no chest config still yields a chest card, with the key standing in for picture and
  // title.
  return chest ? LootBoxCardInfo{chest->Key, chest->ModelView, chest->Localization} : LootBoxCardInfo{key, key, key};
}

SharperCard SharperDealer::RandomResource(int id) const {
  const SharperCard card = ReplacementResource();
  LogError("{} No loot found for {} card. Replaced with: {}", kLogPrefix, id, TextOf(card));
  return card;
}

SharperCard SharperDealer::ReplacementResource() const {
  const auto& drop = At(_replacementConfig->ResourcesDrop, RandomIndex(_replacementConfig->ResourcesDrop));
  // Rounded up, so a fractional result such as 2.1 gives 3.
  const int amount = CeilToInt(_lootValueCalculatorService->EvaluateExpression(drop.Drop, _localDataBase));
  return Bundle(drop.ResourceName, amount);
}

// Hands out the true card first, then missing ones at random, then fakes. With 2 true, 5 missing
// and the rest fake, the calls give 2, then 5, then one of 0, 1, 3 and 4. Taken ids are removed,
// so none is won twice.
std::optional<int> SharperDealer::TakeRewardCardId() {
  if (_rewardCardId) return std::exchange(_rewardCardId, std::nullopt);
  std::vector<int>& ids = _missingCardIds.empty() ? _fakeCardIds : _missingCardIds;
  if (ids.empty()) return std::nullopt;
  const auto chosen = ids.begin() + RandomIndex(ids);
  const int id = *chosen;
  ids.erase(chosen);
  return id;
}

}  // namespace torvane
