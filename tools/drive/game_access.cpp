#include "drive/game_access.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/assets/assets.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/shown_elements.h"
#include "game/battle/ai/aims/aim_area_views.h"
#include "game/battle/ai/aims/aim_line_views.h"
#include "game/battle/ai/attacks/jump_attack_state.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/spawning_request.h"
#include "game/battle/components/state_components.h"
#include "game/battle/room/game_scene_references.h"
#include "game/battle/systems/enemy_game_counter_system.h"
#include "game/battle/torvane_context.h"
#include "game/battle/traps/trap_component.h"
#include "game/battle/traps/trap_type_name.h"
#include "game/config/levels/compressed_levels_container.h"
#include "game/core/di_resolve.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/hazards/periodic_damage_area.h"
#include "game/effects/hazards/trail_damage_effect.h"
#include "game/effects/shells/paths/sine_wave.h"
#include "game/effects/shells/shell_effect.h"
#include "game/effects/shells/shell_view.h"
#include "game/effects/system/effect_components.h"
#include "game/guild/profile/user_profile_info.h"
#include "game/presentation/vfx/vfx_names.h"
#include "game/presentation/vfx/vfx_view.h"
#include "game/run/room/game_session_system.h"
#include "game/save/consumables/consumable_names.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/server/server_choice.h"
#include "game/startup/boot.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/screen_base.h"
#include "game/ui/settings/settings_config.h"

namespace drive {

using namespace engine;

void CheckServer(const std::string& server) { torvane::ServerChoice::Check(server); }

void BootGame(const std::string& server) { torvane::Boot(server); }

bool SkipTutorial() {
  const Ref<torvane::LocalDataBase> db = torvane::DiResolve::ResolveDependency<torvane::LocalDataBase>();
  if (!db) return false;
  torvane::TutorialStates& states = db->saveGame->TutorialStates;
  // A player through them already has nothing to skip, whenever it is asked.
  if (states.TutorialLevelsWereFinished && states.PrologueChaptersFinished) return true;
  // Too late, the flags would change the mode of a tutorial room in play under it, and the script would go on as if the
  // game had opened on the menu.
  if (torvane::DiResolve::GetUiSceneContext())
    throw std::logic_error("the game has opened the tutorial or the menu already: skip-tutorial comes first");
  states.TutorialLevelsWereFinished = true;
  states.PrologueChaptersFinished = true;
  db->UpdateGameState();
  db->UpdateGameStateFromSaveGame();
  return true;
}

bool LoadSave(const std::string& key) {
  const Shared<torvane::SaveGame> preset = Assets::TryLoad<torvane::SaveGame>(key);
  if (!preset) throw std::invalid_argument("there is no save " + key);
  const Ref<torvane::LocalDataBase> db = torvane::DiResolve::ResolveDependency<torvane::LocalDataBase>();
  const auto saves = torvane::DiResolve::ResolveDependency<torvane::ISaveGameManager>();
  if (!db || !saves) return false;
  saves->ApplySaveGame(preset->ToSerializable());
  saves->Save();
  db->UpdateGameState();
  db->UpdateGameStateFromSaveGame();
  // A hero past the prologue has answered the name dialog that its end brings, as the player who kept the name it
  // offered did: the menu opens on him as on a returning player, not with that dialog over it on every launch.
  if (preset->TutorialStates.PrologueChaptersFinished) {
    if (const auto profile = torvane::DiResolve::ResolveDependency<torvane::IUserProfileInfoStorage>();
        profile && profile->GetUserMetadata().DisplayNameChangeCount == 0) {
      profile->GetUserMetadata().DisplayNameChangeCount = 1;
      profile->Save();
    }
  }
  return true;
}

namespace {

/// Tells the save that the room about to be built is not won, as the start of a room does, so that its monsters come.
void FightTheFirstRoomAgain(torvane::LocalDataBase& db) {
  if (!db.saveGame->LastLevelComplited()) return;
  db.SetLevelState(false);
  if (const auto saves = torvane::DiResolve::ResolveDependency<torvane::ISaveGameManager>()) saves->Save();
}

/// The game's own choice of a room takes a run that left a fight unwon back before the gate that led there, into the
/// room won there, which the save rebuilds emptied, and without the neutrals met in it. A chosen room stands in for
/// that choice, so it takes the same step back: else the fight's own room would come back won, with its gate open.
/// The game finds the room won there in the rooms that the run recorded by name, which are all the chosen one's; in a
/// chapter's rooms, one after another, it is the slot before. A fight in the run's first room, which only a chosen
/// room holds, has no room before it: that room is built again with its monsters, the save told that it is not won.
/// Either way the step is taken once, however often the room's name is asked for.
void StepBackFromAFightLeftUnwon() {
  const Ref<torvane::LocalDataBase> db = torvane::DiResolve::ResolveDependency<torvane::LocalDataBase>();
  if (!db || db->GameModeStates == torvane::GameModeState::Rotational) return;
  torvane::LevelModelDB& model = *db->LevelModel();
  if (std::exchange(model.LastLevelCompleted, true)) return;
  if (model.CurrentLevelIndex == 0) return FightTheFirstRoomAgain(*db);
  --model.CurrentLevelIndex;
  model.NeedSpawnNPC = false;
}

}  // namespace

void UseRoom(const std::string& name) {
  torvane::TorvaneContext::Hooks& hooks = torvane::TorvaneContext::GetHooks();
  if (name.empty()) {
    hooks.GetCheatRoomName = {};
    return;
  }
  const std::vector<std::string> names =
      Assets::Load<torvane::CompressedLevelsContainer>("config/levels/container")->LevelNames();
  if (!Contains(names, name))
    throw std::invalid_argument(
        "there is no room " + name +
        " among the rooms that the build packed: build again after adding one to content/rooms");
  hooks.GetCheatRoomName = {kNoOwner, [name] {
                              StepBackFromAFightLeftUnwon();
                              return name;
                            }};
}

std::vector<std::string> OpenScreens() { return OpenScreens(CollectShownElements()); }

std::vector<std::string> OpenScreens(std::span<const ShownElement> shown) {
  std::vector<std::string> names;
  for (const ShownElement& element : shown) {
    const Canvas* canvas = element.rect->GetParts().GetCanvas();
    if (!canvas || !canvas->overrideSorting) continue;
    // A canvas that no manager has taken in goes by its object's name.
    const Ref<torvane::ScreenBase> screen = canvas->GetComponent<torvane::ScreenBase>();
    names.push_back(screen && !screen->GetScreenInfo().Name.empty() ? screen->GetScreenInfo().Name : canvas->Name());
  }
  return names;
}

std::string ScreenHolding(const SceneObject& object) {
  const Ref<torvane::ScreenBase> screen = object.GetTransform()->GetComponentInParent<torvane::ScreenBase>();
  return screen ? screen->GetScreenInfo().Name : std::string();
}

namespace {

using namespace torvane;

/// Empty for a character without characteristics.
std::optional<float> HealthOf(const Ref<Entity>& character) {
  const Ref<UnitCharacteristics> characteristics = CharacteristicsComponent::Of(character);
  if (!characteristics) return std::nullopt;
  return characteristics->MainParams->FloatOr(CharacteristicsNames::Health);
}

std::optional<Vector3> PositionOf(const Ref<Entity>& character) {
  if (!character || !character->GameObjectController) return std::nullopt;
  return character->GameObjectController->GetTransform()->Position();
}

/// The larger of its body's half-width and half-depth; 0 for a character without a collider.
float BodyRadius(const Entity& character) {
  const Ref<Collider> body = character.GameObjectController->GetComponentInChildren<Collider>();
  if (!body) return 0;
  const Vector3 extents = body->GetBounds().extents;
  return std::max(extents.x, extents.z);
}

void AddSave(Json& state, const SaveGame& save) {
  state["playerLevel"] = save.PlayerLevel();
  for (const std::string_view key : ConsumableNames::ConsumableTypes) {
    if (key != ConsumableNames::Coin) state["consumables"][key] = save.Consumables->GetConsumable(key);
  }
}

/// In a run, and on the chapter screen, the level model's chapter: the run's, or the one browsed. The menu keeps there
/// the chapter last played, but shows, and starts on its button, the furthest one unlocked.
int ShownChapter(const LocalDataBase& db, const std::vector<std::string>& screens) {
  const bool browsing = Contains(screens, ScreensNames::MapSelectChapterScreen);
  if (DiResolve::GetGameSceneContext() || browsing) return db.LevelModel()->CurrentStageIndex;
  return std::min(db.saveGame->LastUnlockedModeChapterIndex(), GameConstants::MaxChapterIndex);
}

void AddRun(Json& state, const LocalDataBase& db, const std::vector<std::string>& screens) {
  state["mode"] = EnumName(db.GameModeStates);
  // A hard run is a chapter run with the save's switch on: its mode stays Normal.
  state["hardMode"] = db.saveGame->HardModeSaveData.IsEnabledMode;
  state["chapter"] = ShownChapter(db, screens);
  if (!DiResolve::GetGameSceneContext()) return;

  state["room"] = db.LevelModel()->CurrentLevelIndex;
  if (const std::optional<float> health = HealthOf(db.PlayerEntity)) state["health"] = *health;
  if (const auto counter = DiResolve::ResolveDependency<EnemyGameCounterSystem>())
    state["enemies"] = counter->GetSpawnedEnemiesCount();
}

void AddSettings(Json& state, SettingsConfig& settings) {
  state["settings"] = Json::Object{{"sound", settings.Sound()},
                                   {"music", settings.Music()},
                                   {"quality", settings.QualitySettings()},
                                   {"controlSide", settings.SelectedControlSide()}};
}

/// Whether the monster is in the air, as a player sees it leap.
bool IsLeaping(const Ref<Entity>& monster) {
  const Ref<MonsterAI> ai = AIComponent::Of(monster);
  const auto leap = ai ? ai->CurrentState().As<JumpAttackState>() : nullptr;
  return leap && leap->IsInTheAir();
}

/// The living enemies, each with its body's radius, and their health.
void AddEnemies(Battlefield& field, const Ref<EntityManager>& entities) {
  for (const Ref<Entity>& enemy : Helpers::GetAllEnemies(entities)) {
    const std::optional<Vector3> place = PositionOf(enemy);
    const float health = HealthOf(enemy).value_or(0);
    if (!place || health <= 0) continue;
    field.enemies.push_back({.id = static_cast<uint64_t>(enemy->Id),
                             .position = *place,
                             .radius = BodyRadius(*enemy),
                             .boss = Helpers::IsBossEntity(enemy),
                             .leaping = IsLeaping(enemy)});
    field.enemiesHealth += health;
  }
}

/// What the look reads of the scenes' views, found in one walk of them all.
struct Views {
  std::vector<Ref<ShellView>> shells;
  std::vector<Ref<AimCircleView>> circles;
  std::vector<Ref<AimCircleZoneView>> cones;
  std::vector<Ref<AimLineView>> lines;
  std::vector<Ref<AimLineDashView>> dashes;
  std::vector<Ref<AimLineFeedSquareArea>> squares;
  std::vector<Ref<VFXView>> effects;
};

Views FindViews() {
  auto [shells, telegraphs, effects] = SceneManager::FindObjectsOfTypes<ShellView, BaseAimStateView, VFXView>();
  Views views{.shells = std::move(shells), .effects = std::move(effects)};
  // The telegraphs are few beside the scenes' components: each is asked its kind once found.
  const auto add = []<class Kind>(const Ref<BaseAimStateView>& telegraph, std::vector<Ref<Kind>>& list) {
    if (Ref<Kind> view = telegraph.As<Kind>()) list.push_back(std::move(view));
  };
  for (const Ref<BaseAimStateView>& telegraph : telegraphs) {
    add(telegraph, views.circles);
    add(telegraph, views.cones);
    add(telegraph, views.lines);
    add(telegraph, views.dashes);
    add(telegraph, views.squares);
  }
  return views;
}

/// The band that a weaving shell keeps to, as a player sees it wind about its line.
Battlefield::Shell::Weave WeaveOf(const SineWave& wave, const ShellElement& shell) {
  return {shell.StartPosition + wave._startMoveDir * wave._currentSLenght, wave._startMoveDir * shell.ShellSpeed,
          wave._sineWaveRange};
}

/// What the volleys tell of their shells' views, by the views' ids: those that spare the hero, as his own and his
/// allies' do, and the band that each weaving one keeps to.
struct VolleysLook {
  std::unordered_set<uint64_t> harmless;
  std::unordered_map<uint64_t, Battlefield::Shell::Weave> weaves;
};

VolleysLook LookAtVolleys(const Ref<EntityManager>& entities, const Ref<Entity>& hero) {
  VolleysLook look;
  for (const auto& [id, entity] : entities->GetAllEntities()) {
    const Ref<TickableEffectComponent> tickable = entity ? entity->GetComponent<TickableEffectComponent>() : nullptr;
    const Shared<BaseEffect>* effect = tickable ? &tickable->data.baseEffect : nullptr;
    if (const auto volley = effect ? effect->As<ShellEffect>() : nullptr;
        volley && volley->DamageInRange && !volley->DamageInRange->IsEnemy(hero)) {
      for (const auto& [view, element] : volley->Shells()) {
        if (view) look.harmless.insert(view->InstanceId());
      }
    }
    const auto shells = effect ? effect->As<IShellContainerEffect>() : nullptr;
    if (!shells) continue;
    const Ref<IWeavesShells> weaver = shells->GetBehaviour<IWeavesShells>();
    for (const auto& [view, element] : shells->Shells()) {
      const auto ownWave = element.As<SineWaveShellElement>();
      const SineWave* wave = ownWave ? ownWave.Get() : weaver ? weaver->WaveOf(element) : nullptr;
      if (view && wave) look.weaves[view->InstanceId()] = WeaveOf(*wave, *element);
    }
  }
  return look;
}

/// Everything that flies, each with whether it can hurt the hero (a shell of a volley whose operations spare him
/// cannot) and the size of its body, which its look shows. A weaving one, with the band that it keeps to.
void AddShells(Battlefield& field, const Ref<EntityManager>& entities, const Ref<Entity>& hero, const Views& views) {
  const auto [harmless, weaves] = LookAtVolleys(entities, hero);
  for (const Ref<ShellView>& shell : views.shells) {
    const auto weave = weaves.find(shell->InstanceId());
    const Ref<Collider> body = shell->GetComponent<Collider>();
    const Vector3 extents = body ? body->GetBounds().extents : Vector3{};
    field.shells.push_back({.id = shell->InstanceId(),
                            .position = shell->Position(),
                            .hostile = !harmless.contains(shell->InstanceId()),
                            .radius = std::max(extents.x, extents.z),
                            .weave = weave == weaves.end() ? std::nullopt : std::optional(weave->second)});
  }
}

/// The angle of the shape that a decal of the "zone" look draws, from side to side.
const ShaderProperty kConeAngle("_Angle");

/// The circles of blows about to fall, and the wedges of swipes and breaths as drawn: the way that the view faces, and
/// the angle that its decal's material gives the shape (a whole circle without one).
void AddCircles(Battlefield& field, const Views& views) {
  for (const Ref<AimCircleView>& circle : views.circles) {
    const Ref<Transform> place = circle->GetTransform();
    field.telegraphs.push_back({.centre = place->Position(), .radius = place->LocalScale().x});
  }
  for (const Ref<AimCircleZoneView>& cone : views.cones) {
    const Ref<Transform> place = cone->GetTransform();
    const Ref<Renderer> decal = cone->GetComponentInChildren<Renderer>();
    const Shared<Material> look = decal ? decal->SharedMaterial() : nullptr;
    const Vector4* spread = look ? look->FindVector(kConeAngle) : nullptr;
    constexpr float kWholeCircle = 2 * Battlefield::Telegraph::kCircleHalfAngle;
    const float angle = spread ? Clamp(spread->x, 0, kWholeCircle) : kWholeCircle;
    const Vector3 facing = (place->Rotation() * Vector3::Forward).WithY(0);
    field.telegraphs.push_back({.centre = place->Position(),
                                .radius = place->LocalScale().x,
                                .facing = facing.SqrMagnitude() > 0 ? facing.Normalized() : Vector3::Forward,
                                .halfAngle = angle / 2});
  }
}

/// The lines of shots and dashes, as drawn, and the squares of thrusts, from their decal of the "lane" mesh: 1 wide,
/// from its origin to z = 1.
void AddLanes(Battlefield& field, const Views& views) {
  const auto addLine = [&](uint64_t id, const LineRenderer& line) {
    const std::vector<Vector3> points = line.WorldPoints();
    for (size_t i = 1; i < points.size(); ++i)
      field.lanes.push_back({.id = id, .from = points[i - 1], .to = points[i], .halfWidth = line.width / 2});
  };
  for (const Ref<AimLineView>& view : views.lines) {
    for (const Ref<LineRenderer>& line : view->GetLineRenderers()) addLine(view->InstanceId(), *line);
  }
  for (const Ref<AimLineDashView>& view : views.dashes) {
    if (const Ref<LineRenderer> line = view->GetComponentInChildren<LineRenderer>()) addLine(view->InstanceId(), *line);
  }
  for (const Ref<AimLineFeedSquareArea>& view : views.squares) {
    const Ref<MeshRenderer> decal = view->GetComponentInChildren<MeshRenderer>();
    if (!decal) continue;
    const Transform& lane = *decal->GetTransform();
    const float width = Vector3::Distance(lane.TransformPoint({-0.5f, 0, 0}), lane.TransformPoint({0.5f, 0, 0}));
    field.lanes.push_back({.id = view->InstanceId(),
                           .from = lane.TransformPoint({}),
                           .to = lane.TransformPoint({0, 0, 1}),
                           .halfWidth = width / 2});
  }
}

/// The bounds of each trigger of the entity's object that is switched on, as what a step onto it meets.
std::vector<Bounds> TriggerBounds(const Entity& entity) {
  std::vector<Bounds> triggers;
  for (const Ref<Collider>& collider : entity.GameObjectController->GetComponentsInChildren<Collider>()) {
    if (collider->IsTrigger() && collider->IsActiveAndEnabled()) triggers.push_back(collider->GetBounds());
  }
  return triggers;
}

/// A kind of trap that hurts the hero, and whether it hurts all the while he stands on it.
struct HurtingTrap {
  std::string_view kind;
  bool steady = true;
};

/// The others push, slow or carry him, or, as his own thorns do, hurt only his enemies.
constexpr HurtingTrap kHurtingTraps[] = {
    {TrapTypeName::ForestSpikes, true}, {TrapTypeName::SteelSpikes, true},   {TrapTypeName::Chainsaw, true},
    {TrapTypeName::FloorSpears, false}, {TrapTypeName::GeyserIce, false},    {TrapTypeName::GeyserSwamp, false},
    {TrapTypeName::GeyserFire, false},  {TrapTypeName::GhostlyHands, false},
};

/// Each cell of a trap that hurts, and each saw, as the square of what is stepped on: a trigger of the trap's object.
void AddTraps(Battlefield& field, const Ref<EntityManager>& entities) {
  for (const auto& [id, entity] : entities->GetAllEntities()) {
    const Ref<TrapComponent> trap = entity ? entity->GetComponent<TrapComponent>() : nullptr;
    if (!trap || !entity->GameObjectController) continue;
    const auto hurting = std::ranges::find(kHurtingTraps, trap->TrapTypeName, &HurtingTrap::kind);
    if (hurting == std::end(kHurtingTraps)) continue;
    for (const Bounds& cell : TriggerBounds(*entity))
      field.traps.push_back(
          {.centre = cell.center.WithY(0), .halfSize = cell.extents.WithY(0), .steady = hurting->steady});
  }
}

/// The ground that hurts the hero for a while, as its look lies on the floor: a patch that burns or poisons where a
/// blow or a lob fell or a monster died, and each point of the trail that some monsters leave behind them.
void AddPatches(Battlefield& field, const Ref<EntityManager>& entities, const Ref<Entity>& hero) {
  for (const auto& [id, entity] : entities->GetAllEntities()) {
    const Ref<TickableEffectComponent> tickable = entity ? entity->GetComponent<TickableEffectComponent>() : nullptr;
    if (!tickable) continue;
    const Shared<BaseEffect>& effect = tickable->data.baseEffect;
    if (const auto patch = effect.As<PeriodicDamageArea>(); patch && patch->Hurts(hero)) {
      field.patches.push_back({patch->data.TargetPosition->WithY(0), patch->data.Size});
    } else if (const auto trail = effect.As<TrailDamageEffect>()) {
      for (const Vector3& point : trail->PointsAgainst(hero)) field.patches.push_back({point.WithY(0), trail->Reach()});
    }
  }
}

/// The red rings that mark a monster's spot until it comes up: a room's, as a wave comes, a summoner's, and that of one
/// which has gone under the ground, by a teleport or a burrow, and comes back up there. All are drawn 3.4 across; a
/// monster that comes up as another dies or as an egg hatches shows only a puff.
constexpr const char* kRings[] = {VfxNames::EnemySpawn, VfxNames::EnemyComingUp};
constexpr float kRingRadius = 1.7f;

/// Whether the effect is one of the pool's copies of `key`, each named by the key and its own number.
bool IsCopyOf(const VFXView& effect, std::string_view key) {
  const std::string_view name = effect.Name();
  return name.starts_with(key) && name.size() > key.size() &&
         std::ranges::all_of(name.substr(key.size()), [](char c) { return c >= '0' && c <= '9'; });
}

/// Whether the effect is still shown, and not switched off to fade out as its monster stands there.
bool IsShown(const VFXView& effect) {
  return std::ranges::any_of(effect.GetComponentsInChildren<ParticleSystem>(),
                             [](const Ref<ParticleSystem>& particles) { return particles->IsEmitting(); });
}

/// The spots marked for the monsters about to come up: each request for one whose ring has been shown, which stays
/// until its monster is there (a request of a wave still to come has shown none, and the game takes the rings away,
/// to show them again, while the hero lies fallen); and each ring drawn where one that went under the ground will rise,
/// which no request stands for. A summoner's ring is drawn too: the request has it already.
void AddRings(Battlefield& field, const Ref<EntityManager>& entities, const Views& views) {
  for (const Ref<Entity>& request :
       entities->QueryEntities<EntitySpawningRequestComponent>(EntityGroupNames::SpawningRequestGroup)) {
    const auto monster = request->GetComponent<EntitySpawningRequestComponent>()->Data.As<EnemySpawningRequestData>();
    if (monster && monster->SpawnVfxIsUsed && Contains(kRings, monster->SpawnVfxName))
      field.rings.push_back({monster->Position.WithY(0), kRingRadius});
  }
  constexpr float kSameSpot = 0.5f;
  const size_t requested = field.rings.size();
  for (const Ref<VFXView>& effect : views.effects) {
    if (!IsCopyOf(*effect, VfxNames::EnemyComingUp) || !IsShown(*effect)) continue;
    const Vector3 spot = effect->GetTransform()->Position().WithY(0);
    const auto marked = std::ranges::subrange(field.rings.begin(), field.rings.begin() + requested);
    if (std::ranges::none_of(marked,
                             [&](const auto& ring) { return Vector3::Distance(ring.centre, spot) < kSameSpot; }))
      field.rings.push_back({spot, kRingRadius});
  }
}

/// The neutrals who give what they have for nothing, but for the gunsmith, whose first gift alone is free.
constexpr NeutralNpcEnum kFreeNeutrals[] = {
    NeutralNpcEnum::Angel,
    NeutralNpcEnum::TimeAngel,
    NeutralNpcEnum::CardSharper,
    NeutralNpcEnum::AdsCardSharper,
    NeutralNpcEnum::BossCardSharper,
    NeutralNpcEnum::StartSharper,
    NeutralNpcEnum::DungeonAdsCardSharper,
    NeutralNpcEnum::DarkSharper,
};

/// Each neutral not met yet, as the circle that holds the trigger of his meeting.
void AddNeutrals(Battlefield& field, const Ref<EntityManager>& entities, const SaveGame& save) {
  for (const auto& [id, entity] : entities->GetAllEntities()) {
    const Ref<NeutralNpcComponent> neutral = entity ? entity->GetComponent<NeutralNpcComponent>() : nullptr;
    if (!neutral || neutral->IsUsed || !entity->GameObjectController) continue;
    const NeutralNpcEnum type = neutral->NeutralNpcType;
    const bool free = !field.lastRoom && (type == NeutralNpcEnum::Gunsmith ? !save.IsNotFirstMeetingWithGunsmith
                                                                           : Contains(kFreeNeutrals, type));
    for (const Bounds& reach : TriggerBounds(*entity))
      field.neutrals.push_back(
          {.centre = reach.center.WithY(0), .reach = std::max(reach.extents.x, reach.extents.z), .free = free});
  }
}

}  // namespace

Json GameState() {
  const std::vector<std::string> screens = OpenScreens();
  Json state = Json::Object{{"screens", Json::Array(screens.begin(), screens.end())},
                            {"mode", nullptr},
                            {"hardMode", nullptr},
                            {"chapter", nullptr},
                            {"room", nullptr},
                            {"health", nullptr},
                            {"enemies", 0},
                            {"playerLevel", nullptr},
                            {"consumables", Json::Object{}},
                            {"settings", nullptr},
                            {"objects", Object::LiveCount()}};
  if (const Ref<LocalDataBase> db = DiResolve::ResolveDependency<LocalDataBase>()) {
    AddSave(state, *db->saveGame);
    AddRun(state, *db, screens);
  }
  if (const Ref<SettingsConfig> settings = DiResolve::ResolveDependency<SettingsConfig>())
    AddSettings(state, *settings);
  return state;
}

namespace {

/// Whether a room is being played: its run's records and its session are there.
bool InARoom() {
  const auto session = DiResolve::ResolveDependency<GameSessionSystem>();
  return DiResolve::ResolveDependency<LocalDataBase>() && session && DiResolve::GetGameSceneContext() &&
         session->GetEntityManager();
}

}  // namespace

Battlefield LookAtRoom() { return InARoom() ? LookAtRoom(OpenScreens()) : Battlefield(); }

Battlefield LookAtRoom(std::span<const std::string> screens) {
  Battlefield field;
  if (!InARoom()) return field;
  const Ref<LocalDataBase> db = DiResolve::ResolveDependency<LocalDataBase>();
  const auto session = DiResolve::ResolveDependency<GameSessionSystem>();
  const std::optional<Vector3> hero = PositionOf(db->PlayerEntity);
  if (!hero || HealthOf(db->PlayerEntity).value_or(0) <= 0 || !Contains(screens, ScreensNames::Joystick)) return field;

  field.heroMayMove = true;
  field.hero = *hero;
  field.heroRadius = BodyRadius(*db->PlayerEntity);
  AddEnemies(field, session->GetEntityManager());
  const Views views = FindViews();
  AddShells(field, session->GetEntityManager(), db->PlayerEntity, views);
  AddCircles(field, views);
  AddLanes(field, views);
  AddTraps(field, session->GetEntityManager());
  AddPatches(field, session->GetEntityManager(), db->PlayerEntity);
  field.lastRoom = !db->LevelModel()->IsHaveNextLevel();
  AddNeutrals(field, session->GetEntityManager(), *db->saveGame);
  AddRings(field, session->GetEntityManager(), views);
  const auto scene = DiResolve::ResolveDependency<GameSceneReferences>();
  // Not while a wave is marked on its spots: its gate stays shut until it has been beaten.
  if (field.enemies.empty() && field.rings.empty() && scene)
    field.gate = scene->RoomGate->Position().WithY(field.hero.y);
  return field;
}

}  // namespace drive
