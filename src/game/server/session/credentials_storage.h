#pragma once

#include "game/prelude.h"
#include "game/save/storage/i_resettable.h"
#include "game/save/storage/json_storage_base.h"

namespace torvane {

/// What this installation signs in with. Whoever has the unique id has the account, so it is never logged.
class ICredentialsStorage : public virtual IResettable {
 public:
  virtual const std::string& UserUniqueId() const = 0;
  virtual void SetUserUniqueId(std::string userUniqueId) = 0;
  /// Taken from the device on first use.
  virtual const std::string& DeviceId() = 0;
};

bool HasUniqueUserId(Ref<ICredentialsStorage> credentialsStorage);

struct SerializableCredentials {
  void Describe(Archive& archive);

  std::string UserUniqueId;
  std::string DeviceId;
  std::string AuthToken;
};

/// Keeps the credentials in an encrypted file, which every change rewrites.
class JsonCredentialsStorage : public EncryptedJsonStorageBase<SerializableCredentials>, public ICredentialsStorage {
 public:
  JsonCredentialsStorage();

  const std::string& UserUniqueId() const override { return _credentials.UserUniqueId; }
  void SetUserUniqueId(std::string userUniqueId) override { Store(_credentials.UserUniqueId, std::move(userUniqueId)); }
  const std::string& DeviceId() override;
  const std::string& AuthToken() const { return _credentials.AuthToken; }
  void SetAuthToken(std::string authToken) { Store(_credentials.AuthToken, std::move(authToken)); }
  void Reset() override;

 private:
  void Store(std::string& field, std::string value);

  SerializableCredentials _credentials;
};

}  // namespace torvane
