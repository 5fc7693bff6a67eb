/*
 * Holds one flag in memory and mirrors it to disk: the constructor reads it in, each
 * SetServiceAuthenticated writes the file again, and IsServiceAuthenticated answers from memory
 * without touching the file.
 */
#pragma once

#include "game/save/storage/json_storage_base.h"
#include "game/server/accounts/service_linker.h"

namespace torvane {

/// Remembers whether the platform's account is linked. Facebook keeps that for itself, and always reads false here.
class IServiceAuthStorage {
 public:
  virtual ~IServiceAuthStorage() = default;

  virtual void SetServiceAuthenticated(ServiceType serviceType, bool isAuthenticated) = 0;
  virtual bool IsServiceAuthenticated(ServiceType serviceType) const = 0;
};

struct SerializableServiceAuthStorage {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, isServiceAuthenticated); }

  bool isServiceAuthenticated = false;
};

/// Keeps the flag in an encrypted file.
class JsonServiceAuthStorage : public EncryptedJsonStorageBase<SerializableServiceAuthStorage>,
                               public IServiceAuthStorage {
 public:
  JsonServiceAuthStorage() : EncryptedJsonStorageBase("service_auth_storage.json") { Load(); }

  void SetServiceAuthenticated(ServiceType serviceType, bool isAuthenticated) override {
    // The service type decides whether the flag may change: a call with Facebook and true leaves
    // it as it was, so a Facebook sign-in can't make the platform read as linked.
    if (serviceType == ServiceType::Platform) _stored.isServiceAuthenticated = isAuthenticated;
    Save();
  }
  bool IsServiceAuthenticated(ServiceType serviceType) const override {
    return serviceType == ServiceType::Platform && _stored.isServiceAuthenticated;
  }
  void Save() { SaveStorage(_stored); }
  // When the file gives nothing, the default struct takes its place and the flag reads false.
  void Load() { _stored = TryLoadStorage().value_or(SerializableServiceAuthStorage{}); }

 private:
  SerializableServiceAuthStorage _stored;
};

}  // namespace torvane
