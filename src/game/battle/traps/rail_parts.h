#pragma once

#include <span>

#include "engine/physics/collider.h"
#include "game/battle/traps/trap_data.h"

namespace torvane {

class DeathDissolver;
class EntityManager;

/// A saw that runs on a rail.
class ChainsawContainer : public Component {
 public:
  void Describe(Archive& archive) override;
  void SetDirection(bool isForward);
  /// It dissolves, and is then switched off.
  void DisableSaw();

 private:
  void FixedUpdate() override;
  void ShowSparks(bool forward, bool backward);

  /// Degrees in each physics step.
  static constexpr float _rotateSpeed = 15;
  Ref<Transform> _sawTransform;
  Ref<SceneObject> _forwardVfx;
  Ref<SceneObject> _backwardVfx;
  Ref<DeathDissolver> _deathDissolver;
  bool _isForward = false;
};

/// Shoves the characters that its effect names away from its centre.
class TrapMoveBlockBody : public Component, public ITriggerListener {
 public:
  void Describe(Archive& archive) override;
  /// Copies into the list it keeps, which grows once and is then reused.
  void SetObjects(std::span<const int> ids) { _affectGameObjects.assign(ids.begin(), ids.end()); }
  void SetEntityManager(Ref<EntityManager> entityManager) { _entityManager = std::move(entityManager); }
  void OnTriggerStay(Ref<Collider> other) override;

 private:
  float _pushSpeed = 10;
  std::vector<int> _affectGameObjects;
  Ref<EntityManager> _entityManager;
};

/// A block that runs on a rail.
class MoveBlockContainer : public ChainsawContainer {
 public:
  void Describe(Archive& archive) override;

  Ref<TrapMoveBlockBody> MoveBlockBody;
};

/// One tile of a rail, which shows the art for its place in it.
class CellChainsawController : public Component {
 public:
  /// A piece of the tile's art, and the place in the rail that it is drawn for.
  struct CellView {
    void Describe(Archive& archive);

    Ref<SceneObject> Obj;
    RailCellType Type = RailCellType::Middle;
  };

  void Describe(Archive& archive) override;
  void Init(const ChainsawTrapCellData& cellData);

 private:
  /// Shows the art of the views for that place on a rail, and hides the others.
  void SetType(ChainsawTrapCellData::CellType type);
  /// The art is drawn along x: a tile of a rail along z turns a quarter.
  void SetOrientation(TrapAxis orientation);

  Ref<Transform> _container;
  std::vector<CellView> _views;
};

}  // namespace torvane
