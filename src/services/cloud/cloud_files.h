#pragma once

#include <string>

#include "engine/async/task.h"

namespace services {

/// File storage in the cloud, and the anonymous sign-in that it asks for.
class ICloudFiles {
 public:
  virtual ~ICloudFiles() = default;

  /// The id of the anonymous user.
  virtual engine::Task<std::string> SignInAnonymously() = 0;
  virtual void SignOut() = 0;
  /// Stores a file directly under the bucket's root.
  virtual engine::Task<> Put(std::string bucketUrl, std::string fileName, std::string bytes) = 0;
};

/// A bucket is a folder of that name in the data folder.
class LocalCloudFiles : public engine::Object, public ICloudFiles {
 public:
  engine::Task<std::string> SignInAnonymously() override;
  void SignOut() override { _isSignedIn = false; }
  engine::Task<> Put(std::string bucketUrl, std::string fileName, std::string bytes) override;

 private:
  bool _isSignedIn = false;
};

}  // namespace services
