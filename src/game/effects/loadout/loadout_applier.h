#pragma once

#include <string_view>

#include "engine/inject/inject.h"
#include "game/prelude.h"

namespace torvane {

class BaseEffect;
class BaseEffectHelperLinks;
class CharacterSkinManager;
class EffectsBook;
class Entity;
class EntityManager;
class ParametersDataCollection;

/// Starts the effects of what the hero wears: his sets, the mechanics of his items, and his skin.
class LoadoutApplier : public Object {
 public:
  void Apply(const Ref<Entity>& player, const Ref<EntityManager>& entityManager);
  /// Starts the effect that a set or a mechanic names, as wearing it does. Empty when no piece names it.
  Shared<BaseEffect> ApplyEffect(std::string_view effectName, const Ref<Entity>& player,
                                 const Ref<EntityManager>& entityManager);

 private:
  /// For sets and skins, whose effects are initialised on their own tick entities.
  Shared<BaseEffect> ApplyClothEffect(std::string_view effectName, const Ref<Entity>& player,
                                      const Ref<EntityManager>& entityManager);
  Shared<BaseEffect> ApplyPlayerEffect(std::string_view effectName, const Ref<Entity>& player, bool isTickable,
                                       const Ref<EntityManager>& entityManager);
  /// Notes, in the entries of the worn weapons, the further kinds of shell that their mechanics name, whatever the
  /// weapons' rarity.
  void ApplyMechShells(const Ref<Entity>& player);
  /// The numbers that a weapon's volleys read: the hero's own for the main weapon, the worn item's for a spell gun;
  /// empty for a spell gun not worn.
  Ref<ParametersDataCollection> FiredParameters(const Ref<Entity>& player, std::string_view type) const;
  void ApplyCharacterSkinEffects(const Ref<Entity>& player, const Ref<EntityManager>& entityManager);
  Shared<BaseEffect> CreateCopy(std::string_view kind, std::string_view effectName) const;

  Inject<BaseEffectHelperLinks> _links;
  Inject<EffectsBook> _effectsBook;
  Inject<CharacterSkinManager> _characterSkinManager;
};

}  // namespace torvane
