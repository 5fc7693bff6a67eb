#include "engine/assets/assets.h"
#include "game/battle/pools/prewarm/game_pool_prewarm_parser.h"
#include "game/battle/pools/prewarm/shared_prewarm_parsers.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/local_data_base.h"
#include "game/effects/base_effect.h"
#include "game/effects/shells/shells_config.h"
#include "game/presentation/vfx/string_asset_reference_pair_container.h"
#include "game/presentation/vfx/vfx_names.h"
#include "game/run/loot/loot_item_type.h"
#include "game/run/player_progress.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

class EffectPoolsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BootToRootScene();
    parser = Get<GamePoolPrewarmParser>();
    parser->GenerateDependencies();
  }

  static bool IsVfx(std::string_view key) {
    const auto& pairs = Get<PrefabsConfig>()->VFXRefsConfig->AseetRefPairs;
    return std::ranges::any_of(pairs, [&](const auto& pair) { return pair.Key == key; });
  }

  static bool IsShell(std::string_view key) { return Get<PrefabsConfig>()->ShellRefsConfig->TryGetShellData(key); }

  /// What an empty room pools of the default pistol's shells and of their hit flashes, for a hero with these abilities.
  std::pair<int, int> HeroShellsAndFlashesWith(std::vector<std::string> abilities) {
    constexpr char kShell[] = "HeroBolt";
    const std::string flash = Get<PrefabsConfig>()->ShellRefsConfig->TryGetShellData(kShell)->ShellVFX.HitVfx.VfxName;
    Get<LocalDataBase>()->PlayerProgress->PlayerEffects = std::move(abilities);
    const GamePoolPrewarmData counts = parser->ParseAllPreloadData(New<LevelInfoData>());
    return {counts.ShellsCount.GetOr(kShell), counts.VFXCount.GetOr(flash)};
  }

  Ref<GamePoolPrewarmParser> parser;
};

// A pool has nothing to give for a key that no content defines, so what an effect shows by it is never seen: a
// name left at its default in the code, with no look of that name, hides every hit of that effect.
TEST_F(EffectPoolsTest, EveryEffectAsksThePoolsOnlyForLooksThatTheContentHolds) {
  for (const Shared<BaseEffect>& asset : Assets::LoadAll<BaseEffect>("effects")) {
    GamePoolPrewarmData counts;
    parser->GetEffectPrewarmParser().IncreasePrewarmEffect(counts, {asset, 1, 2});
    for (const auto& [key, count] : counts.VFXCount) {
      EXPECT_TRUE(IsVfx(key) || IsShell(key))
          << asset->Name() << " pools the look " << key << ", which nothing defines";
    }
  }
}

// An aid kit heals with a glow that lasts five seconds, and the kits that still lie about as a room ends are all
// taken at once: a room holds a glow for each kit that its kills may drop.
TEST_F(EffectPoolsTest, ARoomHoldsAHealingGlowForEveryAidKitThatMayLieInIt) {
  const auto room = New<LevelInfoData>();
  for (int i = 0; i < 5; ++i) room->EnemySpawnPointPositions.emplace_back().EnemyTypeName = "cinder_imp";
  const GamePoolPrewarmData counts = parser->ParseAllPreloadData(room);
  ASSERT_GE(counts.LootItems.GetOr(LootItemType::Aid), 5);
  EXPECT_GE(counts.VFXCount.GetOr(VfxNames::HealMedicine), counts.LootItems.GetOr(LootItemType::Aid));
}

// A twin that leaves with every shot of the main weapon doubles the shells of that weapon in the air, as a second shot
// does. Pooled for one, the hero's hits would go without their flash once he holds it.
TEST_F(EffectPoolsTest, ATwinFiredBesideEveryShotPoolsTheShellsAndFlashesOfASecondShot) {
  const auto alone = HeroShellsAndFlashesWith({});
  const auto twinned = HeroShellsAndFlashesWith({"SeekerTwin"});
  EXPECT_GT(twinned.first, alone.first);
  EXPECT_GT(twinned.second, alone.second);
  EXPECT_EQ(twinned, HeroShellsAndFlashesWith({"DoubleShot"}));
}

// A shell that bounces off walls flies on twice after its first flight, so the volleys in the air are three times as
// many, whatever else adds to them and in whichever order they were picked. Pooled for one flight, a hero who fires
// bouncing shots in a narrow room would run out of shells and fire blanks.
TEST_F(EffectPoolsTest, ShellsThatBounceOffWallsArePooledForEachOfTheirFlights) {
  const auto once = HeroShellsAndFlashesWith({});
  const auto doubled = HeroShellsAndFlashesWith({"DoubleShot"});
  EXPECT_EQ(HeroShellsAndFlashesWith({"WallBounce"}), std::pair(3 * once.first, 3 * once.second));
  EXPECT_EQ(HeroShellsAndFlashesWith({"WallBounce", "DoubleShot"}), std::pair(3 * doubled.first, 3 * doubled.second));
  EXPECT_EQ(HeroShellsAndFlashesWith({"DoubleShot", "WallBounce"}),
            HeroShellsAndFlashesWith({"WallBounce", "DoubleShot"}));
}

// A summoner's brood dies with it, all at once, while the death puffs of the brood felled in the seconds before still
// show: the room must hold a puff for the summoner, its whole brood, and a brood more. Pooled by the room's figure, the
// king of the slimes would fall beside buds that vanish without one.
TEST_F(EffectPoolsTest, ASummonerAndTheBroodThatDiesWithItAllGoInAPuff) {
  const auto room = New<LevelInfoData>();
  room->EnemySpawnPointPositions.emplace_back().EnemyTypeName = "slime_king";
  const GamePoolPrewarmData counts = parser->ParseAllPreloadData(room);
  const int brood = counts.EnemiesCount.GetOr("slime_bud");
  ASSERT_GT(brood, 0);
  EXPECT_GE(counts.VFXCount.GetOr(VfxNames::EnemyDeath), 1 + 2 * brood);
}

}  // namespace
}  // namespace torvane
