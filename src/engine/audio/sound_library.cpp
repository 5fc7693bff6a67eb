/*
 * Parses each sound bank into one map from event path to score. The constructor hands each entry
 * of a bank to Add, where ReadScore chooses the notation by the shape of the node. Add and Find
 * strip the same scheme, so both spellings of a path meet at one key.
 */
#include "engine/audio/sound_library.h"

#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/audio/sound_recipe.h"
#include "engine/base/log.h"
#include "engine/base/per_app.h"
#include "engine/serial/archive.h"

namespace engine {
namespace {

constexpr std::string_view kFolder = "sounds";

PerApp<SoundLibrary> library;

TORVANE_RAW_CONTENT(kFolder);
TORVANE_CONTENT_CHECK([](ContentCheck&) { SoundLibrary::Get(); });
TORVANE_KEY_KIND("sound", [](std::string_view path) { return SoundLibrary::Get().Find(path) != nullptr; });

std::string_view WithoutScheme(std::string_view path) {
  constexpr std::string_view kScheme = "event:/";
  return path.starts_with(kScheme) ? path.substr(kScheme.size()) : path;
}

Score ReadScore(const YamlNode& node) {
  try {
    // Plain text is a recipe, whose loop length stays 0, so IsMusic answers false for it; a map
    // gets its loop length from its tracks.
    if (!node.IsMap()) return ParseSoundRecipe(node.Text());
    node.AllowOnly({"tempo", "tracks"});
    return ParseMusic(node.At("tempo").As<float>(), node.At("tracks").As<std::vector<std::string>>());
  } catch (const std::invalid_argument& mistake) {
    // The parsers know only the faulty word, so the node has to report it.
    node.Fail(mistake.what());
  }
}

}  // namespace

const SoundLibrary& SoundLibrary::Get() { return *library; }

SoundLibrary::SoundLibrary() {
  for (const std::string& bank : Content::Keys(kFolder)) {
    Guarded([&] {
      const YamlNode events = Content::Definition(bank);
      for (const auto& [path, node] : events.Entries()) Guarded([&] { Add(bank, path, node); });
    });
  }
}

const SoundLibrary::Sound* SoundLibrary::Find(std::string_view path) const {
  const auto found = _sounds.find(WithoutScheme(path));
  return found == _sounds.end() ? nullptr : &found->second;
}

void SoundLibrary::Add(const std::string& bank, const std::string& path, const YamlNode& node) {
  // The score is parsed before the lookup, so a repeated event with a faulty score reports that
  // fault first. The earlier entry stays.
  const auto [entry, isNew] = _sounds.try_emplace(std::string(WithoutScheme(path)), Sound{bank, ReadScore(node)});
  if (!isNew) node.Fail(fmt::format("this event is already in {}", entry->second.bank));
}

}  // namespace engine
