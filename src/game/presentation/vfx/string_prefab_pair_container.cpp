/*
 * Looks up a template by name in a list, with a fallback entry for names that are not there.
 */
#include "game/presentation/vfx/string_prefab_pair_container.h"

#include "engine/base/find_by.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"

namespace torvane {

void StringPrefabPair::Describe(Archive& archive) { TORVANE_FIELDS(archive, Name, Prefab); }

TORVANE_TYPE(StringPrefabPairContainer);

void StringPrefabPairContainer::Describe(Archive& archive) { TORVANE_FIELDS(archive, _info); }

StringPrefabPair StringPrefabPairContainer::GetPair(std::string_view id) const {
  constexpr std::string_view kDefault = "Default";
  for (const std::string_view name : {id, kDefault}) {
    if (const StringPrefabPair* pair = FindBy(_info, &StringPrefabPair::Name, name)) return *pair;
  }
  // With neither name listed the caller still gets a pair, whose Prefab is null.
  return {std::string(kDefault), nullptr};
}

}  // namespace torvane
