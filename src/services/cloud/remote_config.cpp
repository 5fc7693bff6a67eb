/*
 * Reads remote values from a JSON file and looks keys up in two maps, the fetched values first and
 * the defaults after them. A fetched value takes effect only once FetchAndActivate has read the
 * file; until then GetValue finds just the defaults.
 */
#include "services/cloud/remote_config.h"

#include <set>

#include "engine/base/checked.h"
#include "engine/base/data_folder.h"
#include "engine/base/strings.h"
#include "engine/serial/json.h"

namespace services {

using namespace engine;

namespace {

IRemoteConfig::Values ReadValues(const std::filesystem::path& path) {
  if (!FileExists(path)) return {};
  try {
    return FromJson<IRemoteConfig::Values>(ReadFile(path), kGeneralJson.From(LocalRemoteConfig::kFileName));
  } catch (const std::runtime_error& error) {
    throw RemoteConfigError(RemoteConfigError::kUnavailable, error.what());
  }
}

}  // namespace

bool ConfigValue::BooleanValue() const {
  static const std::set<std::string> kTrue{"1", "true", "t", "yes", "y", "on"};
  static const std::set<std::string> kFalse{"0", "false", "f", "no", "n", "off", ""};
  const std::string text = ToLower(StringValue);
  if (!kTrue.contains(text) && !kFalse.contains(text)) throw FormatError("Not a boolean: " + StringValue);
  return kTrue.contains(text);
}

Task<> LocalRemoteConfig::SetDefaults(Values defaults) {
  _defaults = std::move(defaults);
  return {};
}

Task<bool> LocalRemoteConfig::FetchAndActivate() {
  // ReadValues runs before the exchange, so a read that throws leaves the earlier values in place.
  const Values previous = std::exchange(_fetched, ReadValues(PersistentPath(kFileName)));
  co_return previous != _fetched;
}

ConfigValue LocalRemoteConfig::GetValue(const std::string& key) const {
  for (const Values* values : {&_fetched, &_defaults}) {
    // A fetched text that is empty still counts as found and hides the default.
    if (const std::string* value = TryGet(*values, key)) return {*value};
  }
  return {};
}

std::vector<std::string> LocalRemoteConfig::Keys() const {
  Values all = _fetched;
  // The insert keeps entries that are already there, so a key in both maps is listed once.
  all.insert(_defaults.begin(), _defaults.end());
  std::vector<std::string> keys;
  for (const auto& [key, value] : all) keys.push_back(key);
  return keys;
}

}  // namespace services
