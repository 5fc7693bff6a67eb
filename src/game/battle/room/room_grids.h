#pragma once

#include "engine/serial/yaml.h"
#include "game/config/levels/compressed_levels_container.h"

namespace torvane {

/// Reads rooms that are drawn as grids of characters; see docs/game/rooms.md. Mistakes throw `ContentError`.
namespace RoomGrids {

/// `legend` adds to the common one.
Shared<LevelInfoData> Read(std::string name, const YamlNode& room, const YamlNode& legend = {});

}  // namespace RoomGrids

/// The rooms of a folder of content, packed into their stored form as it is loaded.
class RoomFolder : public CompressedLevelsSubContainer {
 public:
  void Describe(Archive& archive) override;
  void OnLoaded() override;

 private:
  std::string _folder;
};

}  // namespace torvane
