/*
 * Sets up a small battle inside the booted game, in which a test casts effects and reads the
 * damage. `SetUp` goes in stages that build on each other: the scenes, then a container for the
 * battle, then a room that runs the effect system, with the hero in it. A character is an entity
 * in the room's manager joined to a body with a capsule in the scene, and `Lost` reads from its
 * parameters what the effects took. `TearDown` stops the room before the game beneath it is taken
 * down.
 */
#include "support/game/arena_test.h"

#include "engine/assets/assets.h"
#include "engine/assets/prefabs.h"
#include "engine/physics/collider.h"
#include "engine/scene/layers.h"
#include "game/battle/characters/factories/base_entity_factory.h"
#include "game/battle/characters/factories/player_bullet_factory.h"
#include "game/battle/characters/factories/show_damage_factory.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/collisions/interactable_object.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/components/spawning_request.h"
#include "game/battle/components/state_components.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/parameter_helpers.h"
#include "game/data/data_installer.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/local_data_base.h"
#include "game/effects/base_effect.h"
#include "game/effects/effects_installer.h"
#include "game/effects/shells/shell_view.h"
#include "game/effects/shells/shells_config.h"
#include "game/effects/spells/spell_gun_component.h"
#include "game/effects/system/effect_components.h"
#include "game/effects/system/effect_system.h"
#include "game/presentation/camera/camera_shake_manager.h"
#include "game/presentation/camera/game_multi_camera.h"
#include "game/run/death/death_factory.h"
#include "game/run/player_progress.h"
#include "game/run/room_model.h"
#include "game/ui/run/abilities/abilities_view_manager.h"
#include "game/ui/run/bars/hp_bars_manager.h"
#include "game/ui/run/damage/damage_view_manager.h"
#include "support/colliders.h"

namespace torvane {

namespace {

constexpr int kShellsOfEachKind = 12;
/// The capsule of a character's body in content/prefabs/characters, from feet to above the head.
constexpr float kBodyHeight = 7;
constexpr Vector3 kBodyCenter{0, 2, 0};
/// What a run keeps of the hero's weapon for the effects that scale with it: a round number to read their blows by.
constexpr float kWeaponDamage = 100;

// Leaves alone what `HasBinding` already finds, so an earlier binding is not doubled. The fold
// goes through the services in the order given, and both branches are void because a conditional
// needs one type.
template <class... Services>
void BindMissing(Container& container) {
  ((container.HasBinding<Services>() ? void() : void(container.Bind<Services>())), ...);
}

// Makes a body with the view on a child of its own. The body stays inactive until its layer,
// place, capsule and view are set and the pair is registered, so that nothing meets it half built.
template <class View>
Ref<View> NewBody(Vector3 position) {
  const Ref<SceneObject> body = SceneObject::Create("body");
  body->SetActive(false);
  body->SetLayer(LayerMask::NameToLayer("Character"));
  body->GetTransform()->SetPosition(position);
  const auto capsule = body->AddComponent<CapsuleCollider>();
  capsule->SetHeight(kBodyHeight);
  capsule->SetCenter(kBodyCenter);
  // The view sleeps, since it has no model to wake up with.
  const Ref<SceneObject> sleeper = SceneObject::Create("view", body->GetTransform());
  // Switched off on its own account, so that it stays asleep when its parent is activated below.
  sleeper->SetActive(false);
  sleeper->GetTransform()->SetLocalPosition(Vector3::Zero);
  const Ref<View> view = sleeper->AddComponent<View>();
  // The collider is on the body and the view on its child, so the two have to be paired
  // explicitly.
  PhysicsCollisionCache::AddInteractableObjectPair(body, {view});
  body->SetActive(true);
  return view;
}

}  // namespace

void ArenaTest::SetUp() {
  GameTest::SetUp();
  BootToRootScene();
  // Needs the save, which is there once the root scene is up: without it `SkipTutorial` throws.
  SkipTutorial();
  BootToUiScene();
  BindTheBattle();
  StartTheRoom();
}

void ArenaTest::BindTheBattle() {
  battle = New<Container>(Get<Container>());
  // The rig's own parts ask for it, so it sleeps until it is bound.
  const Ref<SceneObject> cameras = SceneObject::Create("cameras");
  cameras->SetActive(false);
  const Ref<SceneObject> rig = Instantiate(Prefabs::Get("prefabs/battle/camera_rig"), cameras->GetTransform());
  battle->BindInstance(rig->GetComponent<GameMultiCamera>());
  BindMissing<AbilitiesViewManager, HPBarsManager, DamageViewManager, CameraShakeManager, DeathFactory,
              EntitySpawningRequestFactory>(*battle);
  InstallCombatRules(*battle);
  // This factory and the next share one contract, so that `StartTheRoom` can gather them with
  // `ResolveAll` and hand them the room's entity manager.
  battle->Bind<PlayerBulletFactory>().As<BaseEntityFactory>();
  battle->Bind<ShowDamageFactory>().As<BaseEntityFactory>();
  InstallEffects(*battle);
  // Resolved last, once the bindings above are in place for whatever it asks for.
  links = battle->Resolve<BaseEffectHelperLinks>();
}

void ArenaTest::StartTheRoom() {
  room = New<ApplicationEngine>();
  room->Init(SceneObject::Create("scheduler")->AddComponent<BaseScheduler>());
  room->AddSystem(battle->Resolve<EffectSystem>());
  // The factories come from the battle's container, which was filled before there was a room, so
  // they get its entity manager here, before anything is cast.
  for (const auto& factory : battle->ResolveAll<BaseEntityFactory>()) factory->EntityMngr = room->EntityManager;
  for (const ShellRefData& shell : links->PrefabsConfig->ShellRefsConfig->ShellRefs) {
    // Each pool is filled before the next begins and before the room starts, so loading does not
    // mix with the frames that a test measures.
    Await(links->GamePool->ShellViewPool->Prewarm(shell.Key, shell.ShellRef, kShellsOfEachKind, false));
  }
  AddHero();
  links->LocalDataBase->RoomModel->gameStage = GameStage::Battle;
  room->Start();
  StepSeconds(0.1f);
  // Set after the first frames, so that whatever these did to the hero's health, `Lost(hero)`
  // starts from 100000 - 100000 = 0.
  for (const char* key : {"health", "healthMax"}) Params(hero).SetFloat(key, kHealth);
}

void ArenaTest::TearDown() {
  // `room` is still null if `SetUp` failed before making it. `EndRoom` does not clear it, so after
  // a test that ended the room itself `Stop` runs a second time here.
  if (room) EndRoom();
  GameTest::TearDown();
}

void ArenaTest::AddHero() {
  LocalDataBase& run = *links->LocalDataBase;
  // The run's characteristics are cloned, so that blows to this hero do not wear down the numbers
  // they came from.
  hero = AddCharacter(NewBody<PlayerView>(Vector3::Zero), Tag::Player, run.PlayerCharacteristics()->GetClone());
  hero->AddComponent<SpellGunComponent>(Helpers::GetEquippedSpellGuns(links->InventoryManager));
  run.PlayerEntity = hero;
  // The run is pointed at the component of the entity itself, so that it sees the numbers the hero
  // has in the room and not those he was cloned from.
  run.PlayerCharacteristicsRuntime = CharacteristicsComponent::Of(hero);
  run.CachedValues.PlayerBasicWeaponDamage = kWeaponDamage;
}

Ref<Entity> ArenaTest::AddMonster(Vector3 position) {
  const auto unit = New<UnitCharacteristics>("dummy");
  // Both are set before `AddCharacter` clones the unit, so the monster enters the room with full
  // health and `Lost` starts from 0.
  for (const char* key : {"health", "healthMax"}) unit->MainParams->SetFloat(key, kHealth);
  const Ref<EnemyView> view = NewBody<EnemyView>(position);
  view->GetTransform()->LookAt(Vector3::Zero);
  const Ref<Entity> monster = AddCharacter(view, Tag::Enemy, unit);
  monster->GetComponent<AimComponent>()->data.aimEnemyId = hero->Id;
  // The hero has one aim, which the newest monster takes: after adding two, both aim at him and he
  // aims at the second.
  hero->GetComponent<AimComponent>()->data.aimEnemyId = monster->Id;
  return monster;
}

// Joins the two halves of a character: the entity holds the view, and the view holds the entity's
// id, which leads back from a body in the scene to its numbers.
Ref<Entity> ArenaTest::AddCharacter(const Ref<BaseGameObjectController>& view, Tag side,
                                    Shared<UnitCharacteristics> unit) {
  const auto entity = New<Entity>(room->EntityManager->RequestEntityId(), EntityGroupNames::charactersEntityGroup);
  entity->GameObjectController = view;
  view->EntityId = entity->Id;
  entity->AddComponent<TagComponent>(side);
  entity->AddComponent<AimComponent>();
  entity->AddComponent<ImmortalityComponent>();
  // The component gets a clone beside the original, so that the current numbers can part from
  // those the character began with.
  entity->AddComponent<CharacteristicsComponent>(unit->GetClone(), unit);
  // Comes after the components, so that the manager takes in an entity that already has them.
  room->EntityManager->AddEntity(entity);
  return entity;
}

void ArenaTest::AddWall(Vector3 centre, Vector3 size) { MakeBox(centre, size, LayerMask::NameToLayer("Wall")); }

// Measured from the health that hero and monsters alike start with: 99900 left means 100 lost.
// Healing beyond the start would give a negative number.
float ArenaTest::Lost(const Ref<Entity>& character) { return kHealth - Params(character).FloatOr("health"); }

Shared<BaseEffect> ArenaTest::Asset(const std::string& name) { return Assets::FindByName<BaseEffect>("effects", name); }

// The effect acts within this call and no frame runs here, so a test must step on to see what it
// does over time. `InitEffect` comes first, to give the copy its caster and the room's entities
// before it acts.
Ref<BaseEffect> ArenaTest::Cast(const std::string& name, const Ref<Entity>& caster) {
  const Shared<BaseEffect> effect = links->BaseEffectFactory->Create(Asset(name));
  effect->InitEffect(caster, room->EntityManager);
  effect->DoAction(caster, room->EntityManager);
  return effect;
}

int ArenaTest::TickingEffects() const {
  return static_cast<int>(
      room->EntityManager->QueryEntities<TickableEffectComponent>(EntityGroupNames::effectEntityGroup).size());
}

}  // namespace torvane
