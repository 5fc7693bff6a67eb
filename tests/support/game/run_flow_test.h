#pragma once

#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "game/analytics/analytics.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/room/room_finisher.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/run/death/death_factory.h"
#include "game/run/launch/session_manager_game_launcher.h"
#include "game/run/loot/player_loot_applier.h"
#include "game/run/player_progress.h"
#include "game/run/player_progress_manager.h"
#include "game/run/room/game_session_system.h"
#include "game/run/room_model.h"
#include "game/save/consumables/consumables_info.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "support/game/game_test.h"

namespace torvane {

/// A run of the first chapter, played on to its first room's fight with some gold collected and stored, with the
/// steps that end it, give it up, and start the game again over it.
class RunFlowTest : public GameTest {
 protected:
  static constexpr int kLoot = 1000;

  static PlayerProgress& Progress() { return *Get<LocalDataBase>()->PlayerProgress; }

  /// Plays on to the first room of a chapter, with some gold collected and stored.
  void SetUp() override {
    BootToMenu(server);
    Get<SessionManagerGameLauncher>()->StartGameInNormalMode().Forget();
    player.WaitScreen(ScreensNames::AbilityChoose);
    TakeTheMiddleCards();
    ASSERT_TRUE(player.WaitUntil([] { return Get<LocalDataBase>()->RoomModel->gameStage >= GameStage::Battle; }));
    CollectSomeGold();
  }

  /// The run's gold is `kLoot`, and stored.
  void CollectSomeGold() {
    _savedGold = Wallet().Gold();
    Progress().Consumables->SetGold(kLoot);
    Get<PlayerProgressManager>()->SaveGameSession();
  }

  static Ref<UnitCharacteristics> Hero() { return CharacteristicsComponent::Of(Get<LocalDataBase>()->PlayerEntity); }

  /// Starts the game again on the stored run, and answers its offer to go on with it.
  void RestartAndAnswer(const std::string& answer) {
    Restart();
    AnswerTheOffer(answer);
  }

  /// Boots the game that has been started again, and answers its offer to go on with the stored run.
  void AnswerTheOffer(const std::string& answer) {
    BootToUiScene();
    player.WaitScreen(ScreensNames::AdvancedAgreementDialogScreen);
    player.Wait(1);
    player.Tap(answer);
  }

  /// Boots the game that has been started again, and takes its offer to go on with the run.
  void ExpectResumedWith(float health, const std::vector<std::string>& abilities) {
    AnswerTheOffer("Yes");
    ASSERT_TRUE(player.WaitUntil([] { return bool(Hero()); }));
    player.Wait(1);
    Get<LocalDataBase>()->SavePlayer();
    EXPECT_EQ(Hero()->MainParams->FloatOr("health"), health);
    EXPECT_EQ(Progress().PlayerEffects, abilities);
    EXPECT_EQ(Progress().Consumables->Gold(), kLoot);
    EXPECT_EQ(Wallet().Gold(), _savedGold);
  }

  void KillHero() { Get<DeathFactory>()->KillEntity(Get<LocalDataBase>()->PlayerEntity->Id); }

  /// Opens the cards of a level, as one that the room's experience fills, once they take taps. Their rerolls are
  /// offered once the first chapter has been won.
  void OfferALevelUpsCards() {
    ++Progress().AbilitiesReadyCount;
    Get<PlayerLootApplier>()->ApplyPlayerAbilitiesAsync({}).Forget();
    player.WaitScreen(ScreensNames::AbilityChoose);
    player.Wait(2);
  }

  /// Marks the moment to kill the game at, the first time it is called: the files on disk now.
  void KillHere() {
    if (!_filesAtTheKill) _filesAtTheKill = FilesOnDisk();
  }

  /// Gives the run up, back to the menu, and starts the game again on the files of `KillHere`, as after a kill then.
  void GiveUpTheRunAndRestartAsKilledThere() {
    GiveUpTheRun();
    LeaveResult();
    player.WaitScreen(ScreensNames::Menu);
    ASSERT_TRUE(_filesAtTheKill.has_value()) << "The moment to kill the game at never came";
    RestartAsKilled(*_filesAtTheKill);
  }

  /// Whether the fight of the room that the run is in is over, and its gate open: in any room, or in that one (the
  /// chapter's first is 0).
  static bool InAClearedRoom(std::optional<int> room = std::nullopt) {
    const Ref<LocalDataBase> run = Get<LocalDataBase>();
    return run->RoomModel->gameStage == GameStage::AfterBattle &&
           (!room || run->LevelModel()->CurrentLevelIndex == *room);
  }

  /// The room that the run is in stands in for the chapter's last, so that its gate ends the chapter.
  static void MakeThisRoomTheLast() {
    const Shared<LevelModelDB> model = Get<LocalDataBase>()->LevelModel();
    model->SetCurrentLevelIndex(model->GetCurrentStageLevelsCount() - 1);
  }

  /// From a cleared room, which stands in for the chapter's last, passes the gate to the chapter's result. Then the
  /// game is closed over it, and killed over it: each time the run comes back before that gate, with the run's gold if
  /// given, not offered to be given up, and passes it again.
  void WinAndComeBackOverTheResult(std::optional<int> gold = std::nullopt) {
    MakeThisRoomTheLast();
    PassTheGate();
    player.WaitScreen(ScreensNames::RewardDialogScreen);
    const int lastRoom = Get<LocalDataBase>()->LevelModel()->GetCurrentStageLevelsCount() - 1;
    const auto isOffered = [this] { return player.IsScreenOpen(ScreensNames::AdvancedAgreementDialogScreen); };
    for (const bool killed : {false, true}) {
      SCOPED_TRACE(killed ? "killed" : "closed");
      killed ? RestartAsKilled(FilesOnDisk()) : Restart();
      BootToUiScene();
      ASSERT_TRUE(player.WaitUntil([&] { return isOffered() || (Hero() && InAClearedRoom(lastRoom)); }));
      ASSERT_FALSE(isOffered()) << "the won run is offered to be given up";
      if (gold) EXPECT_EQ(Progress().Consumables->Gold(), *gold);
      player.Wait(2);
      TakeTheMiddleCards();
      PassTheGate();
      player.WaitScreen(ScreensNames::RewardDialogScreen);
    }
  }

  /// Through the open gate: into the next room, or out of the last to the chapter's result.
  static void PassTheGate() { Get<RoomFinisher>()->Finish(Get<GameSessionSystem>()->GetEntityManager(), nullptr); }

  /// As `RestartAsKilled` with the files on disk, and boots with the player's consent to analytics, for which their
  /// journals wait.
  void RestartAsKilledWithAnalytics() {
    RestartAsKilled(FilesOnDisk());
    BootToUiScene();
    Await(Get<IAnalytics>()->InitializeAsync(true));
  }

  /// How many lines of analytics' metrics hold that text.
  static long MetricsLines(std::string_view text) {
    return CountInFile(PersistentPath("analytics/metrics.jsonl"), text);
  }
  /// How many ends of a run analytics have been told of: the game's metrics journal has a line for each.
  static long ReportedEnds() { return MetricsLines("\"name\":\"BATTLE_SESSION_END\""); }

  void ExpectLootCreditedOnce() {
    player.WaitScreen(ScreensNames::Menu);
    EXPECT_EQ(Wallet().Gold(), _savedGold + kLoot);
    Restart();
    BootToUiScene();
    player.WaitScreen(ScreensNames::Menu);
    EXPECT_EQ(Wallet().Gold(), _savedGold + kLoot);
  }

  int _savedGold = 0;
  std::optional<Files> _filesAtTheKill;
  std::string server = "off";
};

}  // namespace torvane
