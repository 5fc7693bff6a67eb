/*
 * Keeps one struct of credentials in memory, loaded once at construction, and writes the whole of
 * it to the file through Store at each change.
 */
#include "game/server/session/credentials_storage.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "services/local_identity.h"

namespace torvane {

bool HasUniqueUserId(Ref<ICredentialsStorage> credentialsStorage) {
  return !IsBlank(credentialsStorage->UserUniqueId());
}

void SerializableCredentials::Describe(Archive& archive) { TORVANE_FIELDS(archive, UserUniqueId, DeviceId, AuthToken); }

JsonCredentialsStorage::JsonCredentialsStorage() : EncryptedJsonStorageBase("credentials.json") {
  // When nothing can be loaded the fields stay empty, and HasUniqueUserId gives false.
  if (const std::optional<SerializableCredentials> loaded = TryLoadStorage()) {
    _credentials = *loaded;
    LogInfo("Loaded credentials: \nHas auth token: {}", !_credentials.AuthToken.empty());
  }
}

const std::string& JsonCredentialsStorage::DeviceId() {
  // Stored at once, so that later launches read the same id from the file.
  if (_credentials.DeviceId.empty()) Store(_credentials.DeviceId, services::LocalIdentity("device"));
  return _credentials.DeviceId;
}

void JsonCredentialsStorage::Reset() {
  _credentials = {};
  DeleteStorage();
}

// The field must be one of those in _credentials, since that is what gets saved.
void JsonCredentialsStorage::Store(std::string& field, std::string value) {
  field = std::move(value);
  SaveStorage(_credentials);
}

}  // namespace torvane
