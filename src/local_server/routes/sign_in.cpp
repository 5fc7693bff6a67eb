// Accounts, the identities that open them, and sessions.

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/codecs.h"
#include "engine/base/crypto.h"
#include "engine/base/guid.h"
#include "local_server/api.h"
#include "local_server/token_issuer.h"

namespace local_server {
namespace {

constexpr size_t kMinIdLength = 6;
constexpr size_t kMaxIdLength = 128;
constexpr size_t kMaxVarsSize = 2048;
constexpr size_t kUsernameLength = 10;
/// The settings show the user name as the player's id, and a player reads it out to support or to a friend: capitals
/// and digits, without the 0, 1, I and O that the game's fonts draw alike. 32 of them, so that each random byte picks
/// one as often as any other.
constexpr std::string_view kUsernameAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
static_assert(256 % kUsernameAlphabet.size() == 0);
constexpr std::string_view kDigits = "0123456789";
/// A new account's display name, until the player gives one: the prefix and so many random digits.
constexpr std::string_view kGivenNamePrefix = "Hero_";
constexpr size_t kGivenNameDigits = 4;

/// A kind of identity, and the member of a request that proves it.
struct Provider {
  const char* name;
  const char* proof;
  /// This server asks no outside service whose token it holds. The token itself is the secret, like a custom id, and
  /// the id that the account shows is its hash.
  bool isExternal;
};
constexpr Provider kProviders[] = {{"custom", "id", false},
                                   {"device", "id", false},
                                   {"google", "token", true},
                                   {"facebook", "token", true},
                                   {"gamecenter", "signature", true}};

std::string NewUuid() { return engine::Guid::NewGuid().ToString(); }

std::string RandomText(size_t length, std::string_view alphabet) {
  std::string text = engine::SecureRandomBytes(length);
  for (char& character : text) character = alphabet[static_cast<unsigned char>(character) % alphabet.size()];
  return text;
}

bool IsPrintable(const std::string& text, size_t minLength) {
  return text.size() >= minLength && text.size() <= kMaxIdLength &&
         std::ranges::all_of(text, [](unsigned char c) { return c > ' ' && c <= '~'; });
}

std::string IdentityOf(const Provider& provider, const Json& body) {
  const std::string proof = body.at(provider.proof);
  if (provider.isExternal && proof.size() >= kMinIdLength) return engine::ToHex(engine::Sha256(proof));
  if (!IsPrintable(proof, kMinIdLength))
    throw ApiError(kInvalidArgument,
                   fmt::format("Invalid id: use {} to {} printable characters.", kMinIdLength, kMaxIdLength));
  return proof;
}

/// An identity whose account an operator has deleted opens none, and is free: signing in with it makes a new account,
/// as on a first launch, and another account may link it. Taken as its account's still, it would be refused for good.
std::optional<std::string> FindOwner(const Call& call, const Provider& provider, const std::string& id) {
  const auto row = call.database.QueryOne(
      "SELECT identities.user_id FROM identities JOIN users ON users.id = identities.user_id "
      "WHERE identities.provider = ? AND identities.id = ?",
      {provider.name, id});
  return row ? std::optional(row->Text(0)) : std::nullopt;
}

void AddIdentity(const Call& call, const Provider& provider, const std::string& id, const std::string& userId) {
  // An account has any number of devices, but one identity of each other kind.
  call.database.Execute("DELETE FROM identities WHERE provider = ? AND provider != 'device' AND user_id = ?",
                        {provider.name, userId});
  call.database.Execute("INSERT OR REPLACE INTO identities VALUES (?, ?, ?)", {provider.name, id, userId});
}

std::string CreateUser(const Call& call) {
  std::string username = call.Query("username");
  if (username.empty()) username = RandomText(kUsernameLength, kUsernameAlphabet);
  if (!IsPrintable(username, 1)) throw ApiError(kInvalidArgument, "Invalid username.");
  if (call.database.QueryOne("SELECT 1 FROM users WHERE username = ?", {username})) {
    throw RoutineRefusal(kAlreadyExists, "Username is already in use.");
  }
  // Given no name, the game would pick one itself, and that would count as the player's one free change.
  const std::string displayName = std::string(kGivenNamePrefix) + RandomText(kGivenNameDigits, kDigits);
  const std::string userId = NewUuid();
  call.database.Execute(
      "INSERT INTO users (id, username, display_name, create_time, update_time) VALUES (?1, ?2, ?3, ?4, ?4)",
      {userId, username, displayName, call.now});
  return userId;
}

Json OpenSession(const Call& call, Claims claims, bool created) {
  const auto user = call.database.QueryOne("SELECT username, banned FROM users WHERE id = ?", {claims.userId});
  if (!user) throw RoutineRefusal(kNotFound, "User account not found.");
  // The game wipes its save when it reads this text with this status. Nothing but a ban may send it.
  if (user->Int(1)) throw RoutineRefusal(kUnauthenticated, "Error finding or creating user account.");
  claims.username = user->Text(0);
  return {{"created", created},
          {"token", call.tokens.Issue(TokenKind::Session, claims, call.now)},
          {"refresh_token", call.tokens.Issue(TokenKind::Refresh, claims, call.now)}};
}

Json Authenticate(const Call& call, const Provider& provider) {
  const Json body = call.Body();
  const std::string id = IdentityOf(provider, body);
  Claims claims;
  if (const Json vars = body.value("vars", Json()); !vars.is_null()) {
    if (vars.dump().size() > kMaxVarsSize) throw ApiError(kInvalidArgument, "Too many session variables.");
    vars.get_to(claims.vars);
  }

  const auto owner = FindOwner(call, provider, id);
  if (!owner && call.Query("create", "true") != "true") throw RoutineRefusal(kNotFound, "User account not found.");
  claims.userId = owner ? *owner : CreateUser(call);
  if (!owner) AddIdentity(call, provider, id, claims.userId);
  return OpenSession(call, claims, !owner);
}

Json Refresh(const Call& call) {
  const auto claims = call.tokens.Verify(TokenKind::Refresh, call.Body().at("token"), call.now);
  if (!claims) throw RoutineRefusal(kUnauthenticated, "Refresh token invalid or expired.");
  return OpenSession(call, *claims, false);
}

Json Link(const Call& call, const Provider& provider) {
  const std::string id = IdentityOf(provider, call.Body());
  if (FindOwner(call, provider, id).value_or(call.userId) != call.userId) {
    throw RoutineRefusal(kAlreadyExists, "This id is already in use.");
  }
  AddIdentity(call, provider, id, call.userId);
  return Json::object();
}

Json Unlink(const Call& call, const Provider& provider) {
  const std::string id = IdentityOf(provider, call.Body());
  const bool isLast = call.database.Query("SELECT 1 FROM identities WHERE user_id = ?", {call.userId}).size() < 2;
  if (isLast || FindOwner(call, provider, id) != call.userId) {
    throw RoutineRefusal(kPermissionDenied, "Cannot unlink an id that is not linked, or the account's last one.");
  }
  call.database.Execute("DELETE FROM identities WHERE provider = ? AND id = ?", {provider.name, id});
  return Json::object();
}

const Feature signIn([](Api& api) {
  api.AddTables(R"(
    CREATE TABLE IF NOT EXISTS users (
      id TEXT PRIMARY KEY,
      username TEXT NOT NULL UNIQUE,
      display_name TEXT NOT NULL,
      metadata TEXT NOT NULL DEFAULT '{}',
      banned INTEGER NOT NULL DEFAULT 0,
      update_local_save INTEGER NOT NULL DEFAULT 0,
      create_time INTEGER NOT NULL,
      update_time INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS identities (
      provider TEXT NOT NULL,
      id TEXT NOT NULL,
      user_id TEXT NOT NULL,
      PRIMARY KEY (provider, id));
    CREATE INDEX IF NOT EXISTS identities_by_user ON identities (user_id))");

  for (const Provider& provider : kProviders) {
    const auto add = [&](const char* action, Access access, Json (*handler)(const Call&, const Provider&)) {
      api.AddRoute("POST", fmt::format("/v2/account/{}/{}", action, provider.name), access,
                   [handler, provider](const Call& call) { return handler(call, provider); });
    };
    add("authenticate", Access::ServerKey, Authenticate);
    add("link", Access::Session, Link);
    add("unlink", Access::Session, Unlink);
  }
  api.AddRoute("POST", "/v2/account/session/refresh", Access::ServerKey, Refresh);
  api.AddRpc("generate_uuid", Access::SessionOrHttpKey, [](const Call&, const std::string&) { return NewUuid(); });
});

}  // namespace
}  // namespace local_server
