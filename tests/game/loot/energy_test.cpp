#include "game/loot/meta/energy_manager.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/server/nakama_session_manager.h"
#include "support/game/services_test.h"

namespace torvane {
namespace {

/// The content's energy: a point every five minutes, up to thirty.
constexpr int kMaximum = 30;
constexpr float kPointSeconds = 300;
/// How long a load waits for the server's time before it trusts the device's.
constexpr float kServerPatience = 21;

/// The real save, its manager and the game's clock, with no server to ask the time.
class EnergyTest : public ServicesTest {
 protected:
  EnergyTest() { Relaunch("off"); }

  /// Runs the game for so many seconds.
  void Play(float seconds) {
    const Ref<EnergyManager> energy = Get<EnergyManager>();
    for (float played = 0; played < seconds; played += 1) {
      App().RunFrame(1.0);
      energy->Tick();
    }
  }

  /// Quits with this much energy, stays away so long, and starts the game again.
  void ComeBackAfter(int energy, TimeSpan away) {
    const Ref<ISaveGameManager> saves = Get<ISaveGameManager>();
    Wallet().SetEnergy(energy);
    saves->Save();
    App().SkipWallClock(away);
    Relaunch("off");
    Get<ISaveGameManager>();  // which loads the save as it is made
    StepSeconds(kServerPatience);
  }
};

TEST_F(EnergyTest, TheTimeAwayGivesBackWholePointsUpToTheMaximumAndTakesNothingAboveIt) {
  const struct {
    const char* label;
    int before;
    TimeSpan away;
    int after;
  } cases[] = {
      {"three points and some", 10, TimeSpan::FromSeconds(3 * kPointSeconds + 100), 13},
      {"a week tops it up", 10, TimeSpan::FromDays(7), kMaximum},
      {"full stays full", kMaximum, TimeSpan::FromHours(2), kMaximum},
      {"what a reward put above it is kept", kMaximum + 5, TimeSpan::FromHours(2), kMaximum + 5},
      {"a clock set back takes nothing away", 10, TimeSpan::FromHours(-1), 10},
  };
  for (const auto& [label, before, away, after] : cases) {
    ComeBackAfter(before, away);
    EXPECT_EQ(Wallet().Energy(), after) << label;
  }
}

TEST_F(EnergyTest, PlayingGivesAPointEveryFiveMinutesUntilTheMaximum) {
  Wallet().SetEnergy(kMaximum - 2);
  Play(kPointSeconds + 10);
  EXPECT_EQ(Wallet().Energy(), kMaximum - 1);
  EXPECT_EQ(Get<EnergyManager>()->GetTimeLeftAsString(), "00:04:50");
  Play(kPointSeconds * 3);
  EXPECT_EQ(Wallet().Energy(), kMaximum);
  EXPECT_EQ(Get<EnergyManager>()->GetTimeLeftAsString(), "");
}

TEST_F(EnergyTest, TheTimeTowardTheNextPointOutlastsAQuit) {
  Get<ISaveGameManager>();
  Wallet().SetEnergy(10);
  Play(200);
  ComeBackAfter(10, TimeSpan::FromSeconds(150));
  EXPECT_EQ(Wallet().Energy(), 11);
  // 200 + 150 + the wait for the server: 371 s, so 229 s to the next.
  EXPECT_EQ(Get<EnergyManager>()->GetTimeLeftAsString(), "00:03:49");
}

// A frame held for longer than two points, the window dragged or the machine asleep, leaves whole points in the timer
// that the next frames add one by one. A save then counts them in the energy, and must not leave them in the timer too,
// for the load to add them again; nor count, near the maximum, more of them than the ticks would; nor give them to the
// game that plays on, whose frames still add them.
TEST_F(EnergyTest, ASaveAfterALongStallCountsThePointsInTheTimerOnce) {
  const struct {
    const char* label;
    int before;
    float stall;
    int after;
  } cases[] = {
      {"a stall of two and a half points", 10, 2.5f * kPointSeconds, 12},
      {"a stall past the maximum", kMaximum - 1, 3.5f * kPointSeconds, kMaximum},
  };
  for (const auto& [label, before, stall, after] : cases) {
    Relaunch("off");
    Get<ISaveGameManager>();
    StepSeconds(kServerPatience);
    Wallet().SetEnergy(before);
    Play(1);
    App().RunFrame(stall);
    Get<EnergyManager>()->Tick();
    Get<ISaveGameManager>()->Save();
    Play(3);
    EXPECT_EQ(Wallet().Energy(), after) << label << ", played on";
    Relaunch("off");
    Get<ISaveGameManager>();
    StepSeconds(kServerPatience);
    EXPECT_EQ(Wallet().Energy(), after) << label;
  }
}

// A load counts the time away once the server has told its time. A game closed before that, offline in its first 20 s,
// must not write the energy as it stood before the time away, stamped with the moment it closed, which would lose the
// points.
TEST_F(EnergyTest, AGameClosedBeforeTheServerToldItsTimeStillOwesThePointsOfTheTimeAway) {
  Wallet().SetEnergy(10);
  Play(60);  // a minute toward the next point, in the timer that the save keeps
  Get<ISaveGameManager>()->Save();
  App().SkipWallClock(TimeSpan::FromSeconds(3 * kPointSeconds + 100));
  Relaunch("off");
  Get<ISaveGameManager>();
  StepSeconds(5);
  Get<ISaveGameManager>()->Save();  // as the window closes
  EXPECT_EQ(Wallet().Energy(), 10) << "the points come with the server's time";

  Relaunch("off");
  Get<ISaveGameManager>();
  StepSeconds(kServerPatience);
  EXPECT_EQ(Wallet().Energy(), 13);
  // 3 points; the first launch's 60 s and 5 s, the other 100 s and this one's wait go toward the next.
  EXPECT_EQ(Get<EnergyManager>()->GetTimeLeftAsString(), "00:01:54");
}

// Until the server's time comes, the menu's countdown stays blank; with a server, it should not take the whole wait.
TEST_F(EnergyTest, WithAServerTheCountdownShowsAsSoonAsTheServerHasToldItsTime) {
  Wallet().SetEnergy(10);
  Get<ISaveGameManager>()->Save();
  Relaunch("local");
  UseRootScene();
  Get<ISaveGameManager>();                                              // whose load starts the catch-up
  Await(Get<INakamaSessionManager>()->RefreshSessionAsyncIfExpired());  // the sign-in of the splash chain
  EXPECT_TRUE(StepUntil([&] { return !Get<EnergyManager>()->GetTimeLeftAsString().empty(); }, 3));
  EXPECT_EQ(Wallet().Energy(), 10);
}

}  // namespace
}  // namespace torvane
