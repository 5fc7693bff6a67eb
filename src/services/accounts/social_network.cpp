/*
 * Simulates a social login with a local flag and a token held in memory, and sends purchases and
 * app events to a journal.
 */
#include "services/accounts/social_network.h"

#include "services/local_identity.h"

namespace services {

using namespace engine;

namespace {

constexpr char kService[] = "social";
constexpr int kTokenDays = 60;

}  // namespace

Task<> LocalSocialNetwork::Initialize() {
  // The token is not stored, so a player who is still signed in gets a new one with a full term at
  // each start.
  if (IsSignedInLocally(kService)) IssueToken();
  _isInitialized = true;
  co_return;
}

Task<LoginResult> LocalSocialNetwork::LogInWithReadPermissions(std::vector<std::string> permissions) {
  try {
    // The flag goes first: if setting it throws, the current token stays as it was.
    SetSignedInLocally(kService, true);
    IssueToken();
    co_return {};
  } catch (const std::runtime_error& error) {
    co_return {.Error = error.what()};
  }
}

Task<LoginResult> LocalSocialNetwork::RefreshCurrentAccessToken() {
  // A refresh is simply another login, which replaces the token and restarts its 60 days. Without
  // a token it fails, so it cannot sign anyone in.
  return _token ? LogInWithReadPermissions({}) : FromResult(LoginResult{.Error = "No user is logged in"});
}

void LocalSocialNetwork::LogOut() {
  SetSignedInLocally(kService, false);
  _token.reset();
}

void LocalSocialNetwork::LogPurchase(float value, const std::string& currency, EventParameters parameters) {
  _journal.Write("purchase", {{"value", value}, {"currency", currency}, {"parameters", std::move(parameters)}});
}

void LocalSocialNetwork::LogAppEvent(const std::string& name, EventParameters parameters) {
  _journal.WriteEvent(name, std::move(parameters));
}

void LocalSocialNetwork::IssueToken() { _token = {LocalIdentity(kService), DateTime::UtcNow().AddDays(kTokenDays)}; }

}  // namespace services
