#pragma once

#include <functional>
#include <ranges>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/type_registry.h"

/// Adds a `void(ContentCheck&)` to the content check, from any `.cpp`. What it throws or logs as an error is reported.
#define TORVANE_CONTENT_CHECK(...)                                              \
  [[maybe_unused]] static const bool TORVANE_JOIN(kContentCheck, __COUNTER__) = \
      ::engine::ContentCheck::AddCheck(__VA_ARGS__)

/// Says, with a `bool(std::string_view key)`, which keys of a kind name something. See TORVANE_KEYS.
#define TORVANE_KEY_KIND(kind, ...)                                        \
  [[maybe_unused]] static const bool TORVANE_JOIN(kKeyKind, __COUNTER__) = \
      ::engine::ContentCheck::AddKeyKind(kind, __VA_ARGS__)

/// Marks a folder or a key as YAML that its module reads by itself: neither prefabs nor configuration assets.
#define TORVANE_RAW_CONTENT(folder)                                           \
  [[maybe_unused]] static const bool TORVANE_JOIN(kRawContent, __COUNTER__) = \
      ::engine::ContentCheck::AddRawContent(folder)

namespace engine {

/// Loads all content and collects its mistakes.
class ContentCheck {
 public:
  /// The mistakes, each as "file:line: key: what is wrong". It must run before anything is loaded. With a folder, only
  /// the definitions under it are checked.
  static std::vector<std::string> Run(std::string_view folder = {});

  /// The check in progress, or null in the game.
  static ContentCheck* Current();
  /// Notes that `key` must name something of a kind. Outside a check, or for an empty key, it does nothing.
  static void ExpectKey(std::string_view kind, std::string_view key, std::string_view where);

  void Report(std::string_view where, std::string_view message);
  /// Runs a step now, and reports what it throws.
  void Try(std::string_view where, const std::function<void()>& step);
  /// Runs a step when everything has been loaded.
  void Later(std::string where, std::function<void()> step);

  /// The keys of a list that lie inside another of it, each with that other: code that finds keys by substring takes
  /// the one for the other. A key given twice lies inside its twin. An empty key lies inside every other, and comes
  /// once, with the first of them.
  template <std::ranges::forward_range Keys>
  static std::vector<std::pair<std::string_view, std::string_view>> KeysInsideOthers(const Keys& keys);

  static bool AddCheck(void (*check)(ContentCheck& check));
  static bool AddKeyKind(std::string_view kind, bool (*exists)(std::string_view key));
  static bool AddRawContent(std::string_view folder);

 private:
  void Add(std::string mistake);
  void CheckDefinition(const std::string& key);

  std::vector<std::string> _mistakes;
  std::vector<std::pair<std::string, std::function<void()>>> _later;
  std::set<std::string, std::less<>> _unanswerableKinds;
};

template <std::ranges::forward_range Keys>
std::vector<std::pair<std::string_view, std::string_view>> ContentCheck::KeysInsideOthers(const Keys& keys) {
  std::vector<std::pair<std::string_view, std::string_view>> inside;
  for (const auto& key : keys) {
    const std::string_view name = key;
    for (const auto& other : keys) {
      if (&other == &key || std::string_view(other).find(name) == std::string_view::npos) continue;
      inside.emplace_back(name, other);
      if (name.empty()) break;
    }
  }
  return inside;
}

}  // namespace engine
