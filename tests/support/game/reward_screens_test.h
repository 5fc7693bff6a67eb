#pragma once

#include "engine/particles/particle_system.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/data/local_data_base.h"
#include "game/loot/chests/loot_box_service.h"
#include "game/run/player_progress.h"
#include "game/save/consumables/consumables_info.h"
#include "game/ui/rewards/chest_view_manager.h"
#include "game/ui/run/result/reward_data.h"
#include "game/ui/run/result/reward_screen_helper.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/screen_base.h"
#include "support/game/room_test.h"

namespace torvane {

/// A quiet room over which a run's chests open and its result shows, with the taps that go on through them.
class RewardScreensTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    PlayQuietRoom();
  }

  void Dismiss(const std::string& screen, const std::string& button) {
    player.WaitScreen(screen);
    player.Wait(1);
    player.Tap(button);
    player.Wait(0.5f);
  }

  /// Raises the run's experience, a point at a time, until its end brings the hero `levels` levels.
  static void EarnLevelsInTheRun(int levels) {
    const Ref<RewardScreenHelper> helper = Get<RewardScreenHelper>();
    float& experience = Get<LocalDataBase>()->PlayerProgress->TotalExperience;
    while (helper->CountLevels(experience).ReceivedLevels < levels) ++experience;
  }

  /// A component of the named part of a loaded screen.
  template <class T>
  static Ref<T> PartOf(const std::string& screen, const char* part) {
    return Get<ScreenManager>()->GetLoadedScreen(screen)->GetTransform()->FindDescendant(part)->GetComponent<T>();
  }

  /// Opens a wooden chest of 100 gold and 5 gems over the room, as one that a run drops, and answers what is left of
  /// the list that the chest was handed in.
  static std::vector<Shared<LootFromLootbox>> ShowAWoodenChest() {
    const auto chest = New<LootFromLootbox>();
    chest->ModelChestKey = "WoodenChest";
    chest->Localization = "wooden_chest";
    chest->SoundKey = "GetWoodenLootBox";
    chest->DroppedConsumablesInfo->Apply({{Consumable::Gold, 100}, {Consumable::Gems, 5}});
    std::vector chests{chest};
    Get<ChestViewManager>()->ShowListLootboxes(chests, Get<ScreenManager>(), false, true);
    return chests;
  }

  /// Watches the glints of an open screen for three seconds, failing for each that lies over the words of `words`, and
  /// answers how many it saw.
  int ExpectGlintsClearOf(const Ref<ParticleSystem>& glints, const std::string& screen, const char* words) {
    int seen = 0;
    for (int moment = 0; moment < 30; ++moment) {
      player.Wait(0.1f);
      // The words' box in the glints' own space, in which they move.
      const Rect wordsRect = glints->GetTransform().As<RectTransform>()->ScreenRectToLocal(
          PartOf<RectTransform>(screen, words)->ScreenRect());
      for (const Particle& glint : glints->Particles()) {
        ++seen;
        const Vector2 size(glint.startSize, glint.startSize);
        const Rect glintRect{Vector2(glint.position.x, glint.position.y) - size / 2, size};
        EXPECT_FALSE(glintRect.Overlaps(wordsRect))
            << "A glint lay over " << words << " at " << glint.position.x << ", " << glint.position.y;
      }
    }
    return seen;
  }

  /// Escape, which a player at a keyboard presses to go on.
  void DismissByEscape(const std::string& screen) {
    player.WaitScreen(screen);
    player.Wait(1);
    player.Key("escape");
    player.Wait(0.5f);
  }
};

}  // namespace torvane
