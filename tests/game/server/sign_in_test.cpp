/*
 * Signs the game in against a local server and checks which account an id or a platform opens, how
 * long a session lasts, and what a refusal does to the save and the screens. A test initialises
 * the session manager, lets it authenticate, then reads the outcome from the current session, the
 * stored credentials, the log or a service's answer. A relaunch stands for closing and starting
 * the game: what was written to the data folder carries over, while the bindings and the session
 * have to be made again. Tests that expect a dialog or use the service linker set up the root
 * scene before they sign in.
 */
#include "engine/async/time.h"
#include "engine/base/data_folder.h"
#include "game/guild/profile/user_profile_info.h"
#include "game/save/save_game.h"
#include "game/server/accounts/nakama_service_linker.h"
#include "game/server/accounts/platform_services.h"
#include "game/server/connection_settings.h"
#include "game/server/server_choice.h"
#include "game/server/session/credentials_storage.h"
#include "game/server/session/sign_in_chain.h"
#include "game/ui/screens/manager/simple_scene_screen_manager.h"
#include "local_server/database.h"
#include "local_server/http_listener.h"
#include "local_server/local_server.h"
#include "support/game/services_test.h"

namespace torvane {
namespace {

// The helpers fetch their services from the container on each call instead of keeping them, so
// they go on working after a relaunch.
class SignInTest : public ServicesTest {
 protected:
  Ref<INakamaSessionManager> Sessions() { return Get<INakamaSessionManager>(); }

  // Authenticates anew even while a session is still valid, which the tests use to move from one
  // account to another. The result is that of the authentication, not of the initialisation.
  AuthResult SignIn() {
    Await(Sessions()->InitializeAsync());
    return Await(Sessions()->RefreshSessionAsync());
  }

  // Needs a session: there is none before the first sign-in, nor after a ban.
  std::string UserId() { return Sessions()->CurrentSession()->UserId(); }

  /// What an operator does by hand to the server's accounts.
  void ChangeOnTheServer(local_server::Sql statement) {
    // Opens the server's database file a second time, beside the running server, which meets the
    // change at its next request. The statements used here have no WHERE clause and so touch every
    // account.
    local_server::Database(PersistentPath(local_server::LocalServer::kDatabaseFileName)).Execute(statement);
  }

  // Has to be called again after each relaunch, which brings back the default binding.
  template <class Platform>
  void UsePlatform() {
    container->Unbind<IPlatformService>();
    // The keyword `template` is needed because the type that Bind returns depends on Platform;
    // without it the `<` after As would be read as less-than.
    container->Bind<Platform>().template As<IPlatformService>();
  }

  /// Links the platform's account, loses the unique id as a reinstall would, and gets the account back.
  template <class Platform>
  void ExpectPlatformRestoresTheAccount() {
    UsePlatform<Platform>();
    SignIn();
    const std::string userId = UserId();
    EXPECT_EQ(Await(Get<IPlatformService>()->AuthenticateAsync()), ServiceAuthResult::Authenticated);
    EXPECT_EQ(Await(Get<IPlatformService>()->LinkServiceAsync(Sessions())), ServiceLinkResult::Linked);
    // From here the unique id cannot open the account, so the same user id after the relaunch can
    // only have come through the platform.
    Get<ICredentialsStorage>()->Reset();

    Relaunch();
    UsePlatform<Platform>();
    // The device's own note of the link must outlive both the reset of the credentials and the
    // relaunch. The last check of this helper asks the same of the account as the server reports
    // it.
    EXPECT_TRUE(Get<IPlatformService>()->IsServiceLinkedLocally());
    SignIn();
    EXPECT_EQ(UserId(), userId);
    EXPECT_TRUE(Get<IPlatformService>()->IsServiceLinked(
        Await(Sessions()->Client()->GetAccountAsync(Sessions()->CurrentSession())).User));
  }
};

TEST_F(SignInTest, TheFirstLaunchMakesAnAccountAndTheNextFindsIt) {
  ASSERT_EQ(SignIn(), AuthResult::Success);
  EXPECT_TRUE(Sessions()->IsSessionActive());
  EXPECT_TRUE(Await(Sessions()->HasConnectionToServerAsync()));
  EXPECT_EQ(Sessions()->CurrentSession()->Vars().at("version_code"),
            std::to_string(Get<BuildMetadata>()->VersionCode()));
  const std::string userId = UserId();
  const std::string uniqueId = Get<ICredentialsStorage>()->UserUniqueId();
  // The id is looked for as plain text, so this fails if the credentials are ever written
  // unencoded.
  EXPECT_THAT(ReadFile(PersistentPath("credentials.json")), testing::Not(testing::HasSubstr(uniqueId)));

  Relaunch();
  SignIn();
  EXPECT_EQ(UserId(), userId);
  const auto settings = Get<INakamaConnectionSettings>();
  for (const auto& secret :
       {uniqueId, Sessions()->CurrentSession()->AuthToken(), settings->ServerKey(), settings->HttpKey()}) {
    EXPECT_EQ(CountLogged(secret), 0);
  }
}

// On a launch after the profile's first fetch, a save that loads before start-up has initialised the sign-in sends the
// hero's new level to the profile, which signs in then: that sign-in must not ask Facebook before it is ready, and the
// next finds the same account.
TEST_F(SignInTest, ASignInBeforeStartUpHasInitialisedItGoesToTheUniqueIdWithoutAnError) {
  UseRootScene(/*initializeSignIn=*/false);
  // Fetched only so that the profile exists before the level changes; nothing here reads it.
  Get<IUserProfileInfo>();
  Get<IUserProfileInfoStorage>()->SetLastUpdateTime("2026-12-01 12:00:00Z");
  Get<SaveGame>()->SetPlayerLevel(Get<SaveGame>()->PlayerLevel() + 1);
  // Nothing in the test has asked for a sign-in yet, so a session that appears within these five
  // seconds comes from the change of level.
  ASSERT_TRUE(StepUntil([&] { return Sessions()->CurrentSession() != nullptr; }, 5));
  EXPECT_EQ(CountLogged("Authenticated using unique id"), 1);
  const std::string userId = UserId();

  EXPECT_EQ(SignIn(), AuthResult::Success);
  EXPECT_EQ(UserId(), userId);
}

// The tools sign in by the device: its id is taken once, kept with the credentials, and opens its own account.
TEST_F(SignInTest, TheDeviceIdOpensAnAccountOfItsOwnAgainAndAgain) {
  SignIn();
  const std::string byUniqueId = UserId();
  // Goes straight to the authenticator with the client, past the session manager, whose own
  // session stays that of the unique id. A failure gives an empty id rather than a null
  // dereference, and the check of the result reports it.
  const auto signInByDevice = [&] {
    const Authentication signedIn =
        Await(container->Create<DeviceIdAuthenticator>()->AuthenticateAsync(Sessions()->Client()));
    EXPECT_EQ(signedIn.Result, AuthResult::Success);
    return signedIn.Session ? signedIn.Session->UserId() : "";
  };
  const std::string byDevice = signInByDevice();
  EXPECT_NE(byDevice, byUniqueId);
  EXPECT_EQ(CountLogged("New account created using DeviceId"), 1);

  const std::string deviceId = Get<ICredentialsStorage>()->DeviceId();
  Relaunch();
  EXPECT_EQ(Get<ICredentialsStorage>()->DeviceId(), deviceId);
  EXPECT_EQ(signInByDevice(), byDevice);
  EXPECT_EQ(CountLogged("Authenticated using DeviceId"), 1);
  EXPECT_EQ(CountLogged(deviceId), 0);
}

TEST_F(SignInTest, CallersShareOneSignInWhichLastsUntilHalfAnHourBeforeItExpires) {
  Await(Sessions()->InitializeAsync());
  // Left pending on purpose: the second call is the one awaited, and the first must have its
  // result by then because both share one run.
  const auto first = Sessions()->RefreshSessionAsyncIfExpired();
  EXPECT_TRUE(Await(Sessions()->RefreshSessionAsyncIfExpired()));
  EXPECT_TRUE(first.Result());

  // With a session of two hours, 31 minutes are left after 89, and it is kept. Two minutes later
  // 29 are left, fewer than the half hour, and a second session is made.
  App().SkipWallClock(TimeSpan::FromMinutes(89));
  EXPECT_TRUE(Await(Sessions()->RefreshSessionAsyncIfExpired()));
  EXPECT_EQ(CountLogged("Session created on"), 1);
  App().SkipWallClock(TimeSpan::FromMinutes(2));
  EXPECT_TRUE(Await(Sessions()->RefreshSessionAsyncIfExpired()));
  EXPECT_EQ(CountLogged("Session created on"), 2);
}

TEST_F(SignInTest, ServerTimeWaitsForASessionAndIsThenWorkedOutFromOneAnswer) {
  int arrivals = 0;
  Sessions()->OnServerTimeChanged().Subscribe(kNoOwner, [&] { ++arrivals; });
  // No sign-in is under way, so the wait for a session runs into its time limit and yields no
  // time.
  EXPECT_FALSE(Await(Sessions()->GetServerTimeAsync()));
  EXPECT_EQ(CountLogged("Canceled with time out"), 1);

  // Moves the clock to noon of the next day. Otherwise a run started at 23:50 would pass midnight
  // with the 30 minutes skipped below, and the time would be asked for a second time.
  App().SkipWallClock(DateTime::UtcNow().Date().AddHours(36) - DateTime::UtcNow());
  const auto first = Sessions()->GetServerTimeAsync();
  const auto second = Sessions()->GetServerTimeAsync();
  SignIn();
  ASSERT_TRUE(Await(second));
  StepSeconds(5);
  App().SkipWallClock(TimeSpan::FromMinutes(30));
  // Five seconds were played and 30 minutes skipped on the wall clock, yet the difference is about
  // 5 and not 1805: the time runs on from the server's answer by the game's own clock, so changing
  // the device's clock does not move it.
  EXPECT_NEAR((Await(Sessions()->GetServerTimeAsync())->CurrentTimeUtc - first.Result()->CurrentTimeUtc).TotalSeconds(),
              5, 0.5);
  EXPECT_EQ(arrivals, 1);
}

TEST_F(SignInTest, ServerTimeIsAskedForAgainOnceItsDayHasPassed) {
  int arrivals = 0;
  Sessions()->OnServerTimeChanged().Subscribe(kNoOwner, [&] { ++arrivals; });
  // Two seconds before midnight, so that the five seconds stepped below end about three seconds
  // into the next day. The first answer then no longer covers the day, and a second one arrives.
  App().SkipWallClock(DateTime::UtcNow().Date().AddDays(1).AddSeconds(-2) - DateTime::UtcNow());
  SignIn();
  const auto evening = Await(Sessions()->GetServerTimeAsync());
  ASSERT_TRUE(evening);

  StepSeconds(5);
  const auto morning = Await(Sessions()->GetServerTimeAsync());
  ASSERT_TRUE(morning);
  EXPECT_EQ(arrivals, 2);
  EXPECT_EQ(morning->DayStartUtc, evening->DayStartUtc.AddDays(1));
  EXPECT_EQ(morning->CurrentTimeUtc.Date(), morning->DayStartUtc);
}

TEST_F(SignInTest, WithoutAServerEverythingFailsQuietly) {
  // One choice turns the server off, the other names a port where a connection is expected to be
  // refused; both must end the same way.
  for (const char* server : {"off", "http://127.0.0.1:1"}) {
    Relaunch(server);
    EXPECT_EQ(SignIn(), AuthResult::Error) << server;
    EXPECT_FALSE(Await(Sessions()->HasConnectionToServerAsync())) << server;
    // The connection-error screen's reconnect asks for the time after a refused sign-in: no session can come.
    const double asked = Time::Precise().unscaledNow;
    EXPECT_FALSE(Await(Sessions()->GetServerTimeAsync())) << server;
    EXPECT_LT(Time::Precise().unscaledNow - asked, 0.5) << server << ": waited for a session that no sign-in brings";
  }
  EXPECT_EQ(CountLogged("Canceled with time out"), 0);
  EXPECT_EQ(CountLogged(Get<INakamaConnectionSettings>()->HttpKey()), 0);
  // In turn: nothing at all, a scheme other than http, a port above 65535, a user name before the
  // host, and no scheme.
  for (const char* bad : {"", "ftp://host", "http://host:70000", "http://user@host", "host:80"}) {
    EXPECT_THROW(ServerChoice::Select(bad), std::invalid_argument) << bad;
  }
}

TEST_F(SignInTest, ABanEndsTheSessionWipesTheSaveAndSaysSo) {
  UseRootScene();
  SignIn();
  const int startingGold = Get<SaveGame>()->Consumables->Gold();
  Get<SaveGame>()->Consumables->SetGold(startingGold + 500);
  ChangeOnTheServer("UPDATE users SET banned = 1");

  // The session that the game holds is refused from then on, and the check before the next call signs in again.
  ExpectError("User unauthorized to perform operation");
  EXPECT_THROW(Await(Sessions()->Client()->GetAccountAsync(Sessions()->CurrentSession())), ApiResponseException);
  EXPECT_FALSE(Sessions()->IsSessionActive());
  // True although the ban leaves no session, as the last check shows: the answer says that the
  // server was reached, so a caller cannot take it as proof of a session.
  EXPECT_TRUE(Await(Sessions()->RefreshSessionAsyncIfExpired()));
  // The 500 added above are gone, which shows that the save was reset and not merely left unsaved.
  EXPECT_EQ(Get<SaveGame>()->Consumables->Gold(), startingGold);
  EXPECT_TRUE(
      StepUntil([&] { return Get<SimpleSceneScreenManager>()->ScreenIsActive("SingleButtonDialogScreen"); }, 2));
  EXPECT_FALSE(Sessions()->CurrentSession());
}

// The notice must not hang on the disk: a save that cannot be written must not hide it, nor make the ban read as a lost
// connection.
TEST_F(SignInTest, ABanIsToldAlsoWhenTheWipedSaveCannotBeWritten) {
  UseRootScene();
  SignIn();
  ChangeOnTheServer("UPDATE users SET banned = 1");
  // A folder in the save's place refuses every write of it, as a full disk would.
  CreateFolder(PersistentPath("savegame.json") / "inside");

  ExpectError("User unauthorized to perform operation");
  ExpectError("Saving the banned account's reset");
  EXPECT_THROW(Await(Sessions()->Client()->GetAccountAsync(Sessions()->CurrentSession())), ApiResponseException);
  EXPECT_TRUE(Await(Sessions()->RefreshSessionAsyncIfExpired()));
  EXPECT_TRUE(
      StepUntil([&] { return Get<SimpleSceneScreenManager>()->ScreenIsActive("SingleButtonDialogScreen"); }, 2));
}

// An operator who deletes an account by hand leaves the ids that opened it: they must open a new one, as on a first
// launch, and not be refused for good.
TEST_F(SignInTest, AnAccountDeletedOnTheServerGivesItsIdANewOne) {
  SignIn();
  const std::string deleted = UserId();
  ChangeOnTheServer("DELETE FROM users");
  // The session that the game holds is refused, and the check before the next call signs in again.
  EXPECT_THROW(Await(Sessions()->Client()->GetAccountAsync(Sessions()->CurrentSession())), ApiResponseException);
  EXPECT_TRUE(Await(Sessions()->RefreshSessionAsyncIfExpired()));
  EXPECT_NE(UserId(), deleted);

  for (int launch = 0; launch < 2; ++launch) {
    Relaunch();
    EXPECT_EQ(SignIn(), AuthResult::Success);
    EXPECT_NE(UserId(), deleted);
  }
  // The loop would also pass if each launch made yet another account, so one more launch has to
  // find the same one.
  const std::string made = UserId();
  Relaunch();
  SignIn();
  EXPECT_EQ(UserId(), made);
}

TEST_F(SignInTest, OnlyTheRightStatusWithTheRightTextIsABanOrADemandToUpdate) {
  ExpectError("User must update game version");
  // Status and text must both match: the demand to update counts with 500 but not with 401, and
  // neither a 401 nor a 500 with some other text is more than a plain error.
  const std::tuple<int, const char*, AuthResult> cases[] = {
      {500, "Update game version", AuthResult::UpdateCheck},
      {401, "Update game version", AuthResult::Error},
      {401, "Server key invalid.", AuthResult::Error},
      {500, "Error finding or creating user account", AuthResult::Error}};
  for (const auto& [status, text, expected] : cases) {
    // The doubled braces are literal ones, giving {"error":"Update game version","code":13} for
    // the first case. The code is the same in each case, so the outcome hangs on status and text
    // alone.
    const local_server::HttpReply reply{status, fmt::format(R"({{"error":"{}","code":13}})", text)};
    // Port 0 lets the system pick a free one, read back for the relaunch. The handler refers to
    // the reply, which is declared first and so outlives the listener.
    const local_server::HttpListener server(0, 1024, [&](const auto&) { return reply; });
    Relaunch(fmt::format("http://127.0.0.1:{}", server.Port()));
    EXPECT_EQ(SignIn(), expected) << status << " " << text;
  }
}

TEST_F(SignInTest, GooglePlayGamesRestoresTheAccount) { ExpectPlatformRestoresTheAccount<GpgSessionManager>(); }

TEST_F(SignInTest, GameCenterRestoresTheAccount) { ExpectPlatformRestoresTheAccount<GameCenterSessionManager>(); }

TEST_F(SignInTest, AnAccountMadeByThePlatformGetsAUniqueIdToo) {
  UsePlatform<GpgSessionManager>();
  Await(Sessions()->InitializeAsync());
  // Done before the first sign-in, so that the platform is there to make the account.
  Await(Get<IPlatformService>()->AuthenticateAsync());
  SignIn();
  const std::string userId = UserId();

  // With the platform signed out, the next sign-in has the unique id to go by, and reaches the
  // same account only if the first one had attached that id to it.
  Await(Get<IPlatformService>()->SignOut());
  SignIn();
  EXPECT_EQ(CountLogged("Authenticated using unique id"), 1);
  EXPECT_EQ(UserId(), userId);
}

TEST_F(SignInTest, FacebookLinksToOneAccountAndUnlinkingOnlySignsTheDeviceOut) {
  UseRootScene();
  SignIn();
  const std::string userId = UserId();
  const auto linker = Get<IServiceLinker>();
  EXPECT_FALSE(IsAnyServiceLinked(linker));
  EXPECT_EQ(Await(linker->LinkServiceAsync(ServiceType::Facebook)), ServiceLinkResult::Linked);
  EXPECT_EQ(Await(linker->UnlinkServiceAsync(ServiceType::Facebook)), ServiceLinkResult::Unlinked);
  // Still linked: unlinking here leaves the link on the server as it was, which is what lets the
  // account be found again below.
  EXPECT_TRUE(linker->IsServiceLinked(ServiceType::Facebook));

  // With the unique id gone and Facebook signed out, nothing on the device leads to the first
  // account, and a second one is made.
  Get<ICredentialsStorage>()->Reset();
  SignIn();
  EXPECT_NE(UserId(), userId);
  // Facebook already belongs to the first account, so the second cannot have it. The attempt does
  // sign the device in to Facebook again, and the next sign-in therefore returns to the first
  // account.
  EXPECT_EQ(Await(linker->LinkServiceAsync(ServiceType::Facebook)), ServiceLinkResult::Conflict);
  SignIn();
  EXPECT_EQ(UserId(), userId);
}

TEST_F(SignInTest, AnUnknownServiceIsNeverLinked) {
  UseRootScene();
  SignIn();
  const auto linker = Get<IServiceLinker>();
  // A value that matches none of the services handled. Each of the three calls below logs the
  // error once, hence the count of 3.
  const auto unknown = static_cast<ServiceType>(7);
  ExpectError("Unhandled ServiceType: 7");
  EXPECT_EQ(Await(linker->LinkServiceAsync(unknown)), ServiceLinkResult::Error);
  EXPECT_EQ(Await(linker->UnlinkServiceAsync(unknown)), ServiceLinkResult::Error);
  EXPECT_FALSE(linker->IsServiceLinked(unknown));
  EXPECT_EQ(CountLogged("Unhandled ServiceType: 7"), 3);
}

// Unlinked on the server too, the Facebook account opens the game's account no more, and the settings say so.
TEST_F(SignInTest, FacebookUnlinkedOnTheServerOpensTheAccountNoMore) {
  UseRootScene();
  SignIn();
  const auto linker = Get<IServiceLinker>();
  const auto facebook = Get<IFacebookSessionManager>();
  EXPECT_EQ(Await(linker->LinkServiceAsync(ServiceType::Facebook)), ServiceLinkResult::Linked);
  // Called on the concrete linker, because the interface's own unlinking only signs the device
  // out.
  EXPECT_EQ(Await(linker.As<NakamaServiceLinker>()->UnlinkServiceOnlineAsync(facebook)), ServiceLinkResult::Unlinked);
  EXPECT_FALSE(facebook->IsAuthenticated());
  EXPECT_FALSE(linker->IsServiceLinked(ServiceType::Facebook));

  // Facebook itself still accepts the player; it is the game's server, asked by the overload that
  // takes the client, that refuses. Its 404 shows that this way in looks for an existing account
  // and does not make a new one.
  EXPECT_EQ(Await(facebook->AuthenticateAsync()), ServiceAuthResult::Authenticated);
  EXPECT_EQ(Await(facebook->AuthenticateAsync(Sessions()->Client())).Result, AuthResult::Error);
  EXPECT_EQ(CountLogged("facebook was refused with 404: User account not found."), 1);
}

}  // namespace
}  // namespace torvane
