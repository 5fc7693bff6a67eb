#pragma once

#include "engine/physics/collider.h"
#include "game/modes/dungeon/dungeon_level_type.h"
#include "game/prelude.h"

namespace torvane {

class GameSessionSystem;

/// Swaps two sets of objects when the room's gate opens.
class ActivateObjectOnOpenExit : public Component {
 public:
  void Describe(Archive& archive) override;

 protected:
  void Start() override;

 private:
  void OnDoorOpened();

  Inject<GameSessionSystem> _gameSessionSystem;
  std::vector<Ref<SceneObject>> _disableObjects;
  std::vector<Ref<SceneObject>> _enableObjects;
};

/// A spot in a dungeon on which the hero chooses the kind of his next room.
class DungeonNextLevelTrigger : public Component, public ITriggerListener {
 public:
  void Describe(Archive& archive) override;
  void Init(DungeonLevelType levelType, Action<> action);
  void OnTriggerEnter(Ref<Collider> other) override;

 private:
  void Paint(Color color) const;

  DungeonLevelType _levelType = DungeonLevelType::Boss;
  Color _bossColor;
  Color _arenaColor;
  Color _selectColor;
  Action<> _action;
};

}  // namespace torvane
