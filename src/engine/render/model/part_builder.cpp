/*
 * Builds a mesh from text. Each line is split into words, parsed into a part with a shape, size,
 * colour and modifiers, then shaped, placed and repeated; a list appends the results of its lines.
 * A shape is a primitive, a stored part, which goes through the same steps one level deeper, or
 * the mesh of another model. Colours are looked up in a palette filled on construction: the shared
 * one, which is kept between builders, and then the model's own on top.
 */
#include "engine/render/model/part_builder.h"

#include <charconv>
#include <optional>

#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/base/per_app.h"
#include "engine/base/scope_guard.h"
#include "engine/base/strings.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model/primitives.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

constexpr std::string_view kModelsFolder = "models";
constexpr std::string_view kSharedPalette = "models/palette";
constexpr std::string_view kPartsFolder = "models/parts";
constexpr int kDeepestNesting = 8;
constexpr int kMostCopies = 256;
constexpr size_t kHexLength = 6;

TORVANE_RAW_CONTENT(kSharedPalette);
TORVANE_RAW_CONTENT(kPartsFolder);

/// The shared palette's colours, with the definition that they were read from: every version of every model starts
/// from them.
struct SharedColors {
  YamlNode source;
  std::map<std::string, Color, std::less<>> colors;
};

PerApp<std::optional<SharedColors>> sharedColors;

bool IsHexColor(std::string_view word) {
  return word.size() == kHexLength && word.find_first_not_of("0123456789abcdefABCDEF") == word.npos;
}

// The whole word has to be a number, so "12x" is none, and nor are "inf" and "nan", which
// from_chars accepts. Six digits such as "102030" count as a colour instead.
std::optional<float> ToNumber(std::string_view word) {
  float value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  const bool whole = error == std::errc() && end == word.data() + word.size();
  return whole && std::isfinite(value) && !IsHexColor(word) ? std::optional(value) : std::nullopt;
}

/// Copies of a part, each one step on from the last.
struct Repetition {
  int count;
  Matrix4 step;

  static Repetition Around(int count) { return {count, Matrix4::Rotate(Quaternion::Euler(0, 360.0f / count, 0))}; }

  MeshData Of(const MeshData& mesh) const {
    MeshData copies;
    Matrix4 matrix;
    for (int i = 0; i < count; ++i, matrix = step * matrix) copies.Append(mesh, matrix);
    return copies;
  }
};

}  // namespace

struct PartBuilder::Part {
  std::string shape;
  PrimitiveOptions options;
  Color color;
  std::optional<Color> topColor;
  Vector3 position, turn;
  std::vector<Repetition> repetitions;
  std::optional<int> closingShape;
  bool onBase = false, glow = false;
};

/// The words of one line, read from left to right.
class PartBuilder::Words {
 public:
  explicit Words(const YamlNode& line)
      : _line(line), _words(SplitAny(line.Text(), kWhiteSpace, SplitOptions::RemoveEmpty)) {}

  const YamlNode& Line() const { return _line; }
  bool AtEnd() const { return _next == _words.size(); }
  bool AtNumber() const { return !AtEnd() && ToNumber(_words[_next]); }

  // The reference stays good while later words are read, as the list does not change after
  // construction. `Parse` relies on this when it tries a word as a modifier and then as a colour.
  const std::string& Word() {
    if (AtEnd()) _line.Fail(fmt::format("\"{}\" ends too early", _line.Text()));
    return _words[_next++];
  }

  Words& After(std::string_view expected) {
    if (const std::string& word = Word(); word != expected) {
      _line.Fail(fmt::format("expected \"{}\", not \"{}\"", expected, word));
    }
    return *this;
  }

  float Number() {
    const std::string& word = Word();
    if (const auto number = ToNumber(word)) return *number;
    _line.Fail(fmt::format("expected a number, not \"{}\"", word));
  }

  int Count() { return Clamp(RoundToInt(Number()), 0, kMostCopies); }
  /// A part repeated no times would show nothing.
  int Copies() {
    const int copies = Count();
    if (copies < 1) _line.Fail("a repeat makes at least one copy");
    return copies;
  }
  // Braces make the three reads run from left to right; in parentheses their order would be
  // unspecified.
  Vector3 Vector() { return Vector3{Number(), Number(), Number()}; }

  /// Nothing, one number for all axes, width and height, or all three.
  Vector3 Size() {
    const float width = AtNumber() ? Number() : 1;
    const float height = AtNumber() ? Number() : width;
    // Depth falls back to the width, not the height: "box 2 3" is 2 wide, 3 high and 2 deep.
    const float depth = AtNumber() ? Number() : width;
    if (std::min({width, height, depth}) <= 0) _line.Fail("a size must be above zero");
    return {width, height, depth};
  }

 private:
  YamlNode _line;
  std::vector<std::string> _words;
  size_t _next = 0;
};

PartBuilder::PartBuilder(const YamlNode& palette, float detail) : _detail(detail) {
  const YamlNode shared = Content::Has(kSharedPalette) ? Content::Definition(kSharedPalette) : YamlNode();
  std::optional<SharedColors>& known = *sharedColors;
  // Read again only when a file added since has replaced the definition.
  if (known && &known->source.Entries() == &shared.Entries()) {
    _palette = known->colors;
  } else {
    known.reset();
    // The palette is still empty here, so the copy kept below holds shared colours alone. The
    // model's own must be read after it is taken.
    ReadColors(shared);
    known = SharedColors{shared, _palette};
  }
  ReadColors(palette);
}

void PartBuilder::ReadColors(const YamlNode& colors) {
  // The right side is evaluated before the entry is replaced, so a model that defines skin as
  // "skin*.8" darkens the shared skin.
  for (const auto& [name, value] : colors.Entries()) _palette[name] = ParseColor(value.Text(), value, Color::White);
}

Color PartBuilder::ParseColor(std::string_view word, const YamlNode& line, Color main) const {
  if (const size_t star = word.rfind('*'); star != word.npos) {
    const auto factor = ToNumber(word.substr(star + 1));
    if (!factor) line.Fail(fmt::format("expected a number after the * of \"{}\"", word));
    return ParseColor(word.substr(0, star), line, main).Shaded(*factor);
  }
  if (word == "main") return main;
  // Names come before hex, so a palette colour called "facade" hides the hex colour of that
  // spelling.
  if (const auto named = _palette.find(word); named != _palette.end()) return named->second;
  return line.MakeScalar(fmt::format("{}{}", IsHexColor(word) ? "#" : "", word)).As<Color>();
}

// False means that the word is no modifier and that nothing after it was read, so the caller can
// try it as a colour. A palette colour called "base" is therefore not reached by that bare word,
// except after "to".
bool PartBuilder::ParseModifier(Part& part, std::string_view word, Words& words, Color main) const {
  // clang-format off
  if (word == "at") part.position = words.Vector();
  else if (word == "turn") part.turn = words.Vector();
  else if (word == "base") part.onBase = true;
  else if (word == "taper") part.options.taper = words.Number();
  else if (word == "bend") part.options.bend = words.Number();
  else if (word == "sides") part.options.sides = words.Count();
  else if (word == "edge") part.options.edge = words.Number();
  else if (word == "flat") part.options.flat = true;
  else if (word == "to") part.topColor = ParseColor(words.Word(), words.Line(), main);
  else if (word == "glow") part.glow = true;
  else if (word == "mirror") part.repetitions.push_back({2, Matrix4::Scale({-1, 1, 1})});
  else if (word == "around") part.repetitions.push_back(Repetition::Around(std::max(words.Count(), 1)));
  else if (word == "repeat") part.repetitions.push_back({words.Copies(), Matrix4::Translate(words.After("step").Vector())});
  else if (word == "closes") part.closingShape = words.Count();
  else return false;
  // clang-format on
  return true;
}

PartBuilder::Part PartBuilder::Parse(const YamlNode& line, Color main) const {
  Words words(line);
  Part part{.shape = words.Word(), .options = {.size = words.Size()}, .color = main};
  while (!words.AtEnd()) {
    if (words.AtNumber()) line.Fail(fmt::format("the number {} belongs to nothing", words.Word()));
    const std::string& word = words.Word();
    if (!ParseModifier(part, word, words, main)) part.color = ParseColor(word, line, main);
  }
  return part;
}

MeshData PartBuilder::BuildShape(const Part& part, const YamlNode& line, float scale, int depth) const {
  const Vector3 size = part.options.size;
  MeshData mesh;
  if (IsPrimitive(part.shape)) {
    PrimitiveOptions options = part.options;
    options.detail = _detail * std::sqrt(scale);
    mesh.Append(MakePrimitive(part.shape, options), Matrix4::Translate({0, part.onBase ? size.y / 2 : 0, 0}));
    for (MeshVertex& vertex : mesh.vertices) {
      // uv.y is the height within the unit shape, from 0 at the bottom to 1 at the top, so the
      // blend follows the shape even when it is tapered or bent.
      vertex.color = Color::Lerp(part.color, part.topColor.value_or(part.color), vertex.uv.y).Packed();
    }
    return mesh;
  }

  // Eight stored parts may nest, and the lines of the eighth may use primitives only.
  if (depth == kDeepestNesting) line.Fail(fmt::format("\"{}\" contains itself", part.shape));
  if (const std::string key = fmt::format("{}/{}", kPartsFolder, part.shape); Content::Has(key)) {
    // The stored part is built first and enlarged afterwards, so the scale goes along to give its
    // primitives enough detail: at a width of 4 they get twice as much. Lines in it that name no
    // colour take this part's.
    mesh.Append(Build(Content::Definition(key), part.color, scale * size.x, depth + 1), Matrix4::Scale(size));
    return mesh;
  }

  const std::string model = Content::FindByName(kModelsFolder, part.shape);
  if (model.empty()) line.Fail(fmt::format("\"{}\" is no shape, part or model", part.shape));
  // Only its vertices are copied, so its template is claimed only while they are: it goes with whatever else holds it,
  // rather than stay for the application's life because a model once named it.
  const AssetHandleT<SceneObject> other = Assets::LoadNow<SceneObject>(model);
  const ScopeGuard letGo([&] { other.Release(); });
  const Shared<SceneObject> shape = other.Result();
  if (!shape) line.Fail(fmt::format("\"{}\" ({}) contains itself", part.shape, model));
  const Shared<Mesh> shapeMesh = MeshOfModel(*shape);
  if (!shapeMesh) line.Fail(fmt::format("\"{}\" ({}) has no model to take the shape of", part.shape, model));
  // These triangles come as the other model built them; this builder's detail and scale do not
  // reach them.
  mesh.Append(shapeMesh->Data(), Matrix4::Scale(size), part.color);
  return mesh;
}

MeshData PartBuilder::Build(const YamlNode& lines, Color main, float scale, int depth) const {
  MeshData result;
  if (!lines.IsScalar()) {
    for (const YamlNode& line : lines.Items()) result.Append(Build(line, main, scale, depth));
    return result;
  }

  const Part part = Parse(lines, main);
  MeshData shape = BuildShape(part, lines, scale, depth);
  // On a primitive, "closes 2" makes three shapes, of which 0 and 1 stay empty and the last takes
  // the offsets.
  if (part.closingShape) shape.blendShapes.resize(*part.closingShape + 1);
  for (MeshVertex& vertex : shape.vertices) {
    if (part.glow) vertex.glow = 1;
    // The offset cancels x, so full weight flattens the part onto its own middle, not the model's,
    // as it is not placed yet. `BlendedMesh` pairs offsets with vertices by index, so each vertex
    // needs one, in order.
    if (part.closingShape) shape.blendShapes.back().emplace_back(-vertex.position.x, 0, 0);
  }

  result.Append(shape, Matrix4::TRS(part.position, Quaternion::Euler(part.turn), Vector3::One));
  // Each repetition copies all that came before it, placement included: "at 1 0 0 around 4 mirror"
  // makes four copies in a circle about the origin, then mirrors them into eight.
  for (const Repetition& repetition : part.repetitions) result = repetition.Of(result);
  return result;
}

}  // namespace engine
