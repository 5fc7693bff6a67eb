#pragma once

#include <string>
#include <vector>

#include "game/config/gd_downloadable.h"

namespace torvane {

/// What upgrades cost and what they yield. Lookups bring a rarity into range.
class UpgradePriceConfig : public GDDownloadable {
 public:
  /// An item type's experience curve, A(x - L)² + Bx + C ln(x - L) - D at level x, as the texts of its sheet.
  struct SlotCoefficients {
    void Describe(Archive& archive);

    std::string ItemType, ConstantA, ConstantB, ConstantC, ConstantD, ConstantL;
  };

  struct Curve {
    float A = 0, B = 0, C = 0, D = 0, L = 0;
  };

  /// The part that a server record can replace.
  struct UpdatePriceData {
    void Describe(Archive& archive);

    /// The gold for consuming an item or a unit of ore, by its rarity.
    std::vector<float> PricesLvlUpItem, PricesLvlUpOre;
    float PriceMerge1 = 0, PriceMerge2 = 0, PriceMerge3 = 0, PriceMerge4 = 0;
    std::vector<int> OreExperiences;
    /// The share of its experience that a donor passes on, by how alike it and the target are.
    float PSameItem = 0, PSameSlot = 0, PSameCategory = 0, POtherCategory = 0;
    std::vector<UpgradePriceConfig::SlotCoefficients> SlotCoefficients;
  };

  void Describe(Archive& archive) override;
  void UpdateData(Action<> callback) override;

  float GetPriceLvlUpItem(int rarity) const;
  float GetPriceLvlUpOre(int rarity) const;
  int GetOreExperience(int rarity) const;
  int GetRarityExperience(int rarity) const;
  /// By rarity.
  const std::vector<int>& RarityExperience() const { return _rarityExperience; }
  /// The gold of a merge into that rarity; 0 for one that no merge reaches.
  float GetUpgradeItemRarityPrice(int rarity) const;
  /// All zero, with an error in the log, for a type without a curve.
  Curve GetSlotCoefficients(std::string_view itemType) const;

  UpdatePriceData Data;
  /// The gems that more bag slots cost, and how many they buy.
  int BuySlotCost = 100;
  int BuySlotCount = 10;

 private:
  void LoadBasicPrice();
  void LoadBasicConstants();
  void LoadOres();
  void LoadPenalties();

  int _basicPriceListID = 0;
  int _basicConstantsListID = 0;
  int _oresListID = 0;
  int _penaltiesListID = 0;
  std::vector<int> _rarityExperience;
};

}  // namespace torvane
