/*
 * Checks that a menu control stays locked until its trigger is hit, whether directly on the
 * trigger manager or by wearing an item. The fixture boots the menu and builds small prefabs from
 * YAML, in which an observer is wired by name to a lock and a badge beneath its control. The tests
 * then hit triggers and read the effect off those objects, the button and the tooltip.
 */
#include "game/ui/menu/trigger_observer.h"

#include "engine/assets/prefabs.h"
#include "engine/inject/container.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/yaml.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "game/inventory/inventory_manager.h"
#include "game/loot/meta/level_trigger_manager.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

class TriggerObserverTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    BootToMenu();
    Get<ScreenManager>()->CloseAllWithExcept({});
    player.Wait(1);
  }

  /// A control of the menu, a lock over it and a badge on it that can be greyed, watching a trigger; on a canvas of its
  /// own over the menu.
  template <class T>
  Ref<T> Control(std::string_view name, std::string_view observer) {
    // Doubled braces come out of fmt as single ones. {0} also prefixes the children, so "guilds"
    // gets guildsLock and guildsBadge, the names that the observer text put in at {1} refers to.
    const std::string yaml = fmt::format(
        "{{extends: ui/kit/screen, children: [{{name: {0}, use: ui/kit/button, text: '{0}', {1}, children: [{{name: "
        "{0}Lock, use: ui/kit/pressable, anchor: fill}}, {{name: {0}Badge, Image: {{}}, ImageDisablerAsGrayscaled: "
        "{{_image: .}}}}]}}]}}",
        name, observer);
    const Ref<SceneObject> root =
        DiResolve::GetUiSceneContext()->GetContainer()->Instantiate(Prefabs::Build(YamlNode::Parse(yaml)));
    player.Wait(0.5);
    // The root is the screen around the control, which is its first child.
    return root->GetTransform()->GetChild(0)->GetComponent<T>();
  }

  // Needs a control whose observer was given the lock that Control makes. A mismatch with the
  // button is reported by EXPECT, since ASSERT can't be used in a function that returns a value.
  static bool IsLocked(const Ref<Component>& control) {
    const bool locked =
        control->GetTransform()->FindDescendant(control->Name() + "Lock")->GetSceneObject()->ActiveSelf();
    EXPECT_EQ(locked, !control->GetComponent<Button>()->Interactable()) << "the lock and the button disagree";
    return locked;
  }
};

TEST_F(TriggerObserverTest, AControlStaysLockedUntilItsOwnTriggerIsHitAndItsLockSaysWhy) {
  const Ref<LevelTriggerManager> triggers = Get<LevelTriggerManager>();
  // A trigger hit beforehand would open the control as it comes, and the checks of the lock would
  // mean nothing.
  ASSERT_FALSE(triggers->IsAlreadyTriggered("Guilds"));
  const auto guilds = Control<TriggerObserverExt>(
      "guilds",
      "TriggerObserverExt: {_triggerName: Guilds, _button: ., _lockButton: guildsLock, _lockIcon: guildsLock, "
      "_mainButtonImage: guildsBadge, _icon: guildsBadge, _lockedTextHeaderTerm: dialogs/locked_title, "
      "_lockedTextTerm: menu/locked_feature, _lockedTextGroupTerm: ''}");
  int unlocks = 0;
  guilds->OnUnlock.Subscribe(guilds, [&] { ++unlocks; });
  const Ref<Image> badge = guilds->GetTransform()->FindDescendant("guildsBadge")->GetComponent<Image>();
  EXPECT_TRUE(IsLocked(guilds));
  EXPECT_FALSE(badge->Enabled());
  EXPECT_TRUE(badge->greyscale);

  player.Tap("guildsLock");
  player.Wait(0.5);
  ASSERT_TRUE(player.IsScreenOpen(ScreensNames::Tooltip));
  EXPECT_TRUE(player.CanTap("Locked"));
  EXPECT_TRUE(player.CanTap("Coming in a later update"));
  Get<ScreenManager>()->CloseScreen(ScreensNames::Tooltip);

  triggers->HitLevelTrigger("Quests");
  EXPECT_TRUE(IsLocked(guilds)) << "another feature's trigger opened it";
  EXPECT_EQ(unlocks, 0);

  triggers->HitLevelTrigger("Guilds");
  // Checked without a wait: the control has to open within the hit itself.
  EXPECT_FALSE(IsLocked(guilds));
  EXPECT_TRUE(badge->Enabled());
  EXPECT_FALSE(badge->greyscale);
  EXPECT_EQ(unlocks, 1);

  // One opened already is open as it comes.
  const auto again = Control<TriggerObserver>("again", "TriggerObserver: {_triggerName: Guilds, _button: .}");
  // This observer names no lock to hide, so the button is asked directly and not through IsLocked.
  EXPECT_TRUE(again->GetComponent<Button>()->Interactable());
}

TEST_F(TriggerObserverTest, WearingAPieceOfItsTypeOpensItAtOnceAndAnotherTypeDoesNot) {
  const Ref<LevelTriggerManager> triggers = Get<LevelTriggerManager>();
  const Ref<InventoryManager> items = Get<InventoryManager>();
  ASSERT_FALSE(triggers->IsAlreadyTriggered("Pet"));
  // Without a header, the text is the tooltip's only line; and it is found in the default group.
  const auto pets = Control<TriggerObserver>(
      "pets",
      "TriggerObserver: {_triggerName: Pet, _button: ., _lockButton: petsLock, _lockIcon: petsLock, "
      "_lockedTextTerm: angel}");
  EXPECT_EQ(pets->GenerateMessages(), (std::pair<std::string, std::string>{"Walk up to the angel", ""}));
  EXPECT_TRUE(IsLocked(pets));

  // The wrong type goes on first, while the control is still locked; once the owl has opened it, a
  // staff could prove nothing.
  items->PutOnItem(items->CreateSerializableItem("ember_staff"));
  player.Wait(0.1);
  EXPECT_TRUE(IsLocked(pets)) << "a staff opened the pets";

  // The test hits no trigger itself: putting on the owl has to set off Pet, and through it open
  // the control.
  items->PutOnItem(items->CreateSerializableItem("pocket_owl"));
  player.Wait(0.1);
  EXPECT_FALSE(IsLocked(pets));
}

}  // namespace
}  // namespace torvane
