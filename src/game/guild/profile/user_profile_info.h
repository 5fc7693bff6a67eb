#pragma once

#include "engine/async/task.h"
#include "engine/base/time_span.h"
#include "game/guild/profile/user_metadata.h"

namespace services {
struct ApiAccount;
}

namespace torvane {

enum class ProfileUpdateResult { IncorrectName = 0, Updated = 1, Error = 2 };
TORVANE_ENUM(ProfileUpdateResult, IncorrectName, Updated, Error);

/// The player's name and public profile, kept in step with the game server.
class IUserProfileInfo {
 public:
  virtual ~IUserProfileInfo() = default;

  /// A generated name stands in while the account has none.
  virtual std::string DisplayName() = 0;
  /// The stored record itself: change it, then call `UpdateAccountAsync`.
  virtual UserMetadata& GetUserMetadata() = 0;
  virtual std::string CreateTime() const = 0;
  /// From the last successful fetch; null until then.
  virtual const services::ApiAccount* Account() const = 0;
  virtual Event<Ref<IUserProfileInfo>>& DisplayNameChanged() = 0;

  virtual Task<ProfileUpdateResult> UpdateDisplayNameAsync(std::string newName) = 0;
  virtual Task<ProfileUpdateResult> UpdateChangeCountAsync() = 0;
  /// Stores the metadata and sends it.
  virtual Task<ProfileUpdateResult> UpdateAccountAsync() = 0;
  virtual Task<bool> RefreshAccountAsync(TimeSpan timeout) = 0;
};

/// The local copy of the profile. Each setter writes the file.
class IUserProfileInfoStorage {
 public:
  virtual ~IUserProfileInfoStorage() = default;

  virtual const std::string& DisplayName() const = 0;
  virtual void SetDisplayName(std::string name) = 0;
  virtual const std::string& TmpDisplayName() const = 0;
  virtual void SetTmpDisplayName(std::string name) = 0;
  /// The server's update time of the metadata that was last taken from it.
  virtual const std::string& LastUpdateTime() const = 0;
  virtual void SetLastUpdateTime(std::string time) = 0;
  virtual const std::string& CreateTime() const = 0;
  virtual void SetCreateTime(std::string time) = 0;
  virtual const std::string& Username() const = 0;
  virtual void SetUsername(std::string username) = 0;
  virtual UserMetadata& GetUserMetadata() = 0;
  virtual void SetUserMetadata(UserMetadata metadata) = 0;
  /// A name sent to the server whose answer never came, so that the server may or may not have taken it; empty once
  /// that is settled.
  virtual const std::string& UnconfirmedDisplayName() const = 0;
  virtual void SetUnconfirmedDisplayName(std::string name) = 0;

  /// Forgets the name and the profile, and deletes the file.
  virtual void Reset() = 0;
  virtual void Save() = 0;
};

}  // namespace torvane
