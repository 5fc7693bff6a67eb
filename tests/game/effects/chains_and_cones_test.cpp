#include "engine/assets/content.h"
#include "engine/physics/collider.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/pools/effect_pool.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/hero/main_weapon_shell_data_manager.h"
#include "game/effects/statuses/elemental_wave_effect.h"
#include "game/effects/statuses/lightning_effects.h"
#include "game/effects/system/effect_components.h"
#include "game/effects/system/effect_factory.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/presentation/vfx/string_asset_reference_pair_container.h"
#include "support/game/arena_test.h"

namespace torvane {

namespace {

class ChainsAndConesTest : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    ArmWithShell(
        Params(hero), "HeroBolt",
        {{"ShellSpeed", 20}, {"ShellRange", 30}, {"WeaponDMG", 100}, {"DmgAreaMeters", 2}, {"DmgAreaDegrees", 360}});
  }

  /// Lightning of the hero's put straight on its first enemy, dealing these two on every strike.
  void Strike(const char* asset, const Ref<Entity>& first, float normal = 30, float electric = 20) {
    const auto lightning = links->BaseEffectFactory->Create<StepChainElectric>(Asset(asset));
    lightning->SetTag(Tag::Player);
    lightning->SetDamage(normal, electric);
    lightning->InitEffect(first);
    links->EffectFactory->TickOrRun(lightning, first);
  }

  /// A shot of the hero's that the weapon counts as this one.
  Ref<BaseEffect> ShootAs(const std::string& weapon, int shot) {
    Params(hero).SetInt("MainWeaponSpellCount", shot);
    return Cast(weapon, hero);
  }

  /// The ticking effects that match.
  int Ticking(const std::function<bool(const TickableEffectComponent::Data&)>& match) const {
    int count = 0;
    for (const Ref<Entity>& tick :
         room->EntityManager->QueryEntities<TickableEffectComponent>(EntityGroupNames::effectEntityGroup))
      count += match(tick->GetComponent<TickableEffectComponent>()->data);
    return count;
  }
  int Waves() const {
    return Ticking([](const auto& data) { return data.baseEffect.template Is<ElementalWaveEffect>(); });
  }
  int OnCharacter(const Ref<Entity>& character) const {
    return Ticking([&](const auto& data) { return data.characterEntityId == character->Id; });
  }
};

// One line of monsters five metres apart, which a chain climbs one a step, and one eight metres off it.
TEST_F(ChainsAndConesTest, AChainJumpsFromEnemyToEnemyByItsCountRangeAndDamage) {
  for (const char* asset : {"SteppingLightning", "CracklingLightning"}) {
    SCOPED_TRACE(asset);
    std::vector<Ref<Entity>> line;
    for (int i = 0; i < 16; ++i) line.push_back(AddMonster({0, 0, 4.f + 5 * i}));
    const Ref<Entity> aside = AddMonster({8, 0, 4});
    // The crackle left by the first strike hurts a tenth of the 30 that it carries.
    const float crackle = std::string_view(asset) == "CracklingLightning" ? 3 : 0;
    Strike(asset, line[0]);
    // A step every 0.2 s; the first finds the first enemy again, as nothing is struck off yet.
    StepSeconds(0.1f);
    EXPECT_NEAR(Lost(line[0]), 50 + crackle, 1);
    EXPECT_EQ(Lost(line[1]), 0);
    StepSeconds(0.2f);
    EXPECT_NEAR(Lost(line[0]), 100 + crackle, 1);
    EXPECT_NEAR(Lost(line[1]), 50, 1);
    EXPECT_EQ(Lost(line[2]), 0);
    StepSeconds(0.2f);
    EXPECT_NEAR(Lost(line[2]), 50, 1);
    StepSeconds(0.6f);
    EXPECT_EQ(Lost(aside), 0);
    if (std::string_view(asset) == "SteppingLightning") {
      // Three steps, the first strike among them.
      EXPECT_EQ(Lost(line[3]), 0);
      EXPECT_EQ(Lost(line[0]), 100);
    } else {
      // It runs for three seconds, fifteen steps, and what it struck goes on crackling.
      StepSeconds(2.2f);
      EXPECT_NEAR(Lost(line[14]), 50, 1);
      EXPECT_EQ(Lost(line[15]), 0);
      StepSeconds(1);
      EXPECT_NEAR(Lost(line[0]), 100 + 3 * crackle, 1);
    }
    EXPECT_TRUE(StepUntil([this] { return TickingEffects() == 0; }, 5));
    for (const Ref<Entity>& monster : line) room->EntityManager->RemoveEntity(monster->Id);
    room->EntityManager->RemoveEntity(aside->Id);
    StepSeconds(0.1f);
  }
}

// A chain jumps to the nearest monster not yet struck and loses a tenth of its damage at each jump: 100, 90, 80.
TEST_F(ChainsAndConesTest, AChainLosesATenthAtEachJumpAndEndsAfterItsCount) {
  std::vector<Ref<Entity>> line;
  for (int i = 0; i < 4; ++i) line.push_back(AddMonster({0, 0, 4.f + 5 * i}));
  const auto chain = links->BaseEffectFactory->Create<ChainElectric>(Asset("JumpingLightning"));
  chain->SetTag(Tag::Player);
  chain->SetDamage(100);
  chain->InitEffect(line[0]);
  links->EffectFactory->TickOrRun(chain, line[0]);
  StepSeconds(1);
  const float expected[] = {100, 90, 80, 0};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(Lost(line[i]), expected[i], 1e-3) << i;
}

// A shock comes with each hit of the hero's and strikes every monster around, so the looks of a quick run of hits
// are all showing at once: the pool that a room fills for the shock holds them all.
TEST_F(ChainsAndConesTest, EveryStrikeOfAQuickRunOfShocksShows) {
  std::vector<Ref<Entity>> pack;
  for (int i = 0; i < 4; ++i) pack.push_back(AddMonster({-3.f + 2 * i, 0, 5}));
  const Shared<BaseEffect> asset = Asset("Shock");
  const int enemyCount = 1 + static_cast<int>(pack.size());
  for (const auto& [key, count] : asset->GetGamePoolPrewarmData(enemyCount, {}).VFXPrewarm) {
    const auto& looks = links->PrefabsConfig->VFXRefsConfig->AseetRefPairs;
    const auto look = std::ranges::find(looks, key, [](const auto& pair) { return pair.Key; });
    ASSERT_NE(look, looks.end()) << key;
    Await(links->GamePool->VFXPool->Prewarm(key, look->Value, count, false));
  }
  for (int hit = 0; hit < 4; ++hit) {
    const auto shock = links->BaseEffectFactory->Create<ElectricEffect>(asset);
    shock->SetTag(Tag::Player);
    shock->SetDamage(10);
    shock->InitEffect(pack[hit]);
    links->EffectFactory->TickOrRun(shock, pack[hit]);
    StepSeconds(0.15f);
    EXPECT_TRUE(links->GamePool->VFXPool->CanSpawn("Electric_Damage")) << "hit " << hit;
  }
  for (const Ref<Entity>& monster : pack) EXPECT_NEAR(Lost(monster), 40, 1);
}

TEST_F(ChainsAndConesTest, AChainOutOfTheHerosReachOrBehindAWallStrikesNobody) {
  // Scenery, which hides what stands behind it.
  const Ref<SceneObject> rock = SceneObject::Create("rock");
  rock->SetLayer(LayerMask::NameToLayer("Environment"));
  rock->GetTransform()->SetPosition({0, 3, 3});
  rock->AddComponent<BoxCollider>()->SetSize({10, 10, 1});
  const Ref<Entity> far = AddMonster({12, 0, -28});
  const Ref<Entity> sheltered = AddMonster({-4, 0, 6});
  StepSeconds(0.1f);
  Strike("CracklingLightning", far);
  Strike("CracklingLightning", sheltered);
  StepSeconds(1);
  EXPECT_EQ(Lost(far), 0);
  EXPECT_EQ(Lost(sheltered), 0);
}

TEST_F(ChainsAndConesTest, EveryThirdBlastThrowsBackWhatIsInItsConeAndNothingBeyond) {
  const Ref<Entity> ahead = AddMonster({0, 0, 5});
  const Ref<Entity> beyond = AddMonster({0, 0, 8.5f});
  const Ref<Entity> wide = AddMonster({5, 0, 1});
  const auto cone = [&] { return std::array{Lost(ahead), Lost(beyond), Lost(wide)}; };
  // The pellets of a plain shot stop at the first monster.
  ShootAs("ImpulseBlast", 1);
  StepSeconds(1);
  const auto plain = cone();
  EXPECT_EQ(plain[2], 0);

  ShootAs("ImpulseBlast", 3);
  StepSeconds(1);
  const auto special = cone();
  EXPECT_GT(special[0] - plain[0], plain[0]);  // the blow on top of the pellets
  EXPECT_EQ(special[1], plain[1]);
  EXPECT_EQ(special[2], 0);
  EXPECT_EQ(TickingEffects(), 0);
}

TEST_F(ChainsAndConesTest, TheDragonsBreathSetsTheConeAlightAMomentAfterTheBlast) {
  const Ref<Entity> ahead = AddMonster({0, 0, 5});
  const Ref<Entity> wide = AddMonster({5, 0, 1});
  ShootAs("DragonBreath", 3);
  StepSeconds(0.1f);
  const float pellets = Lost(ahead);
  EXPECT_EQ(OnCharacter(ahead), 0);
  StepSeconds(0.2f);
  EXPECT_EQ(OnCharacter(ahead), 1);
  StepSeconds(2.5f);
  // It burns for "WeaponDMG" times its share on each beat, and deals no blow of its own.
  EXPECT_GT(Lost(ahead) - pellets, 0);
  EXPECT_EQ(Lost(wide), 0);

  // Without a "WeaponDMG" the burn deals nothing.
  Params(hero).SetFloat("WeaponDMG", 0);
  Params(ahead).SetFloat("health", kHealth);
  room->EntityManager->RemoveEntity(wide->Id);
  const Ref<Entity> behind = AddMonster({0, 0, -5});  // no pellets reach it
  TransformOf(hero)->LookAt(PositionOf(behind));
  ShootAs("DragonBreath", 6);
  StepSeconds(0.6f);
  EXPECT_EQ(OnCharacter(behind), 1);
  const float shot = Lost(behind);
  StepSeconds(2.5f);
  EXPECT_EQ(Lost(behind), shot);
}

// The dragon's breath, the rime halberd's sweep and the bursts of frost of the rime shot and of the cold grave reach
// the monsters around them one a frame, and one who falls before his turn comes takes none of it: the breath's burn
// would smoulder, and the ice hold, over his corpse as it faded, or over one who waits with no health left to burst.
TEST_F(ChainsAndConesTest, ABlowStruckInTurnPassesOverAMonsterWhoFellBeforeHisTurn) {
  struct Case {
    std::string_view blow;
    float reach;
    int shot = 3;
  };
  for (const auto [blow, reach, shot] :
       {Case{"DragonBreath", 5}, Case{"FrostSweep", 1.5f}, Case{"RimeShot", 5, 4}, Case{"IceBurial", 5}}) {
    SCOPED_TRACE(blow);
    const std::array reached = {AddMonster({-1, 0, reach}), AddMonster({0, 0, reach + 0.5f}),
                                AddMonster({1, 0, reach})};
    if (blow == "IceBurial") {
      // The hero's kill of one who lay among them lets the burst out where he fell.
      Cast(std::string(blow), hero);
      const Ref<Entity> killed = AddMonster({0, 0, reach - 1});
      links->EquipSetManagerGame->OnKillBy(killed, hero, room->EntityManager, false);
      room->EntityManager->RemoveEntity(killed->Id);
    } else {
      ShootAs(std::string(blow), shot);
    }
    const auto touched = [&](const Ref<Entity>& monster) { return OnCharacter(monster) > 0; };
    ASSERT_TRUE(StepUntil([&] { return std::ranges::any_of(reached, touched); }, 1.2f));
    // The first to fall stays in the room with no health, as one who bursts some time after his death; the others
    // leave it.
    std::vector<Ref<Entity>> fallen;
    for (const Ref<Entity>& monster : reached) {
      if (touched(monster)) continue;
      Params(monster).SetFloat("health", 0);
      if (!fallen.empty()) room->EntityManager->RemoveEntity(monster->Id);
      fallen.push_back(monster);
    }
    ASSERT_FALSE(fallen.empty()) << "the blow reached them all at once";
    for (int frame = 0; frame < 5; ++frame) {
      Step(1);
      ASSERT_FALSE(std::ranges::any_of(fallen, touched)) << frame;
    }
    for (const Ref<Entity>& monster : reached)
      if (touched(monster) || monster == fallen.front()) room->EntityManager->RemoveEntity(monster->Id);
    StepSeconds(3);
  }
}

// A thunder strikes where the hero aims, or at the point his spell has locked, and sends one wave out from there
// whether it hit anybody or not; with no aim it does nothing.
TEST_F(ChainsAndConesTest, EachThunderSendsOneWaveFromWhereItStruckHitOrMiss) {
  const Ref<Entity> aimed = AddMonster({0, 0, 6});
  Params(hero).SetFloat("MagicWeaponDMG", 50);
  AimComponent::Data& aim = hero->GetComponent<AimComponent>()->data;
  Cast("GlacierThunder", hero);
  EXPECT_GT(Lost(aimed), 0);
  EXPECT_EQ(Waves(), 1);

  const float hit = Lost(aimed);
  aim.LockAim = true;
  aim.SpellAimPos = {-12, 0, 0};
  Cast("GlacierThunder", hero);
  EXPECT_EQ(Lost(aimed), hit);
  EXPECT_EQ(Waves(), 2);

  aim.LockAim = false;
  aim.aimEnemyId = AimComponent::kNobody;
  Cast("GlacierThunder", hero);
  EXPECT_EQ(Waves(), 2);
}

// A ring that the hero picked twice waits its turn, a share of its period; a copy of it that goes back to the pool
// before then must not hand what was left of that wait to the single wave that takes it next.
TEST_F(ChainsAndConesTest, AWaveTakenBackFromThePoolStartsAsAFreshOneDoes) {
  links->GamePool->EffectPool->PrewarmEffect(Asset("FrostWave"), 1);
  const auto send = [this](float delayCoef) {
    const auto wave = links->BaseEffectFactory->Create<ElementalWaveEffect>(Asset("FrostWave"));
    wave->InitEffect(hero);
    if (delayCoef > 0) wave->SetDelay(delayCoef);
    return std::pair(wave, links->EffectFactory->CreateTickableEntity(wave, hero->Id));
  };
  const auto [ring, ringTick] = send(0.5f);
  int waves = 0;
  ring->OnAbilityWorked.Subscribe(kNoOwner, [&waves] { ++waves; });
  StepSeconds(1);
  EXPECT_EQ(waves, 0);
  ring->DestroySelf(ringTick);
  StepSeconds(0.1f);

  const auto [single, singleTick] = send(0);
  ASSERT_EQ(single, ring) << "the pool hands the same copy out again";
  single->SetData({0, 0, 4}, true, 10);
  StepSeconds(0.1f);
  EXPECT_EQ(waves, 1);
}

// The attack ends during its set-up when its caster fights for nobody; its own shot must not then run.
TEST_F(ChainsAndConesTest, AConeWeaponOfACasterWithoutASideLoosesNothing) {
  const Ref<Entity> neutral = AddMonster({0, 0, -4});
  const Ref<Entity> ahead = AddMonster({0, 0, -9});
  neutral->GetComponent<TagComponent>()->data.tag = Tag::Neutral;
  Params(neutral).SetInt("MainWeaponSpellCount", 3);
  for (const char* weapon : {"ImpulseBlast", "DragonBreath"}) {
    EXPECT_TRUE(Cast(weapon, neutral)->IsReleased());
    StepSeconds(1);
    EXPECT_EQ(TickingEffects(), 0);
    EXPECT_EQ(Lost(ahead), 0);
  }
}

}  // namespace

}  // namespace torvane
