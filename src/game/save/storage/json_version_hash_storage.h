#pragma once

#include "engine/base/ordered_map.h"
#include "game/save/storage/i_version_hash_storage.h"
#include "game/save/storage/json_storage_base.h"

namespace torvane {

struct SerializableVersionHashStorage {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, VersionHashes); }

  std::vector<VersionHash> VersionHashes;
};

/// Keeps the version hashes in memory and in their encrypted file.
class JsonVersionHashStorage : public EncryptedJsonStorageBase<SerializableVersionHashStorage>,
                               public virtual IVersionHashStorage {
 public:
  JsonVersionHashStorage();

  void StoreHash(VersionHashType versionHashType, std::string_view hash) override;
  std::string GetHash(VersionHashType versionHashType) override;
  void ForgetAfterFailedLoad(VersionHashType versionHashType) override;
  void MarkAsLaterVersions(VersionHashType versionHashType, int saveVersion) override;
  int GetLaterSaveVersion(VersionHashType versionHashType) override;
  void Reset() override;

  void Load();
  void Save();

 private:
  /// The type must have no hash yet. A blank hash is kept as the default one.
  void AddHashToDictionaryAndSave(VersionHashType versionHashType, std::string_view hash);

  OrderedMap<VersionHashType, VersionHash> _versionHashes;
};

}  // namespace torvane
