#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/scene.h"
#include "engine/serial/clone.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/movement_component.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/pools/effect_pool.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm/game_pool_prewarm_parser.h"
#include "game/battle/pools/prewarm/shared_prewarm_parsers.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/ecs/entity.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/tables/monster_characteristics_container.h"
#include "game/effects/attacks/attack_lists.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/hazards/base_trap_effect.h"
#include "game/effects/hazards/enemy_mech_effect.h"
#include "game/effects/hazards/periodic_damage_area.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/loadout/loadout_applier.h"
#include "game/effects/passives/player_passive_ability.h"
#include "game/effects/shells/shell_effect.h"
#include "game/effects/shells/shell_view.h"
#include "game/effects/statuses/elemental_effect.h"
#include "game/effects/statuses/freeze.h"
#include "game/effects/system/effect_components.h"
#include "game/effects/system/effect_factory.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

/// What a use must be seen to do to its target.
enum class Outcome { Hurts, Heals, Slows, Runs };

enum class Caster { Hero, Monster };

/// A list of content/effects: on whose behalf its effects act, and what a use is seen to do to the other side.
struct Family {
  const char* list;
  Caster caster;
  Outcome outcome;
};

constexpr Family kFamilies[] = {
    {"weapons", Caster::Hero, Outcome::Hurts},     {"spells", Caster::Hero, Outcome::Hurts},
    {"monsters", Caster::Monster, Outcome::Hurts}, {"instant", Caster::Hero, Outcome::Runs},
    {"gunsmith", Caster::Hero, Outcome::Runs},     {"skins", Caster::Hero, Outcome::Runs},
    {"debuffs", Caster::Hero, Outcome::Runs},      {"enemy_mechs", Caster::Monster, Outcome::Runs},
    {"shells", Caster::Hero, Outcome::Hurts},      {"tickable", Caster::Hero, Outcome::Runs},
    {"passive", Caster::Hero, Outcome::Runs},      {"loadout", Caster::Hero, Outcome::Runs},
};

/// Classes whose work is of another kind than that of their list.
const std::pair<std::string_view, Outcome> kOutcomesOfClasses[] = {
    {"Freeze", Outcome::Slows},
    {"SlowingSurface", Outcome::Slows},
    {"SlowDownEffect", Outcome::Slows},
    {"ChillEffect", Outcome::Slows},
    {"PeriodicElementalDamageEffectActive", Outcome::Hurts},
    {"ElectricEffect", Outcome::Hurts},
    {"InstantHeal", Outcome::Heals},
    {"MassExecution", Outcome::Hurts},
    // These need what their caller gives them, or what this room lacks; alone they must still run clean.
    {"BigForceCrystalPeriodicDamageArea", Outcome::Runs},     // laid where its comet lands
    {"FragmentationShardsShellEffect", Outcome::Runs},        // bursts from its bomb
    {"BlackroseHandMortarShardsShellEffect", Outcome::Runs},  // bursts from its mortar shell
    {"ShardAttSubShellEffect", Outcome::Runs},                // bursts from its shell, by its shooter's numbers
    {"CarouselAttDistanceAttEffect", Outcome::Runs},          // circles the hero wider than this
    {"TesloClockDistanceAttack", Outcome::Runs},              // strikes as the hero walks
    {"SpellGunEffectComplex", Outcome::Runs},                 // made of the above
    {"GoldenLionAttackEffect", Outcome::Runs},                // hurts by a pet's "PetBaseDMG"
    {"AccumulatedDistanceBombShellEffect", Outcome::Runs},    // deals what the hero's kills have stored
    {"FixedHaoticShellEffect", Outcome::Runs},                // fires down the room, wherever its caster faces
};

/// Assets whose work a use in this room cannot show. Alone they must still run clean.
const std::pair<std::string_view, Outcome> kOutcomesOfAssets[] = {
    // Its crystals rise at random spots, and burst after a countdown that outlasts a use.
    {"MonsterCrystalField", Outcome::Runs},
    {"MonsterRisingCrystal", Outcome::Runs},
    {"MonsterCrystalBurst", Outcome::Runs},  // bursts from its crystal, by its shooter's numbers
    // An egg flies over heads and hatches where it lands, striking only one it comes down on.
    {"HatchingLob", Outcome::Runs},
};

/// Classes that kill every monster. They go last, and their second use finds the room cleared.
constexpr std::string_view kClearingClasses[] = {"MassExecution"};

/// How the game puts an effect of that kind to work.
enum class Road {
  /// Initialised on the caster, and acting for him.
  Cast,
  /// A projectile engine, fired by an attack that names it.
  Fire,
  /// A status laid on the other side.
  Inflict,
  /// A passive effect bound to the caster, as the loadout and the ability cards do. It lasts the room.
  Bind,
  /// A monster's trait, which it wears from its spawn.
  Wear,
  /// A zone on the floor, laid under the other side with the caster's numbers, as the attack that leaves it does.
  Lay,
  /// What a worn set or item mechanic brings, started as the hero appears.
  Equip,
};

Road RoadOf(const Shared<BaseEffect>& asset, const Family& family) {
  if (asset.As<IShellContainerEffect>()) return Road::Fire;
  if (asset.As<ElementalEffect>()) return Road::Inflict;
  if (asset.As<EnemyMechEffect>()) return Road::Wear;
  if (asset.As<PeriodicDamageArea>()) return Road::Lay;
  const std::string_view list = family.list;
  if (list == "loadout") return Road::Equip;
  if (list == "skins") return Road::Bind;
  // The rest of those lists are parts of the abilities, which act as their abilities cast them.
  if ((list == "passive" || list == "gunsmith" || list == "debuffs") && asset.As<PlayerPassiveAbility>())
    return Road::Bind;
  return Road::Cast;
}

/// One list of the catalogue, in a room of its own.
class EveryEffectTest : public RoomTest, public testing::WithParamInterface<Family> {
 protected:
  /// Within the reach of every blow, and beyond where shells start.
  static constexpr float kReach = 3.5f;

  void Begin() {
    // Spares in the far corners, for a charm that ends kills its monster.
    PlayRoom("s...s...s\n.........\n.........\n.........\n....@....");
    StillFight(3);
    for (const Ref<Entity>& monster : Enemies()) Arm(monster, "EnemyOrb");
    StepSeconds(1);
  }

  /// The numbers that an attack takes from its weapon's or monster's row.
  static void Arm(const Ref<Entity>& caster, const char* shell) { ArmForAnyAttack(Params(caster), shell); }

  /// What a monster's row names as its "ShellType" when its attack is this one: a shell, or the look of the zone that
  /// the attack leaves. Empty for an attack of no monster.
  static std::string ShellOfMonstersWith(const BaseEffect& attack) {
    for (const auto& [id, effect] : Get<PrefabsConfig>()->EnemyAttackList->EnemyShellLists) {
      if (effect.Get() != &attack) continue;
      for (const auto& monster : Get<MonsterCharacteristicsContainer>()->Items) {
        const ParametersDataCollection& row = *monster->Characteristics->MainParams;
        if (row.StringOr("AttackType") == id && row.GetString("ShellType")) return row.StringOr("ShellType");
      }
    }
    return "";
  }

  /// Fills the pools with two copies of each, and with what they show, as a room's loading does.
  void Pool(const std::vector<Shared<BaseEffect>>& assets) {
    const auto parser = Get<GamePoolPrewarmParser>();
    GamePoolPrewarmData data;
    // The shells that `Arm` names.
    PrewarmData shells;
    shells.ShellPrewarm = {{"HeroBolt", 40}, {"EnemyOrb", 40}};
    parser->GetEffectPrewarmParser().IncreasePrewarm(data, shells);
    for (const Shared<BaseEffect>& asset : assets) {
      parser->GetEffectPrewarmParser().IncreasePrewarmEffect(data, {asset, 2});
      if (const std::string shell = ShellOfMonstersWith(*asset); !shell.empty())
        parser->GetShellPrewarmParser().ParseShellOrVFX(data, shell, 4);
    }
    Await(parser->PrewarmFromData(60, data));
  }

  static Outcome OutcomeOf(const BaseEffect& asset, Outcome ofList) {
    for (const auto& [name, outcome] : kOutcomesOfAssets) {
      if (asset.Name() == name) return outcome;
    }
    for (const auto& [type, outcome] : kOutcomesOfClasses) {
      if (ShortTypeName(typeid(asset)) == type) return outcome;
    }
    return ofList;
  }

  /// The monster stands before the hero, each aiming at the other, as after a wind-up that marked the hero's place.
  void Face() {
    Place(Hero(), CellCenter(4, 0));
    Place(_monster, CellCenter(4, 0) + Vector3::Forward * kReach);
    for (const auto& [one, other] : {std::pair(Hero(), _monster), std::pair(_monster, Hero())})
      TransformOf(one)->LookAt(PositionOf(other));
    if (!_monster->HasComponent<AimComponent>()) _monster->AddComponent<AimComponent>();
    _monster->GetComponent<AimComponent>()->data = {
        .shooterId = _monster->Id, .aimEnemyId = Hero()->Id, .SpellAimPos = PositionOf(Hero())};
    if (const auto aim = Hero()->GetComponent<AimComponent>()) aim->data.aimEnemyId = _monster->Id;
    if (!_monster->HasComponent<BeforeAttackStateDataComponent>())
      _monster->AddComponent<BeforeAttackStateDataComponent>();
    _monster->GetComponent<BeforeAttackStateDataComponent>()->SpawnVisualIndicatorData = {{2, PositionOf(Hero())}};
  }

  Ref<BaseEffect> Use(const Shared<BaseEffect>& asset, const Family& family) {
    const Ref<Entity> caster = family.caster == Caster::Hero ? Hero() : _monster;
    const Ref<Entity> target = family.caster == Caster::Hero ? _monster : Hero();
    if (_monster) {
      Face();
      const std::string shell = ShellOfMonstersWith(*asset);
      if (family.caster == Caster::Monster) Arm(_monster, shell.empty() ? "EnemyOrb" : shell.c_str());
    }
    switch (RoadOf(asset, family)) {
      case Road::Fire:
        return FireAsShells(asset, caster, family.caster);
      case Road::Inflict:
        return Get<ElementalEffectFactory>()->CreateElementalEffectOnEnemy(target->Id, Entities(), asset, 50, false);
      case Road::Bind: {
        const Shared<BaseEffect> copy = Get<BaseEffectFactory>()->Create(asset);
        Get<EffectFactory>()->CreateEffect(copy, caster->Id);
        return copy;
      }
      case Road::Wear: {
        const auto copy = Get<BaseEffectFactory>()->Create<EnemyMechEffect>(asset);
        copy->SetParameters(std::vector<std::string>{"2"});
        copy->InitEffect(caster, Entities());
        return copy;
      }
      case Road::Lay:
        return LayUnder(asset, caster, target);
      case Road::Equip:
        // The rest of the list are parts of those, which act as their owners cast them.
        if (const Shared<BaseEffect> copy =
                Get<LoadoutApplier>()->ApplyEffect(asset->EffectTypeName(), caster, Entities()))
          return copy;
        break;
      case Road::Cast:
        break;
    }
    return CastAsListed(asset, family, caster, target);
  }

  /// The shells of a ranged attack that the caster fires, armed as his side's weapons are.
  Ref<BaseEffect> FireAsShells(const Shared<BaseEffect>& asset, const Ref<Entity>& caster, Caster side) {
    const std::string shooter = "FireEvery" + asset->Name();
    Content::AddFile(fmt::format("effects/test/{}.yaml", shooter),
                     fmt::format("{{type: DistanceAttEffect, shellEffect: {}}}", asset->Name()));
    const auto attack = Assets::FindByName<BaseEffect>("effects", shooter);
    Arm(caster, side == Caster::Hero ? "HeroBolt" : "EnemyOrb");
    const Shared<BaseEffect> copy = Get<BaseEffectFactory>()->Create(attack);
    copy->InitEffect(caster, Entities());
    copy->DoAction(caster, Entities());
    return copy;
  }

  /// A zone that the caster's attack leaves under his target.
  Ref<BaseEffect> LayUnder(const Shared<BaseEffect>& asset, const Ref<Entity>& caster, const Ref<Entity>& target) {
    const auto zone = Get<BaseEffectFactory>()->Create<PeriodicDamageArea>(asset);
    // The attack's numbers name the look of what it leaves.
    Arm(caster, zone->data.ProjectileVfx.c_str());
    zone->SetDamageInRange(Get<DamageInRangeOperationsFactory>()->Create(caster));
    zone->SetData(PositionOf(target).WithY(0));
    zone->InitEffect(nullptr, Entities());
    Get<EffectFactory>()->CreateTickableEntity(zone, -1);
    return zone;
  }

  /// Started as its list runs it, ticking or once.
  Ref<BaseEffect> CastAsListed(const Shared<BaseEffect>& asset, const Family& family, const Ref<Entity>& caster,
                               const Ref<Entity>& target) {
    if (family.caster == Caster::Hero) Arm(caster, "HeroBolt");
    // The tickable list holds statuses and zones, which go on whom they work on.
    const Ref<Entity> bearer = std::string_view(family.list) == "tickable" ? target : caster;
    const Shared<BaseEffect> copy = Get<BaseEffectFactory>()->Create(asset);
    copy->SetTag(family.caster == Caster::Hero ? Tag::Player : Tag::Enemy);
    copy->InitEffect(bearer, Entities());
    Get<EffectFactory>()->TickOrRun(copy, bearer);
    return copy;
  }

  /// The list's effects but the traps, which act through the traps of a room that their own tests build; those that
  /// clear the room go last.
  static std::vector<Shared<BaseEffect>> AssetsOf(const Family& family) {
    std::vector<Shared<BaseEffect>> assets;
    for (const Shared<BaseEffect>& asset : Assets::LoadAll<BaseEffect>(fmt::format("effects/{}", family.list))) {
      if (!asset.As<BaseTrapEffect>()) assets.push_back(asset);
    }
    std::ranges::stable_partition(assets, [](const Shared<BaseEffect>& asset) {
      const BaseEffect& kind = *asset;
      return !Contains(kClearingClasses, ShortTypeName(typeid(kind)));
    });
    return assets;
  }

  /// That a use has done what its outcome says, to the health or speed that its target had before it.
  void ExpectOutcome(Outcome outcome, const Ref<Entity>& target, float health, float speed, int use) const {
    switch (outcome) {
      case Outcome::Hurts:
        EXPECT_LT(Health(target), health) << "use " << use;
        break;
      case Outcome::Heals:
        EXPECT_GT(Health(Hero()), health) << "use " << use;
        break;
      case Outcome::Slows:
        EXPECT_TRUE(Speed(_monster) < speed || Freeze::GetFreezeState(Params(_monster)) == Freeze::FreezeState::Freezed)
            << "use " << use;
        break;
      case Outcome::Runs:
        break;
    }
  }

  static size_t TickingEffects() {
    return Entities()->QueryEntities<TickableEffectComponent>(EntityGroupNames::effectEntityGroup).size();
  }

  /// Its agent's speed, less the share that slows its walk.
  static float Speed(const Ref<Entity>& monster) {
    const auto movement = monster->GetComponent<MovementComponent>();
    const float share = 1 + (movement ? movement->data.MovementMultiplierCollection.Sum() : 0);
    return share * monster->GameObjectController.Cast<EnemyView>()->GetNavMeshAgent()->speed;
  }

  Ref<Entity> _monster;
};

void PrintTo(const Family& family, std::ostream* out) { *out << family.list; }

TEST(EveryEffectListTest, EveryListOfTheCatalogueHasAFamily) {
  size_t listed = 0;
  for (const Family& family : kFamilies)
    listed += Assets::LoadAll<BaseEffect>(fmt::format("effects/{}", family.list)).size();
  EXPECT_EQ(listed, Assets::LoadAll<BaseEffect>("effects").size());
}

// A copy that owned itself would never be freed, nor what it holds: its caster's numbers, its operations, its views.
TEST(EveryEffectListTest, NoCopyOwnsItself) {
  for (const Shared<BaseEffect>& asset : Assets::LoadAll<BaseEffect>("effects")) {
    const Ref<BaseEffect> copy = CloneObject(*asset).Cast<BaseEffect>();
    EXPECT_EQ(copy.GetControl()->owners, 0) << asset->Name();
  }
}

TEST_P(EveryEffectTest, EveryAssetWorksTwiceInARoomAndLeavesNothing) {
  Begin();
  const Family& family = GetParam();
  const std::vector<Shared<BaseEffect>> assets = AssetsOf(family);
  Pool(assets);
  std::vector<std::pair<std::string, Ref<BaseEffect>>> copies;
  // What the hero carries into the next room, which only the abilities bound to him may change.
  constexpr const char* kCarried[] = {"MovementSpeed", "MovementSpeedBase", "RotationSpeed"};
  std::vector<float> carried;
  for (const char* key : kCarried) carried.push_back(Params(Hero()).FloatOr(key));
  bool bound = false;

  for (const Shared<BaseEffect>& asset : assets) {
    SCOPED_TRACE(asset->Name());
    const BaseEffect& kind = *asset;
    const Outcome outcome = OutcomeOf(kind, family.outcome);
    for (int use = 0; use < 2; ++use) {
      if (Enemies().empty()) {
        ASSERT_TRUE(Contains(kClearingClasses, ShortTypeName(typeid(kind))));
        _monster = nullptr;
        copies.emplace_back(asset->Name(), Use(asset, family));
        StepSeconds(1);
        break;
      }
      _monster = Enemies().at(0);
      Toughen(_monster);
      Toughen(Hero());
      if (outcome == Outcome::Heals) Params(Hero()).SetFloat("health", 1000);
      const Ref<Entity> target = family.caster == Caster::Hero ? _monster : Hero();
      const float health = Health(outcome == Outcome::Heals ? Hero() : target);
      const float speed = Speed(_monster);
      const size_t ticking = TickingEffects();
      copies.emplace_back(asset->Name(), Use(asset, family));
      bound |= RoadOf(asset, family) == Road::Bind;
      StepSeconds(outcome == Outcome::Slows ? 0.5f : 2.5f);
      ExpectOutcome(outcome, target, health, speed, use);
      // A bound or worn effect lasts the room, as do the waves of a ring; the rest end by themselves.
      if (const Road road = RoadOf(asset, family); road != Road::Bind && road != Road::Equip)
        (void)StepUntil([&] { return TickingEffects() <= ticking; }, 12);
    }
  }
  // The room ends as the hero leaves it through the gate, into a bare one where nothing shoots or is shot at.
  SetNextRooms("....@....");
  _monster = nullptr;
  StrikeDownTheEnemies();
  StepSeconds(1);
  WalkOnToTheNextRoom();
  // Whatever a copy of the last room still did, it would have done by now.
  StepSeconds(1);
  for (const auto& [name, copy] : copies) EXPECT_FALSE(copy) << "a copy of " << name << " outlives its room";
  for (size_t i = 0; i < std::size(kCarried) && !bound; ++i)
    EXPECT_FLOAT_EQ(Params(Hero()).FloatOr(kCarried[i]), carried[i]) << kCarried[i] << " is not given back";
  for (const Ref<ShellView>& view : SceneManager::FindObjectsOfType<ShellView>())
    ADD_FAILURE() << "a shell is left: " << view->GetSceneObject()->name;
}

INSTANTIATE_TEST_SUITE_P(Lists, EveryEffectTest, testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.list); });

}  // namespace
}  // namespace torvane
