#pragma once

#include <string_view>

#include "engine/base/ref.h"
#include "game/prelude.h"

namespace torvane {

class BaseEffect;
class EntityManager;

/// Finds the effects that are running on a character.
namespace EffectsHelper {

/// One ticking effect of that type; without one, the id is -1 and the effect empty.
bool TryGetTickable(std::string_view effectTypeName, int characterId, const Ref<EntityManager>& entityManager,
                    int& tickableEntityId, Ref<BaseEffect>& effect);

}  // namespace EffectsHelper

}  // namespace torvane
