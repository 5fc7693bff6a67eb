#include "game/presentation/vfx/vfx_system.h"

#include "engine/async/waits.h"
#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/battle/ai/attacks/dash_states.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/movement_component.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/components/state_components.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/room/game_scene_references.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/core/vantoric_cheat.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/presentation/characters/steps/steps_component.h"
#include "game/presentation/environment/environment_gates.h"
#include "game/presentation/vfx/vfx_view.h"
#include "game/ui/run/bars/hp_bar_data.h"
#include "game/ui/run/bars/hp_bars_manager.h"
#include "game/ui/run/damage/damage_view_manager.h"
#include "game/ui/run/damage/show_damage_component.h"

namespace torvane {
namespace {

constexpr std::array<std::string_view, 1> CharactersWithoutHPBars = {"druid_wolf"};

/// A neutral who leaves, as an angel or a card sharper does, shrinks to a hundredth of her size where she stood; a body
/// that still stands there reaches a good half unit from its middle.
constexpr float kGoneReach = 0.05f;

/// One of `HPBarIds`, by the character's type and id.
std::string_view FindBarId(const UnitCharacteristics& unit, KnownString& knownType) {
  const std::string_view type = unit.MainParams->FindString(knownType).value_or("");
  if (type == Helpers::EnemyBossType) return Helpers::EnemyIsElite(unit.Id) ? HPBarIds::BossElite : HPBarIds::Boss;
  if (type == Helpers::EnemyMobType) return Helpers::EnemyIsElite(unit.Id) ? HPBarIds::EnemyElite : HPBarIds::Enemy;
  if (type == Helpers::AllyType) return HPBarIds::Ally;
  return type == Helpers::PetType ? HPBarIds::Pet : HPBarIds::Default;
}

/// Whether a character that dashes under the ground has come up again.
bool HasSurfaced(const Ref<Entity>& character) {
  const Ref<MonsterAI> brain = AIComponent::Of(character);
  const auto dash = brain ? brain->CurrentState().As<DashStateInBurrow>() : nullptr;
  return dash && dash->HasSurfaced();
}

}  // namespace

void VFXSystem::Start() {
  _aimObject = nullptr;
  _prevTarget = nullptr;
  SpawnAimFromPool();
  _cor = Scheduler->StartCoroutine(Run());
}

void VFXSystem::SpawnAimFromPool() {
  if (_aimObject) return;
  const Ref<VFXView> marker = _gamePool->VFXPool->TrySpawn(AimVFXName, {}, {}, nullptr);
  if (!marker) return;
  _aimObject = marker->GetTransform();
  marker->GetSceneObject()->SetActive(false);
}

std::string_view VFXSystem::GetBarId(const Ref<Entity>&,
                                     const Ref<CharacteristicsComponent>& characteristicsComponent) {
  // Every bar asks on every frame: the kind is found once, and then read beside the handle to the numbers, where
  // reading the type from them would cost their records' lines and the id's.
  std::string_view& kind = characteristicsComponent->data.barKind;
  if (kind.empty())
    kind = FindBarId(*characteristicsComponent->data.Characteristics, characteristicsComponent->data.knownType);
  return kind;
}

Task<> VFXSystem::Run() {
  while (true) {
    Guarded([this] {
      UpdateHealthUI();
      UpdateTarget();
      UpdateSteps();
      CheckDamages();
    });
    co_await WaitForEndOfFrame();
  }
}

void VFXSystem::UpdateHealthUI() {
  for (const Ref<Entity>& entity : EntityManager->QueryEntities<CharacteristicsComponent, MovementComponent>(
           EntityGroupNames::charactersEntityGroup)) {
    if (!entity->HasComponent<InvisibleHealthComponent>())
      RefreshBar(entity, entity->GameObjectController, CharactersWithoutHPBars);
  }
  _hpBarsManager->StackSummonsBars();
  std::vector<Bounds> bodies = NeutralBodies();
  if (const std::optional<Bounds> arrows = OpenGateArrows()) bodies.push_back(*arrows);
  _hpBarsManager->FadePlayerBarOver(bodies);
  _damageViewManager->StepAmountsOffTheHerosBar();
}

std::optional<Bounds> VFXSystem::OpenGateArrows() const {
  if (!_gameSceneReferences->RoomGate || !_gameSceneReferences->IsGateOpen()) return std::nullopt;
  return GateArrowsBounds(_localDataBase->EnvironmentSceneLinks);
}

std::vector<Bounds> VFXSystem::NeutralBodies() const {
  std::vector<Bounds> bodies;
  for (const Ref<Entity>& npc : EntityManager->QueryEntities<NeutralNpcComponent>(EntityGroupNames::NeutralNpc)) {
    const Ref<BaseGameObjectController> view = npc->GameObjectController;
    // One he has met still stands there, as the camera comes back from her face and as he walks on past her.
    if (!view || !view->GetSceneObject()->ActiveInHierarchy()) continue;
    const Ref<SkinnedMeshRenderer> body = view->GetComponentInChildren<SkinnedMeshRenderer>();
    if (!body) continue;
    // One who has left is a speck on the ground where she stood: the bar over the head of a hero just below it would
    // cover it, and would stay under his feet for nothing as he waits there.
    const Bounds bounds = body->GetBounds();
    if (std::max({bounds.extents.x, bounds.extents.y, bounds.extents.z}) < kGoneReach) continue;
    bodies.push_back(bounds);
  }
  return bodies;
}

void VFXSystem::RefreshBar(const Ref<Entity>& entity, const Ref<BaseGameObjectController>& view,
                           std::span<const std::string_view> kindsWithout) {
  // A character's movement took its transform from its view: while the view lives, the place is read through it, whose
  // handles lie on its first line, two lines fewer for each character than through the entity and its movement.
  const Ref<Transform>& body = view ? view->GetTransform() : entity->GetComponent<MovementComponent>()->data.transform;
  const Vector3 position = body->Position();
  // In a long room most bars are off the screen, and finding what one shows, or whether its kind has any, costs more
  // than placing it: whether it is, is told from the entity and its place alone, without reading its numbers.
  if (_hpBarsManager->IsOutOfSight(entity->Id, position)) return;
  const auto component = entity->GetComponent<CharacteristicsComponent>();
  const UnitCharacteristics& unit = *component->data.Characteristics;
  if (Contains(kindsWithout, unit.Id)) return;
  const ParametersDataCollection& main = *unit.MainParams;
  // One under the ground is out of sight, bar and all, until it comes up, which it does a moment before its dash ends.
  // A boss's bar is the one along the top, which tells how the fight stands, not where he is: it stays.
  const std::string_view barId = GetBarId(entity, component);
  if (main.IntOr(component->data.knownInvulnerability) == 1 && !HasSurfaced(entity) && !HPBarIds::IsBoss(barId)) {
    if (_barsUnderground.insert(entity->Id).second) _hpBarsManager->RemoveView(entity);
    return;
  }
  _barsUnderground.erase(entity->Id);
  // Every character has both: one without them throws here, which the frame's guard logs.
  const auto stored = [&main](KnownFloat& known) {
    const std::optional<float> value = main.FindFloat(known);
    return value ? *value : main.GetFloat(known.Key())->Value;
  };
  const Vector2 health{stored(component->data.knownHealth), stored(component->data.knownHealthMax)};
  const auto& summoner = component->data.SummonedOwnerData;
  _hpBarsManager->RefreshView(entity->Id, health, position, view, barId, entity,
                              summoner ? summoner->OwnerEntityId : -1);
}

void VFXSystem::UpdateTarget() {
  if (!_aimObject) return;
  const bool onlyTargetBar = VantoricCheat::Get()->ShowOnlyTargetHP();
  const Ref<Entity> player = _localDataBase->PlayerEntity;
  if (const Ref<AimComponent> aim = player ? player->GetComponent<AimComponent>() : nullptr) {
    const Ref<Entity> target = EntityManager->GetEntityById(aim->data.aimEnemyId);
    const bool found =
        target && target->GameObjectController && target->GameObjectController->GetSceneObject()->ActiveInHierarchy();
    if (found) {
      if (onlyTargetBar && _prevTarget && _prevTarget != target) _hpBarsManager->RemoveView(_prevTarget);
      _prevTarget = target;
      const Ref<Transform> body = target->GameObjectController->GetTransform();
      if (_aimObject->Parent() != body) _aimObject->SetParent(body);
      _aimObject->SetLocalPosition({});
    }
    _aimObject->GetSceneObject()->SetActive(found);
  } else if (onlyTargetBar && _prevTarget) {
    _hpBarsManager->RemoveView(std::exchange(_prevTarget, nullptr));
  }
  if (onlyTargetBar) ShowCheatTargetHp();
}

void VFXSystem::ShowCheatTargetHp() {
  const Ref<MovementComponent> movement = _prevTarget ? _prevTarget->GetComponent<MovementComponent>() : nullptr;
  if (!movement || !movement->data.transform) {
    _prevTarget = nullptr;
    _hpBarsManager->RemoveAll();
    return;
  }
  const bool isBoss = HPBarIds::IsBoss(GetBarId(_prevTarget, _prevTarget->GetComponent<CharacteristicsComponent>()));
  if (!isBoss || !VantoricCheat::Get()->ShowBossHP()) RefreshBar(_prevTarget, nullptr);
}

void VFXSystem::UpdateSteps() {
  for (const Ref<Entity>& entity :
       EntityManager->QueryEntities<StepsComponent>(EntityGroupNames::charactersEntityGroup)) {
    const Ref<StepsComponent> steps = entity->GetComponent<StepsComponent>();
    // His feet lift as he falls, but he takes no step.
    _localDataBase->IsFallenHero(entity) ? steps->FollowFeet() : steps->Tick();
  }
}

void VFXSystem::CheckDamages() {
  for (const Ref<Entity>& entity :
       EntityManager->QueryEntities<ShowDamageComponent>(EntityGroupNames::Damages).ToList()) {
    if (const auto& damage = entity->GetComponent<ShowDamageComponent>()->Damage)
      _damageViewManager->AddDamage(*damage);
    EntityManager->RemoveEntity(entity);
  }
}

}  // namespace torvane
