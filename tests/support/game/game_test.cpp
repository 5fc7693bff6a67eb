/*
 * Boots the game in stages, plays it through `player`, and reaches into its save and files where a
 * test needs to. `BootToRootScene` does its work once for an application, `BootToUiScene` builds
 * on it, and `BootToMenu` skips the tutorial between the two; after a restart the stages begin
 * anew. A stage that does not arrive in time throws, so that a test stops there and not at some
 * later tap. `FilesOnDisk` and `RestartAsKilled` work as a pair: the first takes the snapshot that
 * the second puts back.
 */
#include "support/game/game_test.h"

#include <cmath>

#include "drive/game_access.h"
#include "engine/assets/assets.h"
#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "game/battle/components/characteristics_component.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect.h"
#include "game/inventory/equip_set_manager.h"
#include "game/run/launch/actions_cost_config.h"
#include "game/save/json_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/save/serializable_save_game.h"
#include "game/save/storage/json_storage_base.h"
#include "game/startup/boot.h"
#include "game/ui/screens/catalogue/screens_names.h"

namespace torvane {

// The reference leads into the save of the running application, so fetch it again after a restart.
ConsumablesInfo& GameTest::Wallet() { return *Get<SaveGame>()->Consumables; }

int GameTest::RevivePrice() {
  return Assets::Load<ActionsCostConfig>("config/run/ReviveCostConfig")->HardPrice->Gems();
}

ParametersDataCollection& GameTest::Params(const Ref<Entity>& character) {
  return *CharacteristicsComponent::Of(character)->MainParams;
}

void GameTest::MakeBoss(const Ref<Entity>& monster) { Params(monster).SetString("Type", "EnemyBoss"); }

Shared<BaseEffect> GameTest::CopyOfEffect(std::string_view name) {
  return Get<BaseEffectFactory>()->Create(Assets::FindByName<BaseEffect>("effects", name));
}

void GameTest::ArmWithShell(ParametersDataCollection& numbers, std::string_view shell,
                            std::initializer_list<std::pair<std::string_view, float>> values) {
  numbers.SetString("ShellType", shell);
  for (const auto& [key, value] : values) numbers.SetFloat(key, value);
}

// Fills in the damage of several kinds of weapon and the sizes of several shapes of area together,
// so that a test need not know which of them an attack reads.
void GameTest::ArmForAnyAttack(ParametersDataCollection& numbers, std::string_view shell) {
  ArmWithShell(numbers, shell,
               {{"EnemyDMG", 50},
                {"FastWeaponDMG", 50},
                {"HeavyWeaponDMG", 50},
                {"MagicWeaponDMG", 50},
                {"ShellSpeed", 20},
                {"ShellRange", 30},
                {"DmgAreaMeters", 6},
                {"DmgAreaDegrees", 120},
                {"DmgAreaLength", 6},
                {"DmgAreaWidth", 2}});
}

void GameTest::BootToRootScene(const std::string& server) {
  // Once the root scene is there, a further call changes nothing: `server` is ignored, and gear
  // that the test has put on since stays on.
  if (DiResolve::GetSceneContext(DiResolve::kRootScene)) return;
  Boot(server);
  if (!StepUntil([] { return bool(DiResolve::GetSceneContext(DiResolve::kRootScene)); }, 1)) {
    throw std::runtime_error("The root scene did not load");
  }
  if (wearsSpellGuns) return;
  std::erase_if(Get<SaveGame>()->Inventory->WornItems,
                [](const auto& item) { return item->ItemType != "WeaponBasic"; });
  // Taken off behind the inventory's back, the armour would still count as a worn set, and its numbers as the hero's.
  Get<EquipSetManager>()->UpdateWornEquipSets();
  // Comes after the worn sets are updated, since the hero's numbers are worked out from them.
  Get<LocalDataBase>()->RecalculateCharacteristics();
}

void GameTest::BootToUiScene(const std::string& server) {
  BootToRootScene(server);
  const auto isLoaded = [] { return bool(DiResolve::GetUiSceneContext()); };
  const auto isAsking = [this] { return player.IsScreenOpen(ScreensNames::WelcomeScreen); };
  // The scene may load by itself, or the welcome screen may hold it up until its button is tapped.
  // The wait ends on whichever comes first, and the second test of `isAsking` tells which it was.
  // The wait for the scene below then has 10 seconds of its own.
  if (StepUntil([&] { return isLoaded() || isAsking(); }, 10) && isAsking()) {
    player.Wait(1);
    player.Tap("button");
  }
  if (!StepUntil(isLoaded, 10)) throw std::runtime_error("The splash chain did not end");
}

void GameTest::SkipTutorial() {
  if (!drive::SkipTutorial()) throw std::runtime_error("The save is not loaded");
}

// Finds the middle once and taps that point twice, so the second tap lands there even if the first
// has moved or closed the element. If several elements share the name, the last one listed is
// taken.
void GameTest::DoubleTap(std::string_view name, float gap) {
  std::optional<Vector2> middle;
  const Json ui = player.Ui();
  for (const Json& element : ui.Items()) {
    if (element["name"].AsString() != name) continue;
    const auto& rect = element["rect"].Items();
    // The rect is x, y, width, height: 100, 200, 300, 80 has its middle at 250, 240.
    middle = Vector2(rect[0].AsFloat() + rect[2].AsFloat() / 2, rect[1].AsFloat() + rect[3].AsFloat() / 2);
  }
  if (!middle) throw std::runtime_error(fmt::format("Nothing called {} shows", name));
  player.TapAt(*middle);
  player.Wait(gap);
  player.TapAt(*middle);
  player.Wait(1);
}

void GameTest::TakeTheMiddleCards() {
  // A chapter's first room opens with a few choices, one after another.
  constexpr int kMostChoices = 30;
  // The bound keeps a screen that never closes from holding the test for good; the loop ends
  // quietly either way.
  for (int taps = 0; taps < kMostChoices && player.IsScreenOpen(ScreensNames::AbilityChoose); ++taps) {
    player.Wait(1);
    player.TapAt(kMiddleOfTheScreen);
  }
}

bool GameTest::AutoplayUntil(const std::function<bool()>& condition, float seconds, float turn) {
  // `turn` must be above zero. Whole turns are played, so the time is approximate: 10 seconds in
  // turns of 4 make 2.5, rounded to 3 turns or 12 seconds. The condition is tested between turns,
  // not within one.
  const long turns = std::lround(seconds / turn);
  for (long played = 0; !condition(); ++played) {
    if (played >= turns) return false;
    player.Autoplay(turn);
  }
  return true;
}

void GameTest::GiveUpTheRun() {
  for (const char* target : {"pauseButton", "homeButton", "negativeButton"}) {
    player.Tap(target);
    // Gives the next button in the row time to show before it is tapped.
    player.Wait(1);
  }
}

void GameTest::AnswerTheReviveOffer(std::string_view button) {
  player.WaitScreen(ScreensNames::ReviveScreen);
  player.Wait(1);
  player.Tap(button);
}

void GameTest::LeaveResult() {
  player.WaitScreen(ScreensNames::RewardDialogScreen);
  // The screen can be open before its button takes taps, so waiting for the screen is not enough.
  if (!player.WaitUntil([this] { return player.CanTap("continueButton"); }))
    throw std::runtime_error("The result's continue button never took taps");
  player.Wait(1);
  player.Tap("continueButton");
}

GameTest::Files GameTest::FilesOnDisk() {
  Files onDisk;
  for (const auto& entry :
       std::filesystem::directory_iterator(PersistentPath(JSONSaveGameManager::kFileName).parent_path())) {
    // Being left out here, `.lock` is also neither removed nor rewritten by `RestartAsKilled`.
    if (entry.is_regular_file() && entry.path().filename() != ".lock") onDisk[entry.path()] = ReadFile(entry.path());
  }
  return onDisk;
}

// `text` must not be empty, or the search would never move on. Matches do not overlap: "aa" is
// found twice in "aaaa". A file that cannot be read counts as 0.
long GameTest::CountInFile(const std::filesystem::path& file, std::string_view text) {
  const std::string lines = TryReadFile(file).value_or("");
  long count = 0;
  for (size_t at = 0; (at = lines.find(text, at)) != std::string::npos; at += text.size()) ++count;
  return count;
}

// `Restart` closes the application in good order, which may write files that a killed one would
// not have. Afterwards the folder is brought back to the snapshot: newer files go, and the old
// bytes return. This must come before the test boots the game again, so that it loads the restored
// save.
void GameTest::RestartAsKilled(const Files& onDisk) {
  Restart();
  for (const auto& [path, bytes] : FilesOnDisk()) {
    if (!onDisk.contains(path)) std::filesystem::remove(path);
  }
  for (const auto& [path, bytes] : onDisk) WriteFileAtomically(path, bytes);
}

// Reads the file and not the save in memory, so changes that have not been written yet do not
// show.
Shared<SerializableSaveGame> GameTest::StoredSave() {
  return ParseStoredRecord<Shared<SerializableSaveGame>>(
      DecryptStorageText(ReadFile(PersistentPath(JSONSaveGameManager::kFileName))));
}

void GameTest::BootToMenu(const std::string& server) {
  BootToRootScene(server);
  SkipTutorial();
  BootToUiScene(server);
  player.WaitScreen(ScreensNames::Menu);
  player.Wait(1);
}

// The tutorial is not skipped again, so the way to the menu rests on what the save on disk says of
// it.
void GameTest::RelaunchToMenu() {
  Restart();
  BootToUiScene();
  player.WaitScreen(ScreensNames::Menu);
}

}  // namespace torvane
