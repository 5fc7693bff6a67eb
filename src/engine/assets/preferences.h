#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Small values kept between sessions in the data folder. A value of another type than is asked for counts as missing.
class Preferences {
 public:
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = {});

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  /// Writes the file if anything has changed. Pausing and quitting do so too, and quitting tries again a write that
  /// failed.
  static void Save();
};

}  // namespace engine
