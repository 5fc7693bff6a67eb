#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <functional>
#include <thread>

#include "engine/assets/assets.h"
#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "engine/scene/transform.h"
#include "engine/serial/json.h"
#include "engine/ui/text.h"
#include "game/guild/profile/nakama_user_profile_info.h"
#include "game/guild/profile/user_metadata.h"
#include "game/guild/profile/user_profile_info.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/server/connection_settings.h"
#include "game/server/nakama_session_manager.h"
#include "game/server/session/credentials_storage.h"
#include "game/server/sync/game_progress_synchronizer.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/screen_base.h"
#include "local_server/database.h"
#include "local_server/local_server.h"
#include "support/full_disk.h"
#include "support/game/game_test.h"
#include "support/services/loopback_client.h"

namespace torvane {
namespace {

/// A relay on a loopback port in front of a server, which can hold back the replies to the account's fetch as a slow
/// network holds one reply while the calls made after it pass, and lose those to a change of the account, as a line
/// that drops once the server has done what it was asked. Each connection is relayed on a thread of its own.
class AccountRelay {
 public:
  explicit AccountRelay(int serverPort) : _serverPort(serverPort) {
    _listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    if (_listener < 0 || bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(_listener, 16) != 0)
      throw std::runtime_error("the relay cannot listen");
    socklen_t size = sizeof address;
    getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size);
    _port = ntohs(address.sin_port);
    _accepting = std::thread([this] { Accept(); });
  }

  ~AccountRelay() {
    _stopped = true;
    _accepting.join();
    for (std::thread& relay : _relays) relay.join();
    close(_listener);
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
  void Hold(bool hold) { _hold = hold; }
  void LoseChangeReplies(bool lose) { _loseChanges = lose; }
  /// Replies to the account's fetch that the server has given and the relay holds back.
  int HeldReplies() const { return _held; }

 private:
  static sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
  }

  void Accept() {
    for (pollfd waiting{_listener, POLLIN, 0}; !_stopped; waiting.revents = 0) {
      if (poll(&waiting, 1, kTickMilliseconds) <= 0) continue;
      const int client = accept(_listener, nullptr, nullptr);
      if (client >= 0) _relays.emplace_back([this, client] { Relay(client); });
    }
  }

  void Relay(int client) {
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(_serverPort);
    const bool isConnected = connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    std::string heldBack;
    bool isFetch = false;
    bool isChange = false;
    pollfd ends[] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    for (char buffer[16384]; isConnected && !_stopped;) {
      if (!heldBack.empty() && !_hold) {
        send(client, heldBack.data(), heldBack.size(), MSG_NOSIGNAL);
        heldBack.clear();
        --_held;
      }
      if (poll(ends, 2, kTickMilliseconds) <= 0) continue;
      if (ends[0].revents) {
        const ssize_t read = recv(client, buffer, sizeof buffer, 0);
        if (read <= 0) break;
        const std::string_view request(buffer, read);
        if (std::isupper(static_cast<unsigned char>(request.front()))) {
          isFetch = request.starts_with("GET /v2/account ") || request.starts_with("GET /v2/account?");
          isChange = request.starts_with("PUT /v2/account ");
        }
        send(server, buffer, read, MSG_NOSIGNAL);
      }
      if (ends[1].revents) {
        const ssize_t read = recv(server, buffer, sizeof buffer, 0);
        if (read <= 0 || (isChange && _loseChanges)) break;
        if (isFetch && (_hold || !heldBack.empty())) {
          _held += heldBack.empty();
          heldBack.append(buffer, read);
        } else {
          send(client, buffer, read, MSG_NOSIGNAL);
        }
      }
    }
    close(server);
    close(client);
  }

  static constexpr int kTickMilliseconds = 10;
  const int _serverPort;
  int _listener = -1;
  int _port = 0;
  std::atomic<bool> _stopped = false;
  std::atomic<bool> _hold = false;
  std::atomic<bool> _loseChanges = false;
  std::atomic<int> _held = 0;
  std::thread _accepting;
  /// Only the accepting thread adds to it, and it is read once that thread has ended.
  std::vector<std::thread> _relays;
};

/// A game that is pointed at a server of its own, which the test can stop.
class SplashChainTest : public GameTest {
 protected:
  SplashChainTest() { StartServer(); }

  void StartServer() {
    const auto settings = Assets::Load<NakamaConnectionSettings>("config/server/connection");
    const local_server::ServerOptions options{.dataFolder = PersistentPath("remote"),
                                              .port = _port,
                                              .serverKey = settings->ServerKey(),
                                              .httpKey = settings->HttpKey()};
    std::filesystem::create_directories(options.dataFolder);
    _port = server.emplace(options).Port();
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
  int ServerPort() const { return _port; }

  /// The server loses its records, and starts again.
  void EmptyTheServer() {
    server.reset();
    std::filesystem::remove_all(PersistentPath("remote"));
    StartServer();
  }

  /// A first launch on the test's server, through the tutorial, to the UI scene.
  void BootPastTheTutorial() {
    BootToRootScene(Url());
    SkipTutorial();
    BootToUiScene(Url());
  }

  /// A client of the same server on another device.
  Shared<services::IClient> AnotherDevice() const {
    return services::LoopbackClient(_port,
                                    Assets::Load<NakamaConnectionSettings>("config/server/connection")->ServerKey());
  }

  /// Another device, given this one's credentials, renames the player as the name dialog does: the name, then the
  /// count of changes in the profile.
  void RenameOnAnotherDevice(const std::string& name, int changeCount) {
    const Shared<services::IClient> device = AnotherDevice();
    const auto session =
        Await(device->AuthenticateCustomAsync(Get<ICredentialsStorage>()->UserUniqueId(), {}, /*create=*/false, {}));
    Await(device->UpdateAccountAsync(session, {.DisplayName = name}));
    auto metadata = FromJson<UserMetadata>(Await(device->GetAccountAsync(session)).User.Metadata, kGeneralJson);
    metadata.DisplayNameChangeCount = changeCount;
    Await(device->RpcAsync(session, NakamaUserProfileInfo::UpdateUserMetadataRpcId, ToJson(metadata, kGeneralJson)));
  }

  /// Starts the game again on its files as they stand, through the splash chain on the test's server, to the menu.
  void RelaunchOnTheServer() {
    Restart();
    BootToUiScene(Url());
    player.WaitScreen(ScreensNames::Menu);
    player.Wait(1);
  }

  /// Starts the game again on a server that has lost its records, once `beforeLaunch` has run on it.
  void RelaunchOnAnEmptiedServer(const std::function<void()>& beforeLaunch = {}) {
    Restart();
    EmptyTheServer();
    if (beforeLaunch) beforeLaunch();
    BootToUiScene(Url());
    player.WaitScreen(ScreensNames::Menu);
    player.Wait(1);
  }

  /// The player's name, and the count of his changes, here and in the server's one account, which this device knows.
  void ExpectTheAccountNamed(const std::string& name) {
    EXPECT_EQ(Get<IUserProfileInfo>()->DisplayName(), name);
    const auto account = ServerRecords().QueryOne("SELECT display_name, metadata, username FROM users");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->Text(0), name);
    EXPECT_EQ(Json::Parse(account->Text(1)).Get("DisplayNameChangeCount").AsInt64(), 1);
    EXPECT_EQ(Get<IUserProfileInfoStorage>()->Username(), account->Text(2));
  }

  /// What the server's own records say, as its keeper would read and write them.
  static local_server::Database ServerRecords() {
    return local_server::Database(PersistentPath("remote") / local_server::LocalServer::kDatabaseFileName);
  }

  /// Whether the server still orders this device to take its copy of the progress.
  static bool IsProgressDownloadOrdered() {
    return ServerRecords().QueryOne("SELECT 1 FROM users WHERE update_local_save").has_value();
  }

  /// Orders the progress to be taken from the server, and starts the game again on a gold of its own.
  void RelaunchOrderedToDownload(int localGold) {
    ServerRecords().Execute("UPDATE users SET update_local_save = 1");
    Get<SaveGame>()->Consumables->SetGold(localGold);
    Get<ISaveGameManager>()->Save();
    Restart();
    BootToUiScene(Url());
  }

  /// A first launch whose server stops while the welcome waits: the consent finds no server, and the error opens.
  void AcceptTheWelcomeWithTheServerStopped() {
    BootToRootScene(Url());
    player.WaitScreen(ScreensNames::WelcomeScreen);
    server.reset();
    player.Tap("button");
    player.WaitScreen(ScreensNames::ConnectionErrorScreen);
  }

  /// Presses the error screen's button, and sees the game go on with the player's consent in the account.
  void ReconnectAndExpectTheConsentStored() {
    player.Wait(1);
    player.Tap("reconnectButton");
    player.WaitScreen(ScreensNames::Joystick);
    EXPECT_FALSE(player.IsScreenOpen(ScreensNames::WelcomeScreen));
    const Json metadata = Json::Parse(ServerRecords().QueryOne("SELECT metadata FROM users")->Text(0));
    EXPECT_TRUE(metadata.Get("Consent").AsBool());
  }

  std::optional<local_server::LocalServer> server;

 private:
  int _port = 0;
};

TEST_F(SplashChainTest, AFirstLaunchWaitsForTheServerAndGoesOnOnceItIsBack) {
  server.reset();
  BootToRootScene(Url());
  player.WaitScreen(ScreensNames::ConnectionErrorScreen);
  player.Wait(1);
  EXPECT_FALSE(DiResolve::GetUiSceneContext());

  StartServer();
  player.Tap("reconnectButton");
  BootToUiScene();
  player.WaitScreen(ScreensNames::Joystick);
}

// The bot, as a player, taps Reconnect on the error until the server answers.
TEST_F(SplashChainTest, TheBotReconnectsUntilTheServerIsBack) {
  server.reset();
  BootToRootScene(Url());
  player.WaitScreen(ScreensNames::ConnectionErrorScreen);
  player.Autoplay(5);
  ASSERT_TRUE(player.IsScreenOpen(ScreensNames::ConnectionErrorScreen));

  StartServer();
  EXPECT_TRUE(player.Autoplay(60, ScreensNames::Joystick));
}

TEST_F(SplashChainTest, AConsentThatTheServerDidNotTakeIsSentAgainFromTheErrorScreen) {
  AcceptTheWelcomeWithTheServerStopped();
  EXPECT_TRUE(player.IsScreenOpen(ScreensNames::WelcomeScreen));

  StartServer();
  ReconnectAndExpectTheConsentStored();
}

// The retry finds the account banned: its notice must not lie under the error that the failed step opens again, nor a
// required update under either, or the player would only ever be told to reconnect.
TEST_F(SplashChainTest, ABanOrARequiredUpdateShowsOverTheConnectionErrorOfTheStepThatItFailed) {
  AcceptTheWelcomeWithTheServerStopped();

  ServerRecords().Execute("UPDATE users SET banned = 1");
  StartServer();
  ExpectError("User unauthorized to perform operation");
  player.Wait(1);
  player.Tap("reconnectButton");
  player.WaitScreen(ScreensNames::SingleButtonDialogScreen);
  player.Wait(1);
  ASSERT_TRUE(player.IsScreenOpen(ScreensNames::ConnectionErrorScreen));
  EXPECT_TRUE(player.CanTap("positiveButton"));
  EXPECT_FALSE(player.CanTap("reconnectButton"));

  Get<INakamaSessionManager>()->UpdateCheck().Raise();
  player.WaitScreen(ScreensNames::CheckForUpdatesScreen);
  player.Wait(1);
  EXPECT_TRUE(player.CanTap("marketButton"));
  EXPECT_FALSE(player.CanTap("positiveButton"));
}

// The game killed on that error asks again at its next launch, rather than take the consent for stored there, where
// the account would go on without it.
TEST_F(SplashChainTest, AConsentThatTheServerDidNotTakeIsAskedForAgainAfterAKill) {
  AcceptTheWelcomeWithTheServerStopped();
  RestartAsKilled(FilesOnDisk());
  StartServer();
  BootToRootScene(Url());
  player.WaitScreen(ScreensNames::WelcomeScreen);
  player.Wait(1);
  player.Tap("button");
  player.WaitScreen(ScreensNames::Joystick);
  const Json metadata = Json::Parse(ServerRecords().QueryOne("SELECT metadata FROM users")->Text(0));
  EXPECT_TRUE(metadata.Get("Consent").AsBool());
}

TEST_F(SplashChainTest, AConsentThatCouldNotBeWrittenOnAFullDiskIsSentAgainFromTheErrorScreen) {
  BootToRootScene(Url());
  player.WaitScreen(ScreensNames::WelcomeScreen);
  ExpectError("Could not write");
  {
    const FullDisk disk(0);
    player.Tap("button");
    player.WaitScreen(ScreensNames::ConnectionErrorScreen);
  }
  ReconnectAndExpectTheConsentStored();
}

TEST_F(SplashChainTest, AFirstLaunchOnAFullDiskPlaysWithoutItsOwnServerRatherThanStoppingAtTheSplash) {
  const FullDisk disk(0);
  ExpectError("Could not write");
  ExpectError("Its own server could not start");
  BootToRootScene("local");
  player.WaitScreen(ScreensNames::Joystick);
}

TEST_F(SplashChainTest, ALaterLaunchReachesTheGameWithoutTheServer) {
  BootToUiScene(Url());
  player.WaitScreen(ScreensNames::Joystick);
  player.Wait(1);

  server.reset();
  Restart();
  BootToRootScene(Url());
  player.WaitScreen(ScreensNames::Joystick);
}

TEST_F(SplashChainTest, AnOrderToTakeTheServersProgressIsClearedOnlyOnceItsCopyIsApplied) {
  BootToUiScene(Url());
  const int uploadedGold = Get<SaveGame>()->Consumables->Gold();
  RelaunchOrderedToDownload(uploadedGold + 5);
  EXPECT_EQ(Get<SaveGame>()->Consumables->Gold(), uploadedGold);
  EXPECT_FALSE(IsProgressDownloadOrdered());

  const auto sessions = Get<INakamaSessionManager>();
  Await(sessions->Client()->WriteStorageObjectsAsync(sessions->CurrentSession(),
                                                     {{"PlayerProgress", "SavedProgress", R"({"Zip":[1,2,3]})"}}));
  ExpectError("Error during merging game progress");
  RelaunchOrderedToDownload(uploadedGold + 7);
  EXPECT_EQ(Get<SaveGame>()->Consumables->Gold(), uploadedGold + 7);
  EXPECT_TRUE(IsProgressDownloadOrdered()) << "The order was cleared, though it was never carried out";
}

TEST_F(SplashChainTest, AnOrderToTakeTheServersProgressWhereItHoldsNoneKeepsTheLocalOneAndGoesOn) {
  BootToUiScene(Url());
  const int uploadedGold = Get<SaveGame>()->Consumables->Gold();
  ServerRecords().Execute("DELETE FROM storage");
  RelaunchOrderedToDownload(uploadedGold + 5);
  player.WaitScreen(ScreensNames::Joystick);
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::ConnectionErrorScreen));
  EXPECT_EQ(Get<SaveGame>()->Consumables->Gold(), uploadedGold + 5);
  EXPECT_EQ(CountLogged("The server holds no progress to download"), 1);
  EXPECT_TRUE(IsProgressDownloadOrdered()) << "The order was cleared, though it was never carried out";
}

TEST_F(SplashChainTest, ASecondDeviceGivenOnlyTheCredentialsKeepsTheNameThatThePlayerChose) {
  BootPastTheTutorial();
  ASSERT_EQ(Await(Get<IUserProfileInfo>()->UpdateDisplayNameAsync("Quillmaker")), ProfileUpdateResult::Updated);

  Restart();
  for (const auto& file : std::filesystem::directory_iterator(DataFolder::Current().Root())) {
    if (file.path().extension() == ".json" && file.path().filename() != "credentials.json") DeleteFile(file);
  }
  // The boot and the progress that the chain downloads change the hero's summary before the profile is fetched.
  BootToUiScene(Url());
  player.WaitScreen(ScreensNames::Menu);
  player.Wait(5);
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::ChooseDisplayName));
  const Ref<IUserProfileInfo> profile = Get<IUserProfileInfo>();
  EXPECT_EQ(profile->DisplayName(), "Quillmaker");
  EXPECT_EQ(profile->GetUserMetadata().DisplayNameChangeCount, 1);
}

TEST_F(SplashChainTest, ANameChangedOnAnotherDeviceReachesThisOneAtItsNextLaunch) {
  BootPastTheTutorial();
  ASSERT_EQ(Await(Get<IUserProfileInfo>()->UpdateDisplayNameAsync("Quillmaker")), ProfileUpdateResult::Updated);
  RenameOnAnotherDevice("Otherworld", 3);

  RelaunchOnTheServer();
  const Ref<IUserProfileInfo> profile = Get<IUserProfileInfo>();
  EXPECT_EQ(profile->DisplayName(), "Otherworld");
  EXPECT_EQ(profile->GetUserMetadata().DisplayNameChangeCount, 3) << "A change here would be priced as a first one";

  // Without the server the next launch plays on with what the last one fetched.
  server.reset();
  Restart();
  BootToUiScene(Url());
  player.WaitScreen(ScreensNames::Menu);
  EXPECT_EQ(Get<IUserProfileInfo>()->DisplayName(), "Otherworld");
}

// The server takes the new name and then fails the call that counts the change, which stays on this device. The next
// launch's fetch finds the account changed since, by the name: taken from it, the server's count, one lower, would
// ask the player for a name again, or price his next change as his first.
TEST_F(SplashChainTest, ACountOfChangesThatTheServerFailedToTakeIsKeptAndSentAgain) {
  BootPastTheTutorial();
  player.Wait(2);
  ServerRecords().Execute(
      "CREATE TRIGGER refuse_metadata BEFORE UPDATE OF metadata ON users BEGIN SELECT RAISE(ABORT, 'disk I/O'); END");
  ExpectError("disk I/O");
  ASSERT_EQ(Await(Get<IUserProfileInfo>()->UpdateDisplayNameAsync("Quillmaker")), ProfileUpdateResult::Updated);
  ServerRecords().Execute("DROP TRIGGER refuse_metadata");

  RelaunchOnTheServer();
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::ChooseDisplayName));
  EXPECT_EQ(Get<IUserProfileInfo>()->DisplayName(), "Quillmaker");
  EXPECT_EQ(Get<IUserProfileInfo>()->GetUserMetadata().DisplayNameChangeCount, 1);
  const Json metadata = Json::Parse(ServerRecords().QueryOne("SELECT metadata FROM users")->Text(0));
  EXPECT_EQ(metadata.Get("DisplayNameChangeCount").AsInt64(), 1) << "The server never learnt of the change";
}

// A change of name fails unanswered. Where the call never reached the server, the next launch finds the old name
// there and counts nothing; where the server took the name and its answer was lost, it finds the new one: counted then,
// as the answer would have had it, or the next change would be priced as the first from the settings.
TEST_F(SplashChainTest, ANameChangeThatFailsUnansweredIsCountedOnceTheNextLaunchFindsTheServerTookIt) {
  AccountRelay network(ServerPort());
  BootToRootScene(network.Url());
  SkipTutorial();
  BootToUiScene(network.Url());
  ASSERT_EQ(Await(Get<IUserProfileInfo>()->UpdateDisplayNameAsync("Quillmaker")), ProfileUpdateResult::Updated);
  player.Wait(1);
  const auto expectTheCount = [&](const std::string& name, int count) {
    EXPECT_EQ(Get<IUserProfileInfo>()->DisplayName(), name);
    EXPECT_EQ(Get<IUserProfileInfo>()->GetUserMetadata().DisplayNameChangeCount, count);
    const auto account = ServerRecords().QueryOne("SELECT display_name, metadata FROM users");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->Text(0), name);
    EXPECT_EQ(Json::Parse(account->Text(1)).Get("DisplayNameChangeCount").AsInt64(), count);
  };

  server.reset();
  EXPECT_EQ(Await(Get<IUserProfileInfo>()->UpdateDisplayNameAsync("Otherworld")), ProfileUpdateResult::Error);
  StartServer();
  Restart();
  BootToUiScene(network.Url());
  player.WaitScreen(ScreensNames::Menu);
  player.Wait(1);
  expectTheCount("Quillmaker", 1);

  network.LoseChangeReplies(true);
  EXPECT_EQ(Await(Get<IUserProfileInfo>()->UpdateDisplayNameAsync("Otherworld")), ProfileUpdateResult::Error);
  network.LoseChangeReplies(false);
  EXPECT_EQ(Get<IUserProfileInfo>()->DisplayName(), "Quillmaker");
  Restart();
  BootToUiScene(network.Url());
  player.WaitScreen(ScreensNames::Menu);
  player.Wait(1);
  expectTheCount("Otherworld", 2);
}

// A later launch fetches the profile while the player plays on: a name that he chooses before a slow reply comes is
// newer than the name that the reply brings.
TEST_F(SplashChainTest, ANameChosenWhileTheLaunchsFetchIsOnItsWayOutlivesItsReply) {
  AccountRelay network(ServerPort());
  BootToRootScene(network.Url());
  SkipTutorial();
  BootToUiScene(network.Url());
  ASSERT_EQ(Await(Get<IUserProfileInfo>()->UpdateDisplayNameAsync("Quillmaker")), ProfileUpdateResult::Updated);

  RestartOnTheMachinesClock();
  network.Hold(true);
  BootToUiScene(network.Url());
  ASSERT_TRUE(player.WaitUntil([&] { return network.HeldReplies() == 1; }));
  ASSERT_EQ(Await(Get<IUserProfileInfo>()->UpdateDisplayNameAsync("Otherworld")), ProfileUpdateResult::Updated);
  network.Hold(false);
  ASSERT_TRUE(player.WaitUntil([&] { return network.HeldReplies() == 0; }));
  player.Wait(1);
  EXPECT_EQ(Get<IUserProfileInfo>()->DisplayName(), "Otherworld");
  EXPECT_EQ(Get<IUserProfileInfo>()->GetUserMetadata().DisplayNameChangeCount, 2);
}

// The profile's fetch, which goes on beside the later steps, finds no session once the account is found banned.
TEST_F(SplashChainTest, ALaterLaunchOfABannedAccountShowsTheBanAndNothingElse) {
  BootPastTheTutorial();

  Restart();
  ServerRecords().Execute("UPDATE users SET banned = 1");
  ExpectError("User unauthorized to perform operation");
  BootToRootScene(Url());
  player.WaitScreen(ScreensNames::SingleButtonDialogScreen);
  player.Wait(2);
}

// The server takes the session's token no longer: the call that it refuses fails, and the next signs in again, rather
// than every call failing until the session would have run out, an hour and a half on.
TEST_F(SplashChainTest, ASessionThatTheServerRefusesIsReplacedAtTheNextCall) {
  BootPastTheTutorial();
  player.WaitScreen(ScreensNames::Menu);
  EmptyTheServer();

  const Ref<IUserProfileInfo> profile = Get<IUserProfileInfo>();
  EXPECT_EQ(Await(profile->UpdateAccountAsync()), ProfileUpdateResult::Error);
  EXPECT_EQ(Await(profile->UpdateAccountAsync()), ProfileUpdateResult::Updated);
  EXPECT_TRUE(Get<INakamaSessionManager>()->IsSessionActive());
}

// The server lost its records while the first name dialog was open: it refuses the session that the name is sent
// with, although it was reached, and Reconnect signs in again and saves the name.
TEST_F(SplashChainTest, ANameRefusedWithTheSessionIsSavedAfterReconnect) {
  BootPastTheTutorial();
  player.WaitScreen(ScreensNames::ChooseDisplayName);
  player.Wait(1);
  EmptyTheServer();
  player.Tap("nameInputField");
  player.Type("Quillmaker");
  player.Tap("applyButton");
  player.WaitScreen(ScreensNames::ConnectionErrorScreen);
  player.Wait(1);
  EXPECT_TRUE(player.CanTap(
      "The game could not reach the server, or the server asked it to sign in again. Tap Reconnect to try again."));

  player.Tap("reconnectButton");
  player.Wait(4);
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::ConnectionErrorScreen));
  EXPECT_FALSE(player.IsScreenOpen(ScreensNames::ChooseDisplayName));
  EXPECT_EQ(Get<IUserProfileInfo>()->DisplayName(), "Quillmaker");
}

// The server lost its records, and makes the account anew with a name of its own: the name that the player chose is
// still this device's, and another would cost him gems, as his count of changes is kept. The new account takes both,
// and is fetched from then on.
TEST_F(SplashChainTest, AnAccountThatTheServerMadeAnewTakesTheNameThatThePlayerChose) {
  BootPastTheTutorial();
  ASSERT_EQ(Await(Get<IUserProfileInfo>()->UpdateDisplayNameAsync("Quillmaker")), ProfileUpdateResult::Updated);

  RelaunchOnAnEmptiedServer();
  ExpectTheAccountNamed("Quillmaker");

  RenameOnAnotherDevice("Otherworld", 3);
  RelaunchOnTheServer();
  EXPECT_EQ(Get<IUserProfileInfo>()->DisplayName(), "Otherworld");
}

// The server lost its records, and the reply to the sign-in that made the account anew was lost on its way, as a
// server too slow for the game's patience sends it: the sign-in after it finds the account made, with a name of the
// server's and no profile. It is as new as the other, and takes the player's name and count of changes too.
TEST_F(SplashChainTest, AnAccountMadeAnewByASignInWhoseReplyWasLostTakesTheNameThatThePlayerChose) {
  BootPastTheTutorial();
  ASSERT_EQ(Await(Get<IUserProfileInfo>()->UpdateDisplayNameAsync("Quillmaker")), ProfileUpdateResult::Updated);
  const std::string id = Get<ICredentialsStorage>()->UserUniqueId();

  RelaunchOnAnEmptiedServer([&] { Await(AnotherDevice()->AuthenticateCustomAsync(id, {}, /*create=*/true, {})); });
  ExpectTheAccountNamed("Quillmaker");
}

// The server lost its records while the game ran: the menu's synchronisation meets the refused session, and the next
// signs in to an account made anew, with a name of the server's. By the next launch that account is no longer new, so
// it takes the player's name and count of changes at once, rather than giving its own name to him then.
TEST_F(SplashChainTest, AnAccountThatTheServerMadeAnewWhileTheGameRanTakesTheNameThatThePlayerChose) {
  BootPastTheTutorial();
  player.WaitScreen(ScreensNames::Menu);
  ASSERT_EQ(Await(Get<IUserProfileInfo>()->UpdateDisplayNameAsync("Quillmaker")), ProfileUpdateResult::Updated);
  EmptyTheServer();

  const Ref<IGameProgressSynchronizer> progress =
      Get<Container>()->Resolve<IGameProgressSynchronizer>(SyncConstants::SavedProgressStorageKey);
  EXPECT_EQ(Await(progress->SynchronizeAsync()).Result, GameProgressSyncResult::Error);
  EXPECT_EQ(Await(progress->SynchronizeAsync()).Result, GameProgressSyncResult::Uploaded);
  player.Wait(1);
  const auto account = ServerRecords().QueryOne("SELECT display_name, metadata, username FROM users");
  ASSERT_TRUE(account);
  EXPECT_EQ(account->Text(0), "Quillmaker");
  EXPECT_EQ(Json::Parse(account->Text(1)).Get("DisplayNameChangeCount").AsInt64(), 1);
  EXPECT_EQ(Get<IUserProfileInfoStorage>()->Username(), account->Text(2)) << "the settings show the lost account's id";

  RelaunchOnTheServer();
  EXPECT_EQ(Get<IUserProfileInfo>()->DisplayName(), "Quillmaker");
}

// The settings stay open while the server loses its records, and after the menu's synchronisation has met the refused
// session, the Change button's sign-in makes the account anew:
// the id that they show is the new account's at once, and the name is still the player's.
TEST_F(SplashChainTest, OpenSettingsShowTheIdOfAnAccountMadeAnewBehindThem) {
  BootPastTheTutorial();
  player.WaitScreen(ScreensNames::Menu);
  ASSERT_EQ(Await(Get<IUserProfileInfo>()->UpdateDisplayNameAsync("Quillmaker")), ProfileUpdateResult::Updated);
  Get<ScreenManager>()->CloseAllWithExcept({});
  Get<ScreenManager>()->ShowScreen(ScreensNames::SettingsScreen);
  player.Wait(1);
  const Ref<Transform> settings = Get<ScreenManager>()->GetLoadedScreen(ScreensNames::SettingsScreen)->GetTransform();
  const auto shown = [&](std::string_view label) {
    return settings->FindDescendant(label)->GetComponent<Text>()->PlainText();
  };
  const std::string lostId = Get<IUserProfileInfoStorage>()->Username();
  ASSERT_EQ(shown("usernameText"), lostId);
  EmptyTheServer();
  const Ref<IGameProgressSynchronizer> progress =
      Get<Container>()->Resolve<IGameProgressSynchronizer>(SyncConstants::SavedProgressStorageKey);
  ASSERT_EQ(Await(progress->SynchronizeAsync()).Result, GameProgressSyncResult::Error) << "the session was not refused";
  ASSERT_EQ(shown("usernameText"), lostId);

  player.Tap("changeNameButton");
  player.Wait(3);
  const auto account = ServerRecords().QueryOne("SELECT username FROM users");
  ASSERT_TRUE(account) << "the Change button signed in to no account";
  ASSERT_NE(account->Text(0), lostId);
  EXPECT_EQ(shown("usernameText"), account->Text(0));
  EXPECT_EQ(shown("playerName"), "Quillmaker");
}

// The credentials of another player's account, copied into a folder that holds a profile of its own, sign in to an
// account that the server has had all along, with the name and the profile that its player's game gave it: it keeps
// its own name, and the folder takes it.
TEST_F(SplashChainTest, CredentialsOfAnotherAccountKeepThatAccountsProfile) {
  BootPastTheTutorial();
  ASSERT_EQ(Await(Get<IUserProfileInfo>()->UpdateDisplayNameAsync("Quillmaker")), ProfileUpdateResult::Updated);
  const std::string other = "another-players-installation";
  const Shared<services::IClient> device = AnotherDevice();
  const auto session = Await(device->AuthenticateCustomAsync(other, {}, /*create=*/true, {}));
  Await(device->UpdateAccountAsync(session, {.DisplayName = "Otherworld"}));
  Await(device->RpcAsync(session, NakamaUserProfileInfo::UpdateUserMetadataRpcId,
                         ToJson(UserMetadata{.Consent = true}, kGeneralJson)));
  Get<ICredentialsStorage>()->SetUserUniqueId(other);

  RelaunchOnTheServer();
  EXPECT_EQ(Await(device->GetAccountAsync(session)).User.DisplayName, "Otherworld") << "its name was overwritten";
  EXPECT_EQ(Get<IUserProfileInfo>()->DisplayName(), "Otherworld");
}

// A name that another client gave the account, with a line break in it, must not write a line of its own into the log.
TEST_F(SplashChainTest, ANameFromTheServerIsLoggedOnOneLine) {
  BootPastTheTutorial();
  player.WaitScreen(ScreensNames::Menu);
  RenameOnAnotherDevice("Other\n[error] forged", 3);
  ASSERT_TRUE(Await(Get<IUserProfileInfo>()->RefreshAccountAsync(NakamaConstants::DefaultTimeout)));
  EXPECT_EQ(CountLogged("SetName=Other\\n[error] forged"), 1);
  EXPECT_EQ(CountLogged("\n[error] forged"), 0);
}

}  // namespace
}  // namespace torvane
