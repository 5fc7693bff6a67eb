/*
 * Finds mechanics by their exact text and phase, and cuts the arguments out of such texts. The
 * list is what is stored and cloned, while a map beside it remembers copies of what was found.
 * Lookups ask the map first and the list second, so the map may know mechanics that have since
 * left the list.
 */
#include "game/data/parameters/mech_params_collection.h"

#include "engine/base/checked.h"
#include "engine/base/strings.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(MechParamsCollection);

void MonsterMechParam::Describe(Archive& archive) { TORVANE_FIELDS(archive, PhaseIndex, Mech); }

void MechParamsCollection::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, MechParams);
  // What the map remembers belongs to the list that was just replaced.
  if (archive.IsReading()) _mechParamsAsDict.clear();
}

Shared<MechParamsCollection> MechParamsCollection::GetClone() const {
  // The clone starts with an empty map, so a mechanic that was removed from the list but is still
  // remembered here is not found in the clone.
  auto clone = New<MechParamsCollection>();
  clone->MechParams = MechParams;
  return clone;
}

void MechParamsCollection::Remove(int phaseIndex) {
  std::erase_if(MechParams, [&](const MonsterMechParam& param) { return param.PhaseIndex == phaseIndex; });
}

void MechParamsCollection::InitCache() {
  _mechParamsAsDict.clear();
  // The key consists of both fields, so duplicates in the list collapse into one equal entry.
  for (const MonsterMechParam& param : MechParams) _mechParamsAsDict[{param.Mech, param.PhaseIndex}] = param;
}

const MonsterMechParam* MechParamsCollection::Get(std::string_view mech, int phaseIndex) const {
  // Spares building a string key for the collections that have no mechanics at all.
  if (MechParams.empty() && _mechParamsAsDict.empty()) return nullptr;
  const MechParamKey key(mech, phaseIndex);
  if (const MonsterMechParam* known = TryGet(_mechParamsAsDict, key)) return known;
  for (const MonsterMechParam& param : MechParams) {
    // The pointer goes to the copy in the map, whose entries stay in place when others are added.
    // A pointer into the list would go stale as soon as Add or Remove moved its elements.
    if (param.Mech == mech && param.PhaseIndex == phaseIndex) return &(_mechParamsAsDict[key] = param);
  }
  return nullptr;
}

const MonsterMechParam& MechParamsCollection::Get(int position) const { return At(MechParams, position); }

// Get compares the whole text, so "addDeathSpawn" would not find "addDeathSpawn(slime;slime)"
// there, but does here as a prefix.
std::string MechParamsCollection::GetByNamePart(std::string_view prefix, int) const {
  for (const MonsterMechParam& param : MechParams) {
    if (param.Mech.starts_with(prefix)) return param.Mech;
  }
  return {};
}

std::vector<std::string> MechParamsCollection::ParseMechParamsWithBracketsParams(std::string_view mech,
                                                                                 std::string_view start,
                                                                                 std::string_view end) {
  if (mech.find(start) == mech.npos || mech.find(end) == mech.npos) return {};
  return Split(ParseMechParamWithBracketsParams(mech, start, end), ';');
}

std::string MechParamsCollection::ParseMechParamWithBracketsParams(std::string_view mech, std::string_view start,
                                                                   std::string_view end) {
  // The first closing mark ends the text, and the opening mark is sought only before it.
  // "addDeathSpawn(slime;slime)" gives "slime;slime", "a(b(c))" gives "b(c", and "slime)" without
  // an opening mark gives "slime".
  const size_t close = mech.find(end);
  if (close == mech.npos) return {};
  const std::string_view head = mech.substr(0, close);
  const size_t open = head.find(start);
  return std::string(open == head.npos ? head : head.substr(open + start.size()));
}

}  // namespace torvane
