/*
 * Loads the profile once, on construction, and starts from an empty one where nothing could be
 * loaded. The three setters for names write the file only when the name differs.
 */
#include "game/guild/profile/json_user_profile_info_storage.h"

namespace torvane {

void SerializableUserProfileInfo::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, DisplayName, TmpDisplayName, LastUpdateTime, CreateTime, Username, UserMetadata,
                 UnconfirmedDisplayName);
}

JsonUserProfileInfoStorage::JsonUserProfileInfoStorage() : EncryptedJsonStorageBase("user_profile.json") {
  _profile = TryLoadStorage().value_or(SerializableUserProfileInfo{});
}

void JsonUserProfileInfoStorage::SetDisplayName(std::string name) {
  if (name != _profile.DisplayName) Store(_profile.DisplayName, std::move(name));
}

void JsonUserProfileInfoStorage::SetTmpDisplayName(std::string name) {
  if (name != _profile.TmpDisplayName) Store(_profile.TmpDisplayName, std::move(name));
}

void JsonUserProfileInfoStorage::SetUnconfirmedDisplayName(std::string name) {
  if (name != _profile.UnconfirmedDisplayName) Store(_profile.UnconfirmedDisplayName, std::move(name));
}

// Clears the fields directly, as Store would write the file each time just before it is deleted.
// TmpDisplayName, CreateTime and Username stay in memory, and the next save writes them again.
void JsonUserProfileInfoStorage::Reset() {
  _profile.LastUpdateTime.clear();
  _profile.DisplayName.clear();
  _profile.UnconfirmedDisplayName.clear();
  _profile.UserMetadata = UserMetadata::CreateEmptyMetadata();
  DeleteStorage();
}

}  // namespace torvane
