/*
 * Describes the footprint kinds for serialisation and looks them up by name.
 */
#include "game/presentation/characters/steps/steps_config.h"

#include "engine/base/find_by.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"

namespace torvane {

void StepInfo::Describe(Archive& archive) { TORVANE_FIELDS(archive, Name, Prefab, StepLifeTime, EffectLifeTime); }

TORVANE_TYPE(StepsConfig);

void StepsConfig::Describe(Archive& archive) { TORVANE_FIELDS(archive, _info); }

// The pointer leads into the list, so it holds only while the asset lives and its list is
// unchanged.
const StepInfo* StepsConfig::operator[](std::string_view id) const { return FindBy(_info, &StepInfo::Name, id); }

}  // namespace torvane
