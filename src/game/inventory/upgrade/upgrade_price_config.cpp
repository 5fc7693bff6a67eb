/*
 * Fills the upgrade tables from four sheet pages and answers lookups on them. UpdateData empties
 * Data, loads the pages one by one and then runs its callback; the getters read whatever Data
 * holds at that moment. The price and penalty pages are read purely by position, so the order of
 * the reads has to match the order of the rows. A cell that is no number is reported against its
 * page and reads as 0. CheckUpgradePrices looks at the finished asset for tables of the wrong
 * length and item types without a curve.
 */
#include "game/inventory/upgrade/upgrade_price_config.h"

#include "engine/assets/assets.h"
#include "engine/assets/content_check.h"
#include "engine/assets/sheets.h"
#include "engine/base/checked.h"
#include "engine/base/maths.h"
#include "engine/base/strings.h"
#include "engine/serial/archive.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/parsing_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/data/parameters/characteristics_names.h"

namespace torvane {

TORVANE_TYPE(UpgradePriceConfig);

namespace {

/// The price, ore and donor pages name a value in their first column and hold it in their second. Only the price page
/// has a row of headings: the ore and donor pages start with their values.
enum Column { kNameColumn = 1, kValueColumn };
// Rows and columns count from 1, so a page with headings has its first value in row 2.
constexpr int kHeadingRow = 1;
constexpr int kTopRow = 1;
/// The curves page gives each item type a column, headed by its name, with the curve's constants below it.
enum CurveRow { kItemType = kHeadingRow, kConstantA, kConstantB, kConstantC, kConstantD, kConstantL };
constexpr int kFirstCurveColumn = 2;
constexpr char kNoNumber[] = "needs a number, or it reads 0";
// Rarities run from 0 to MaxRarityCount inclusive: a MaxRarityCount of 4 would need 5 values.
constexpr size_t kRarities = GameConstants::MaxRarityCount + 1;

template <class T>
T OfRarity(const std::vector<T>& values, int rarity) {
  // Clamping bounds the rarity, not the table. It relies on the table holding kRarities values,
  // which NextByRarity ensures for prices read from the sheet and CheckUpgradePrices tests for the
  // ores and the rarity experience.
  return At(values, Clamp(rarity, GameConstants::MinRarityCount, GameConstants::MaxRarityCount));
}

/// Reads a page's values one after another, downwards.
class ValueColumn {
 public:
  // Keeps a reference, so the page must outlive this reader.
  ValueColumn(const SheetPage& page, int firstRow) : _page(page), _row(firstRow) {}

  float Next() {
    // The row advances even when the cell is no number, so one bad cell does not shift the values
    // after it.
    const int row = _row++;
    const std::optional<float> value = Helpers::TryStringToFloat(_page.Cell(row, kValueColumn));
    _page.Expect(row, kValueColumn, value.has_value(), kNoNumber);
    return value.value_or(0);
  }
  /// A value for each rarity, the lowest first.
  std::vector<float> NextByRarity() {
    std::vector<float> values(kRarities);
    for (float& value : values) value = Next();
    return values;
  }

 private:
  const SheetPage& _page;
  int _row;
};

/// Every rarity is looked up in the tables of experience, and every item type has an experience curve: one without
/// would reach its level limit with any experience at all.
void CheckUpgradePrices(ContentCheck& check) {
  constexpr char kKey[] = "config/items/upgrade_prices";
  const auto prices = Assets::Load<UpgradePriceConfig>(kKey);
  // No page fills this table: it is a field of the asset itself, as long as whatever was entered
  // there.
  if (prices->RarityExperience().size() != kRarities)
    check.Report(kKey, fmt::format("_rarityExperience needs a value for each of the {} rarities", kRarities));
  // LoadOres takes as many rows as it finds, so a page one ore short leaves the highest rarity
  // without an entry.
  if (prices->Data.OreExperiences.size() != kRarities)
    check.Report(kKey, fmt::format("the ores page needs an experience for each of the {} ores", kRarities));
  for (const std::string& type : CharacteristicsNames::ItemTypes) {
    if (!std::ranges::count(prices->Data.SlotCoefficients, type, &UpgradePriceConfig::SlotCoefficients::ItemType))
      check.Report(kKey, fmt::format("the constants page has no experience curve for {}", type));
  }
}

}  // namespace

TORVANE_CONTENT_CHECK(CheckUpgradePrices);

void UpgradePriceConfig::SlotCoefficients::Describe(Archive& archive) {
  // Names and members pair up by position, so both lists must keep the same order.
  archive.Fields("_itemType, _constantA, _constantB, _constantC, _constantD, _constantL",
                 {ItemType, ConstantA, ConstantB, ConstantC, ConstantD, ConstantL});
}

void UpgradePriceConfig::UpdatePriceData::Describe(Archive& archive) {
  archive.Fields("_pricesLvlUpItem, _pricesLvlUpOre", {PricesLvlUpItem, PricesLvlUpOre});
  archive.Fields("_priceMerge1, _priceMerge2, _priceMerge3, _priceMerge4",
                 {PriceMerge1, PriceMerge2, PriceMerge3, PriceMerge4});
  archive.Field("_oreExperiences", OreExperiences);
  archive.Fields("_pSameItem, _pSameSlot, _pSameCategory, _pOtherCategory",
                 {PSameItem, PSameSlot, PSameCategory, POtherCategory});
  archive.Field("_slotCoefficients", SlotCoefficients);
}

void UpgradePriceConfig::Describe(Archive& archive) {
  GDDownloadable::Describe(archive);
  TORVANE_FIELDS(archive, _basicPriceListID, _basicConstantsListID, _oresListID, _penaltiesListID, _rarityExperience);
  archive.Fields("_data, _buySlotCost, _buySlotCount", {Data, BuySlotCost, BuySlotCount});
}

void UpgradePriceConfig::UpdateData(Action<> callback) {
  // LoadBasicConstants and LoadOres append, so without this a second call would add every curve
  // and ore again behind the old ones.
  Data = {};
  LoadBasicPrice();
  LoadBasicConstants();
  LoadOres();
  LoadPenalties();
  callback();
}

void UpgradePriceConfig::LoadBasicPrice() {
  // With 5 rarities, rows 2 to 6 would hold the item prices, rows 7 to 11 the ore prices and rows
  // 12 to 15 the four merge prices.
  ValueColumn values(Page(_basicPriceListID), kHeadingRow + 1);
  Data.PricesLvlUpItem = values.NextByRarity();
  Data.PricesLvlUpOre = values.NextByRarity();
  for (float* price : {&Data.PriceMerge1, &Data.PriceMerge2, &Data.PriceMerge3, &Data.PriceMerge4})
    *price = values.Next();
}

void UpgradePriceConfig::LoadBasicConstants() {
  const SheetPage& page = Page(_basicConstantsListID);
  int column = kFirstCurveColumn;
  // An empty constant A ends the loop, whatever the heading says, so a gap between columns cuts
  // off the curves to its right.
  for (; !page.Cell(kConstantA, column).empty(); ++column) {
    const auto cell = [&](int row) { return page.Cell(row, column); };
    // The constants A to D and L, which the curve reads as numbers.
    for (int row = kConstantA; row <= kConstantL; ++row)
      page.Expect(row, column, Helpers::TryStringToFloat(cell(row)).has_value(), kNoNumber);
    // The curve takes ln(x - L) at level x, so x must stay above L. With L at 1, level 1 would ask
    // for ln 0; an L of 0.5 gives ln 0.5.
    if (Helpers::StringToFloat(cell(kConstantL)) >= 1) page.Fail(kConstantL, column, "L must be below 1");
    // The heading names the item type; the curve of a type is the first column of its name.
    page.Expect(kItemType, column, Contains(CharacteristicsNames::ItemTypes, cell(kItemType)), "names no item type");
    // Compares with the columns stored so far, so it must run before the push_back below, or a
    // column would match itself.
    page.Expect(
        kItemType, column,
        !std::ranges::count(Data.SlotCoefficients, cell(kItemType), &UpgradePriceConfig::SlotCoefficients::ItemType),
        "repeats an item type: its items follow the curve of the first column of its name");
    // The constants stay texts here and become numbers on each call of GetSlotCoefficients.
    Data.SlotCoefficients.push_back(
        {cell(kItemType), cell(kConstantA), cell(kConstantB), cell(kConstantC), cell(kConstantD), cell(kConstantL)});
  }
  page.ExpectRowEnd(kConstantA, column, "an item type's constant A");
}

void UpgradePriceConfig::LoadOres() {
  const SheetPage& page = Page(_oresListID);
  int row = kTopRow;
  // A row's position is the ore's rarity, starting at 0. The name only serves to find the end: the
  // first blank one stops the loop.
  for (; !page.Cell(row, kNameColumn).empty(); ++row) {
    const std::string& experience = page.Cell(row, kValueColumn);
    page.Expect(row, kValueColumn, TryParseInt(experience).has_value(), "needs a whole number, or it reads 0");
    Data.OreExperiences.push_back(Helpers::StringToInt(experience));
  }
  page.ExpectEnd(row, kNameColumn, "an ore");
}

void UpgradePriceConfig::LoadPenalties() {
  ValueColumn values(Page(_penaltiesListID), kTopRow);
  for (float* share : {&Data.PSameItem, &Data.PSameSlot, &Data.PSameCategory, &Data.POtherCategory})
    *share = values.Next();
}

float UpgradePriceConfig::GetPriceLvlUpItem(int rarity) const { return OfRarity(Data.PricesLvlUpItem, rarity); }

float UpgradePriceConfig::GetPriceLvlUpOre(int rarity) const { return OfRarity(Data.PricesLvlUpOre, rarity); }

int UpgradePriceConfig::GetOreExperience(int rarity) const { return OfRarity(Data.OreExperiences, rarity); }

int UpgradePriceConfig::GetRarityExperience(int rarity) const { return OfRarity(_rarityExperience, rarity); }

float UpgradePriceConfig::GetUpgradeItemRarityPrice(int rarity) const {
  // The index is the rarity merged into. This lookup does not clamp as the others do: rarity 4
  // costs PriceMerge4, while 5 and -1 give 0 and not the price of the nearest rarity.
  const float prices[] = {0, Data.PriceMerge1, Data.PriceMerge2, Data.PriceMerge3, Data.PriceMerge4};
  return rarity >= 0 && rarity < Count(prices) ? prices[rarity] : 0;
}

UpgradePriceConfig::Curve UpgradePriceConfig::GetSlotCoefficients(std::string_view itemType) const {
  using Helpers::StringToFloat;
  for (const SlotCoefficients& slot : Data.SlotCoefficients) {
    if (slot.ItemType != itemType) continue;
    return {StringToFloat(slot.ConstantA), StringToFloat(slot.ConstantB), StringToFloat(slot.ConstantC),
            StringToFloat(slot.ConstantD), StringToFloat(slot.ConstantL)};
  }
  FirebaseAnalyticsWrapper::LogError(fmt::format("Not found coefficient item type {}", itemType));
  return {};
}

}  // namespace torvane
