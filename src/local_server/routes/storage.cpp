// Per-user JSON objects with permissions and optimistic versions. The player's progress lives here.

#include "engine/base/codecs.h"
#include "engine/base/crypto.h"
#include "local_server/api.h"

namespace local_server {
namespace {

// The order matters: `Read` compares levels with `>=`, and `Permission` takes a range of them.
// They are also stored in the table, so renumbering them would change what existing rows allow.
constexpr int64_t kNoAccess = 0;
constexpr int64_t kOwnerAccess = 1;
constexpr int64_t kPublicAccess = 2;
constexpr size_t kMaxNameLength = 128;
constexpr size_t kMaxBatchSize = 100;

/// The version that a write names to succeed only if nothing is stored yet.
constexpr char kCreateOnly[] = "*";

// A missing member counts as an empty list, which gives an empty reply and no error. A list of 101
// is refused whole, not cut short.
Json Batch(const Call& call, const char* member) {
  Json batch = call.Body().value(member, Json::array());
  if (!batch.is_array() || batch.size() > kMaxBatchSize) throw ApiError(kInvalidArgument, "Invalid list of objects.");
  return batch;
}

std::string Name(const Json& object, const char* member) {
  std::string name = object.at(member);
  if (name.empty() || name.size() > kMaxNameLength) throw ApiError(kInvalidArgument, "Invalid collection or key.");
  return name;
}

// Left out, a permission is the owner's. An explicit null is refused, as is 1.0, since neither is
// an integer. `widest` is 2 for reading but 1 for writing, so no object can be made writable by
// everyone.
int64_t Permission(const Json& object, const char* member, int64_t widest) {
  const Json permission = object.value(member, Json(kOwnerAccess));
  if (!permission.is_number_integer() || permission < kNoAccess || permission > widest) {
    throw ApiError(kInvalidArgument, "Invalid permission.");
  }
  return permission;
}

// An object that is missing and one that the caller may not read are both skipped without a word,
// so the reply can be shorter than the request. Match its entries by collection, key and user, not
// by position.
Json Read(const Call& call) {
  Json objects = Json::array();
  for (const Json& id : Batch(call, "object_ids")) {
    const std::string collection = Name(id, "collection");
    const std::string key = Name(id, "key");
    const std::string owner = id.value("user_id", "");
    // The last parameter is the lowest permission that will do. An object with `permission_read` 1
    // passes for its owner (1 >= 1) but not for another user (1 >= 2), and one with 0 is hidden
    // even from its owner. A request without `user_id` has an empty owner, so it is held to the
    // public level.
    const auto row = call.database.QueryOne(
        "SELECT value, version, permission_read, permission_write, create_time, update_time FROM storage "
        "WHERE collection = ? AND key = ? AND user_id = ? AND permission_read >= ?",
        {collection, key, owner, owner == call.userId ? kOwnerAccess : kPublicAccess});
    if (!row) continue;
    objects.push_back({{"collection", collection},
                       {"key", key},
                       {"user_id", owner},
                       {"value", row->Text(0)},
                       {"version", row->Text(1)},
                       {"permission_read", row->Int(2)},
                       {"permission_write", row->Int(3)},
                       {"create_time", FormatTime(row->Int(4))},
                       {"update_time", FormatTime(row->Int(5))}});
  }
  return {{"objects", objects}};
}

void CheckMayReplace(const Call& call, const std::string& collection, const std::string& key,
                     const std::string& expectedVersion) {
  const auto stored = call.database.QueryOne(
      "SELECT version, permission_write FROM storage WHERE collection = ? AND key = ? AND user_id = ?",
      {collection, key, call.userId});
  // Checked before the version, so even a matching version does not open such an object. Since
  // each write passes through here, one stored with write permission 0 stays as it is.
  if (stored && stored->Int(1) == kNoAccess) {
    throw ApiError(kInvalidArgument, "Storage write rejected - permission denied.");
  }
  // An empty version skips the check and overwrites whatever is there. With nothing stored, the
  // comparison is against "*", so "*" passes and a hash fails; with an object stored, "*" fails
  // and only its current hash passes.
  if (!expectedVersion.empty() && expectedVersion != (stored ? stored->Text(0) : kCreateOnly)) {
    throw RoutineRefusal(kInvalidArgument, "Storage write rejected - version check failed.");
  }
}

Json WriteObject(const Call& call, const Json& object) {
  const std::string collection = Name(object, "collection");
  const std::string key = Name(object, "key");
  if (object.value("user_id", call.userId) != call.userId) {
    throw ApiError(kPermissionDenied, "Only its owner may write an object.");
  }
  const std::string value = object.at("value");
  ParseObject(value, "A stored value");
  CheckMayReplace(call, collection, key, object.value("version", ""));

  // The version depends on the text alone: writing the same text again keeps it, while a change of
  // spacing gives a new one.
  const std::string version = engine::ToHex(engine::Md5(value));
  // On a conflict `create_time` is not among the columns set, so the first write's time stays.
  // Permissions are replaced as well: an update that leaves them out puts them back to the owner's
  // level.
  call.database.Execute(
      "INSERT INTO storage VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?8) ON CONFLICT DO UPDATE SET "
      "value = ?4, version = ?5, permission_read = ?6, permission_write = ?7, update_time = ?8",
      {collection, key, call.userId, value, version, Permission(object, "permission_read", kPublicAccess),
       Permission(object, "permission_write", kOwnerAccess), call.now});
  return {{"collection", collection}, {"key", key}, {"user_id", call.userId}, {"version", version}};
}

Json Write(const Call& call) {
  Json acks = Json::array();
  // Objects are written in order, and each sees those before it: the same key twice with "*" fails
  // at the second. A throw leaves before the dispatcher commits, so one refused object keeps the
  // whole batch from being committed.
  for (const Json& object : Batch(call, "objects")) acks.push_back(WriteObject(call, object));
  return {{"acks", acks}};
}

// `WriteObject` inserts by position, so its values must follow this column order, and its `ON
// CONFLICT` relies on this primary key. A table that already exists is left as it is, whatever
// changes here.
const Feature storage([](Api& api) {
  api.AddTables(R"(
    CREATE TABLE IF NOT EXISTS storage (
      collection TEXT NOT NULL,
      key TEXT NOT NULL,
      user_id TEXT NOT NULL,
      value TEXT NOT NULL,
      version TEXT NOT NULL,
      permission_read INTEGER NOT NULL,
      permission_write INTEGER NOT NULL,
      create_time INTEGER NOT NULL,
      update_time INTEGER NOT NULL,
      PRIMARY KEY (collection, key, user_id)))");
  api.AddRoute("POST", "/v2/storage", Access::Session, Read);
  api.AddRoute("PUT", "/v2/storage", Access::Session, Write);
});

}  // namespace
}  // namespace local_server
