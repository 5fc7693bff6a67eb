/*
 * Builds a model's bones from YAML and binds mesh parts to them. The rig's entries and then the
 * model's changes go through the same placing step, so a change can move a rig's bone or hang a
 * new one on it. Bones store offsets from their parents, and both bind poses and attached parts
 * add these up when asked.
 */
#include "engine/render/model/skeleton.h"

#include <algorithm>

#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/render/pipeline/programs.h"

namespace engine {
namespace {

constexpr std::string_view kRigs = "models/rigs";

TORVANE_RAW_CONTENT(kRigs);

}  // namespace

Skeleton::Skeleton(const YamlNode& rigName, const YamlNode& changes) : _bones{{std::string(kRootName)}} {
  if (!rigName.IsNull()) {
    const YamlNode rigs = Content::Definition(kRigs);
    const YamlNode* rig = rigs.Find(rigName.Text());
    if (!rig) rigName.Fail(fmt::format("{} has no rig \"{}\"", kRigs, rigName.Text()));
    for (const auto& [path, offset] : rig->Entries()) Place(path, offset);
  }
  for (const auto& [path, offset] : changes.Entries()) Place(path, offset);
}

std::optional<size_t> Skeleton::IndexOf(std::string_view name) const {
  const auto bone = std::ranges::find(_bones, name, &Bone::name);
  return bone == _bones.end() ? std::nullopt : std::optional(bone - _bones.begin());
}

// An exact name wins over a pair, and half a pair matches nothing. With `armL` and `armR`, "arm"
// gives `armR` as it is and `armL` with X negated.
std::vector<Skeleton::Match> Skeleton::Find(std::string_view name) const {
  if (const auto bone = IndexOf(name)) return {{*bone, Vector3::One}};
  const auto left = IndexOf(fmt::format("{}L", name)), right = IndexOf(fmt::format("{}R", name));
  if (!left || !right) return {};
  return {{*right, Vector3::One}, {*left, {-1, 1, 1}}};
}

void Skeleton::Place(std::string_view path, const YamlNode& offset) {
  const size_t slash = path.find('/');
  if (slash == path.npos) {
    const std::vector<Match> matches = Find(path);
    if (matches.empty()) offset.Fail(fmt::format("there is no bone \"{0}\"; \"root/{0}\" would add it", path));
    // The offset is replaced, not added to. For a pair, (1, 2, 0) puts the right bone at 1 and the
    // left at -1 along X.
    for (const auto& [bone, mirror] : matches) _bones[bone].offset = Vector3::Scale(offset.As<Vector3>(), mirror);
    return;
  }

  // The parent is looked up by its exact name, so "arm/hand" fails where there are only `armL` and
  // `armR`.
  const std::string_view parentName = path.substr(0, slash), name = path.substr(slash + 1);
  const std::optional<size_t> parent = IndexOf(parentName);
  if (!parent) offset.Fail(fmt::format("there is no bone \"{}\"", parentName));
  if (IndexOf(name)) offset.Fail(fmt::format("there is a bone \"{}\" already", name));
  if (_bones.size() == Programs::kMaxBones)
    offset.Fail(fmt::format("a model has at most {} bones", Programs::kMaxBones));
  // Appending after the parent was found keeps parents before children, so `RestPosition` always
  // reaches the root.
  _bones.push_back({std::string(name), parent, offset.As<Vector3>()});
}

Vector3 Skeleton::RestPosition(size_t bone) const {
  const std::optional<size_t> parent = _bones[bone].parent;
  return _bones[bone].offset + (parent ? RestPosition(*parent) : Vector3::Zero);
}

std::vector<Matrix4> Skeleton::BindPoses() const {
  std::vector<Matrix4> poses;
  // Rest poses have no rotation or scale, so the opposite translation is the whole inverse.
  for (size_t bone = 0; bone < _bones.size(); ++bone) poses.push_back(Matrix4::Translate(-RestPosition(bone)));
  return poses;
}

void Skeleton::Attach(MeshData& mesh, const MeshData& part, std::string_view name, const YamlNode& where) const {
  // "head.hat" is one more group of parts on the head, which a variant can replace by itself.
  name = name.substr(0, name.find('.'));
  const std::vector<Match> matches = Find(name);
  if (matches.empty()) where.Fail(fmt::format("there is no bone \"{}\"", name));
  for (const auto& [bone, mirror] : matches) {
    const size_t first = mesh.vertices.size();
    mesh.Append(part, Matrix4::TRS(RestPosition(bone), {}, mirror));
    // Only the vertices just appended take this bone; earlier parts keep theirs.
    for (size_t i = first; i < mesh.vertices.size(); ++i) mesh.vertices[i].bone = static_cast<float>(bone);
  }
}

}  // namespace engine
