#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/maths.h"
#include "game/prelude.h"

namespace torvane {

class BaseEffect;
class BaseEffectHelperLinks;
class Entity;
class EntityManager;
class ParametersDataCollection;
class VFXView;

/// Finds the effects that are running on a character.
namespace EffectsHelper {

/// A running effect, and the entity that ticks it.
struct TickEffect {
  int tickableEntityId = -1;
  Ref<BaseEffect> effect;
};

using EffectTest = std::function<bool(const Ref<BaseEffect>&)>;

/// One ticking effect of that type, or none.
std::optional<TickEffect> TryGetTickable(std::string_view effectTypeName, int characterId,
                                         const Ref<EntityManager>& entityManager);
std::optional<TickEffect> TryGetTickEffect(int characterId, const Ref<EntityManager>& entityManager,
                                           const EffectTest& isTargetEffect);
std::vector<Ref<BaseEffect>> GetTickables(int characterId, const Ref<EntityManager>& entityManager);
/// Those of that type; empty when there are none.
std::vector<Ref<BaseEffect>> TryGetTickables(std::string_view effectTypeName, int characterId,
                                             const Ref<EntityManager>& entityManager);

/// Those of a class, or of one derived from it.
template <class T>
std::vector<Ref<T>> TryGetTickables(int characterId, const Ref<EntityManager>& entityManager) {
  std::vector<Ref<T>> effects;
  for (const Ref<BaseEffect>& effect : GetTickables(characterId, entityManager)) {
    if (const Ref<T> wanted = effect.template As<T>()) effects.push_back(wanted);
  }
  return effects;
}

/// Takes the elemental statuses off a character, as a shield or a burrow shakes them off.
void RemoveStatuses(int characterId, const Ref<EntityManager>& entityManager);

/// The passive effects that the effect system has started on a character, oldest first.
std::vector<Ref<BaseEffect>> GetPassives(const Ref<Entity>& character);

}  // namespace EffectsHelper

/// Picks the numbers that a character's attack uses.
namespace ParametersDataCollectionReader {

/// Empty for a character that is on no side.
Shared<ParametersDataCollection> GetParametersDataCollection(const Ref<Entity>& characterEntity);
/// A boss's are copied, so that a change of phase leaves an attack under way as it was.
Shared<ParametersDataCollection> GetFromMonster(const Ref<Entity>& characterEntity);
/// Those of the weapon being fired, or else the hero's own.
Shared<ParametersDataCollection> GetFromPlayer(const Ref<Entity>& characterEntity);

}  // namespace ParametersDataCollectionReader

/// Where an entity's view is, and how it stands.
Ref<Transform> TransformOf(const Ref<Entity>& entity);
Vector3 PositionOf(const Ref<Entity>& entity);

/// Gives a projectile's view back to the pool at once, free of the touch listeners that its flight hooked to it.
void ReturnProjectileView(const BaseEffectHelperLinks& links, std::string_view key, const Ref<VFXView>& view);

/// The unit direction along the ground.
inline Vector3 FlatDirection(Vector3 from, Vector3 to) { return (to - from).WithY(0).Normalized(); }
/// The degrees of a whole turn.
inline constexpr float kFullCircle = 360;
/// Turned about the vertical axis, clockwise from above.
inline Vector3 Turned(Vector3 direction, float degrees) {
  return Quaternion::AngleAxis(degrees, Vector3::Up) * direction;
}

}  // namespace torvane
