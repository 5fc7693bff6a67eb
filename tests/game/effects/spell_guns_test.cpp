#include "engine/inject/container.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/ai/aims/zone_indicator_view.h"
#include "game/core/ecs/entity.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/tables/item_characteristics_container.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/spells/abilities_activation_config.h"
#include "game/effects/spells/spell_gun_button.h"
#include "game/effects/spells/spell_gun_buttons_manager.h"
#include "game/effects/spells/spell_gun_component.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/serializable_item.h"
#include "game/save/consumables/consumables_info.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/screen_base.h"
#include "game/ui/settings/settings_config.h"
#include "support/engine_test.h"
#include "support/game/room_test.h"
#include "support/row_names.h"

namespace torvane {
namespace {

/// A hero who wears the cleaver, a spell gun, before a slime that stands still, with the spell guns fired by the
/// buttons or by themselves.
class SpellGunTriggerTest : public RoomTest {
 protected:
  void Play(int controlSide) {
    Wear("iron_cleaver");
    Get<SettingsConfig>()->SetSelectedControlSide(controlSide);
    Get<AbilitiesActivationConfig>()->SetSettings(Get<SettingsConfig>());
    PlayRoom("....s....\n.........\n....@....\n");
    StillFight(1);
    HoldFire(false);
    HoldTheMainWeapon();
    cleaver = Hero()->GetComponent<SpellGunComponent>()->SpellGunUsings.at(0);
    ASSERT_TRUE(StepUntil([this] { return Ready(); }, 5));
  }

  bool Ready() const { return cleaver->SpellState == SpellGunUsing::SpellStateTypes::None; }

  /// Holds the key that walks the hero, but keeps him on the spot before the slime.
  void WalkOnTheSpot(float seconds) {
    Input::PostKey(KeyCode::S, KeyPhase::Down);
    for (float walked = 0; walked < seconds; walked += kFrame) {
      Place(Hero(), CellCenter(4, 0));
      Place(Enemies().front(), CellCenter(4, 0) + Vector3::Forward * 3);
      Step();
    }
  }
  static void Stop() { Input::PostKey(KeyCode::S, KeyPhase::Up); }

  static constexpr float kFrame = 1.f / 60;
  Ref<SpellGunUsing> cleaver;
};

// A press waits while the hero walks, and while its gun is busy, and is not lost.
TEST_F(SpellGunTriggerTest, APressWaitsUntilTheHeroStopsAndItsGunIsReady) {
  Play(ControlSide::Middle);
  const Ref<SpellGunButtonsManager> buttons = Get<SpellGunButtonsHolder>()->Value;
  ASSERT_TRUE(buttons);
  WalkOnTheSpot(0.1f);
  buttons->ActiveButtons.at(0) = true;
  WalkOnTheSpot(0.5f);
  Stop();
  EXPECT_TRUE(Ready()) << "cast on the walk";
  EXPECT_TRUE(StepUntil([this] { return !Ready(); }, 0.5f)) << "the press was lost";
  EXPECT_FALSE(buttons->ActiveButtons.at(0));

  buttons->ActiveButtons.at(0) = true;
  ASSERT_TRUE(StepUntil([this] { return Ready(); }, 10));
  EXPECT_TRUE(StepUntil([this] { return !Ready(); }, 0.2f)) << "the press in the cast was lost";
}

// A tap on a ready button while another gun is cast, or together with a second tap, fires once that cast is over.
TEST_F(SpellGunTriggerTest, APressDuringAnotherGunsCastWaitsForIt) {
  Wear("ember_staff");
  Play(ControlSide::Middle);
  const Ref<SpellGunButtonsManager> buttons = Get<SpellGunButtonsHolder>()->Value;
  ASSERT_TRUE(buttons);
  const Ref<SpellGunUsing> staff = Hero()->GetComponent<SpellGunComponent>()->SpellGunUsings.at(2);
  ASSERT_TRUE(staff->SpellGunItem);
  const auto staffFires = [&] {
    return StepUntil([&] { return staff->SpellState != SpellGunUsing::SpellStateTypes::None; }, 2);
  };

  buttons->ActiveButtons.at(0) = true;
  ASSERT_TRUE(StepUntil([this] { return !Ready(); }, 0.5f));
  ASSERT_NE(Hero()->GetComponent<SpellGunComponent>()->InActionWith, SpellAction::None);
  buttons->ActiveButtons.at(2) = true;
  EXPECT_TRUE(staffFires()) << "the press in the cleaver's cast was lost";

  ASSERT_TRUE(StepUntil([&] { return Ready() && staff->SpellState == SpellGunUsing::SpellStateTypes::None; }, 20));
  buttons->ActiveButtons = {true, false, true};
  ASSERT_TRUE(StepUntil([this] { return !Ready(); }, 0.5f));
  EXPECT_TRUE(staffFires()) << "the second of two taps in one frame was lost";
}

TEST_F(SpellGunTriggerTest, AGunThatFiresByItselfWaitsUntilTheHeroStops) {
  Play(ControlSide::Auto);
  WalkOnTheSpot(1);
  Stop();
  EXPECT_TRUE(Ready()) << "cast on the walk";
  EXPECT_TRUE(StepUntil([this] { return !Ready(); }, 1)) << "no cast at the slime in reach";
}

// A gun that fires by itself shows on the floor where its next cast will go. While the hero lies fallen the fight
// stands still, and that aim goes with the monsters' telegraphs, to come back once he is raised.
TEST_F(SpellGunTriggerTest, TheAimOfTheNextCastGoesWhileTheHeroLiesFallen) {
  Wear("ember_staff");
  Play(ControlSide::Auto);
  const auto aimShows = [] {
    return std::ranges::any_of(SceneManager::FindObjectsOfType<ZoneIndicatorView>(),
                               [](const auto& indicator) { return indicator->GetSceneObject()->ActiveInHierarchy(); });
  };
  ASSERT_TRUE(StepUntil(aimShows, 10)) << "the staff never showed where it would strike";
  Kill(Hero());
  StepSeconds(1.5f);
  EXPECT_FALSE(aimShows()) << "its aim stayed over the fallen hero";

  Wallet().SetGems(RevivePrice());
  AnswerTheReviveOffer("positiveButton");
  EXPECT_TRUE(StepUntil(aimShows, 10)) << "the raised hero's staff aimed no more";
}

/// The cleaver's button, and its parts by name.
class SpellGunButtonTest : public SpellGunTriggerTest {
 protected:
  void Play(int controlSide) {
    SpellGunTriggerTest::Play(controlSide);
    button = Get<SpellGunButtonsHolder>()->Value->SpellGunButtons().at(0);
  }
  template <class T = Image>
  Ref<T> Part(std::string_view name) const {
    return button->GetTransform()->FindDescendant(name)->GetSceneObject()->GetComponent<T>();
  }
  bool Shows(std::string_view name) const { return Part<Transform>(name)->GetSceneObject()->ActiveInHierarchy(); }
  float Alpha() const { return button->GetComponent<CanvasGroup>()->alpha; }
  /// Whether the cleaver is cast within a moment.
  bool Casts() {
    return StepUntil([this] { return !Ready(); }, 0.5f);
  }

  Ref<SpellGunButton> button;
};

TEST_F(SpellGunButtonTest, TheCooldownDrainsTheFillsAndCountsDownUntilTheButtonIsReady) {
  Play(ControlSide::Middle);
  struct Case {
    float current, max;
    float fill;
    const char* countdown;
    bool interactable;
  };
  for (const Case& c : {Case{2.2f, 10, 0.78f, "3", false}, Case{9, 10, 0.1f, "9", false}, Case{20, 10, 0, "20", false},
                        Case{0, 10, 1, nullptr, true}}) {
    SCOPED_TRACE(c.current);
    button->SetProgress(c.current, c.max);
    for (const char* fill : {"fillImage", "ringImage"}) EXPECT_NEAR(Part(fill)->fillAmount, c.fill, 1e-4f) << fill;
    EXPECT_NEAR(Part("cooldownShade")->fillAmount, 1 - c.fill, 1e-4f);
    EXPECT_EQ(Shows("coolDownTimer"), c.countdown != nullptr);
    if (c.countdown) EXPECT_EQ(Part<Text>("coolDownTimer")->GetText(), c.countdown);
    EXPECT_EQ(button->Interactable(), c.interactable);
  }
  // Ready: the button comes back to full strength and a streak of light crosses it.
  EXPECT_EQ(Part("backGroundImage")->shineFactor, 0.f);
  StepSeconds(0.75f);
  EXPECT_GT(*Part("backGroundImage")->shineFactor, 0.2f);
  EXPECT_LT(*Part("backGroundImage")->shineFactor, 0.8f);
  StepSeconds(1);
  EXPECT_EQ(Part("backGroundImage")->shineFactor, 1.f);
  EXPECT_EQ(Alpha(), 1);
}

TEST_F(SpellGunButtonTest, ALockedButtonIsGreyAndDeafUntilItIsUnlocked) {
  Play(ControlSide::Middle);
  button->SetLock(true);
  EXPECT_EQ(Alpha(), 0.5f);
  EXPECT_TRUE(Shows("lockIcon"));
  // Its padlock stands at the edge, leaving the gun's own icon in view: over its middle, the padlock of what is still
  // to come, it read as a spell not yet won.
  EXPECT_FALSE(RectTransform::Of(*Part("lockIcon"))
                   ->ScreenRect()
                   .Contains(RectTransform::Of(*Part("icon"))->ScreenRect().Center()));
  for (const char* part : {"fillImage", "ringImage", "icon", "backGroundImage"}) EXPECT_TRUE(Part(part)->greyscale);
  EXPECT_FALSE(Part("shadowBackground")->raycastTarget);
  EXPECT_FALSE(Shows("touchDeadZone"));
  button->OnPointerDown({});
  EXPECT_FALSE(Casts()) << "a locked button fired";

  button->SetLock(false);
  EXPECT_EQ(Alpha(), 1);
  EXPECT_FALSE(Shows("lockIcon"));
  EXPECT_FALSE(Part("icon")->greyscale);
  EXPECT_TRUE(Part("shadowBackground")->raycastTarget);
  EXPECT_TRUE(Shows("touchDeadZone"));
  button->OnPointerDown({});
  EXPECT_TRUE(Casts()) << "an unlocked button did not fire";
  // A press puts the dead zone away, so that the finger's next touch may steer.
  EXPECT_FALSE(Shows("touchDeadZone"));
}

// Between two waves the buttons are locked while the guns go on cooling down. One whose cooldown ends under the lock
// stays grey and deaf, or a tap would cast at a room with nobody in it; and one unlocked while it still cools down
// stays dimmed and deaf until it is ready.
TEST_F(SpellGunButtonTest, ALockAndACooldownBothKeepTheButtonDeaf) {
  Play(ControlSide::Middle);
  button->OnPointerDown({});
  ASSERT_TRUE(Casts());
  button->SetLock(true);
  ASSERT_TRUE(StepUntil([this] { return Ready(); }, 20));
  StepSeconds(1);
  EXPECT_FALSE(button->Interactable());
  EXPECT_EQ(Alpha(), 0.5f);
  EXPECT_FALSE(Part("shadowBackground")->raycastTarget);
  button->OnPointerDown({});
  EXPECT_FALSE(Casts()) << "a locked button fired";
  button->SetLock(false);
  EXPECT_TRUE(button->Interactable());
  EXPECT_EQ(Alpha(), 1);

  button->OnPointerDown({});
  ASSERT_TRUE(Casts());
  ASSERT_TRUE(StepUntil([this] { return Shows("coolDownTimer"); }, 5));
  button->SetLock(true);
  button->SetLock(false);
  EXPECT_FALSE(button->Interactable()) << "unlocked in the midst of its cooldown";
  EXPECT_EQ(Alpha(), 0.8f);
  EXPECT_FALSE(Part("shadowBackground")->raycastTarget);
}

TEST_F(SpellGunButtonTest, AButtonThatCoolsDownIsDimmedAndTakesNoTouch) {
  Play(ControlSide::Middle);
  button->SetProgress(5, 10);
  EXPECT_EQ(Alpha(), 0.8f);
  EXPECT_FALSE(Part("shadowBackground")->raycastTarget);
  EXPECT_FALSE(Shows("touchDeadZone"));
  button->OnPointerDown({});
  EXPECT_FALSE(Casts());
}

// A finger that lands beside the button fires it when it slides on at once, and not when it lingered first.
TEST_F(SpellGunButtonTest, ASlideOntoTheButtonFiresItOnlyRightAfterTheTouch) {
  Play(ControlSide::Middle);
  const Vector2 beside(20, 20);
  Input::PostTouch(0, TouchPhase::Began, beside);
  StepSeconds(0.3f);
  button->OnPointerEnter({});
  EXPECT_FALSE(Casts()) << "a late slide fired";
  Input::PostTouch(0, TouchPhase::Ended, beside);
  StepSeconds(0.1f);

  Input::PostTouch(0, TouchPhase::Began, beside);
  StepSeconds(0.05f);
  button->OnPointerEnter({});
  Input::PostTouch(0, TouchPhase::Ended, beside);
  EXPECT_TRUE(Casts()) << "a quick slide did not fire";
}

// A phone has one stick and more than one finger: a second one presses a spell button or the pause while the first
// steers, and the first goes on steering after it.
TEST_F(SpellGunButtonTest, ASecondFingerPressesAButtonOrThePauseWhileTheFirstSteers) {
  Play(ControlSide::Right);
  constexpr int kThumb = 0, kFinger = 1;
  const auto centreOf = [](const Ref<SceneObject>& object) {
    return RectTransform::Of(*object)->ScreenRect().Center();
  };
  const Vector2 press(Screen::Width() * 0.3f, Screen::Height() * 0.4f);
  const auto tapWithTheOtherFinger = [this](Vector2 point) {
    Input::PostTouch(kFinger, TouchPhase::Began, point);
    Step();
    Input::PostTouch(kFinger, TouchPhase::Ended, point);
    Step();
  };
  const auto walked = [this](float seconds) {
    const Vector3 before = PositionOf(Hero());
    StepSeconds(seconds);
    return Vector3::Distance(PositionOf(Hero()), before);
  };
  Input::PostTouch(kThumb, TouchPhase::Began, press);
  Step();
  Input::PostTouch(kThumb, TouchPhase::Moved, press + Vector2(Screen::Width() * 0.08f, 0));
  ASSERT_GT(walked(0.3f), 0.5f) << "the thumb does not steer";

  tapWithTheOtherFinger(centreOf(button->GetSceneObject()));
  EXPECT_TRUE(Get<SpellGunButtonsHolder>()->Value->ActiveButtons.at(0)) << "the press was lost";
  EXPECT_GT(walked(0.3f), 0.5f) << "the hero stopped when the other finger lifted";

  tapWithTheOtherFinger(centreOf(SceneObject::Find("pauseButton")));
  StepSeconds(0.5f);
  EXPECT_TRUE(Get<ScreenManager>()->IsScreenOpen(ScreensNames::Pause)) << "the pause did not open";
  Input::PostTouch(kThumb, TouchPhase::Ended, press);
  Step();
}

// A button shows the gun worn in its slot's type, and the slot's own gun when none is worn.
TEST_F(SpellGunButtonTest, AButtonShowsTheGunWornInItsSlotsType) {
  Play(ControlSide::Middle);
  const Shared<SerializableItem> worn = Get<InventoryManager>()->GetWornItemByType(cleaver->SpellGunItem->ItemType);
  ASSERT_TRUE(worn);
  // A button that has shown no gun yet.
  const auto fresh = [this] {
    const Ref<SceneObject> copy =
        Get<Container>()->Instantiate(button->GetSceneObject(), button->GetTransform()->Parent());
    return copy->GetComponent<SpellGunButton>();
  };
  const auto slot = New<SpellGunUsing>();
  slot->SpellGunItem = Get<InventoryManager>()->GetItemConfigByKey("iron_cleaver")->ToSerializable(false);
  const Ref<SpellGunButton> shown = fresh();
  shown->SetSpellGunItem(*slot, false);
  EXPECT_EQ(shown->Item(), worn);

  Get<InventoryManager>()->TakeOffItem(worn);
  const Ref<SpellGunButton> bare = fresh();
  bare->SetSpellGunItem(*slot, false);
  EXPECT_EQ(bare->Item(), slot->SpellGunItem) << "with nothing worn, the slot's own gun";
}

TEST_F(SpellGunButtonTest, InTheAutomaticModeAPressRecordsNothing) {
  Play(ControlSide::Auto);
  button->OnPointerDown({});
  EXPECT_FALSE(Get<SpellGunButtonsHolder>()->Value->ActiveButtons.at(0));

  // The gun about to fire shows its kind in place of its icon, and tells the hero's health bar.
  button->ShowWeaponTypeBig(true);
  EXPECT_TRUE(Part<Canvas>("weaponTypeParentCanvas")->Enabled());
  EXPECT_FALSE(Shows("icon"));
  EXPECT_TRUE(button->TypeIndicator->IsActive);
  EXPECT_TRUE(button->TypeIndicator->Sprite);
  EXPECT_EQ(Part("weaponTypeBig")->GetSprite(), button->TypeIndicator->Sprite);
  button->ShowWeaponTypeBig(false);
  EXPECT_FALSE(Part<Canvas>("weaponTypeParentCanvas")->Enabled());
  EXPECT_TRUE(Shows("icon"));
  EXPECT_FALSE(button->TypeIndicator->IsActive);
}

TEST_F(SpellGunButtonTest, TheHerosBarShowsTheKindOfTheGunAboutToFire) {
  Play(ControlSide::Middle);
  const Ref<Transform> mark =
      Get<ScreenManager>()->GetLoadedScreen(ScreensNames::HPBars)->GetTransform()->FindDescendant("abilitiesIndicator");
  ASSERT_TRUE(mark);
  const Ref<SpellGunButtonsManager> buttons = Get<SpellGunButtonsHolder>()->Value;
  const Ref<SpellGunUsing> cleaver = Hero()->GetComponent<SpellGunComponent>()->SpellGunUsings.at(0);
  buttons->ShowWeaponTypeBig(cleaver, nullptr);
  EXPECT_TRUE(mark->Parent()->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(mark->GetSceneObject()->GetComponent<Image>()->GetSprite(), button->TypeIndicator->Sprite);
  buttons->HideWeaponTypeBig(cleaver);
  EXPECT_FALSE(mark->Parent()->GetSceneObject()->ActiveSelf());
}

// A cooldown bonus of the gun's kind cuts its share of the cooldown, never all of it, and a malus lengthens it; an
// instant-cooldown chance of 1 always skips the cooldown and one of 0 never does.
TEST_F(SpellGunTriggerTest, ACooldownBonusCutsItsShareAndAnInstantCooldownFollowsItsChance) {
  Play(ControlSide::Middle);
  const Ref<SpellGunComponent> guns = Hero()->GetComponent<SpellGunComponent>();
  const float cooldown = cleaver->Parameters.GetOr("timeAfterAttackMax");
  ASSERT_GT(cooldown, 0);
  for (const auto& [bonus, share] :
       {std::pair(0.f, 1.f), std::pair(0.5f, 0.5f), std::pair(-0.5f, 1.5f), std::pair(3.f, 0.01f)}) {
    Params(Hero()).SetFloat(cleaver->WeaponCdModKey, bonus);
    EXPECT_NEAR(guns->GetRealTimeAfterAttackMax(*cleaver), cooldown * share, 1e-4) << bonus;
  }
  Params(Hero()).SetFloat(cleaver->WeaponInstantCdModKey, 1);
  EXPECT_TRUE(guns->CheckInstantCd(*cleaver));
  Params(Hero()).SetFloat(cleaver->WeaponInstantCdModKey, 0);
  EXPECT_FALSE(guns->CheckInstantCd(*cleaver));
}

}  // namespace
}  // namespace torvane
