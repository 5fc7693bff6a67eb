#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/serial/yaml.h"

namespace engine {

/// The bones of a model at rest: those of its rig in content/models/rigs.yaml, moved and added to by the model.
///
/// Where bones come as a pair (`armL`, `armR`), their common name (`arm`) means the right one and its mirror image.
class Skeleton {
 public:
  static constexpr std::string_view kRootName = "root";

  struct Bone {
    std::string name;
    std::optional<size_t> parent;
    Vector3 offset;
  };

  /// Either may be null. Mistakes throw `ContentError`.
  Skeleton(const YamlNode& rigName, const YamlNode& changes);

  /// The root first, and each parent before its children.
  const std::vector<Bone>& Bones() const { return _bones; }
  std::vector<Matrix4> BindPoses() const;
  /// Adds a part, made about the origin, to a mesh, on one bone or a pair.
  void Attach(MeshData& mesh, const MeshData& part, std::string_view name, const YamlNode& where) const;

 private:
  /// A bone, and the scale that mirrors it if it is the left of a pair.
  struct Match {
    size_t bone;
    Vector3 mirror;
  };

  Vector3 RestPosition(size_t bone) const;
  std::optional<size_t> IndexOf(std::string_view name) const;
  std::vector<Match> Find(std::string_view name) const;
  void Place(std::string_view path, const YamlNode& offset);

  std::vector<Bone> _bones;
};

}  // namespace engine
