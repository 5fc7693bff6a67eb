#include "engine/assets/content_check.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <set>

#include "engine/assets/asset_library.h"
#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/base/log.h"
#include "engine/base/scope_guard.h"
#include "engine/serial/csv.h"

namespace engine {
namespace {

/// Under these, a definition without a `type` is a prefab. Elsewhere it is some module's own data.
constexpr std::string_view kPrefabFolders[] = {"models", "prefabs", "scenes", "ui", "vfx"};
/// Under these, a definition without a `type` is a mistake, unless another includes it.
constexpr std::string_view kConfigurationFolders[] = {"config", "effects"};

struct Registry {
  std::vector<void (*)(ContentCheck&)> checks;
  std::map<std::string, bool (*)(std::string_view), std::less<>> keyKinds;
  std::vector<std::string> rawContent;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

ContentCheck* currentCheck = nullptr;

template <class Folders>
bool IsUnder(std::string_view key, const Folders& folders) {
  return std::ranges::any_of(folders, [&](std::string_view folder) {
    if (folder.ends_with('/')) folder.remove_suffix(1);
    return key.starts_with(folder) && (key.size() == folder.size() || key[folder.size()] == '/');
  });
}

bool IsIn(std::string_view key, std::string_view folder) { return folder.empty() || IsUnder(key, std::array{folder}); }

/// A definition made whole from folders of parts.
struct Inclusion {
  std::string key;
  std::vector<std::string> folders;
};

/// Every inclusion of the content, which may lie outside the folder checked, beside the folder of parts that it
/// includes. Only what cannot be read inside the folder is this check's mistake: the check of its own folder tells the
/// rest.
std::vector<Inclusion> Inclusions(ContentCheck& check, std::string_view folder) {
  std::vector<Inclusion> inclusions;
  for (const std::string& key : Content::Keys()) {
    const auto read = [&] {
      auto folders = Content::Definition(key).Get("include", std::vector<std::string>());
      if (!folders.empty()) inclusions.push_back({key, std::move(folders)});
    };
    if (IsIn(key, folder)) {
      check.Try(key, read);
    } else {
      try {
        read();
      } catch (const std::exception&) {
        // The check of its own folder tells it.
      }
    }
  }
  return inclusions;
}

/// Whether a folder of parts that the inclusion reads lies in the folder checked, or holds it.
bool ReadsPartsIn(const Inclusion& inclusion, std::string_view folder) {
  return std::ranges::any_of(inclusion.folders, [&](const std::string& parts) {
    return IsUnder(folder, std::array{std::string_view(parts)}) || IsUnder(parts, std::array{folder});
  });
}

TORVANE_KEY_KIND("asset", [](std::string_view key) { return bool(Assets::TryLoad<Object>(key)); });
TORVANE_KEY_KIND("prefab", [](std::string_view key) { return bool(Assets::TryLoad<SceneObject>(key)); });

}  // namespace

std::vector<std::string> ContentCheck::Run(std::string_view folder) {
  ContentCheck check;
  const ScopeGuard restore([outer = std::exchange(currentCheck, &check)] { currentCheck = outer; });
  const LogListener listener([&](LogLevel level, std::string_view message) {
    if (level >= LogLevel::Error) check.Add(std::string(message));
  });

  const std::vector<Inclusion> inclusions = Inclusions(check, folder);
  std::vector<std::string> included;
  for (const Inclusion& inclusion : inclusions) std::ranges::copy(inclusion.folders, std::back_inserter(included));
  for (const std::string& key : Content::Keys(folder)) {
    if (IsUnder(key, included) || IsUnder(key, TheRegistry().rawContent)) continue;
    check.Try(key, [&] { check.CheckDefinition(key); });
  }
  // Parts are read as the whole check reads them: through what includes them, from wherever that lies.
  for (const Inclusion& inclusion : inclusions) {
    if (!IsIn(inclusion.key, folder) && ReadsPartsIn(inclusion, folder))
      check.Try(inclusion.key, [&] { check.CheckDefinition(inclusion.key); });
  }
  for (const std::string& file : Content::Files(folder, ".csv")) {
    check.Try(file, [&] { ParseCsv(Content::ReadText(file), file); });
  }
  if (folder.empty()) {
    for (const auto added : TheRegistry().checks) check.Try("content", [&] { added(check); });
  }
  // A step may load more content, which adds steps.
  while (!check._later.empty()) {
    for (const auto& [where, step] : std::exchange(check._later, {})) check.Try(where, step);
  }
  return check._mistakes;
}

void ContentCheck::CheckDefinition(const std::string& key) {
  const YamlNode definition = Content::Definition(key);
  if (!IsUnder(key, kPrefabFolders) && !AssetLibrary::Flatten(definition).Find("type")) {
    if (IsUnder(key, kConfigurationFolders)) definition.Fail("a configuration asset needs a 'type'");
    return;
  }
  AssetLibrary::Build(key);
}

ContentCheck* ContentCheck::Current() { return currentCheck; }

void ContentCheck::ExpectKey(std::string_view kind, std::string_view key, std::string_view where) {
  if (!currentCheck || key.empty()) return;
  const auto known = TheRegistry().keyKinds.find(kind);
  if (known == TheRegistry().keyKinds.end()) {
    return currentCheck->Report("content", fmt::format("no TORVANE_KEY_KIND says what a '{}' key may be", kind));
  }
  currentCheck->Later(std::string(where), [known, key = std::string(key)] {
    // A kind whose own content fails to load cannot answer: that is told once, and not rebuilt and told for each key.
    std::set<std::string, std::less<>>& unanswerable = currentCheck->_unanswerableKinds;
    if (unanswerable.contains(known->first)) return;
    bool exists = false;
    try {
      exists = known->second(key);
    } catch (...) {
      unanswerable.insert(known->first);
      throw;
    }
    if (!exists) throw ContentError(fmt::format("'{}' names no {}", key, known->first));
  });
}

void ContentCheck::Add(std::string mistake) {
  // A mistake in a base shows again in everything that builds on it.
  if (std::ranges::find(_mistakes, mistake) == _mistakes.end()) _mistakes.push_back(std::move(mistake));
}

void ContentCheck::Report(std::string_view where, std::string_view message) {
  Add(fmt::format("{}: {}", where, message));
}

void ContentCheck::Try(std::string_view where, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& error) {
    const std::string_view message = error.what();
    const bool tellsItsFile = Content::HasFile(message.substr(0, message.find(':')));
    tellsItsFile ? Add(std::string(message)) : Report(where, message);
  }
}

void ContentCheck::Later(std::string where, std::function<void()> step) {
  _later.emplace_back(std::move(where), std::move(step));
}

bool ContentCheck::AddCheck(void (*check)(ContentCheck& check)) {
  TheRegistry().checks.push_back(check);
  return true;
}

bool ContentCheck::AddKeyKind(std::string_view kind, bool (*exists)(std::string_view key)) {
  return TheRegistry().keyKinds.emplace(kind, exists).second;
}

bool ContentCheck::AddRawContent(std::string_view folder) {
  TheRegistry().rawContent.emplace_back(folder);
  return true;
}

}  // namespace engine
