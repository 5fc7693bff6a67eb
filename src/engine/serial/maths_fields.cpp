/*
 * Describes the maths types to an archive, with short forms for content written by hand. Each
 * Describe first looks at the archive's node or shorthand, if there is one, and builds the whole
 * value from a short form. The full form is a plain list of fields. Curves and gradients choose
 * between their forms by the kind of node: scalar, list or map.
 */
#include "engine/serial/maths_fields.h"

#include <algorithm>

#include "engine/base/animation_curve.h"
#include "engine/base/gradient.h"
#include "engine/base/maths.h"
#include "engine/serial/yaml.h"
#include "engine/text/palette.h"

namespace engine {

TORVANE_ENUM(WrapMode, Clamp, Loop, PingPong);

namespace {

/// The number, when content gives one for all of a vector's parts.
std::optional<float> UniformValue(const Archive& archive) {
  // The node is dereferenced only once Shorthand() has given something, so an archive with a
  // shorthand must have a node too.
  return archive.Shorthand() ? std::optional(archive.Node()->As<float>()) : std::nullopt;
}

/// Points as [time, value], or bare values spread evenly over 0..1.
std::vector<Vector2> ReadPoints(const YamlNode& list) {
  const std::vector<YamlNode>& items = list.Items();
  std::vector<Vector2> points;
  for (const YamlNode& item : items) {
    // Three bare values get the times 0, 0.5 and 1. The maximum keeps a single value from dividing
    // by zero and puts it at 0. A bare value's time comes from its place in the whole list, pairs
    // included, so a pair timed 0.9 in second place of four puts the third, at 0.67, out of order.
    const float time = static_cast<float>(points.size()) / static_cast<float>(std::max<size_t>(items.size() - 1, 1));
    points.push_back(item.IsScalar() ? Vector2(time, item.As<float>()) : item.As<Vector2>());
  }
  if (!std::ranges::is_sorted(points, {}, &Vector2::x)) list.Fail("the points must be in order of time");
  return points;
}

}  // namespace

void Describe(Archive& archive, Vector2& vector) {
  if (const std::optional<float> value = UniformValue(archive)) vector = {*value, *value};
  TORVANE_FIELDS(archive, vector.x, vector.y);
}

void Describe(Archive& archive, Vector3& vector) {
  if (const std::optional<float> value = UniformValue(archive)) vector = {*value, *value, *value};
  TORVANE_FIELDS(archive, vector.x, vector.y, vector.z);
}

void Describe(Archive& archive, Vector4& vector) {
  if (const std::optional<float> value = UniformValue(archive)) vector = {*value, *value, *value, *value};
  TORVANE_FIELDS(archive, vector.x, vector.y, vector.z, vector.w);
}

void Describe(Archive& archive, Vector2Int& vector) {
  if (archive.Shorthand()) vector.x = vector.y = archive.Node()->As<int>();
  TORVANE_FIELDS(archive, vector.x, vector.y);
}

void Describe(Archive& archive, Vector3Int& vector) { TORVANE_FIELDS(archive, vector.x, vector.y, vector.z); }

void Describe(Archive& archive, Quaternion& rotation) {
  const YamlNode* node = archive.Node();
  if (!node || node->IsMap()) {
    TORVANE_FIELDS(archive, rotation.x, rotation.y, rotation.z, rotation.w);
  } else if (node->IsList()) {
    // A list holds Euler angles, while the four raw components need a map. A null node matches no
    // branch and leaves the rotation as it was.
    rotation = Quaternion::Euler(node->As<Vector3>());
  } else if (node->IsScalar()) {
    node->Fail("expected three angles, as [x, y, z]");
  }
}

void Describe(Archive& archive, Color& color) {
  if (const std::optional<std::string_view> text = archive.Shorthand()) {
    const std::optional<Color> found = FindColor(*text);
    if (!found) archive.Fail(fmt::format("'{}' is no colour", *text));
    color = *found;
  } else if (archive.Node() && archive.Node()->IsNull()) {
    // In YAML an unquoted # after a space starts a comment, so "color: #ff0000" arrives here as an
    // empty value.
    archive.Fail("expected a colour (one that begins with # needs quotes)");
  }
  TORVANE_FIELDS(archive, color.r, color.g, color.b, color.a);
}

void Describe(Archive& archive, Rect& rect) { TORVANE_FIELDS(archive, rect.x, rect.y, rect.width, rect.height); }

void Describe(Archive& archive, Bounds& bounds) { TORVANE_FIELDS(archive, bounds.center, bounds.extents); }

void Describe(Archive& archive, Keyframe& key) {
  TORVANE_FIELDS(archive, key.time, key.value, key.inTangent, key.outTangent);
}

void Describe(Archive& archive, AnimationCurve& curve) {
  const YamlNode* node = archive.Node();
  if (node && node->IsScalar()) {
    curve = AnimationCurve::Constant(0, 1, node->As<float>());
  } else if (node && node->IsList()) {
    curve = AnimationCurve::Polyline(ReadPoints(*node));
  } else {
    YamlNode smooth;
    archive.Field("smooth", smooth, {.only = Dialect::Content});
    // This has to come before the fields: it replaces the whole curve, and would wipe out a
    // wrapMode read earlier.
    if (!smooth.IsNull()) curve = AnimationCurve::Smooth(ReadPoints(smooth));
    TORVANE_FIELDS(archive, curve.keys, curve.wrapMode);
  }
}

void Describe(Archive& archive, GradientKey& key) { TORVANE_FIELDS(archive, key.time, key.color); }

void Describe(Archive& archive, Gradient& gradient) {
  const YamlNode* node = archive.Node();
  // A list counts as colours only if all its items are scalars, so one full key among them makes
  // the whole list be read as keys. An empty list also passes as colours.
  const bool onlyColors =
      node && (node->IsScalar() || (node->IsList() && std::ranges::all_of(node->Items(), &YamlNode::IsScalar)));
  if (onlyColors) {
    gradient = Gradient::Even(node->As<std::vector<Color>>());
  } else {
    archive.Value(gradient.keys);
  }
}

}  // namespace engine
