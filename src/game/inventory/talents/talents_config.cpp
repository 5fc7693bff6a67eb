#include "game/inventory/talents/talents_config.h"

#include "engine/assets/sheets.h"
#include "engine/base/checked.h"
#include "engine/base/maths.h"
#include "engine/base/strings.h"
#include "engine/serial/archive.h"
#include "game/core/helpers/parsing_helpers.h"

namespace torvane {

TORVANE_TYPE(Talent);
TORVANE_TYPE(TalentsConfig);
TORVANE_TYPE(TalentPointsConfig);

namespace {

enum Column { kKey = 1, kEnabled, kMinLevel, kName, kFirstValue };
constexpr int kFirstRow = 2;

void ReadRow(const SheetPage& page, int row, Talent& talent) {
  const std::string& name = page.Cell(row, kName);
  std::vector<int> costs;
  std::vector<float> values;
  for (int column = kFirstValue; !page.Cell(row, column).empty(); ++column) {
    if (const auto cost = TryParseInt(page.Cell(row, column))) costs.push_back(*cost);
    if (float value; Helpers::StringToFloat(page.Cell(row, column), value)) values.push_back(value);
  }
  if (name == "cost") {
    talent.Cost = std::move(costs);
  } else {
    talent.ParameterContainers.TalentParameters.push_back({name, std::move(values)});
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
  const SheetPage& page = Sheets::Page(DocName, FirstPageId());
  TalentsInfo.clear();
  for (int row = kFirstRow; !IsBlank(page.Cell(row, kName)); ++row) {
    if (!page.Cell(row, kKey).empty()) {
      Talent& talent = *TalentsInfo.emplace_back(New<Talent>());
      talent.Key = page.Cell(row, kKey);
      talent.Enabled = page.Cell(row, kEnabled) == "true";
      talent.MinLevel = Helpers::StringToInt(page.Cell(row, kMinLevel));
    }
    if (TalentsInfo.empty()) break;
    ReadRow(page, row, *TalentsInfo.back());
  }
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

}  // namespace torvane
