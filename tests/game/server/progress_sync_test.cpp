#include "engine/base/codecs.h"
#include "engine/base/data_folder.h"
#include "game/core/text/string_compression.h"
#include "game/quests/feature_loaders.h"
#include "game/quests/quests_container.h"
#include "game/save/i_save_game_manager.h"
#include "game/save/json_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/save/storage/i_version_hash_storage.h"
#include "game/save/storage/storage_file.h"
#include "game/server/connection_settings.h"
#include "game/server/nakama_session_manager.h"
#include "game/server/sync/game_progress_data.h"
#include "game/server/sync/game_progress_synchronizer.h"
#include "local_server/http_listener.h"
#include "local_server/local_server.h"
#include "support/game/services_test.h"

namespace torvane {
namespace {

using enum GameProgressSyncResult;

/// One server that stands apart from the game's data folder, which can so play the part of several devices.
class ProgressSyncTest : public ServicesTest {
 protected:
  ProgressSyncTest() { Launch(); }

  void Launch() {
    LaunchOn(server.Port());
    Sync();
  }

  /// Starts the game again on the server that listens at `port` on this machine.
  void LaunchOn(int port) {
    Relaunch(fmt::format("http://127.0.0.1:{}", port));
    Await(Get<INakamaSessionManager>()->InitializeAsync());
  }

  /// A fresh installation that was given this one's credentials.
  void LaunchSecondDevice() {
    container->Dispose();
    for (const auto& file : std::filesystem::directory_iterator(DataFolder::Current().Root())) {
      if (file.path().extension() == ".json" && file.path().filename() != "credentials.json") DeleteFile(file);
    }
    Launch();
  }

  Ref<IGameProgressSynchronizer> Sync() {
    return Get<IGameProgressSynchronizer>(SyncConstants::SavedProgressStorageKey);
  }
  GameProgressSyncResult Synchronize() { return Await(Sync()->SynchronizeAsync()).Result; }
  std::string Hash() { return Get<IVersionHashStorage>()->GetHash(VersionHashType::GameProgress); }

  SerializableGameProgressDataCollection LocalProgress() {
    return FromJson<SerializableGameProgressDataCollection>(
        Get<IGameProgressDataManager>(SyncConstants::SavedProgressStorageKey)->CreateCombinedGameProgressData());
  }

  /// Writes the stored copy as another device would.
  void StoreOnServer(const std::string& value) {
    const auto sessions = Get<INakamaSessionManager>();
    Await(sessions->RefreshSessionAsyncIfExpired());
    Await(sessions->Client()->WriteStorageObjectsAsync(sessions->CurrentSession(),
                                                       {{"PlayerProgress", "SavedProgress", value}}));
  }

  /// The copy that the server holds.
  services::ApiStorageObject Stored() {
    const auto sessions = Get<INakamaSessionManager>();
    Await(sessions->RefreshSessionAsyncIfExpired());
    const Shared<services::ISession> session = sessions->CurrentSession();
    return First(Await(sessions->Client()->ReadStorageObjectsAsync(
                           session, {Sync()->CreateReadStorageObject(session->UserId())}))
                     .Objects);
  }

  /// The progress as a later version of the game stores it: a save of a higher version, with what only that one reads.
  static std::string AsALaterVersionStoresIt(SerializableGameProgressDataCollection progress) {
    for (SerializableGameProgressData& part : progress.SerializableGameProgressDataList) {
      if (part.GameProgressType == GameProgressType::SaveGame) part.GameProgressData = Later(part.GameProgressData);
    }
    Json::Array zipped;
    for (const uint8_t byte : StringCompression::Zip(ToJson(progress))) zipped.emplace_back(static_cast<int>(byte));
    return Json(Json::Object{{"Zip", Json(std::move(zipped))}}).Dump();
  }

  static std::string Later(const std::string& save) {
    Json later = Json::Parse(save);
    later["_version"] = later["_version"].AsInt() + 1;
    later["_fromALaterVersion"] = "kept";
    return later.Dump();
  }

  /// A server of the same protocol that signs anyone in and answers the storage calls with `storage`, under `gate`.
  std::unique_ptr<local_server::HttpListener> ServeStorage(
      std::function<local_server::HttpReply(const local_server::HttpRequest&)> storage) {
    constexpr size_t kLargestBody = 1 << 20;
    auto listener = std::make_unique<local_server::HttpListener>(
        0, kLargestBody, [this, storage = std::move(storage)](const local_server::HttpRequest& request) {
          const std::string token = "h." + ToBase64Url(R"({"uid":"u","usn":"n","exp":4102444800})") + ".s";
          const std::lock_guard lock(gate);
          if (request.target.starts_with("/v2/account/authenticate/")) {
            return local_server::HttpReply{.body =
                                               Json(Json::Object{{"token", token}, {"refresh_token", token}}).Dump()};
          }
          if (request.target.starts_with("/v2/rpc/generate_uuid?")) {
            return local_server::HttpReply{.body = R"({"id":"generate_uuid","payload":"a-unique-id"})"};
          }
          if (request.target == "/v2/storage") return storage(request);
          return local_server::HttpReply{404, R"({"error":"Not found.","code":5})"};
        });
    LaunchOn(listener->Port());
    return listener;
  }

  std::mutex gate;
  TemporaryFolder serverFolder;
  local_server::LocalServer server{{.dataFolder = serverFolder.Path(),
                                    .serverKey = Get<INakamaConnectionSettings>()->ServerKey(),
                                    .httpKey = Get<INakamaConnectionSettings>()->HttpKey()}};
};

TEST_F(ProgressSyncTest, ASecondDeviceWithTheSameCredentialsDownloadsTheProgress) {
  Wallet().SetGold(4321);
  EXPECT_EQ(Synchronize(), Uploaded);

  LaunchSecondDevice();
  EXPECT_EQ(Synchronize(), Downloaded);
  EXPECT_NE(Wallet().Gold(), 4321);
  EXPECT_TRUE(Sync()->AcceptMergeGameProgress());
  EXPECT_EQ(Wallet().Gold(), 4321);

  // Nothing saves in between, as when the game is killed.
  Launch();
  EXPECT_EQ(Wallet().Gold(), 4321);
  EXPECT_EQ(Synchronize(), Uploaded);
}

// The merge writes the quests, the daily gifts and then the save, each to its file: a game killed before the last of
// them lands still has its own save on file, which an upload must not take for the account's.
TEST_F(ProgressSyncTest, AGameKilledBeforeItsMergeLandedDownloadsAgainRatherThanUploadItsOwn) {
  Wallet().SetGold(4321);
  EXPECT_EQ(Synchronize(), Uploaded);

  // A folder with a save of its own, given these credentials.
  LaunchSecondDevice();
  Wallet().SetGold(5);
  Get<ISaveGameManager>()->Save();
  EXPECT_EQ(Synchronize(), Downloaded);
  Launch();
  EXPECT_EQ(Synchronize(), Downloaded);
  EXPECT_TRUE(Sync()->AcceptMergeGameProgress());
  EXPECT_EQ(Wallet().Gold(), 4321);
  EXPECT_EQ(Synchronize(), Uploaded);
}

TEST_F(ProgressSyncTest, AfterAConflictThisDeviceWinsUnlessItAcceptsTheOthersCopy) {
  Wallet().SetGold(1);
  const std::string olderForm = ToJson(LocalProgress());
  Wallet().SetGold(2);
  Synchronize();

  StoreOnServer(olderForm);
  EXPECT_EQ(Synchronize(), MergeConflict);
  EXPECT_EQ(Wallet().Gold(), 2);
  EXPECT_EQ(Synchronize(), Uploaded);

  StoreOnServer(olderForm);
  EXPECT_EQ(Synchronize(), MergeConflict);
  Sync()->AcceptMergeGameProgress();
  EXPECT_EQ(Wallet().Gold(), 1);
}

TEST_F(ProgressSyncTest, AFailedMergeChangesNothingAndNeverLetsAnUploadReplaceTheStoredCopy) {
  ExpectError("Error during merging game progress");
  Wallet().SetGold(7);
  auto damaged = LocalProgress();
  damaged.SerializableGameProgressDataList.front().GameProgressData = R"({"UsedRerolls":5,"_usedRerolls":5})";
  damaged.SerializableGameProgressDataList.back().GameProgressData = "{ cut short";

  for (const std::string& stored : {std::string(R"({"Zip":[1,2,3]})"), ToJson(damaged)}) {
    StoreOnServer(stored);
    EXPECT_EQ(Synchronize(), Downloaded);
    EXPECT_FALSE(Sync()->AcceptMergeGameProgress());
    EXPECT_EQ(Wallet().Gold(), 7);
    EXPECT_EQ(Hash(), "*");
  }
  const Shared<QuestsContainer> quests = JsonLoadHelper<QuestsContainer>(PersistentPath("quests.json")).Load(0);
  ASSERT_TRUE(quests);
  EXPECT_EQ(quests->UsedRerolls, 0);
  EXPECT_EQ(Synchronize(), Downloaded);
}

TEST_F(ProgressSyncTest, AServerThatLostTheProgressIsGivenThisDevicesCopyInTheSameRun) {
  Wallet().SetGold(4321);
  // The version of a copy that the server no longer holds: its records lost, or another server named.
  Get<IVersionHashStorage>()->StoreHash(VersionHashType::GameProgress, "from another server");
  const auto run = Sync()->SynchronizeAsync();
  EXPECT_EQ(Synchronize(), Uploaded);
  EXPECT_EQ(run.Result().Result, Uploaded);
  EXPECT_EQ(CountLogged("No game progress stored on server"), 1);

  // A second device on these credentials, before this one synchronises again, takes this progress rather than giving
  // the account its new player's, which this device's next run would download over its own.
  LaunchSecondDevice();
  EXPECT_EQ(Synchronize(), Downloaded);
  EXPECT_TRUE(Sync()->AcceptMergeGameProgress());
  EXPECT_EQ(Wallet().Gold(), 4321);
}

// A file of hashes that can no longer be read leaves a device that has synchronised all the same: its save is the
// player's own, newer than the server's copy wherever he played on without the server, and must not be replaced by it.
// Where the save could not be read either, the server's copy is all that is left of the progress, and is taken.
TEST_F(ProgressSyncTest, AnUnreadableFileOfHashesKeepsThisDevicesProgressOverTheServersCopy) {
  ExpectError("Could not parse encrypted storage on path: version_hashes.json");
  ExpectError("Could not parse unencrypted storage on path: version_hashes.json");
  const auto cutShort = [](const std::filesystem::path& file) {
    const std::string text = ReadFile(file);
    WriteFileAtomically(file, text.substr(0, text.size() / 2));
  };
  const std::filesystem::path hashes = PersistentPath(IVersionHashStorage::kFileName);
  Wallet().SetGold(1);
  EXPECT_EQ(Synchronize(), Uploaded);
  // Played on while the server was out of reach.
  Wallet().SetGold(2);
  Get<ISaveGameManager>()->Save();
  container->Dispose();
  cutShort(hashes);

  Launch();
  EXPECT_EQ(Wallet().Gold(), 2);
  EXPECT_EQ(Synchronize(), MergeConflict);
  EXPECT_EQ(Wallet().Gold(), 2);
  EXPECT_EQ(Synchronize(), Uploaded);
  EXPECT_EQ(CountLogged("could not be read"), 1);
  Launch();
  EXPECT_EQ(Synchronize(), Uploaded);
  EXPECT_EQ(CountLogged("could not be read"), 1);

  container->Dispose();
  cutShort(hashes);
  cutShort(PersistentPath(JSONSaveGameManager::kFileName));
  Launch();
  EXPECT_EQ(Synchronize(), Downloaded);
  EXPECT_TRUE(Sync()->AcceptMergeGameProgress());
  EXPECT_EQ(Wallet().Gold(), 2);
}

TEST_F(ProgressSyncTest, AReplyThatNamesNoVersionLeavesTheLastOneKnown) {
  // Storing an empty version would let the next upload replace whatever another device has stored since.
  local_server::HttpReply write{.body = R"({"acks":[{"collection":"PlayerProgress","key":"SavedProgress"}]})"};
  const local_server::HttpReply read{
      .body = R"({"objects":[{"collection":"PlayerProgress","key":"SavedProgress","value":"{}",)"
              R"("update_time":"2030-01-01T00:00:00Z"}]})"};
  const auto versionless =
      ServeStorage([&](const local_server::HttpRequest& request) { return request.method == "PUT" ? write : read; });
  const std::string known = Hash();

  EXPECT_EQ(Synchronize(), Error);
  EXPECT_EQ(Hash(), known);
  {
    const std::lock_guard lock(gate);
    write = {400, R"({"error":"Storage write rejected - version check failed.","code":3})"};
  }
  EXPECT_EQ(Synchronize(), Error);
  EXPECT_EQ(Hash(), known);
}

// A stored copy that holds nothing is no progress to offer the player for his own: it is an error, not a choice
// between two copies, his progress stays, and the next upload replaces it, made against its version.
TEST_F(ProgressSyncTest, AStoredCopyThatHoldsNothingIsNeverOfferedAndTheNextUploadReplacesIt) {
  const local_server::HttpReply read{
      .body = R"({"objects":[{"collection":"PlayerProgress","key":"SavedProgress","value":"","version":"emptied",)"
              R"("update_time":"2030-01-01T00:00:00Z"}]})"};
  local_server::HttpReply write{400, R"({"error":"Storage write rejected - version check failed.","code":3})"};
  std::string lastWrite;
  const auto emptied = ServeStorage([&](const local_server::HttpRequest& request) {
    if (request.method != "PUT") return read;
    lastWrite = request.isGzipped ? Gunzip(request.body) : request.body;
    return write;
  });
  Wallet().SetGold(9);

  EXPECT_EQ(Synchronize(), Error);
  EXPECT_EQ(Wallet().Gold(), 9);
  EXPECT_EQ(Hash(), "emptied");
  {
    const std::lock_guard lock(gate);
    write = {.body = R"({"acks":[{"collection":"PlayerProgress","key":"SavedProgress","version":"replaced"}]})"};
  }
  EXPECT_EQ(Synchronize(), Uploaded);
  EXPECT_EQ(Hash(), "replaced");
  const std::lock_guard lock(gate);
  EXPECT_NE(lastWrite.find(R"("version":"emptied")"), std::string::npos) << lastWrite;
}

TEST_F(ProgressSyncTest, AServerThatFailsTheCallIsAnErrorThatNeitherDownloadsNorForgetsTheVersion) {
  // Only a write refused as stale goes on to download: any other refusal must not bring the stored copy in.
  const local_server::HttpReply broken{500, R"({"error":"Internal error.","code":13})"};
  const local_server::HttpReply stale{400, R"({"error":"Storage write rejected - version check failed.","code":3})"};
  local_server::HttpReply write = broken;
  std::atomic<int> reads = 0;
  const auto failing = ServeStorage([&](const local_server::HttpRequest& request) {
    if (request.method == "PUT") return write;
    ++reads;
    return broken;
  });
  const std::string known = Hash();
  Wallet().SetGold(9);

  EXPECT_EQ(Synchronize(), Error);
  EXPECT_EQ(reads, 0);
  EXPECT_EQ(CountLogged("Nakama error during player progress uploading"), 1);
  EXPECT_EQ(Hash(), known);
  {
    const std::lock_guard lock(gate);
    write = stale;
  }
  EXPECT_EQ(Synchronize(), Error);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(CountLogged("Nakama error during player progress downloading"), 1);
  EXPECT_EQ(Hash(), known);
  EXPECT_EQ(Wallet().Gold(), 9);
}

// What a later version of the game stores may hold what this one cannot read, and a copy of this one's would drop it.
TEST_F(ProgressSyncTest, ALaterVersionsCopyIsNeverReplacedByThisOnesProgress) {
  Wallet().SetGold(50);
  const std::string later = AsALaterVersionStoresIt(LocalProgress());
  Wallet().SetGold(1);
  Get<ISaveGameManager>()->Save();
  EXPECT_EQ(Synchronize(), Uploaded);

  // A device on a later version has written since: this one keeps its own progress, launch after launch, and the copy
  // stays.
  StoreOnServer(later);
  for (int launch = 0; launch < 2; ++launch) {
    EXPECT_EQ(Synchronize(), MergeConflict);
    EXPECT_EQ(Synchronize(), MergeConflict);
    EXPECT_EQ(Wallet().Gold(), 1);
    EXPECT_TRUE(Stored().Value == later) << "the later version's copy was replaced";
    Launch();
  }

  // A device that never synchronised takes it as far as it reads it, and then plays on without replacing it.
  LaunchSecondDevice();
  EXPECT_EQ(Synchronize(), Downloaded);
  EXPECT_TRUE(Sync()->AcceptMergeGameProgress());
  EXPECT_EQ(Wallet().Gold(), 50);
  Wallet().SetGold(60);
  EXPECT_EQ(Synchronize(), MergeConflict);
  EXPECT_EQ(Wallet().Gold(), 60);
  EXPECT_TRUE(Stored().Value == later) << "the later version's copy was replaced";

  // A copy of this version that replaces it is this version's to replace in turn.
  StoreOnServer(ToJson(LocalProgress()));
  EXPECT_EQ(Synchronize(), MergeConflict);
  EXPECT_EQ(Synchronize(), Uploaded);
}

TEST_F(ProgressSyncTest, AfterALaterVersionPlayedOnThisDeviceThisOneLeavesTheCopyThatItStored) {
  // As the later version left the device: its copy on the server, that copy's version known, and its save on file.
  Wallet().SetGold(50);
  const std::string later = AsALaterVersionStoresIt(LocalProgress());
  StoreOnServer(later);
  Get<IVersionHashStorage>()->StoreHash(VersionHashType::GameProgress, Stored().Version);
  Get<ISaveGameManager>()->Save();
  const std::filesystem::path save = PersistentPath(JSONSaveGameManager::kFileName);
  WriteFileAtomically(save, EncryptStorageText(Later(DecryptStorageText(ReadFile(save)))));

  Launch();
  EXPECT_EQ(Wallet().Gold(), 50);
  Wallet().SetGold(70);
  EXPECT_EQ(Synchronize(), MergeConflict);
  EXPECT_EQ(Synchronize(), MergeConflict);
  EXPECT_EQ(Wallet().Gold(), 70);
  EXPECT_TRUE(Stored().Value == later) << "the later version's copy was replaced";
}

// The mark of a later version's copy holds only while this one is older: updated to that version, it uploads again.
TEST_F(ProgressSyncTest, AGameUpdatedToTheVersionThatWroteTheCopyUploadsAgain) {
  Wallet().SetGold(1);
  Get<ISaveGameManager>()->Save();
  EXPECT_EQ(Synchronize(), Uploaded);
  Get<IVersionHashStorage>()->MarkAsLaterVersions(VersionHashType::GameProgress,
                                                  Get<ISaveGameManager>()->GetSaveGame()->Version());
  Launch();
  Wallet().SetGold(2);
  Get<ISaveGameManager>()->Save();
  EXPECT_EQ(Synchronize(), Uploaded);
}

}  // namespace
}  // namespace torvane
