// How the room benchmarks reach a fight: as a returning player does, through the menu's play button.
#pragma once

#include "engine/base/ref.h"

namespace drive {
class Driver;
}

namespace torvane {
class Entity;
}

namespace torvane::bench {

/// The wait after a tap that changes screens.
inline constexpr float kScreenChange = 1.5f;
/// The wait for a screen that has just opened to take taps, its buttons popped in.
inline constexpr float kSettle = 1;
/// How long the save may take to load, and the welcome of a new player to open, at the boot.
inline constexpr float kSaveLoad = 5, kWelcome = 10;

/// Health out of reach of any blow, so that a fight lasts as long as the benchmark times it.
void MakeTough(const engine::Ref<Entity>& character);

/// Boots the game with no server, past the tutorial and the welcome, and starts the newest chapter from the menu.
void StartChapterFromMenu(drive::Driver& player);

}  // namespace torvane::bench
