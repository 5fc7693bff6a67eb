#include "game/battle/pools/vfx_pool.h"

#include "engine/async/time.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/pools/game_pool.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/helpers/log_helpers.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

template class TAddressablesGOPool<VFXView, std::string>;

namespace {

/// Longer than any room lasts.
constexpr float kLifetimeOnCharacter = 1000;
constexpr float kLingerAfterDeath = 1;

}  // namespace

void VFXApplyData::Describe(Archive& archive) {
  TORVANE_KEYS(archive, "vfx", VFXKey);
  TORVANE_FIELDS(archive, VFXDelay, AttachToCharacter, RotateToForwardCharacter);
}

VFXPool::VFXPool() : Base(GamePool::RootPool()) {}

VFXPool::~VFXPool() = default;

bool VFXPool::TrySpawn(std::string_view key, Vector3 position, Quaternion rotation, const Ref<Transform>& parent,
                       Ref<VFXView>& view) {
  view = nullptr;
  if (key.empty() || !Base::TrySpawn(std::string(key), view)) return false;
  view->GetTransform()->SetPositionAndRotation(position, rotation);
  view->GetTransform()->SetParent(parent);
  view->GetSceneObject()->SetActive(true);
  return true;
}

void VFXPool::SpawnAndDestroy(std::string_view key, float timeToDestroy, Vector3 position, Quaternion rotation,
                              const Ref<Transform>& parent, const Action<Ref<VFXView>>& startAction) {
  Ref<VFXView> view;
  if (!TrySpawn(key, position, rotation, parent, view)) return;
  Track(key, view, timeToDestroy);
  startAction(view);
}

void VFXPool::SpawnOnCharacterAndDestroy(std::string_view key, float destroyTime, const Character& character,
                                         const Action<Ref<VFXView>, Character>& startAction) {
  Ref<VFXView> view;
  if (TryAttach(key, character, destroyTime, view)) startAction(view, character);
}

bool VFXPool::TrySpawnOnCharacter(std::string_view key, const Character& character, Ref<VFXView>& view) {
  return TryAttach(key, character, kLifetimeOnCharacter, view);
}

bool VFXPool::TryAttach(std::string_view key, const Character& character, float time, Ref<VFXView>& view) {
  view = nullptr;
  if (!character) return false;
  const Ref<Transform> body = character->GetTransform();
  if (!TrySpawn(key, body->Position(), body->Rotation(), body, view)) return false;
  Track(key, view, time, character);
  return true;
}

void VFXPool::SpawnOnCharacterWithCustomData(const VFXApplyData& data, const Ref<Entity>& entity) {
  if (!entity || !entity->GameObjectController) return;
  if (data.AttachToCharacter)
    return SpawnOnCharacterAndDestroy(data.VFXKey, data.VFXDelay, entity->GameObjectController);
  const Transform& body = *entity->GameObjectController->GetTransform();
  SpawnAndDestroy(data.VFXKey, data.VFXDelay, body.Position(),
                  data.RotateToForwardCharacter ? Quaternion::LookRotation(body.Forward()) : Quaternion::Identity);
}

bool VFXPool::IsCharacterHaveVFX(const Character& character, std::string_view key) const {
  for (const auto& [view, record] : _activeVFXs) {
    if (record.Parent && record.Parent == character && record.Key == key) return true;
  }
  return false;
}

bool VFXPool::Prolong(const Ref<VFXView>& view, const Character& character, float time) {
  DespawnVfxView* record = view ? _activeVFXs.Find(view) : nullptr;
  if (!record || record->IsDisabledVFX || !character || record->Parent != character) return false;
  record->RemainingTime = record->FadeTime + time;
  return true;
}

void VFXPool::DespawnAsync(std::string_view key, const Ref<VFXView>& view, float delaySecs) {
  if (view) Track(key, view, delaySecs);
}

void VFXPool::Despawn(const std::string& key, const Ref<VFXView>& view) {
  // Being put away may clear the field that the caller passed.
  const Ref<VFXView> despawned = view;
  Base::Despawn(key, despawned);
  _activeVFXs.erase(despawned);
}

void VFXPool::Track(std::string_view key, const Ref<VFXView>& view, float time, const Character& parent) {
  const float fade = view->DelayDestroyTime();
  _activeVFXs.insert_or_assign(
      view, {.RemainingTime = fade + time, .FadeTime = fade, .Parent = parent, .Key = std::string(key)});
}

void VFXPool::Tick() {
  UpdateDespawnVFXsWithTick();
  RemoveVFXFromDeadCharacters();
}

void VFXPool::UpdateDespawnVFXsWithTick() {
  for (auto& [view, record] : _activeVFXs) {
    if (view && !record.IsDisabledVFX && record.RemainingTime < record.FadeTime) {
      view->DisableVFX();
      record.IsDisabledVFX = true;
      record.Parent = nullptr;
    }
    record.RemainingTime -= Time::DeltaTime();
    if (!view || record.RemainingTime < 0) Despawn(record.Key, view);
  }
}

void VFXPool::RemoveVFXFromDeadCharacters() {
  for (auto& [view, record] : _activeVFXs) {
    if (!record.Parent || record.Parent->state != BaseGameObjectController::State::dead) continue;
    if (view->ImmediateDespawnWithCharacterDeath()) {
      Despawn(record.Key, view);
    } else {
      view->DisableVFX();
      // It fades where he fell: his view may go back to the pool, and rise as the next monster, before it has gone.
      view->GetTransform()->SetParent(nullptr);
      const float fade = view->DelayDestroyTime();
      record = {.RemainingTime = fade + kLingerAfterDeath, .FadeTime = fade, .IsDisabledVFX = true, .Key = record.Key};
    }
  }
}

void VFXPool::DespawnAllOnSwitchLevel() {
  Base::DespawnAllOnSwitchLevel();
  _activeVFXs.clear();
}

void VFXPool::ReleaseAllPoolsOnExitGame() {
  Base::ReleaseAllPoolsOnExitGame();
  _activeVFXs.clear();
}

void VFXPool::SafetyLog(const std::string& log) {
  if (Helpers::IsEnabledLogInEditor()) Base::SafetyLog(log);
}

}  // namespace torvane
