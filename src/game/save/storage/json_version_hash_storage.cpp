#include "game/save/storage/json_version_hash_storage.h"

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace torvane {

void VersionHash::Describe(Archive& archive) { TORVANE_FIELDS(archive, VersionHashType, Hash, LaterSaveVersion); }

JsonVersionHashStorage::JsonVersionHashStorage() : EncryptedJsonStorageBase(kFileName) { Load(); }

void JsonVersionHashStorage::StoreHash(VersionHashType versionHashType, std::string_view hash) {
  _versionHashes.erase(versionHashType);
  AddHashToDictionaryAndSave(versionHashType, hash);
}

std::string JsonVersionHashStorage::GetHash(VersionHashType versionHashType) {
  const VersionHash* known = _versionHashes.Find(versionHashType);
  if (known && !IsBlank(known->Hash)) return known->Hash;
  // A read must not fail for a full disk: the default is held in memory all the same, and is what a missing file means.
  Guarded([&] { StoreHash(versionHashType, VersionHash::DefaultVersionHash); }, "Storing a default version hash");
  return VersionHash::DefaultVersionHash;
}

void JsonVersionHashStorage::AddHashToDictionaryAndSave(VersionHashType versionHashType, std::string_view hash) {
  _versionHashes.Add(versionHashType,
                     {versionHashType, std::string(IsBlank(hash) ? VersionHash::DefaultVersionHash : hash)});
  Save();
}

void JsonVersionHashStorage::ForgetAfterFailedLoad(VersionHashType versionHashType) {
  _versionHashes.erase(versionHashType);
  DeleteStorage();
}

void JsonVersionHashStorage::MarkAsLaterVersions(VersionHashType versionHashType, int saveVersion) {
  VersionHash* known = _versionHashes.Find(versionHashType);
  if (!known || IsBlank(known->Hash) || known->Hash == VersionHash::DefaultVersionHash) return;
  known->LaterSaveVersion = saveVersion;
  Save();
}

int JsonVersionHashStorage::GetLaterSaveVersion(VersionHashType versionHashType) {
  const VersionHash* known = _versionHashes.Find(versionHashType);
  return known ? known->LaterSaveVersion : 0;
}

void JsonVersionHashStorage::Reset() {
  _versionHashes.clear();
  DeleteStorage();
}

void JsonVersionHashStorage::Load() {
  _versionHashes.clear();
  const bool isOnFile = FileExists(GetPersistentFilePath());
  const std::optional<SerializableVersionHashStorage> stored = TryLoadStorage();
  if (stored) {
    for (const VersionHash& hash : stored->VersionHashes) _versionHashes[hash.VersionHashType] = hash;
    return;
  }
  if (!isOnFile) return;
  // The file knew the copies that this device exchanged. Read as never synchronised, its progress would be replaced
  // by the server's copy, which is older wherever the player played on without the server; a loader whose own file
  // failed forgets its set's hash all the same.
  for (const VersionHashType type : EnumValues<VersionHashType>()) {
    _versionHashes.Add(type, {type, VersionHash::LostVersionHash});
  }
  Guarded([&] { Save(); }, "Storing the lost version hashes");
}

void JsonVersionHashStorage::Save() { SaveStorage({_versionHashes.Values()}); }

}  // namespace torvane
