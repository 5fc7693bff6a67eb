#include "services/journal.h"

#include "engine/base/data_folder.h"
#include "engine/base/date_time.h"
#include "engine/base/files.h"
#include "engine/base/log.h"

namespace services {

using namespace engine;

namespace {

constexpr char kLogPrefix[] = "[Journal]";
constexpr size_t kMaxWaitingLines = 500;

}  // namespace

Journal::Journal(const std::string& name, std::optional<bool> isEnabled)
    : _path(PersistentPath("analytics/" + name + ".jsonl")), _isEnabled(isEnabled) {}

void Journal::SetEnabled(bool isEnabled) {
  _isEnabled = isEnabled;
  const auto waiting = std::exchange(_waiting, {});
  if (!isEnabled) return;
  for (const std::string& line : waiting) Append(line);
}

void Journal::Write(const std::string& type, Json::Object fields) {
  if (_isEnabled == false) return;
  fields.insert(fields.begin(), {{"time", DateTime::UtcNow().ToIsoString()}, {"type", type}});
  std::string line = Json(std::move(fields)).Dump() + '\n';
  if (_isEnabled == true) return Append(line);
  if (_waiting.size() == kMaxWaitingLines) _waiting.pop_front();
  _waiting.push_back(std::move(line));
}

void Journal::WriteEvent(const std::string& name, Json parameters) {
  Write("event", {{"name", name}, {"parameters", std::move(parameters)}});
}

void Journal::ClearItsPlace() {
  // A file in the folder's place, or a folder in the file's, would refuse every line for good, the crash reports too.
  Guarded([&] { MoveAsideIfNotAFolder(_path.parent_path(), kLogPrefix); });
  Guarded([&] { MoveAsideIfNotAFile(_path, kLogPrefix); });
}

void Journal::Append(const std::string& line) {
  if (!std::exchange(_isPlaceCleared, true)) ClearItsPlace();
  try {
    AppendToCappedFile(_path, line, kMaxFileSize);
  } catch (const FileError& error) {
    // A full disk refuses every line alike: told once, and again only after a line has gone through meanwhile.
    if (!error.IsRepeated()) LogWarning("{} {}", kLogPrefix, error.what());
  }
}

}  // namespace services
