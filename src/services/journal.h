#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/serial/json.h"

namespace services {

/// What a local backend has in place of an upload: a size-capped file of JSON lines in the data folder's `analytics/`.
/// Until it is switched on or off (by the player's consent, for the services that ask for it), its lines wait in
/// memory; switched off, it writes nothing.
class Journal {
 public:
  static constexpr uintmax_t kMaxFileSize = 4 << 20;

  /// Writes to `analytics/<name>.jsonl`.
  explicit Journal(const std::string& name, std::optional<bool> isEnabled = std::nullopt);

  void SetEnabled(bool isEnabled);
  /// Adds a line of the time, `type` and the fields. A full disk loses the line, and never disturbs the game.
  void Write(const std::string& type, engine::Json::Object fields = {});
  /// An event line, as every service writes the events that the game tells it of: their name and parameters.
  void WriteEvent(const std::string& name, engine::Json parameters);

 private:
  void ClearItsPlace();
  void Append(const std::string& line);

  std::filesystem::path _path;
  std::optional<bool> _isEnabled;
  std::deque<std::string> _waiting;
  bool _isPlaceCleared = false;
};

}  // namespace services
