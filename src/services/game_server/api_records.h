#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Archive;
}

// The records of the server's standard routes. Times are text, as the server sends them.
namespace services {

/// What anyone may know of a player.
struct ApiUser {
  std::string Id;
  std::string Username;
  std::string DisplayName;
  std::string AvatarUrl;
  std::string Metadata;
  std::string FacebookId;
  std::string GoogleId;
  std::string GamecenterId;
  std::string CreateTime;
  std::string UpdateTime;

  void Describe(engine::Archive& archive);
};

/// A player's own view of their account.
struct ApiAccount {
  ApiUser User;
  std::string CustomId;
  std::string Wallet;

  void Describe(engine::Archive& archive);
};

/// The fields to change; the others stay.
struct ApiAccountUpdate {
  std::optional<std::string> Username;
  std::optional<std::string> DisplayName;
  std::optional<std::string> AvatarUrl;
  std::optional<std::string> LangTag;
  std::optional<std::string> Location;
  std::optional<std::string> Timezone;

  void Describe(engine::Archive& archive);
};

/// The proof of a Game Center identity.
struct ApiAccountGameCenter {
  std::string BundleId;
  std::string PlayerId;
  std::string PublicKeyUrl;
  std::string Salt;
  std::string Signature;
  std::string TimestampSeconds;

  void Describe(engine::Archive& archive);
};

struct ApiRpc {
  std::string Id;
  std::string Payload;

  void Describe(engine::Archive& archive);
};

struct StorageObjectId {
  std::string Collection;
  std::string Key;
  std::string UserId;

  void Describe(engine::Archive& archive);
};

/// An empty version overwrites, "*" only creates, and any other must be the stored one.
struct WriteStorageObject {
  std::string Collection;
  std::string Key;
  std::string Value;
  std::string Version;
  int PermissionRead = 1;
  int PermissionWrite = 1;

  void Describe(engine::Archive& archive);
};

struct ApiStorageObject {
  std::string Collection;
  std::string Key;
  std::string UserId;
  std::string Value;
  std::string Version;
  int PermissionRead = 0;
  int PermissionWrite = 0;
  std::string CreateTime;
  std::string UpdateTime;

  void Describe(engine::Archive& archive);
};

struct ApiStorageObjects {
  std::vector<ApiStorageObject> Objects;

  void Describe(engine::Archive& archive);
};

struct ApiStorageObjectAck {
  std::string Collection;
  std::string Key;
  std::string UserId;
  std::string Version;

  void Describe(engine::Archive& archive);
};

struct ApiStorageObjectAcks {
  std::vector<ApiStorageObjectAck> Acks;

  void Describe(engine::Archive& archive);
};

}  // namespace services
