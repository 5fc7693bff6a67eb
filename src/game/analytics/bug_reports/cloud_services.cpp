/*
 * Wraps the cloud client in two coroutines, one that signs in and one that uploads; both turn an
 * exception into a logged error and a false result.
 */
#include "game/analytics/bug_reports/cloud_services.h"

#include "engine/base/log.h"
#include "game/analytics/analytics_settings.h"

namespace torvane {

Task<bool> FirebaseAuthService::AuthenticateAsync() {
  try {
    // A user kept from an earlier call is reused, so repeated calls reach the cloud only until one
    // sign-in succeeds.
    if (!_firebaseUser) _firebaseUser = co_await _cloud->SignInAnonymously();
    co_return true;
  } catch (const std::exception& error) {
    LogError("Error during firebase authentication: {}", error.what());
    co_return false;
  }
}

Task<bool> FirebaseStorageService::UploadData(std::string data, std::string filename) {
  try {
    co_await _cloud->Put(_firebaseStorageSettings->BucketUrl(), std::move(filename), std::move(data));
    LogInfo("[LogsCollection] Sending report");
    co_return true;
  } catch (const std::exception& error) {
    LogError("Error during firebase storage data upload: {}", error.what());
    co_return false;
  }
}

}  // namespace torvane
