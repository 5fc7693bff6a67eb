#pragma once

#include <string>

#include "engine/inject/container.h"
#include "game/battle/components/tag.h"
#include "game/core/ecs/application_engine.h"
#include "game/core/ecs/entity.h"
#include "game/effects/base_effect_helper_links.h"
#include "support/game/game_test.h"

namespace torvane {

class BaseEffect;
class ParametersDataCollection;
class UnitCharacteristics;

/// An open floor on which only the effect system runs: the real services and pools, and characters that stand still.
class ArenaTest : public GameTest {
 protected:
  static constexpr float kHealth = 100000;

  void SetUp() override;
  void TearDown() override;

  /// It faces the hero, who stands at the origin and faces +Z. Each aims at the other.
  Ref<Entity> AddMonster(Vector3 position);
  void AddWall(Vector3 centre, Vector3 size);
  static float Lost(const Ref<Entity>& character);
  /// Takes a copy of the asset of that name, and has it act for the caster.
  Ref<BaseEffect> Cast(const std::string& name, const Ref<Entity>& caster);
  static Shared<BaseEffect> Asset(const std::string& name);
  int TickingEffects() const;
  void EndRoom() { room->Stop(); }

  Shared<Container> battle;
  Ref<BaseEffectHelperLinks> links;
  Shared<ApplicationEngine> room;
  Ref<Entity> hero;

 private:
  /// The battle's services that the effects need, in a container of their own under the UI scene's.
  void BindTheBattle();
  /// A room that runs only the effect system, with every shell pooled and the hero at the origin.
  void StartTheRoom();
  Ref<Entity> AddCharacter(const Ref<BaseGameObjectController>& view, Tag side, Shared<UnitCharacteristics> unit);
  void AddHero();
};

}  // namespace torvane
