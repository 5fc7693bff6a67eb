#pragma once

#include <optional>
#include <vector>

#include "game/battle/components/summoned_owner_struct.h"
#include "game/core/ecs/entity.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/known_parameter.h"
#include "game/data/parameters/unit_characteristics.h"

namespace torvane {

/// A character's numbers, and the effects that act on it.
class CharacteristicsComponent : public BaseComponent {
 public:
  struct Data {
    /// The character's own copy: damage and every modifier act on it.
    Shared<UnitCharacteristics> Characteristics;
    /// The shared record that the copy was made from.
    Shared<UnitCharacteristics> CharacteristicsConfig;
    /// The kind of health bar that the character shows, one of the bars' own names, found at its first bar and kept
    /// beside the handle that every bar reads: its type and its id are the copy's for good.
    std::string_view barKind;
    /// What the health bars ask the character's own parameters for on every frame, each kept with its record, beside
    /// the handle to them.
    KnownFloat knownHealth{CharacteristicsNames::Health};
    KnownFloat knownHealthMax{CharacteristicsNames::HealthMax};
    KnownString knownType{CharacteristicsNames::MonsterType};
    /// Set while it is under the ground, where its bar is not shown.
    KnownInt knownInvulnerability{CharacteristicsNames::Invulnerability};
    /// Effect entities by their ids.
    OrderedMap<int, Ref<Entity>> effectsDictionary;
    /// Abilities given to the character that the effect system has yet to take into `effectsDictionary`, at its next
    /// step, which waits while a screen holds the battle. They are the character's all the same.
    std::vector<Ref<Entity>> abilitiesToTakeIn;
    std::optional<SummonedOwnerStruct> SummonedOwnerData;
  };

  CharacteristicsComponent(Shared<UnitCharacteristics> config, Shared<UnitCharacteristics> characteristics)
      : data{.Characteristics = std::move(characteristics), .CharacteristicsConfig = std::move(config)} {
    data.CharacteristicsConfig->InitCache();
  }

  /// Puts another configured record in the place of the character's, as an ability that changes the monsters of a
  /// fight does.
  void ReplaceConfig(Shared<UnitCharacteristics> config) {
    data.CharacteristicsConfig = std::move(config);
    ++_configReplacements;
  }
  /// How many configured records have been put in another's place, in any character: while it stands, whoever kept
  /// the parameters of one may go on using them.
  static uint32_t ConfigReplacements() { return _configReplacements; }

  /// An entity's own characteristics; empty for no entity, or one that has none.
  static Ref<UnitCharacteristics> Of(const Ref<Entity>& entity) {
    const Ref<CharacteristicsComponent> component = entity ? entity->GetComponent<CharacteristicsComponent>() : nullptr;
    return component ? component->data.Characteristics : nullptr;
  }

  Data data;

 private:
  static inline uint32_t _configReplacements = 0;
};

}  // namespace torvane
