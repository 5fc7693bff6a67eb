#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/base/time_span.h"

namespace services {

/// A remote value; empty text when its key is unknown.
struct ConfigValue {
  std::string StringValue;

  /// "1", "true", "t", "yes", "y" and "on", or their opposites and the empty text, in any case. Throws `FormatError`
  /// for anything else.
  bool BooleanValue() const;
};

/// A fetch that failed.
class RemoteConfigError : public std::runtime_error {
 public:
  /// The service could not be reached or read.
  static constexpr int kUnavailable = 1;

  RemoteConfigError(int errorCode, const std::string& message) : std::runtime_error(message), ErrorCode(errorCode) {}

  int ErrorCode;
};

/// Values that can be changed without an update of the game, as for A/B tests. A fetched value hides a default.
class IRemoteConfig {
 public:
  using Values = std::map<std::string, std::string>;

  virtual ~IRemoteConfig() = default;

  virtual engine::Task<> SetSettings(engine::TimeSpan fetchTimeout, engine::TimeSpan minimumFetchInterval) = 0;
  virtual engine::Task<> SetDefaults(Values defaults) = 0;
  /// Whether anything changed. Fails with `RemoteConfigError`.
  virtual engine::Task<bool> FetchAndActivate() = 0;
  virtual ConfigValue GetValue(const std::string& key) const = 0;
  virtual std::vector<std::string> Keys() const = 0;
};

/// Fetches from the data folder's `remote_config.json`, an object of texts. Without that file no experiment is running.
class LocalRemoteConfig : public engine::Object, public IRemoteConfig {
 public:
  static constexpr char kFileName[] = "remote_config.json";

  /// Reading a file needs neither limit.
  engine::Task<> SetSettings(engine::TimeSpan, engine::TimeSpan) override { return {}; }
  engine::Task<> SetDefaults(Values defaults) override;
  engine::Task<bool> FetchAndActivate() override;
  ConfigValue GetValue(const std::string& key) const override;
  std::vector<std::string> Keys() const override;

 private:
  Values _defaults;
  Values _fetched;
};

}  // namespace services
