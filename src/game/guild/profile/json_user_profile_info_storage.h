/*
 * Keeps one copy of the profile in memory and mirrors it to disk: getters read `_profile`, while
 * setters go through Store, which writes the whole record at once. Metadata can also be edited in
 * place through GetUserMetadata, and such an edit reaches the file only with the next save.
 */
#pragma once

#include "game/guild/profile/user_profile_info.h"
#include "game/save/storage/json_storage_base.h"

namespace torvane {

/// The content of the profile's file.
struct SerializableUserProfileInfo {
  void Describe(Archive& archive);

  std::string DisplayName;
  std::string TmpDisplayName;
  std::string LastUpdateTime;
  std::string CreateTime;
  std::string Username;
  // The type is qualified because the member takes its name within this struct.
  torvane::UserMetadata UserMetadata = UserMetadata::CreateEmptyMetadata();
  /// Absent from the files of earlier versions, which had none.
  std::string UnconfirmedDisplayName;
};

/// Keeps the profile in an encrypted file.
class JsonUserProfileInfoStorage final : public EncryptedJsonStorageBase<SerializableUserProfileInfo>,
                                         public virtual IUserProfileInfoStorage {
 public:
  JsonUserProfileInfoStorage();

  // The getters return references into `_profile`, so a later setter or Reset changes what they
  // show. Copy the value first if the old one is still needed.
  const std::string& DisplayName() const override { return _profile.DisplayName; }
  void SetDisplayName(std::string name) override;
  const std::string& TmpDisplayName() const override { return _profile.TmpDisplayName; }
  void SetTmpDisplayName(std::string name) override;
  const std::string& LastUpdateTime() const override { return _profile.LastUpdateTime; }
  void SetLastUpdateTime(std::string time) override { Store(_profile.LastUpdateTime, std::move(time)); }
  const std::string& CreateTime() const override { return _profile.CreateTime; }
  void SetCreateTime(std::string time) override { Store(_profile.CreateTime, std::move(time)); }
  const std::string& Username() const override { return _profile.Username; }
  void SetUsername(std::string username) override { Store(_profile.Username, std::move(username)); }
  UserMetadata& GetUserMetadata() override { return _profile.UserMetadata; }
  void SetUserMetadata(UserMetadata metadata) override { Store(_profile.UserMetadata, std::move(metadata)); }
  const std::string& UnconfirmedDisplayName() const override { return _profile.UnconfirmedDisplayName; }
  void SetUnconfirmedDisplayName(std::string name) override;

  void Reset() override;
  void Save() override { SaveStorage(_profile); }

 private:
  // The field has to be a member of `_profile`, since that is what Save writes.
  template <class T>
  void Store(T& field, T value) {
    field = std::move(value);
    Save();
  }

  SerializableUserProfileInfo _profile;
};

}  // namespace torvane
