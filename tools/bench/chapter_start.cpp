/*
 * Brings the game from boot through the menu into a chapter for the room benchmarks, throwing if
 * the save does not load, and can raise a character's health.
 */
#include "bench/chapter_start.h"

#include <stdexcept>

#include "drive/driver.h"
#include "drive/game_access.h"
#include "game/battle/components/characteristics_component.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/ui/screens/catalogue/screens_names.h"

namespace torvane::bench {

void MakeTough(const Ref<Entity>& character) {
  ParametersDataCollection& numbers = *CharacteristicsComponent::Of(character)->MainParams;
  constexpr float kToughness = 1e9f;
  for (const char* key : {CharacteristicsNames::Health, CharacteristicsNames::HealthMax}) {
    numbers.SetFloat(key, kToughness);
  }
}

void StartChapterFromMenu(drive::Driver& player) {
  drive::BootGame("off");
  // Asked again until it succeeds, as the skip must take hold before the game opens the tutorial
  // or the menu.
  if (!player.WaitUntil([] { return drive::SkipTutorial(); }, kSaveLoad))
    throw std::runtime_error("The save never loaded");
  // No welcome is no failure: after kWelcome seconds the boot goes on to the menu.
  if (player.WaitUntil([&player] { return player.IsScreenOpen(ScreensNames::WelcomeScreen); }, kWelcome)) {
    player.Wait(kSettle);
    player.Tap("button");
  }
  player.WaitScreen(ScreensNames::Menu);
  player.Wait(kSettle);
  for (const char* target : {"startButton", "playNormalGame"}) {
    player.Tap(target);
    player.Wait(kScreenChange);
  }
}

}  // namespace torvane::bench
