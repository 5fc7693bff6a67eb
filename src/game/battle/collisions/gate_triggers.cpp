/*
 * Two scene components react to the way out of a room. One waits for the session's door event and
 * switches its two lists of objects; the other takes a level kind and an action through `Init`,
 * paints itself to match, and runs the action when the hero enters. `Init` has to come before the
 * first touch, which calls the action stored there.
 */
#include "game/battle/collisions/gate_triggers.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/run/room/game_session_system.h"

namespace torvane {

TORVANE_TYPE(ActivateObjectOnOpenExit);
TORVANE_TYPE(DungeonNextLevelTrigger);

void ActivateObjectOnOpenExit::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _disableObjects, _enableObjects);
}

void ActivateObjectOnOpenExit::Start() {
  _gameSessionSystem->OnDoorOpened.Subscribe(this, &ActivateObjectOnOpenExit::OnDoorOpened);
}

void ActivateObjectOnOpenExit::OnDoorOpened() {
  // The disabling pass goes first, so an object in both lists ends up active.
  for (const bool enable : {false, true}) {
    for (const Ref<SceneObject>& object : enable ? _enableObjects : _disableObjects) {
      if (object) object->SetActive(enable);
    }
  }
}

void DungeonNextLevelTrigger::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _levelType, _bossColor, _arenaColor, _selectColor);
}

void DungeonNextLevelTrigger::Init(DungeonLevelType levelType, Action<> action) {
  _levelType = levelType;
  _action = std::move(action);
  // Any kind but these two leaves the material's colour as it was.
  if (levelType == DungeonLevelType::Arena) Paint(_arenaColor);
  if (levelType == DungeonLevelType::Boss) Paint(_bossColor);
}

void DungeonNextLevelTrigger::OnTriggerEnter(Ref<Collider> other) {
  if (!other->GetComponentInParent<PlayerView>()) return;
  // Runs on every entry of the hero.
  _action();
  Paint(_selectColor);
}

void DungeonNextLevelTrigger::Paint(Color color) const {
  GetComponent<Renderer>()->GetMaterial()->SetColor("_Color", color);
}

}  // namespace torvane
