#include "game/battle/systems/kill_invisible_enemy_with_timeout_system.h"

#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/scene/scene_object.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/data/local_data_base.h"
#include "game/run/death/death_factory.h"
#include "game/run/room_model.h"

namespace torvane {
namespace {

constexpr float kFirstCheckDelay = 2;
constexpr float kTolerance = 1;

}  // namespace

void KillInvisibleEnemyWithTimeoutSystem::Start() {
  // Entity ids start over in every room.
  _disableEnemyIdTime.clear();
  _characters->Follow(EntityManager->QueryEntities<TagComponent>(EntityGroupNames::charactersEntityGroup));
  _tick = Scheduler->StartCoroutine(Tick());
}

void KillInvisibleEnemyWithTimeoutSystem::Stop() {
  _tick.Cancel();
  _characters->Unfollow();
}

Task<> KillInvisibleEnemyWithTimeoutSystem::Tick() {
  co_await Delay(kFirstCheckDelay);
  for (;; co_await NextFrame()) {
    // While the hero lies fallen the fight stands still, and so do the counts: a monster out of sight through the
    // offer to raise him must not fall, which could win the room under his body.
    if (!_localDataBase->IsHeroFallen()) CheckInvisibleEnemies();
  }
}

void KillInvisibleEnemyWithTimeoutSystem::CheckInvisibleEnemies() {
  _characters->ForEach([this](const LiveEntityList<TagComponent>::Entry& character) {
    // A character in sight and inside the room would only be struck off the count, which is empty nearly always: then
    // its side, a line of its own that nothing else reads in a frame, is left unread.
    if (_disableEnemyIdTime.empty() && IsShownInside(character.entity)) return;
    // A charm changes the side in the component, which is read afresh. On the hero's side a monster is not counted,
    // and what he counted before does not carry over to when the charm wears off.
    if (character.held && character.held->data.tag == Tag::Enemy)
      return KillInvisibleCharacterByTimeout(character.entity);
    _disableEnemyIdTime.erase(character.entity->Id);
  });
}

bool KillInvisibleEnemyWithTimeoutSystem::IsShownInside(const Ref<Entity>& character) const {
  const Ref<BaseGameObjectController>& view = character->GameObjectController;
  return view && view->GetSceneObject()->ActiveInHierarchy() && IsInsideLevel(view->GetTransform()->Position());
}

void KillInvisibleEnemyWithTimeoutSystem::KillInvisibleCharacterByTimeout(const Ref<Entity>& enemy) {
  const Ref<BaseGameObjectController> view = enemy->GameObjectController;
  if (!view) return;
  if (IsShownInside(enemy)) {
    _disableEnemyIdTime.erase(enemy->Id);
    return;
  }
  if ((_disableEnemyIdTime[enemy->Id] += Time::DeltaTime()) <= DisabledEnemyTimeOut) return;
  _disableEnemyIdTime.erase(enemy->Id);
  _deathFactory->KillEntity(enemy->Id);
  FirebaseAnalyticsWrapper::LogError("[ENEMY] Kill invisible enemy by timeout: " + view->Name());
}

bool KillInvisibleEnemyWithTimeoutSystem::IsInsideLevel(Vector3 position) const {
  const Vector2 local = (position - Helpers::GetMainOffset()).XZ();
  const Vector2 size = _localDataBase->RoomModel->GridSize.ToVector2() * kCellSize;
  return local.x > -kTolerance && local.x < size.x + kTolerance && local.y > -kTolerance &&
         local.y < size.y + kTolerance;
}

}  // namespace torvane
