#include "engine/assets/preferences.h"

#include "engine/app/application.h"
#include "engine/app/frame.h"
#include "engine/base/data_folder.h"
#include "engine/base/log.h"
#include "engine/base/per_app.h"
#include "engine/serial/json.h"

namespace engine {
namespace {

constexpr std::string_view kFileName = "preferences.json";

struct Store {
  Store() {
    const std::filesystem::path path = PersistentPath(kFileName);
    // A folder in the file's place is read as a damaged file, and moved aside, or no preference would ever be kept.
    if (!FileExists(path) && !IsNotAFile(path)) return;
    const std::optional<Json> stored = Json::TryParse(TryReadFile(path).value_or(""));
    if (stored && stored->IsObject()) {
      values = *stored;
    } else {
      Guarded([&] { LogWarning("The preferences could not be read; they are now {}", MoveFileAside(path).string()); });
    }
  }

  void Change() { changed = unsaved = true; }

  Json values = Json::Object();
  /// Since a write was last tried: a pause that lasts tries once, not in every frame.
  bool changed = false;
  /// Since a write last succeeded: one that failed is tried again at the end, so that it loses nothing.
  bool unsaved = false;
};

PerApp<Store> store;

void Set(std::string_view key, Json value) {
  store->values[key] = std::move(value);
  store->Change();
}

void Write() {
  store->changed = false;
  store->unsaved = !Guarded([] { WriteFileAtomically(PersistentPath(kFileName), store->values.Dump(true)); },
                            "Saving the preferences");
}

// This runs after every listener to the pause, which may still set a value.
void SaveWhilePaused() {
  if (Application::Current().IsPaused()) Preferences::Save();
}

void SaveAtShutdown() {
  if (store.Peek() && store->unsaved) Write();
}

TORVANE_FRAME_STEP(FramePhase::EndOfFrame, 100, SaveWhilePaused);
TORVANE_FRAME_STEP(FramePhase::Shutdown, 100, SaveAtShutdown);

}  // namespace

int Preferences::GetInt(std::string_view key, int fallback) {
  const Json& value = store->values.Get(key);
  return value.IsInteger() && std::in_range<int>(value.AsInt64()) ? value.AsInt() : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
  const Json& value = store->values.Get(key);
  return value.IsNumber() && !value.IsInteger() ? value.AsFloat() : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
  const Json& value = store->values.Get(key);
  return value.IsString() ? value.AsString() : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }

void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }

void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, value); }

void Preferences::Save() {
  if (store.Peek() && store->changed) Write();
}

}  // namespace engine
