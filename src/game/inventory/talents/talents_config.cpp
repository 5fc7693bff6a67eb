#include "game/inventory/talents/talents_config.h"

#include <set>

#include "engine/assets/assets.h"
#include "engine/assets/content_check.h"
#include "engine/assets/sheets.h"
#include "engine/base/checked.h"
#include "engine/base/maths.h"
#include "engine/base/strings.h"
#include "engine/serial/archive.h"
#include "game/core/helpers/parsing_helpers.h"
#include "game/data/parameters/parameters_type_identifier.h"

namespace torvane {

TORVANE_TYPE(Talent);
TORVANE_TYPE(TalentsConfig);
TORVANE_TYPE(TalentPointsConfig);

namespace {

enum Column { kKey = 1, kEnabled, kMinLevel, kName, kFirstValue };
constexpr int kFirstRow = 2;

constexpr char kCostRow[] = "cost";

/// The import skips a cell that is no number, which moves the levels after it down by one.
constexpr char kNoNumber[] = "needs a number, or the levels after it move down";
/// Only this word, in small letters, offers a talent.
constexpr char kEnabledWord[] = "true";
constexpr char kNotAFlag[] =
    "needs true or false: any other word, True among them, reads false, and a talent that is "
    "not offered gives its levels back at the next load";
constexpr char kNoLevel[] = "needs a whole number, or the talent is open from level 0";

/// The numbers of a row from that column up to its first empty cell. A cell that is no number is skipped.
template <typename T>
std::vector<T> ReadArrayTillEnd(const SheetPage& page, int row, int startColumn,
                                std::optional<T> (*parse)(std::string_view)) {
  std::vector<T> numbers;
  for (int column = startColumn; !page.Cell(row, column).empty(); ++column) {
    const std::optional<T> number = parse(page.Cell(row, column));
    if (number) numbers.push_back(*number);
    page.Expect(row, column, number.has_value(), kNoNumber);
  }
  return numbers;
}

std::vector<int> ReadIntArrayTillEnd(const SheetPage& page, int row, int startColumn) {
  return ReadArrayTillEnd<int>(page, row, startColumn, &TryParseInt);
}

std::vector<float> ReadFloatArrayTillEnd(const SheetPage& page, int row, int startColumn) {
  return ReadArrayTillEnd<float>(page, row, startColumn, &Helpers::TryStringToPlainFloat);
}

/// The row that starts a talent: its key, whether it is offered, and the player's level from which it is open.
Shared<Talent> ReadTalentHead(const SheetPage& page, int row) {
  auto talent = New<Talent>();
  talent->Key = page.Cell(row, kKey);
  talent->Enabled = page.Cell(row, kEnabled) == kEnabledWord;
  page.Expect(row, kEnabled, talent->Enabled || page.Cell(row, kEnabled) == "false", kNotAFlag);
  talent->MinLevel = Helpers::StringToInt(page.Cell(row, kMinLevel));
  page.Expect(row, kMinLevel, TryParseInt(page.Cell(row, kMinLevel)).has_value(), kNoLevel);
  return talent;
}

void ReadRow(const SheetPage& page, int row, Talent& talent) {
  const std::string& name = page.Cell(row, kName);
  if (name == kCostRow) {
    talent.Cost = ReadIntArrayTillEnd(page, row, kFirstValue);
  } else {
    talent.ParameterContainers.TalentParameters.push_back({name, ReadFloatArrayTillEnd(page, row, kFirstValue)});
  }
}

/// What the talents' code takes for granted: a price for each level, starting with a free level 0, a value for each,
/// and characteristics that the hero's numbers add up (any other is left out of them with a warning).
void CheckTalent(ContentCheck& check, const std::string& where, const Talent& talent) {
  if (talent.Cost.empty()) return check.Report(where, "has no cost row, so it has no levels");
  // Level 0 is where every talent starts: no upgrade pays its price, but a refund gives it back with the others.
  if (talent.Cost.front() != 0)
    check.Report(where, fmt::format("costs {} at level 0, which no upgrade pays and a refund gives back: the first "
                                    "price is level 0's, and must be 0",
                                    talent.Cost.front()));
  for (const TalentParameter& parameter : talent.ParameterContainers.TalentParameters) {
    if (!ParametersTypeIdentifier::IsFloat(parameter.Key))
      check.Report(where, fmt::format("{} is no characteristic of decimal numbers", parameter.Key));
    if (parameter.Values.size() != talent.Cost.size())
      check.Report(where, fmt::format("{} has {} values for {} levels, counting level 0", parameter.Key,
                                      parameter.Values.size(), talent.Cost.size()));
  }
}

void CheckTalents(ContentCheck& check) {
  const auto talents = Assets::Load<TalentsConfig>("config/items/talents");
  for (const auto& talent : talents->TalentsInfo) CheckTalent(check, "talent " + talent->Key, *talent);

  std::set<int> levels;
  for (const TalentPointsInfo& info :
       Assets::Load<TalentPointsConfig>("config/items/talent_points")->TalentPointsInfo) {
    if (!levels.insert(info.RequiredLevel).second)
      check.Report("config/items/talent_points", fmt::format("level {} is granted points twice", info.RequiredLevel));
  }
}

}  // namespace

void TalentParameter::Describe(Archive& archive) { archive.Fields("_key, _values", {Key, Values}); }

float TalentParameter::operator[](int level) const { return At(Values, Clamp(level, 0, MaxLevel())); }

void TalentParametersContainer::Describe(Archive& archive) { archive.Field("talentParameters", TalentParameters); }

void Talent::Describe(Archive& archive) {
  archive.Fields("_key, parameterContainers, _cost, _enabled, _minLevel",
                 {Key, ParameterContainers, Cost, Enabled, MinLevel});
}

const TalentParameter* Talent::GetComponent(std::string_view key) const {
  const auto found = std::ranges::find(ParameterContainers.TalentParameters, key, &TalentParameter::Key);
  return found == ParameterContainers.TalentParameters.end() ? nullptr : &*found;
}

void TalentsConfig::Describe(Archive& archive) {
  GDDownloadable::Describe(archive);
  archive.Fields("talentsInfo, _resetCost", {TalentsInfo, ResetCost});
}

void TalentsConfig::UpdateData(Action<> callback) {
  const SheetPage& page = Page(FirstPageId());
  TalentsInfo.clear();
  int row = kFirstRow;
  for (; !IsBlank(page.Cell(row, kName)); ++row) {
    if (!page.Cell(row, kKey).empty()) TalentsInfo.push_back(ReadTalentHead(page, row));
    page.Expect(row, kKey, !TalentsInfo.empty(), "needs the key of the talent whose rows follow");
    if (TalentsInfo.empty()) break;
    ReadRow(page, row, *TalentsInfo.back());
  }
  if (!TalentsInfo.empty()) page.ExpectEnd(row, kName, "a cost or a characteristic, under a talent's key");
  callback();
}

Ref<Talent> TalentsConfig::operator[](std::string_view key) const {
  const auto found = std::ranges::find_if(TalentsInfo, [&](const auto& talent) { return talent->Key == key; });
  return found == TalentsInfo.end() ? nullptr : *found;
}

SerializableTalentsInfo TalentsConfig::ToSerializable() const {
  SerializableTalentsInfo info;
  for (const auto& talent : TalentsInfo) info.Talents.push_back(talent->ToSerializable());
  return info;
}

void TalentPointsInfo::Describe(Archive& archive) {
  archive.Fields("_requiredLevel, countOfPoints", {RequiredLevel, CountOfPoints});
}

void TalentPointsConfig::Describe(Archive& archive) { archive.Field("_talentPointsInfo", TalentPointsInfo); }

OrderedMap<int, int> TalentPointsConfig::TalentPointsDictionary() const {
  OrderedMap<int, int> points;
  for (const auto& info : TalentPointsInfo) points.Add(info.RequiredLevel, info.CountOfPoints);
  return points;
}

TORVANE_CONTENT_CHECK(CheckTalents);

}  // namespace torvane
