/*
 * Stands in for a platform sign-in with a local flag and a local identity: Initialize takes up the
 * flag without raising an event, while Authenticate sets it and raises the event before returning.
 */
#include "services/accounts/game_services_kit.h"

#include "engine/base/codecs.h"
#include "engine/base/crypto.h"
#include "engine/base/date_time.h"
#include "services/local_identity.h"

namespace services {

using namespace engine;

namespace {

constexpr char kService[] = "platform";

}  // namespace

void LocalGameServicesKit::Initialize() { _isAuthenticated = IsSignedInLocally(kService); }

void LocalGameServicesKit::Authenticate() {
  SetSignedInLocally(kService, true);
  _isAuthenticated = true;
  _authStatusChanged.Raise(GameServicesAuthStatus::Authenticated, "");
}

void LocalGameServicesKit::SignOut() {
  SetSignedInLocally(kService, false);
  _isAuthenticated = false;
}

Task<ServerCredentialsResult> LocalGameServicesKit::LoadServerCredentials() {
  if (!_isAuthenticated) co_return {.Error = "The player is not signed in"};
  const std::string secret = LocalIdentity(kService);
  // The same secret fills both the token and the signature, and the key URL and salt stay empty.
  co_return {
      ServerCredentials{.IdToken = secret, .Signature = secret, .Timestamp = DateTime::UtcNow().ToUnixMilliseconds()}};
}

// Hashed, because the identity itself is the secret that LoadServerCredentials hands out.
std::string LocalGameServicesKit::LocalPlayerId() const { return ToHex(Sha256(LocalIdentity(kService))); }

}  // namespace services
