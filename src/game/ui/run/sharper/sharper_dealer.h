#pragma once

#include <array>

#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/ui/run/sharper/sharper_config.h"

namespace torvane {

class AbilitiesPoolManager;
class ChestsInChaptersConfig;
class LocalDataBase;
class LootBoxService;
class LootValueCalculatorService;

/// Deals a sharper's cards, and knows beforehand which of them the player will get.
class SharperDealer : public Component {
 public:
  static constexpr int CardsAmount = 6;
  /// By card id.
  using Deal = std::array<SharperCard, CardsAmount>;

  /// A deck that cannot fill the table gives blank cards and no prize.
  Deal GenerateNewCardsData(const SharperCardsContainer& deck);
  /// The true card, then the replaced ones, then the fakes: each once.
  std::optional<int> TakeRewardCardId();
  const std::vector<std::string>& RealPassiveAbilities() const { return _realPassiveAbilities; }

 private:
  struct Draw {
    std::pair<std::string, int> loot;
    bool isFake = false;
  };
  /// By position in the chest. No draws at all is a failure; an empty one, a missing card.
  using Draws = std::vector<std::optional<Draw>>;

  Draws DrawWithFakes(const SharperCardsContainer& deck);
  Draws DrawPlain(const SharperCardsContainer& deck);
  SharperCard DealCard(int id, const Draw& draw);
  SharperCard CardOf(const std::string& key, int count) const;
  /// Stands in for a card that the chest left empty, and logs it.
  SharperCard RandomResource(int id) const;
  /// A draw of what stands in for a missing card.
  SharperCard ReplacementResource() const;
  /// Past the chapter's last room the run ends: a prize of an ability would buy nothing.
  bool NoFightFollows() const;

  Inject<AbilitiesPoolManager> _abilitiesPoolManager;
  Inject<ChestsInChaptersConfig> _chestsInChaptersConfig;
  Inject<LocalDataBase> _localDataBase;
  Inject<LootBoxService> _lootBoxService;
  Inject<LootValueCalculatorService> _lootValueCalculatorService;
  Inject<SharperMissingCardReplacementConfig> _replacementConfig;

  std::vector<std::string> _realPassiveAbilities;
  std::optional<int> _rewardCardId;
  std::vector<int> _fakeCardIds;
  std::vector<int> _missingCardIds;
};

}  // namespace torvane
