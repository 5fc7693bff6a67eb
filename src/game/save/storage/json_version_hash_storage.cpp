#include "game/save/storage/json_version_hash_storage.h"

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
  const SerializableVersionHashStorage stored = TryLoadStorage().value_or(SerializableVersionHashStorage{});
  for (const VersionHash& hash : stored.VersionHashes) _versionHashes[hash.VersionHashType] = hash;
}

void JsonVersionHashStorage::Save() { SaveStorage({_versionHashes.Values()}); }

}  // namespace torvane
