#pragma once

#include "engine/inject/inject.h"
#include "game/prelude.h"
#include "services/cloud/cloud_files.h"

namespace torvane {

class FirebaseStorageSettings;

/// Signs in anonymously, once, so that a bug report may be uploaded.
class FirebaseAuthService : public Object {
 public:
  const std::optional<std::string>& FirebaseUser() const { return _firebaseUser; }
  /// A failure is logged, and gives false.
  Task<bool> AuthenticateAsync();
  void Dispose() { _cloud->SignOut(); }

 private:
  Inject<services::ICloudFiles> _cloud;
  std::optional<std::string> _firebaseUser;
};

/// Uploads files to the bucket of bug reports.
class FirebaseStorageService : public Object {
 public:
  /// A failure is logged, and gives false.
  Task<bool> UploadData(std::string data, std::string filename);

 private:
  Inject<FirebaseStorageSettings> _firebaseStorageSettings;
  Inject<services::ICloudFiles> _cloud;
};

}  // namespace torvane
