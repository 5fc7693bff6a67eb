// How the room benchmarks reach a fight: as a returning player does, through the menu's play button.
#pragma once

#include <stdexcept>

#include "drive/driver.h"
#include "drive/game_access.h"
#include "game/battle/components/characteristics_component.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/ui/screens/catalogue/screens_names.h"

namespace torvane::bench {

/// The wait after a tap that changes screens.
inline constexpr float kScreenChange = 1.5f;
/// The wait for a screen that has just opened to take taps, its buttons popped in.
inline constexpr float kSettle = 1;
/// How long the save may take to load, and the welcome of a new player to open, at the boot.
inline constexpr float kSaveLoad = 5, kWelcome = 10;

/// Health out of reach of any blow, so that a fight lasts as long as the benchmark times it.
inline void MakeTough(const Ref<Entity>& character) {
  ParametersDataCollection& numbers = *CharacteristicsComponent::Of(character)->MainParams;
  constexpr float kToughness = 1e9f;
  for (const char* key : {CharacteristicsNames::Health, CharacteristicsNames::HealthMax}) {
    numbers.SetFloat(key, kToughness);
  }
}

/// Boots the game with no server, past the tutorial and the welcome, and starts the newest chapter from the menu.
inline void StartChapterFromMenu(drive::Driver& player) {
  drive::BootGame("off");
  if (!player.WaitUntil([] { return drive::SkipTutorial(); }, kSaveLoad))
    throw std::runtime_error("The save never loaded");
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
