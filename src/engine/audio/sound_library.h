#pragma once

#include <map>
#include <string>

#include "engine/audio/synth.h"

namespace engine {

class YamlNode;

/// Every event of content/sounds, parsed but not yet synthesised. Internal to this folder.
class SoundLibrary {
 public:
  struct Sound {
    std::string bank;
    Score score;

    bool IsMusic() const { return score.loopLength > 0; }
  };

  static const SoundLibrary& Get();
  /// A mistake is logged with its place, and costs only its own event.
  SoundLibrary();

  /// Null for an unknown path.
  const Sound* Find(std::string_view path) const;
  const std::map<std::string, Sound, std::less<>>& Sounds() const { return _sounds; }

 private:
  void Add(const std::string& bank, const std::string& path, const YamlNode& node);

  std::map<std::string, Sound, std::less<>> _sounds;
};

}  // namespace engine
