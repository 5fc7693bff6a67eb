/*
 * Runs the visible parts of rail traps: the spinning saw with its sparks, the block that pushes
 * characters, and the rail tile that picks its art. Direction changes come in through
 * SetDirection, and the physics step then reads the stored flag to spin the saw. Pushing depends
 * on the entity manager and the ids handed to the block body beforehand.
 */
#include "game/battle/traps/rail_parts.h"

#include "engine/async/time.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity_manager.h"
#include "game/presentation/characters/damage/death_dissolver.h"

namespace torvane {
TORVANE_TYPE(ChainsawContainer);
TORVANE_TYPE(TrapMoveBlockBody);
TORVANE_TYPE(MoveBlockContainer);
TORVANE_TYPE(CellChainsawController);

void ChainsawContainer::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _deathDissolver);
  TORVANE_OPTIONAL_FIELDS(archive, _sawTransform, _forwardVfx, _backwardVfx);
}

void ChainsawContainer::FixedUpdate() {
  // The step is a fixed angle, not scaled by time, so the spin rate follows the physics rate.
  if (_sawTransform) _sawTransform->Rotate(Vector3::Forward, _isForward ? _rotateSpeed : -_rotateSpeed);
}

void ChainsawContainer::SetDirection(bool isForward) {
  // Sparks are switched only when the direction really changes. The flag starts as false, so a
  // first call with false leaves them as the prefab has them.
  if (std::exchange(_isForward, isForward) != isForward) ShowSparks(isForward, !isForward);
}

void ChainsawContainer::DisableSaw() {
  ShowSparks(false, false);
  _deathDissolver->AsyncDissolveActivation({}, {this, [this] { GetSceneObject()->SetActive(false); }});
}

void ChainsawContainer::ShowSparks(bool forward, bool backward) {
  if (_forwardVfx) _forwardVfx->SetActive(forward);
  if (_backwardVfx) _backwardVfx->SetActive(backward);
}

void TrapMoveBlockBody::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _pushSpeed);
}

void TrapMoveBlockBody::OnTriggerStay(Ref<Collider> other) {
  for (const int id : _affectGameObjects) {
    const Ref<Entity> entity = _entityManager->GetEntityById(id);
    if (!entity || !entity->GameObjectController ||
        entity->GameObjectController->GetSceneObject() != other->GetSceneObject())
      continue;
    const Vector3 away = other->GetTransform()->Position() - GetTransform()->Position();
    // The vector is not normalised, so the push grows with distance from the centre: at speed 10,
    // a character 1 unit away moves at 10 units per second, and one 2 units away at 20.
    if (const auto agent = other->GetComponent<NavMeshAgent>()) agent->Move(away * _pushSpeed * Time::FixedDeltaTime());
  }
}

void MoveBlockContainer::Describe(Archive& archive) {
  ChainsawContainer::Describe(archive);
  TORVANE_FIELDS(archive, MoveBlockBody);
}

void CellChainsawController::CellView::Describe(Archive& archive) { TORVANE_FIELDS(archive, Obj, Type); }

void CellChainsawController::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _container, _views);
}

void CellChainsawController::Init(const ChainsawTrapCellData& cellData) {
  SetType(cellData.Type);
  SetOrientation(cellData.Orientation);
}

void CellChainsawController::SetType(ChainsawTrapCellData::CellType type) {
  for (const CellView& view : _views) view.Obj->SetActive(view.Type == type);
}

void CellChainsawController::SetOrientation(TrapAxis orientation) {
  // The turn is relative to the current rotation, so a second Init on a tile along z would turn it
  // by another quarter.
  if (orientation == TrapAxis::ZAxis) _container->Rotate(Vector3::Up, -90);
}

}  // namespace torvane
