#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "drive/driver.h"
#include "game/core/di_resolve.h"
#include "game/ui/screens/double_tap.h"
#include "support/engine_test.h"

namespace torvane {

class BaseEffect;
class ConsumablesInfo;
class Entity;
class ParametersDataCollection;
class SerializableSaveGame;

/// The real game, started through its real boot, with a player's hands on it.
class GameTest : public EngineTest {
 protected:
  /// Runs the launch scene, so that the root scene's services exist. The splash chain starts a second later.
  void BootToRootScene(const std::string& server = "off");
  /// Runs the splash chain too, accepting the terms if it asks. What follows is the tutorial, unless it was skipped.
  void BootToUiScene(const std::string& server = "off");
  /// Marks the tutorial rooms and the prologue as played. Call it in the root scene.
  void SkipTutorial();
  /// A player who is through the prologue, in the menu.
  void BootToMenu(const std::string& server = "off");
  /// Starts the game again on the files as they stand, through the splash chain to the menu.
  void RelaunchToMenu();
  /// The middle of the screen, in the driver's canvas pixels: where a choice of abilities shows its middle card.
  static constexpr Vector2 kMiddleOfTheScreen{540, 960};

  /// Two taps in the middle of the last shown element of that name, `gap` seconds apart (a quick double tap's, by
  /// default), wherever the first leaves the second to land; then a second for what they did to settle.
  void DoubleTap(std::string_view name, float gap = kDoubleTapSeconds * 0.75f);
  /// Taps the middle of the screen, which takes the middle card, until no choice of abilities is open.
  void TakeTheMiddleCards();
  /// The bot plays on, a turn of so many seconds at a time, until the condition holds, and tells whether it did in
  /// time.
  [[nodiscard]] bool AutoplayUntil(const std::function<bool()>& condition, float seconds, float turn = 0.1f);
  /// Gives the run up from the pause, as a player does: the pause button, home, and no to going on with it.
  void GiveUpTheRun();
  /// Waits for the revive offer that follows a death, and answers it with that button once the offer takes taps.
  void AnswerTheReviveOffer(std::string_view button);
  /// Waits for the result that ends a run, and leaves it by its continue button once that takes taps.
  void LeaveResult();

  using Files = std::map<std::filesystem::path, std::string>;
  /// What lies in the data folder now, but for its lock: all that a game killed now would leave.
  static Files FilesOnDisk();
  /// Starts the game again on just those files, as after a kill at the moment they were taken: the closing save of the
  /// game that ran on does not count.
  void RestartAsKilled(const Files& onDisk);

  /// How many times the text stands in the file (none without the file): the entries of a journal that has a line
  /// for each.
  static long CountInFile(const std::filesystem::path& file, std::string_view text);

  /// The save as its file holds it, which a game killed now would start from.
  static Shared<SerializableSaveGame> StoredSave();
  /// The save's currencies and consumables.
  static ConsumablesInfo& Wallet();
  /// The gems that a revive costs.
  static int RevivePrice();
  /// A character's numbers: health, armour, what its attacks take.
  static ParametersDataCollection& Params(const Ref<Entity>& character);
  /// Has the monster count as a boss, whom some blows and statuses treat apart.
  static void MakeBoss(const Ref<Entity>& monster);
  /// A copy of the effect of that name, as the game makes one for each use.
  static Shared<BaseEffect> CopyOfEffect(std::string_view name);
  /// Has a character's attacks fly that shell, with these of its numbers, such as {"ShellSpeed", 20}.
  static void ArmWithShell(ParametersDataCollection& numbers, std::string_view shell,
                           std::initializer_list<std::pair<std::string_view, float>> values);
  /// As `ArmWithShell`, with every number that an attack takes from its weapon's or monster's row.
  static void ArmForAnyAttack(ParametersDataCollection& numbers, std::string_view shell);

  /// A service of the innermost loaded scene that binds it.
  template <class T>
  static Ref<T> Get() {
    const Ref<T> service = DiResolve::ResolveDependency<T>();
    if (!service) throw InjectError("No loaded scene binds " + ShortTypeName(typeid(T)));
    return service;
  }

  drive::Driver player;
  /// A new player's spell guns fire by themselves, so the boot takes them off, and his armour with them, unless this is
  /// set.
  bool wearsSpellGuns = false;
};

}  // namespace torvane
