#pragma once

#include <map>
#include <string>

#include "engine/render/mesh.h"
#include "engine/serial/yaml.h"

namespace engine {

/// Turns the lines of a model ("ball 1.2 skin at 0 .5 0 mirror") into triangles; docs/engine/models.md has the format.
class PartBuilder {
 public:
  /// `palette` maps names to colours, ahead of content/models/palette.yaml. Mistakes throw `ContentError`.
  PartBuilder(const YamlNode& palette, float detail);

  /// One line or a list of them.
  MeshData Build(const YamlNode& lines) const { return Build(lines, Color::White, 1, 0); }

 private:
  struct Part;
  class Words;

  /// `main` is the colour of lines that name none; `scale` is how much larger than written they will be shown.
  MeshData Build(const YamlNode& lines, Color main, float scale, int depth) const;
  MeshData BuildShape(const Part& part, const YamlNode& line, float scale, int depth) const;
  Part Parse(const YamlNode& line, Color main) const;
  bool ParseModifier(Part& part, std::string_view word, Words& words, Color main) const;
  Color ParseColor(std::string_view word, const YamlNode& line, Color main) const;
  /// Adds a palette's colours, each of which may name those before it.
  void ReadColors(const YamlNode& colors);

  std::map<std::string, Color, std::less<>> _palette;
  float _detail;
};

}  // namespace engine
