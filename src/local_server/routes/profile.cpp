// The signed-in user's own account: names, public metadata, and the order to take the server's copy of the progress.

#include "local_server/api.h"

namespace local_server {
namespace {

// Counted in bytes, not characters: a name in letters of two UTF-8 bytes each fits 127 of them,
// since 128 would take 256.
constexpr size_t kMaxDisplayNameSize = 255;
constexpr size_t kMaxMetadataSize = 64 * 1024;

Json GetAccount(const Call& call) {
  const auto row = call.database.QueryOne(
      "SELECT username, display_name, metadata, create_time, update_time FROM users WHERE id = ?", {call.userId});
  if (!row) throw RoutineRefusal(kNotFound, "User account not found.");

  Json account{{"user",
                {{"id", call.userId},
                 {"username", row->Text(0)},
                 {"display_name", row->Text(1)},
                 {"metadata", row->Text(2)},
                 {"create_time", FormatTime(row->Int(3))},
                 {"update_time", FormatTime(row->Int(4))}}}};
  // A device adds an entry to a `devices` array, which is absent from the reply while the account
  // has none. Any other kind becomes a member named after it: `custom_id` beside `user`, but
  // `google_id` inside it.
  for (const Row& identity :
       call.database.Query("SELECT provider, id FROM identities WHERE user_id = ?", {call.userId})) {
    const std::string& provider = identity.Text(0);
    if (provider == "device") {
      account["devices"].push_back({{"id", identity.Text(1)}});
    } else {
      (provider == "custom" ? account : account["user"])[provider + "_id"] = identity.Text(1);
    }
  }
  return account;
}

Json UpdateAccount(const Call& call) {
  // A missing name and an explicit null both end up null here, and are refused alike. A value that
  // is not a string throws a `Json::exception` on conversion below, which the dispatcher answers
  // as an invalid argument.
  const Json name = call.Body().value("display_name", Json());
  if (name.is_null()) throw ApiError(kInvalidArgument, "No fields to update.");
  const std::string displayName = name;
  if (displayName.size() > kMaxDisplayNameSize) throw ApiError(kInvalidArgument, "The display name is too long.");
  call.database.Execute("UPDATE users SET display_name = ?, update_time = ? WHERE id = ?",
                        {displayName, call.now, call.userId});
  return Json::object();
}

std::string UpdateMetadata(const Call& call, const std::string& payload) {
  if (payload.size() > kMaxMetadataSize) throw ApiError(kTooLarge, "The metadata is too large.");
  // Called for its check alone: the result is dropped, and the text is stored just as it came.
  ParseObject(payload, "The metadata");
  call.database.Execute("UPDATE users SET metadata = ?, update_time = ? WHERE id = ?",
                        {payload, call.now, call.userId});
  return {};
}

// The flag is part of the condition, so a row comes back only when it is set; an account that is
// gone reads as "false" too. Reading does not clear the flag, so the answer stays "true" until
// `ResetUpdateLocalSave` runs.
std::string GetUpdateLocalSave(const Call& call, const std::string&) {
  return call.database.QueryOne("SELECT 1 FROM users WHERE id = ? AND update_local_save", {call.userId}) ? "true"
                                                                                                         : "false";
}

std::string ResetUpdateLocalSave(const Call& call, const std::string&) {
  call.database.Execute("UPDATE users SET update_local_save = 0 WHERE id = ?", {call.userId});
  return {};
}

// Each of these needs `Access::Session`: the handlers pick their rows by `call.userId`, which the
// dispatcher does not fill in for a caller with just the HTTP key.
const Feature profile([](Api& api) {
  api.AddRoute("GET", "/v2/account", Access::Session, GetAccount);
  api.AddRoute("PUT", "/v2/account", Access::Session, UpdateAccount);
  api.AddRpc("update_user_metadata", Access::Session, UpdateMetadata);
  api.AddRpc("get_update_local_save", Access::Session, GetUpdateLocalSave);
  api.AddRpc("reset_update_local_save", Access::Session, ResetUpdateLocalSave);
});

}  // namespace
}  // namespace local_server
