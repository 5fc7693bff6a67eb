#include "engine/base/data_folder.h"
#include "game/quests/quests_container.h"
#include "game/save/storage/json_load_helper.h"
#include "game/save/storage/json_version_hash_storage.h"
#include "game/save/storage/storage_file.h"
#include "game/save/versioning/save_game_version_handler_storage.h"
#include "support/engine_test.h"

namespace torvane {

namespace {

using StorageTest = EngineTest;

TEST_F(StorageTest, HashesSurviveUntilAFailedLoadForgetsThem) {
  const auto storage = New<JsonVersionHashStorage>();
  storage->StoreHash(VersionHashType::GameProgress, "abc");
  storage->StoreHash(VersionHashType::BattlePass, " ");
  EXPECT_EQ(New<JsonVersionHashStorage>()->GetHash(VersionHashType::GameProgress), "abc");
  EXPECT_EQ(storage->GetHash(VersionHashType::BattlePass), "*");
  storage->ForgetAfterFailedLoad(VersionHashType::GameProgress);
  EXPECT_EQ(storage->GetHash(VersionHashType::GameProgress), "*");
}

TEST_F(StorageTest, ReadsPlainJsonAndKeepsWhatItCannotRead) {
  ExpectError("Could not parse encrypted storage on path: version_hashes.json");
  ExpectError("Could not parse unencrypted storage on path: version_hashes.json");
  const auto path = PersistentPath("version_hashes.json");
  WriteFileAtomically(path, R"({"VersionHashes": [{"VersionHashType": 1, "Hash": "plain"}]})");
  EXPECT_EQ(New<JsonVersionHashStorage>()->GetHash(VersionHashType::Achievements), "plain");

  const std::pair<const char*, std::string> unreadable[] = {
      {"empty", std::string()},
      {"null", "null"},
      {"a number for the list", EncryptStorageText(R"({"VersionHashes": 5})")},
  };
  // The device had exchanged copies, but no longer knows which: not a version of the server's, nor never synchronised.
  for (const auto& [what, text] : unreadable) {
    SCOPED_TRACE(what);
    WriteFileAtomically(path, text);
    EXPECT_EQ(New<JsonVersionHashStorage>()->GetHash(VersionHashType::Achievements), VersionHash::LostVersionHash);
    EXPECT_EQ(ReadFile(path.string() + ".unreadable"), text);
    DeleteFile(path.string() + ".unreadable");
    // Written back as it is now known, so that the next launch neither reads the damage again nor forgets the loss.
    EXPECT_EQ(New<JsonVersionHashStorage>()->GetHash(VersionHashType::GameProgress), VersionHash::LostVersionHash);
    EXPECT_FALSE(FileExists(path.string() + ".unreadable"));
  }

  // A folder in the file's place, which no write could replace, goes aside too.
  DeleteFile(path);
  CreateFolder(path / "inside");
  const auto storage = New<JsonVersionHashStorage>();
  EXPECT_EQ(storage->GetHash(VersionHashType::Achievements), "*");
  storage->StoreHash(VersionHashType::Achievements, "again");
  EXPECT_EQ(New<JsonVersionHashStorage>()->GetHash(VersionHashType::Achievements), "again");
  EXPECT_TRUE(std::filesystem::is_directory(path.string() + ".unreadable/inside"));
}

TEST_F(StorageTest, TheConsolationIsOwedUntilItIsGivenOrTheProgressIsReset) {
  EXPECT_FALSE(New<SaveGameVersionHandlerStorage>()->ShouldShowConsolationScreen());
  New<SaveGameVersionHandlerStorage>()->SetShouldShowConsolationScreen(true);
  const auto storage = New<SaveGameVersionHandlerStorage>();
  EXPECT_TRUE(storage->ShouldShowConsolationScreen());
  storage->Reset();
  EXPECT_FALSE(FileExists(PersistentPath("version_handler_data.json")));
  EXPECT_FALSE(New<SaveGameVersionHandlerStorage>()->ShouldShowConsolationScreen());
}

TEST_F(StorageTest, AFeatureFileCarriesTheSaveVersionAndIsReadOnlyEncrypted) {
  const auto path = PersistentPath("quests.json");
  const JsonLoadHelper<QuestsContainer> file(path);
  EXPECT_FALSE(file.Load(70));
  EXPECT_EQ(CountLogged("Can't load file at " + path.string()), 1);

  file.Save(New<QuestsContainer>(), 70);
  EXPECT_EQ(file.Load(0)->Version(), 70);
  const std::string plain = DecryptStorageText(ReadFile(path));
  WriteFileAtomically(path, plain);
  EXPECT_FALSE(file.Load(70));
  EXPECT_EQ(ReadFile(path.string() + ".unreadable"), plain);
}

// The players' files were written by the versions before this one: each must read them as they were written, or the
// progress in them is lost at the update. The text is one such record.
TEST_F(StorageTest, ReadsWhatAnEarlierVersionWrote) {
  EXPECT_EQ(DecryptStorageText("6YxtqMeWNkUPJiPleqGBIMAaYW9IbBKS3h1SeilMJXg="), R"({"Version":3,"Gold":125})");
}

}  // namespace

}  // namespace torvane
