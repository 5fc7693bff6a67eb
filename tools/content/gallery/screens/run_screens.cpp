// The screens on which the player decides something during a run.

#include "content/gallery/gallery.h"
#include "content/gallery/screen_samples.h"
#include "engine/inject/container.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/game_sprite_pool.h"
#include "game/data/local_data_base.h"
#include "game/effects/base_effect.h"
#include "game/effects/effects_book.h"
#include "game/run/player_progress.h"
#include "game/save/consumables/consumables_info.h"
#include "game/save/save_game.h"
#include "game/ui/run/abilities/abilities_view_manager.h"
#include "game/ui/run/abilities/choose_ability_data.h"
#include "game/ui/run/hud/hud_screen.h"
#include "game/ui/run/offers/active_ability_data.h"
#include "game/ui/run/offers/encounter_screen_data.h"
#include "game/ui/run/offers/revive_data.h"
#include "game/ui/run/pause/change_control_side_data.h"
#include "game/ui/run/pause/pause_screen.h"
#include "game/ui/run/pause/slowness_view_screen_data.h"
#include "game/ui/screens/catalogue/screens_names.h"

namespace torvane {
namespace {

namespace names = ScreensNames;

// Registers named samples of the screens that a run opens. Some build the data and show the screen
// themselves; others resolve a manager from the container and let it open the screen. Several
// first write to the save or the run's data, which are shared services, and nothing here puts the
// old values back. Where a screen must load, animate or answer a press, Gallery::Wait lets time
// pass before the next step. The samples pick abilities from this list by position, so reordering
// or shortening it changes what they show.
const std::vector<std::string> kAbilities = {"FireShot", "SideShots",  "HealthBoost",
                                             "Ricochet", "DoubleShot", "FrostShot"};

// Looks the name up in the effects book. The index must lie within 0 to 5, as the vector's
// operator does not check it.
Ref<BaseEffect> Ability(Container& services, int index) {
  return services.Resolve<EffectsBook>()->GetConfigByName(kAbilities[index]);
}

// The count is passed apart from the names: all six go in, even when Offer(3) asks for three
// cards. The callback is empty.
Shared<ChooseAbilityData> Offer(int count) {
  return New<ChooseAbilityData>(Action<Ref<BaseEffect>>(), count, kAbilities);
}

// Its six cards fade in one after another, a fifth of a second each, so that the page waits for the last of them.
void ShowChoiceOfSeveral(ScreenManager& screens, Shared<ChooseAbilityData> offer) {
  screens.ShowScreen(names::MultipleAbilitiesChoose, std::move(offer));
  Gallery::Wait(0.6f);
}

// Both references are taken by value, so the coroutine's frame keeps its own copies after the
// caller has returned.
Task<> ShowFrost(Ref<ScreenManager> screens, Ref<GamePool> pool) {
  const auto data = New<SlownessViewScreenData>();
  data->ActivePeriod = 5;
  data->SpriteRefs = {AssetReference("snowflake")};
  // The screen is shown only once the pool has finished preparing the sprite. Calling front is
  // valid because the line above puts one sprite in the list.
  co_await pool->GameSpritePool->Prewarm(data->SpriteRefs.front());
  screens->ShowScreen(names::SlownessViewScreen, data);
}

TORVANE_SCREEN_SAMPLE("RunAbilityChoice",
                      [](ScreenManager& screens, Container&) { screens.ShowScreen(names::AbilityChoose, Offer(3)); });
// A level-up in the second chapter, where the cards can be dealt again.
TORVANE_SCREEN_SAMPLE("RunAbilityReroll", [](ScreenManager& screens, Container& services) {
  const Ref<SaveGame> save = services.Resolve<SaveGame>();
  // Chapters count from 0, so 1 is the second.
  save->NormalGameProgress.LastUnlockedChapterIndex = 1;
  save->Consumables->SetGems(350);
  const Ref<LocalDataBase> run = services.Resolve<LocalDataBase>();
  run->GameModeStates = GameModeState::Normal;
  // The first three names are dealt and the last three are kept for the reroll: FireShot,
  // SideShots and HealthBoost, then Ricochet, DoubleShot and FrostShot. The halves share no name,
  // so a reroll would change every card.
  run->PlayerProgress->AbilitiesReadyToReceive = std::vector<std::string>(kAbilities.begin(), kAbilities.begin() + 3);
  run->PlayerProgress->RerollAbilitiesReadyToReceive =
      std::vector<std::string>(kAbilities.begin() + 3, kAbilities.end());
  // Unlike Offer, this passes no names, so the abilities are not in the data: the progress above
  // has to be filled before the screen is shown.
  screens.ShowScreen(names::AbilityChoose, New<ChooseAbilityData>(Action<Ref<BaseEffect>>(), 3));
  // The gems that the new balance sends flying have landed.
  Gallery::Wait(2.5f);
});
// The longest descriptions that a card holds.
TORVANE_SCREEN_SAMPLE("RunAbilityLongTexts", [](ScreenManager& screens, Container&) {
  screens.ShowScreen(names::AbilityChoose,
                     New<ChooseAbilityData>(Action<Ref<BaseEffect>>(), 3,
                                            std::vector<std::string>{"Momentum", "Heirloom", "SquiresOath"}));
});
// The longest names, under the small icons of a choice of several.
TORVANE_SCREEN_SAMPLE("RunMultipleChoiceLongNames", [](ScreenManager& screens, Container&) {
  // The count matches the six names given, one for each card.
  ShowChoiceOfSeveral(screens,
                      New<ChooseAbilityData>(Action<Ref<BaseEffect>>(), 6,
                                             std::vector<std::string>{"ArmourBreaker", "OpeningVolley", "BrawlersGrip",
                                                                      "SquiresOath", "SearingBlade", "PiercingShot"}));
});
TORVANE_SCREEN_SAMPLE("RunDevilLongText", [](ScreenManager&, Container& services) {
  // The manager opens the screen, so the ScreenManager goes unused. The amount has four digits
  // here against three in RunDevil, which makes its text longer as well.
  services.Resolve<AbilitiesViewManager>()->GetDevilsOffer(
      {}, 1240, {}, services.Resolve<EffectsBook>()->GetConfigByName("Momentum"), {});
});
TORVANE_SCREEN_SAMPLE("RunMultipleChoice",
                      [](ScreenManager& screens, Container&) { ShowChoiceOfSeveral(screens, Offer(6)); });
TORVANE_SCREEN_SAMPLE("RunSharper", [](ScreenManager&, Container& services) {
  services.Resolve<AbilitiesViewManager>()->CallDarkGambler({}, {});
});
TORVANE_SCREEN_SAMPLE("RunDevil", [](ScreenManager&, Container& services) {
  // Index 4 is DoubleShot.
  services.Resolve<AbilitiesViewManager>()->GetDevilsOffer({}, 120, {}, Ability(services, 4), {});
});
TORVANE_SCREEN_SAMPLE("RunBlessing", [](ScreenManager& screens, Container& services) {
  const auto data = New<BlessingScreenData>();
  // Indices 0 and 2 give FireShot and HealthBoost, two different effects to choose between.
  data->FirstEffect = Ability(services, 0);
  data->SecondEffect = Ability(services, 2);
  screens.ShowScreen(names::BlessingScreen, data);
});
TORVANE_SCREEN_SAMPLE("RunGunsmith", [](ScreenManager& screens, Container& services) {
  const auto data = New<GunsmithScreenData>();
  data->Effect = Ability(services, 3);
  screens.ShowScreen(names::GunsmithScreen, data);
});
TORVANE_SCREEN_SAMPLE("RunBooster", [](ScreenManager& screens, Container&) {
  // This data takes the ability's name rather than its effect, so the effects book is not needed.
  screens.ShowScreen(names::BoosterAbilityScreen, New<BoosterAbilityScreenData>(kAbilities[0], "BoosterAttack"));
});
TORVANE_SCREEN_SAMPLE("RunAddedAbilities", [](ScreenManager& screens, Container&) {
  // The call returns a task. Forget lets it run on unawaited, so the callback can return before
  // the screen has finished appearing.
  screens.ShowScreenAsync(names::AddedAbilitiesScreen, New<AddedAbilitiesScreenData>(kAbilities)).Forget();
});
TORVANE_SCREEN_SAMPLE("RunSwap", [](ScreenManager& screens, Container& services) {
  const auto data = New<ActiveAbilityData>();
  // FireShot is the ability held and FrostShot, at index 5, the one offered in its place.
  data->CurrentEffect = Ability(services, 0);
  data->NewEffect = Ability(services, 5);
  screens.ShowScreen(names::ActiveAbilityChoose, data);
});
TORVANE_SCREEN_SAMPLE("RunRevive", [](ScreenManager& screens, Container&) {
  const Action<> nothing;
  // One empty action fills all four callback places. The price is rich text, with the gem's icon
  // set inline by a sprite tag.
  screens.ShowScreen(names::ReviveScreen, New<ReviveData>("Fight on?", "30 <sprite=gem-stone>", "", nothing, nothing,
                                                          9.0f, nothing, nothing, true, false, false, false));
});
TORVANE_SCREEN_SAMPLE("RunPause", [](ScreenManager& screens, Container&) {
  // The callback captures nothing and reads a list that lives as long as the program, so it may
  // run after this sample has returned. The refresh comes after the loop, so that it covers all
  // six abilities.
  screens.ShowScreen(names::Pause, Action<Ref<ScreenBase>>([](const Ref<ScreenBase>& screen) {
                       for (const std::string& name : kAbilities) screen.As<PauseScreen>()->AddAbility(name);
                       screen->RefreshScreen();
                     }));
});
// The leave button, pressed: in a chapter it asks again; in the prologue it is locked, and says why.
void PressLeave(ScreenManager& screens, std::string_view button) {
  screens.ShowScreen(names::Pause);
  Gallery::Wait(0.5f);
  // The lookup needs the screen to be loaded, hence the wait before it. No step of the chain is
  // checked, so the name must match an object below the screen that has a Button. Raising OnClick
  // runs the button's handlers without any pointer input.
  screens.GetLoadedScreen(names::Pause)
      ->GetTransform()
      ->FindDescendant(button)
      ->GetComponent<Button>()
      ->OnClick.Raise();
  // Time for the answer to the press to appear.
  Gallery::Wait(0.5f);
}
TORVANE_SCREEN_SAMPLE("RunPauseLeave", [](ScreenManager& screens, Container& services) {
  // The mode is set before the pause screen opens, so that the screen finds it when it decides
  // between the leave button and the lock.
  services.Resolve<LocalDataBase>()->GameModeStates = GameModeState::Normal;
  PressLeave(screens, "homeButton");
});
TORVANE_SCREEN_SAMPLE("RunPauseLeaveLocked", [](ScreenManager& screens, Container& services) {
  // The prologue goes with "homeLock", a different object from the "homeButton" of a chapter.
  services.Resolve<LocalDataBase>()->GameModeStates = GameModeState::Prologue;
  PressLeave(screens, "homeLock");
});
TORVANE_SCREEN_SAMPLE("RunFrost", [](ScreenManager& screens, Container& services) {
  // The work goes on after this callback returns, since the sprite has to be prepared first.
  ShowFrost(&screens, services.Resolve<GamePool>()).Forget();
});
/// The HUD's samples stand at the run's level 3, which counts from 0 and shows as 4, well on the way to the next.
constexpr int kHudLevel = 3;
constexpr float kHudTowardsTheNext = 0.6f;

// Shows the HUD, gives it a moment to load, then sets the level and the progress. The screen is
// returned so that a caller can refresh it again.
Ref<HUDScreen> ShowHud(ScreenManager& screens) {
  screens.ShowScreen(ScreensNames::UsualHud);
  Gallery::Wait(0.1f);
  const auto hud = screens.GetLoadedScreen<HUDScreen>(ScreensNames::UsualHud);
  hud->RefreshAll(kHudLevel, kHudTowardsTheNext);
  return hud;
}
TORVANE_SCREEN_SAMPLE("RunHud", [](ScreenManager& screens, Container&) {
  const Ref<HUDScreen> hud = ShowHud(screens);
  Gallery::Wait(1);
  // The same two values as in ShowHud, so the HUD still reads level 4, at 0.6 of the way to the
  // next.
  hud->RefreshAll(kHudLevel, kHudTowardsTheNext);
  Gallery::Wait(1);
});
// The longest ability's words, named by the line that a level gains: over the top row of a tall window, on the forest
// beside the room in a square or a wide one.
TORVANE_SCREEN_SAMPLE("RunNewAbility", [](ScreenManager& screens, Container& services) {
  // The HUD has to be up first, because the new ability's words are placed in relation to it.
  ShowHud(screens);
  Gallery::Wait(0.1f);
  services.Resolve<AbilitiesViewManager>()->OnNewEffectSelect("Momentum");
  Gallery::Wait(1);
});
TORVANE_SCREEN_SAMPLE("RunControlSide", [](ScreenManager& screens, Container&) {
  // The name is given twice: once to choose the screen, and once inside the data.
  screens.ShowScreen(names::ChangeSideControlScreen, New<ChangeControlSideData>(names::ChangeSideControlScreen));
});

}  // namespace
}  // namespace torvane
