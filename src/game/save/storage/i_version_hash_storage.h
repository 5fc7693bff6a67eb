#pragma once

#include "engine/serial/enum_names.h"
#include "game/prelude.h"
#include "game/save/storage/i_resettable.h"

namespace torvane {

/// The data sets that are synchronised with the server.
enum class VersionHashType { GameProgress, Achievements, BattlePass };
TORVANE_ENUM(VersionHashType, GameProgress, Achievements, BattlePass);

/// The server's version of the copy of one data set that was last exchanged.
struct VersionHash {
  /// The hash of a data set that was never synchronised.
  static constexpr char DefaultVersionHash[] = "*";
  /// The hash of a data set whose file of hashes could not be read: this device had exchanged copies, but no longer
  /// knows which. No server's version, so an upload under it is refused as a stale one is, and the download that
  /// follows keeps this device's progress (a merge conflict) rather than take the server's copy over it.
  static constexpr char LostVersionHash[] = "lost";

  void Describe(Archive& archive);

  torvane::VersionHashType VersionHashType = torvane::VersionHashType::GameProgress;
  std::string Hash;
  /// Where a later version of the game wrote the copy under `Hash`, the save version that it writes; otherwise 0.
  int LaterSaveVersion = 0;
};

/// Remembers the version hash of each synchronised data set.
class IVersionHashStorage : public virtual IResettable {
 public:
  static constexpr char kFileName[] = "version_hashes.json";

  /// A new hash is a new copy, which no later version is known to have written.
  virtual void StoreHash(VersionHashType versionHashType, std::string_view hash) = 0;
  /// Never blank: "*" when none is known, "lost" when the file that knew it could not be read.
  virtual std::string GetHash(VersionHashType versionHashType) = 0;
  /// For a loader whose first load has failed: deletes the file and forgets the data set's hash, so that its blank data
  /// counts as never synchronised and cannot overwrite the cloud copy. Later reloads must not call it.
  virtual void ForgetAfterFailedLoad(VersionHashType versionHashType) = 0;
  /// The copy under the data set's hash was written by a later version of the game, of save version `saveVersion`,
  /// and may hold what this one cannot read. Nothing is marked where no copy was exchanged.
  virtual void MarkAsLaterVersions(VersionHashType versionHashType, int saveVersion) = 0;
  /// The save version that `MarkAsLaterVersions` gave the copy under the data set's hash, or 0.
  virtual int GetLaterSaveVersion(VersionHashType versionHashType) = 0;
};

}  // namespace torvane
