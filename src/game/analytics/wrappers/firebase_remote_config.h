#pragma once

#include "game/prelude.h"
#include "services/cloud/remote_config.h"

namespace torvane {

/// The remote values that A/B tests read.
class IFirebaseRemoteConfig {
 public:
  virtual ~IFirebaseRemoteConfig() = default;

  /// Whether there are values to read: fetched ones, or the defaults when the service is slow or out of reach.
  virtual Task<bool> FetchData() = 0;
  virtual services::ConfigValue GetValue(const std::string& key) const = 0;
  virtual std::vector<std::string> GetKeysByPrefix(const std::string& prefix) const = 0;
};

}  // namespace torvane
