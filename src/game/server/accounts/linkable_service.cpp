/*
 * Turns the exceptions of a server link or unlink call into ServiceLinkResult values, so that
 * callers branch on a result instead of catching.
 */
#include "game/server/accounts/linkable_service.h"

#include "game/core/logging/log_facade.h"

namespace torvane {
namespace {

constexpr char kConnectionFailure[] = "An error has occured while connecting to service";

ServiceLinkResult Fail(std::string_view text, const std::exception& error) {
  FirebaseAnalyticsWrapper::LogWarning(fmt::format("{}; message: {}", text, error.what()));
  return ServiceLinkResult::Error;
}

}  // namespace

Task<ServiceLinkResult> MapLinkFailure(Task<> link) {
  try {
    co_await link;
    co_return ServiceLinkResult::Linked;
  } catch (const ApiResponseException& error) {
    // The player can resolve a conflict, so it gets its own result and no warning. Another status,
    // such as 500, becomes Error.
    if (error.StatusCode == services::kHttpConflict) co_return ServiceLinkResult::Conflict;
    co_return Fail("An error has occured reaching Nakama server", error);
  } catch (const std::exception& error) {
    co_return Fail(kConnectionFailure, error);
  }
}

Task<ServiceLinkResult> MapUnlinkFailure(Task<> unlink, std::string refusalText) {
  try {
    co_await unlink;
    co_return ServiceLinkResult::Unlinked;
  } catch (const ApiResponseException& error) {
    // Must precede the std::exception handler, which would otherwise catch this type too and lose
    // the refusal text.
    co_return Fail(refusalText, error);
  } catch (const std::exception& error) {
    co_return Fail(kConnectionFailure, error);
  }
}

}  // namespace torvane
