/*
 * Turns sheet pages into one entry for each monster id. Loading runs in two passes over the same
 * pages: the first makes an empty element for each id row, the second finds each element by id and
 * fills it, so a later update reuses the second pass alone. Both the fill and outside callers look
 * ids up in a map built from Items on demand, which has to be cleared whenever Items changes.
 */
#include "game/data/tables/monster_characteristics_container.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/serial/archive.h"
#include "game/core/helpers/parsing_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/tables/page_data.h"

namespace torvane {

TORVANE_TYPE(MonsterCharacteristicsContainerElement);
TORVANE_TYPE(MonsterCharacteristicsContainer);

namespace {

namespace Names = CharacteristicsNames;

// A missing value passes, as does one that splits in two at the comma, such as "1, 3". "5" gives
// one part, so it is logged and replaced by "0, 0" in the collection itself.
void CheckRangeRandomizer(ParametersDataCollection& parameters, std::string_view id) {
  const Ref<ParameterString> range = parameters.GetString(Names::RangeRandomizer);
  if (!range || Split(range->Value, ',').size() == 2) return;
  LogError("Bad value RangeRandomizer: {} on {}", range->Value, id);
  range->Value = "0, 0";
}

// A second "MainParams" group would replace the first, while each "PhaseParams" group adds a
// phase. A group of another name leaves only its mechanics, with NonePhaseIndex.
void AddGroup(UnitCharacteristics& unit, const ParameterGroup& group) {
  int phaseIndex = MonsterMechParam::NonePhaseIndex;
  if (group.Name == "MainParams") {
    unit.MainParams = group.Parameters;
  } else if (group.Name == "PhaseParams") {
    unit.PhasesParamsCollection.push_back(group.Parameters);
    // A phase without an index is logged but kept, and its mechanics then get NonePhaseIndex.
    if (!group.Parameters->GetInt(Names::Index)) LogError("Phase has no index: {}", unit.Id);
    phaseIndex = group.Parameters->IntOr(Names::Index, phaseIndex);
  }
  for (const std::string& mechanic : group.Mechanics) unit.MechParams->Add(mechanic, phaseIndex);
}

void FillItem(MonsterCharacteristicsContainerElement& element, PageData& page) {
  // Starting from new characteristics keeps a repeated update from piling phases and mechanics on
  // top of the old ones.
  element.Characteristics = New<UnitCharacteristics>(element.Id);
  // Read this before the loop: the type stands on the id row, and Advance moves the cursor off it.
  const std::string type = page.Cell(PageData::kTypeColumn);
  while (page.Advance(PageData::kGroupColumn)) {
    const ParameterGroup group = page.ReadGroup([&](const std::string& name) {
      DebugLogger::LogError(
          fmt::format("{}: Parameter is not presented in class ParametersTypeIdentifier. Type: {}, row: {}, page: {}",
                      page.Where(PageData::kNameColumn), name, page.Row, page.SheetId));
    });
    CheckRangeRandomizer(*group.Parameters, element.Id);
    AddGroup(*element.Characteristics, group);
  }
  // Both this and the type wait until the groups are read, since a "MainParams" group swaps the
  // whole collection and would drop what was set earlier.
  element.PrepareParams();
  element.Characteristics->MainParams->SetString(Names::MonsterType, type);
}

}  // namespace

void MonsterCharacteristicsContainerElement::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Id, Characteristics);
}

void MonsterCharacteristicsContainerElement::Init(std::string_view id) {
  Id = id;
  Characteristics = New<UnitCharacteristics>(Id);
}

Shared<MonsterCharacteristicsContainerElement> MonsterCharacteristicsContainerElement::Clone() const {
  auto clone = New<MonsterCharacteristicsContainerElement>();
  clone->Id = Id;
  clone->Characteristics = GetClone();
  return clone;
}

void MonsterCharacteristicsContainerElement::PrepareParams() {
  ParametersDataCollection& main = *Characteristics->MainParams;
  // Adding 0 keeps a speed that the sheet gives and makes sure that the parameter exists.
  main.AddToFloat(Names::MovementSpeed, 0);
  main.AddToFloat(Names::RotationSpeed, 0);
  if (const auto experience = main.GetFloat(Names::Experience)) main.SetFloat(Names::ExperienceMax, experience->Value);
  if (const auto impulse = main.GetFloat(Names::GlidingImpulseMax))
    main.SetFloat(Names::CurrentAcceleration, impulse->Value);
  main.AddToFloat(Names::TimeAttackDelay, 0);

  // The key is changed in place, so the collection's cache is rebuilt before Health is looked up
  // below. EnemyHP of 120 ends as Health 120 and HealthMax 120; with neither EnemyHP nor Health,
  // both become 1.
  if (const auto health = main.GetFloat(Names::EnemyHP)) {
    health->Key = Names::Health;
    main.InitCache();
  }
  const float health = main.FloatOr(Names::Health, 1);
  main.SetFloat(Names::Health, health);
  main.SetFloat(Names::HealthMax, health);

  for (const auto& phase : Characteristics->PhasesParamsCollection) {
    if (const auto ids = phase->GetString(Names::MonstersToSpawn)) {
      ids->Value = Helpers::OneCellMultipleValuesNewLineToWhiteSpaces(ids->Value);
    }
  }
}

void MonsterCharacteristicsContainer::Describe(Archive& archive) {
  BaseContainer::Describe(archive);
  TORVANE_FIELDS(archive, Items);
  // Items has just been read anew, so a map built earlier would still lead to the former elements.
  if (archive.IsReading()) ClearCache();
}

void MonsterCharacteristicsContainer::OnLoaded() {
  for (const int sheetId : SheetsId) {
    for (const auto& [id, type] : PageData(DocName, sheetId).Entries()) {
      Items.emplace_back(New<MonsterCharacteristicsContainerElement>())->Init(id);
    }
  }
  // Clear before the update, whose first GetById builds the map from the full list.
  ClearCache();
  UpdateData();
}

void MonsterCharacteristicsContainer::UpdateData(Action<> callback) {
  for (const int sheetId : SheetsId) {
    PageData page(DocName, sheetId);
    while (page.Advance(PageData::kIdColumn)) {
      const std::string& id = page.Cell(PageData::kIdColumn);
      if (const auto element = GetById(id)) {
        FillItem(*element, page);
      } else {
        LogError("Bad monster {}, pageID = {}", id, sheetId);
      }
    }
    page.ExpectEnd();
  }
  callback();
}

Ref<MonsterCharacteristicsContainerElement> MonsterCharacteristicsContainer::GetById(std::string_view id) const {
  if (id.empty()) return nullptr;
  if (_collectionsAsDict.empty()) {
    // Where two elements share an id, the later one takes the key.
    for (const auto& element : Items) _collectionsAsDict[element->Id] = element;
  }
  return _collectionsAsDict.GetOr(id);
}

}  // namespace torvane
