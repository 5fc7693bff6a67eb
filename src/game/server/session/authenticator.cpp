/*
 * Turns the exceptions of a failed sign-in into an AuthResult: MapServerFailure awaits the task
 * and catches, and MapRefusal reads the server's answer. GenerateUuid catches nothing, so its
 * failures reach whoever awaits it.
 */
#include "game/server/session/authenticator.h"

#include "game/core/logging/log_facade.h"
#include "game/server/session/sign_in_chain.h"

namespace torvane {
namespace {

AuthResult MapRefusal(const ApiResponseException& error) {
  const std::string text = error.what();
  // Status and phrase must both match: a kHttpUnauthorized answer with another message falls
  // through to Error, and so isn't taken for a ban.
  const auto is = [&](int status, std::string_view phrase) {
    return error.StatusCode == status && error.Message.find(phrase) != std::string::npos;
  };
  if (is(services::kHttpUnauthorized, "Error finding or creating user account")) {
    FirebaseAnalyticsWrapper::LogError("User unauthorized to perform operation; message: " + text);
    return AuthResult::Unauthorized;
  }
  if (is(services::kHttpInternalError, "Update game version")) {
    FirebaseAnalyticsWrapper::LogError("User must update game version; message: " + text);
    return AuthResult::UpdateCheck;
  }
  FirebaseAnalyticsWrapper::LogWarning("An error has occured reaching Nakama server; message: " + text);
  return AuthResult::Error;
}

}  // namespace

Task<Authentication> MapServerFailure(Task<Shared<ISession>> signIn) {
  try {
    co_return {co_await signIn, AuthResult::Success};
  } catch (const ApiResponseException& error) {
    co_return {.Result = MapRefusal(error)};
  } catch (const std::exception& error) {
    FirebaseAnalyticsWrapper::LogWarning(fmt::format("Couldn't connect to Nakama server; message: {}", error.what()));
    co_return {.Result = AuthResult::Error};
  }
}

// Both arguments are taken by value, so the coroutine keeps its own while it is suspended.
Task<std::string> GenerateUuid(Ref<IClient> client, std::string httpKey) {
  co_return (co_await client->RpcAsync(httpKey, UserUniqueIdAuthenticator::GenerateUuuidRpcId, std::nullopt)).Payload;
}

}  // namespace torvane
