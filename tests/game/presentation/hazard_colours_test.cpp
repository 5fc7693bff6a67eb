#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/particles/particle_system.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/effects/base_effect.h"
#include "game/effects/shells/shell_view.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

/// All that hurts the hero reads warm, since his own shots are cool: a purple puddle or hatching puff read as his
/// own spell's, and a lime glow as his poison or a pickup.
class HazardColoursTest : public GameTest {
 protected:
  /// White, grey and near black, which say nothing of who made it.
  static bool IsNeutral(Color color) {
    const float high = std::max({color.r, color.g, color.b});
    return high <= 0.15f || (high - std::min({color.r, color.g, color.b})) / high < 0.1f;
  }

  /// Neutral, or between pink and yellow. Mist, the palest of blues, reads cool beside the grass.
  static bool ReadsWarm(Color color) {
    constexpr float kYellowestHue = 70, kPinkestHue = 320;
    if (IsNeutral(color)) return true;
    const float high = std::max({color.r, color.g, color.b});
    const float span = high - std::min({color.r, color.g, color.b});
    float hue = high == color.r   ? std::fmod((color.g - color.b) / span + 6, 6.0f)
                : high == color.g ? (color.b - color.r) / span + 2
                                  : (color.r - color.g) / span + 4;
    hue *= 60;
    return hue <= kYellowestHue || hue >= kPinkestHue;
  }

  /// Every colour that its sprites, streaks, lines and particles draw.
  static std::vector<Color> ColoursOf(const Ref<SceneObject>& object) {
    std::vector<Color> colours;
    for (const Ref<SpriteRenderer>& sprite : object->GetComponentsInChildren<SpriteRenderer>())
      colours.push_back(sprite->color);
    for (const Ref<RibbonRenderer>& ribbon : object->GetComponentsInChildren<RibbonRenderer>())
      for (const GradientKey& key : ribbon->colorGradient.keys) colours.push_back(key.color);
    for (const Ref<ParticleSystem>& particles : object->GetComponentsInChildren<ParticleSystem>()) {
      colours.insert(colours.end(), particles->settings.startColors.begin(), particles->settings.startColors.end());
      for (const GradientKey& key : particles->settings.colorOverLifetime.keys) colours.push_back(key.color);
    }
    return colours;
  }

  static void ExpectWarm(const std::string& key) {
    const Ref<SceneObject> object = Instantiate(Assets::Load<SceneObject>(key));
    const std::vector<Color> colours = ColoursOf(object);
    EXPECT_FALSE(colours.empty()) << key;
    for (const Color colour : colours) {
      EXPECT_TRUE(ReadsWarm(colour)) << key << " draws " << colour.r << " " << colour.g << " " << colour.b;
    }
  }

  /// Every colour that the vertices of its meshes draw: a model's parts.
  static std::vector<Color> MeshColoursOf(const Ref<SceneObject>& object) {
    std::vector<Color> colours;
    for (const Ref<MeshRenderer>& renderer : object->GetComponentsInChildren<MeshRenderer>()) {
      if (!renderer->mesh) continue;
      for (const MeshVertex& vertex : renderer->mesh->Data().vertices) {
        colours.push_back(Color::FromPacked(vertex.color));
      }
    }
    return colours;
  }

  /// Cool where it says anything: white and grey may stand beside the blues.
  static void ExpectCool(const std::string& key) {
    const Ref<SceneObject> object = Instantiate(Assets::Load<SceneObject>(key));
    std::vector<Color> colours = ColoursOf(object);
    for (const Color colour : MeshColoursOf(object)) colours.push_back(colour);
    EXPECT_TRUE(std::ranges::any_of(colours, [](Color colour) { return !IsNeutral(colour); })) << key;
    for (const Color colour : colours) {
      EXPECT_TRUE(IsNeutral(colour) || !ReadsWarm(colour))
          << key << " draws " << colour.r << " " << colour.g << " " << colour.b;
    }
  }

  static std::string ShellKey(const std::string& shell) { return "prefabs/shells/" + shell; }

  /// The key of what a shell bursts into where it hits.
  static std::string BurstOf(const std::string& shell) {
    const Ref<SceneObject> view = Instantiate(Assets::Load<SceneObject>(ShellKey(shell)));
    return "vfx/" + view->GetComponent<ShellView>()->ShellViewVfx.HitVfx.VfxName;
  }

  /// The shell, and what it bursts into.
  static void ExpectShellWarm(const std::string& shell) {
    ExpectWarm(ShellKey(shell));
    ExpectWarm(BurstOf(shell));
  }
};

TEST_F(HazardColoursTest, WhatTheFrostsMonstersThrowReadsWarm) {
  // Frost hurts as much as fire: a cold colour would say that it is the hero's own. Each shell with what it bursts
  // into: the frost wraith's blob burst in the cyan of the hero's ice bolts.
  for (const char* shell :
       {"EnemyAxe", "EnemyBeam", "EnemyCrystalMine", "EnemyFrostBlob", "EnemyOrb", "EnemyShard", "EnemySplinter"}) {
    ExpectShellWarm(shell);
  }
}

TEST_F(HazardColoursTest, WhatTheForestsMonstersThrowLeaveAndHatchReadsWarm) {
  // The shells that the forest's monsters and bosses name, each with what it bursts into.
  for (const char* shell :
       {"EnemySpit", "EnemyOrbBig", "EnemyArrow", "EnemyRock", "EnemyEgg", "EnemyVenomLob", "EnemyMudBlob"}) {
    ExpectShellWarm(shell);
  }
  // The puffs that a hatching minion and a later wave's monster appear in, the puddles of venom and of a puffcap's
  // death, the roots' strips, a boar's trail, the shields of footmen and toads.
  for (const char* vfx : {"enemy_death", "vfx_spawn", "vfx_EnemyPoisonArea", "vfx_fissure", "vfx_DarkTentacles",
                          "vfx_AztecShield", "vfx_SnailShield"}) {
    ExpectWarm(std::string("vfx/") + vfx);
  }
}

TEST_F(HazardColoursTest, WhatATrapWarnsAndBurstsWithReadsWarm) {
  // A vent hurts the hero where it goes off, after its puff of dust: the frost vents' burst in the cyan of his ice
  // bolts, and the swamp vents' in the green of his poison, read as his own spells over the rows he walked into.
  for (const char* vfx : {"vfx_cell_dust", "vfx_cell_burst", "vfx_cell_burst_ice", "vfx_cell_burst_poison"}) {
    ExpectWarm(std::string("vfx/") + vfx);
  }
}

// The hero's own blasts, his keg's, mortars' and mines' as they land and his comet's, burst cool: in the warm fire of a
// monster's blast they read as a blow about to land on him, where the ground that they set alight burns cyan.
TEST_F(HazardColoursTest, WhatTheHerosSpellsBurstIntoReadsCool) {
  // His lobs and mines, each by what it bursts into.
  for (const char* shell : {"HeroKeg", "HeroMortar", "HeroRoseMortar", "HeroMine", "HeroFireBloom", "HeroBloom",
                            "HeroSnowball", "HeroIceBolt", "HeroFlask"}) {
    ExpectCool(BurstOf(shell));
  }
  // The comet pools its burst as the room starts, and only that.
  const Shared<BaseEffect> comet = Assets::Load<BaseEffect>("effects/spells/CometFall");
  const PrewarmData pooled = comet->GetGamePoolPrewarmData(1, {});
  ASSERT_EQ(pooled.VFXPrewarm.size(), 1u);
  ExpectCool("vfx/" + pooled.VFXPrewarm[0].Key);
  for (const char* vfx : {"vfx_ScorchedEarth", "vfx_ember_field", "vfx_quake"}) ExpectCool(std::string("vfx/") + vfx);
}

// The shots of his staffs and card decks fly in the sparks of the element they carry and burst where they hit: a gold
// fire or a yellow lightning on them reads as a monster's shot coming at him.
TEST_F(HazardColoursTest, WhatTheHerosStaffsAndCardsThrowReadsCool) {
  for (const char* shell : {"HeroElementSparks", "HeroStaffBolt", "HeroJokerDart", "HeroPrism"}) {
    ExpectCool(ShellKey(shell));
    ExpectCool(BurstOf(shell));
  }
}

// The thorns that his Thornfield lays hurt only his enemies: in the embers of the scorched cell that burns him, he
// would walk round his own field.
TEST_F(HazardColoursTest, TheHerosThornfieldReadsCool) {
  // The tile of its trap, "enemy_damage_zone" in the traps' configuration.
  ExpectCool("prefabs/traps/damage_zone");
}

// The footprints that walk up to an arena's line show on every ground: a white print alone would be lost on the
// frost's snow, where it reads as something unseen walking there, and a dark one alone on the dark grounds.
TEST_F(HazardColoursTest, TheArenasFootprintsShowOnPaleGroundAndOnDark) {
  const Ref<SceneObject> line = Instantiate(Assets::Load<SceneObject>("vfx/vfx_Arena_start"));
  float palest = 0, darkest = 1;
  for (const Ref<ParticleSystem>& particles : line->GetComponentsInChildren<ParticleSystem>()) {
    if (particles->settings.sprite != SpriteShape::Footprint) continue;
    for (const Color colour : particles->settings.startColors) {
      palest = std::max(palest, colour.Grayscale());
      darkest = std::min(darkest, colour.Grayscale());
    }
  }
  EXPECT_GT(palest, 0.8f);
  EXPECT_LT(darkest, 0.2f);
}

}  // namespace
}  // namespace torvane
