#pragma once

#include "engine/assets/asset.h"
#include "game/ui/run/sharper/sharper_cards_data.h"
#include "game/ui/screens/screen_data.h"

namespace torvane {

enum class NeutralNpcEnum;

/// What takes the place of a card for which the chest gave nothing.
enum class SharperMissingCardReplacementMode { RandomResource, RandomCard };
TORVANE_ENUM(SharperMissingCardReplacementMode, RandomResource, RandomCard);

/// The chests behind a sharper's six cards: one with fakes, or else one for the faces and one for the prize.
struct SharperCardsContainer {
  void Describe(Archive& archive);

  std::string AbilitiesChestWithFakes;
  std::string CardsChestAllDrop;
  std::string CardsChestProbabilities;
  SharperMissingCardReplacementMode MissingCardReplacement = SharperMissingCardReplacementMode::RandomResource;
};

/// The deck of one kind of sharper.
class SharperConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  SharperCardsContainer Container;
};

/// The resources that can stand in for a missing card.
class SharperMissingCardReplacementConfig : public Asset {
 public:
  struct ResourceDrop {
    void Describe(Archive& archive);

    std::string ResourceName;
    /// A loot expression for the amount.
    std::string Drop;
  };

  void Describe(Archive& archive) override;

  std::vector<ResourceDrop> ResourcesDrop;
};

/// For "GamblerAbilityChooseScreen": one game.
class GamblerScreenData : public IScreenData {
 public:
  GamblerScreenData(Action<const SharperCardsData&> onResult, Ref<torvane::SharperConfig> sharperConfig,
                    torvane::PanelType panelType, Action<> onScreenOpen, bool isBadSharper, bool reusePreviousCards,
                    torvane::NeutralNpcEnum neutralNpcEnum)
      : action(std::move(onResult)),
        OnScreenOpen(std::move(onScreenOpen)),
        SharperConfig(std::move(sharperConfig)),
        PanelType(panelType),
        ReusePreviousCards(reusePreviousCards),
        IsBadSharper(isBadSharper),
        NeutralNpcEnum(neutralNpcEnum) {}

  Action<const SharperCardsData&> action;
  Action<> OnScreenOpen;
  Ref<torvane::SharperConfig> SharperConfig;
  torvane::PanelType PanelType;
  bool ReusePreviousCards;
  bool IsBadSharper;
  torvane::NeutralNpcEnum NeutralNpcEnum;
};

}  // namespace torvane
