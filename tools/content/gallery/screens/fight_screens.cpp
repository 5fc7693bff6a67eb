// What is drawn over the fight itself: health bars, damage numbers, the cut scene and the developers' overlays.

#include <stdexcept>
#include <string>

#include "content/gallery/gallery.h"
#include "content/gallery/screen_samples.h"
#include "engine/assets/asset_reference.h"
#include "engine/assets/prefabs.h"
#include "engine/async/waits.h"
#include "engine/inject/container.h"
#include "engine/render/camera.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/data/levels/prefabs_config.h"
#include "game/presentation/characters/entrances/enemy_presentation_system.h"
#include "game/presentation/vfx/string_asset_reference_pair_container.h"
#include "game/ui/run/bars/health_bar.h"
#include "game/ui/run/bars/hp_bar_data.h"
#include "game/ui/run/bars/hp_bars_manager.h"
#include "game/ui/run/damage/damage_view_manager.h"
#include "game/ui/run/debug/debug_screens.h"
#include "game/ui/run/video/video_player_screen.h"
#include "game/ui/screens/camera_manager.h"
#include "game/ui/screens/catalogue/screens_names.h"

namespace torvane {
namespace {

namespace names = ScreensNames;

constexpr float kBarsReadySeconds = 0.5f;
constexpr float kHitsBeforeThePicture = 0.6f;
constexpr int kBackdropOrder = -10000;
/// Over the menu's landscape, which the UI scene keeps behind every screen.
constexpr float kRoomCameraDepth = 50;
constexpr float kHeroHeight = 3.4f;

struct Fighter {
  const char* bar;
  int id;
  Vector3 feet;
  float height;
  Vector2 health;
};

// Where the characters of the gallery's room stand, and how they are doing.
constexpr Fighter kHero = {HPBarIds::Default, 1, {0, 0, -8}, kHeroHeight, {412, 560}};
constexpr Fighter kPet = {HPBarIds::Pet, 2, {-2.2f, 0, -6.5f}, 1.2f, {90, 150}};
constexpr Fighter kAlly = {HPBarIds::Ally, 3, {5.5f, 0, 3}, 2.6f, {180, 240}};
constexpr Fighter kElite = {HPBarIds::EnemyElite, 4, {2, 0, 5}, 3.2f, {520, 900}};
constexpr Fighter kSkeleton = {HPBarIds::Enemy, 5, {-4.5f, 0, 9}, 3.2f, {96, 300}};
constexpr Fighter kBat = {HPBarIds::Enemy, 6, {0.5f, 0, 11}, 3.4f, {40, 120}};

/// The plain backdrop of the other screens would hide what is drawn behind these.
void HideBackdrop() {
  for (const Shared<SceneObject>& root : SceneManager::GetActiveScene()->RootObjects()) {
    const Ref<Canvas> canvas = root->GetComponent<Canvas>();
    if (canvas && canvas->sortingOrder == kBackdropOrder) root->SetActive(false);
  }
}

/// The gallery's lit room, seen by the camera over which the bars and numbers are placed.
void ShowRoom(Container& services) {
  HideBackdrop();
  const Ref<SceneObject> room = Instantiate(Prefabs::Get("gallery/lit_scene"));
  const Ref<Camera> camera = room->GetTransform()->Find("camera")->GetComponent<Camera>();
  camera->depth = kRoomCameraDepth;
  services.Resolve<CameraManager>()->AddCamera(camera);
  const Ref<SceneObject> pet = Instantiate(Prefabs::Get("models/samples/sample_slime"));
  pet->GetTransform()->SetPositionAndRotation(kPet.feet, Quaternion::Euler(0, 200, 0));
  pet->GetTransform()->SetLocalScale(Vector3::One * 0.45f);
}

Task<> ShowBars(Ref<ScreenManager> screens, Ref<Container> services, std::vector<Fighter> fighters) {
  const Ref<GamePool> pool = services->Resolve<GamePool>();
  // Two bars for each fighter, of the prefab by which a room pools its kind. A reference of its own has the pool make
  // them afresh, where the list's own would have it count the bars that the page before took away with its screens.
  const auto kinds = services->Resolve<PrefabsConfig>()->HPBarsConfig->AseetRefPairs;
  for (const Fighter& fighter : fighters) {
    const auto kind = std::ranges::find(kinds, std::string_view(fighter.bar), &decltype(kinds)::value_type::Key);
    if (kind == kinds.end()) throw std::runtime_error(fmt::format("There is no health bar {}", fighter.bar));
    co_await pool->HpBarPool->Prewarm(fighter.bar, AssetReference(kind->Value.Key()), 2, true);
  }
  screens->ShowScreen(names::HPBars);
  co_await Delay(kBarsReadySeconds);
  const Ref<HPBarsManager> bars = services->Resolve<HPBarsManager>();
  bars->InitBossData(2000);
  for (const Fighter& fighter : fighters) {
    const Vector3 top = fighter.feet + Vector3::Up * fighter.height;
    bars->RefreshView(fighter.id, {fighter.health.y, fighter.health.y}, top, nullptr, fighter.bar, nullptr);
    bars->RefreshView(fighter.id, fighter.health, top, nullptr, fighter.bar, nullptr);
  }
}

/// Numbers live for less than a second: these are thrown just before the picture is taken.
Task<> ShowHits(Ref<DamageViewManager> numbers, Vector3 boss) {
  co_await Delay(kHitsBeforeThePicture);
  using Amount = DamageIntScreenData;
  using Word = DamageStringScreenData;
  numbers->AddDamage(Amount{-248, kElite.feet + Vector3{0, 3, 0}, "CritDamage"});
  numbers->AddDamage(Amount{-96, kSkeleton.feet + Vector3{0, 3, 0}, "BrokenArmor"});
  numbers->AddDamage(Amount{-57, boss + Vector3{0, 3, 0}, "Default"});
  numbers->AddDamage(Amount{35, kHero.feet + Vector3{0, 4, 0}, "HealDamage"});
  numbers->AddDamage(Word{"Miss", kBat.feet + Vector3{0, 3, 0}, "DodgeDamage"});
}

/// What the way back to the menu asks for once the first chapter is won: the map has moved on to the second by then.
constexpr char kFirstChapterWon[] = "Normal_1_win";

Task<> ShowCutscene(Ref<ScreenManager> screens) {
  const auto player = (co_await screens->LoadScreen(names::VideoPlayer)).As<VideoPlayerScreen>();
  // Refused, the screen would only unload itself, and leave the page black.
  if (!player->CanShowVideo(kFirstChapterWon, false)) {
    throw std::logic_error(std::string("No cut scene answers ") + kFirstChapterWon);
  }
  player->ShowVideoAsync({.ShowVideoOnce = false, .VideoKey = kFirstChapterWon}, {}).Forget();
}

/// The words over a boss's entrance, as its caption lays them out, on the canvas of a screen.
void ShowBossCaption(const std::string& boss) {
  const Shared<SceneObject> entrance = CloneTree(Prefabs::Get("prefabs/battle/boss_entrance"));
  const Ref<SceneObject> caption = Instantiate(entrance->GetTransform()->Find("caption")->GetSceneObject());
  caption->GetTransform()
      ->FindDescendant("enemyName")
      ->GetComponent<Text>()
      ->SetText(EnemyPresentationSystem::GetEnemyNameTranslation(boss));
  caption->GetTransform()
      ->FindDescendant("enemyDescription")
      ->GetComponent<Text>()
      ->SetText(EnemyPresentationSystem::GetEnemyDescriptionTranslation(boss));
  caption->SetActive(true);
}

// The longest name of a boss, and the longest words.
TORVANE_SCREEN_SAMPLE("BossCaptionLongName", [](ScreenManager&, Container&) { ShowBossCaption("dread_winter_witch"); });
TORVANE_SCREEN_SAMPLE("BossCaptionLongWords",
                      [](ScreenManager&, Container&) { ShowBossCaption("dread_ember_dragon"); });

// The hero with his pet and an ally, against an elite and two of the rank and file, one of them in armour.
TORVANE_SCREEN_SAMPLE("RunHealthBars", [](ScreenManager& screens, Container& services) {
  ShowRoom(services);
  ShowBars(&screens, &services, {kHero, kPet, kAlly, kElite, kSkeleton, kBat}).Forget();
  Gallery::Wait(1);
  const auto armour = New<HPBarData>();
  armour->Id = kSkeleton.id;
  armour->Type = HPBarActionType::SetArmor;
  armour->Armor = 4;
  screens.GetLoadedScreen(names::HPBars)->SetData(armour);
});
// Two bosses share one bar at the top, which shows what is left of them both.
TORVANE_SCREEN_SAMPLE("RunBossBars", [](ScreenManager& screens, Container& services) {
  ShowRoom(services);
  const Fighter boss = {HPBarIds::Boss, 7, {5.5f, 0, 11}, 3, {700, 1200}};
  const Fighter twin = {HPBarIds::Boss, 8, {-4.5f, 0, 9}, 3, {800, 800}};
  ShowBars(&screens, &services, {kHero, boss, twin}).Forget();
  Gallery::Wait(1);
});
TORVANE_SCREEN_SAMPLE("RunDamageNumbers", [](ScreenManager& screens, Container& services) {
  ShowRoom(services);
  const Fighter boss = {HPBarIds::BossElite, 7, {5.5f, 0, 11}, 3, {1430, 2000}};
  ShowBars(&screens, &services, {kHero, kElite, kSkeleton, boss}).Forget();
  screens.ShowScreen(names::Damage);
  Gallery::Wait(1);
  ShowHits(services.Resolve<DamageViewManager>(), boss.feet).Forget();
});
// The end of the first chapter, a few seconds in, while a line of the story is on screen.
TORVANE_SCREEN_SAMPLE("RunCutscene", [](ScreenManager& screens, Container&) {
  HideBackdrop();
  ShowCutscene(&screens).Forget();
  Gallery::Wait(4);
});
// What a developer sees over a fight.
TORVANE_SCREEN_SAMPLE("RunDebugValues", [](ScreenManager& screens, Container& services) {
  ShowRoom(services);
  screens.ShowScreen(names::DebugVisualScreen);
  Gallery::Wait(0.1f);
  const auto overlay = screens.GetLoadedScreen<DebugVisualScreen>(names::DebugVisualScreen);
  overlay->UpdateScreenValue("FPS", "58");
  overlay->UpdateScreenValue("Enemies", "6");
  overlay->UpdateScreenValue("Shells", "143", Color::Hex(0xffc53d));
  overlay->UpdateScreenValue("Frame ms", "21.4", Color::Hex(0xef4d4d));
});

}  // namespace
}  // namespace torvane
