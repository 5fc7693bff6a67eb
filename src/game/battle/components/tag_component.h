#pragma once

#include "game/battle/components/tag.h"
#include "game/core/ecs/entity.h"

namespace torvane {

/// The side that a character is on.
class TagComponent : public BaseComponent {
 public:
  using Tag = torvane::Tag;

  struct Data {
    Tag tag = Tag::Player;
  };

  explicit TagComponent(Tag tag = Tag::Player) : data{tag} {}

  /// The hero and his allies are friends, and so are the enemies; every other pair is hostile.
  static bool IsEnemy(Tag tag1, Tag tag2) {
    const auto isHeroSide = [](Tag tag) { return tag == Tag::Player || tag == Tag::Ally; };
    return !(isHeroSide(tag1) && isHeroSide(tag2)) && !(tag1 == Tag::Enemy && tag2 == Tag::Enemy);
  }

  /// `None` for an entity without a side.
  static Tag Of(const Ref<Entity>& entity) {
    const Ref<TagComponent> component = entity->GetComponent<TagComponent>();
    return component ? component->data.tag : Tag::None;
  }

  Data data;
};

}  // namespace torvane
