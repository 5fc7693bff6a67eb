#include "engine/render/model/part_builder.h"

#include <charconv>
#include <sstream>

#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/render/model/primitives.h"

namespace engine {
namespace {

constexpr std::string_view SharedPalette = "models/palette";
constexpr std::string_view PartsFolder = "models/parts";
constexpr int DeepestNesting = 8;
constexpr int MostCopies = 256;
constexpr size_t HexLength = 6;

TORVANE_RAW_CONTENT(SharedPalette);
TORVANE_RAW_CONTENT(PartsFolder);

bool IsHexColor(std::string_view word) {
  return word.size() == HexLength && word.find_first_not_of("0123456789abcdefABCDEF") == word.npos;
}

std::optional<float> ToNumber(std::string_view word) {
  float value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  const bool whole = error == std::errc() && end == word.data() + word.size();
  return whole && std::isfinite(value) && !IsHexColor(word) ? std::optional(value) : std::nullopt;
}

MeshData Repeated(const MeshData& mesh, int count, const Matrix4& step) {
  MeshData copies;
  Matrix4 matrix;
  for (int i = 0; i < count; ++i, matrix = step * matrix) copies.Append(mesh, matrix);
  return copies;
}

}  // namespace

struct PartBuilder::Part {
  std::string shape;
  PrimitiveOptions options;
  Color color;
  std::optional<Color> topColor;
  Vector3 position, turn, step;
  int repeat = 1, around = 1;
  std::optional<int> closingShape;
  bool onBase = false, mirror = false, glow = false;
};

/// The words of one line, read from left to right.
class PartBuilder::Words {
 public:
  explicit Words(const YamlNode& line) : _line(line) {
    std::istringstream stream(line.Text());
    for (std::string word; stream >> word;) _words.push_back(word);
  }

  const YamlNode& Line() const { return _line; }
  bool AtEnd() const { return _next == _words.size(); }
  bool AtNumber() const { return !AtEnd() && ToNumber(_words[_next]); }

  const std::string& Word() {
    if (AtEnd()) _line.Fail(fmt::format("\"{}\" ends too early", _line.Text()));
    return _words[_next++];
  }

  float Number() {
    const std::string& word = Word();
    if (const auto number = ToNumber(word)) return *number;
    _line.Fail(fmt::format("expected a number, not \"{}\"", word));
  }

  int Count() { return Clamp(RoundToInt(Number()), 0, MostCopies); }
  Vector3 Vector() { return Vector3{Number(), Number(), Number()}; }

  /// Nothing, one number for all axes, width and height, or all three.
  Vector3 Size() {
    const float width = AtNumber() ? Number() : 1;
    const float height = AtNumber() ? Number() : width;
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
  const YamlNode shared = Content::Has(SharedPalette) ? Content::Definition(SharedPalette) : YamlNode();
  for (const YamlNode& colors : {shared, palette}) {
    for (const auto& [name, value] : colors.Entries()) _palette[name] = ParseColor(value.Text(), value, Color::White);
  }
}

Color PartBuilder::ParseColor(std::string_view word, const YamlNode& line, Color main) const {
  if (const size_t star = word.rfind('*'); star != word.npos) {
    const auto factor = ToNumber(word.substr(star + 1));
    if (!factor) line.Fail(fmt::format("expected a number after the * of \"{}\"", word));
    return ParseColor(word.substr(0, star), line, main).Shaded(*factor);
  }
  if (word == "main") return main;
  if (const auto named = _palette.find(word); named != _palette.end()) return named->second;
  return line.MakeScalar(fmt::format("{}{}", IsHexColor(word) ? "#" : "", word)).As<Color>();
}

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
  else if (word == "mirror") part.mirror = true;
  else if (word == "around") part.around = std::max(words.Count(), 1);
  else if (word == "repeat") part.repeat = words.Count();
  else if (word == "step") part.step = words.Vector();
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
      vertex.color = Color::Lerp(part.color, part.topColor.value_or(part.color), vertex.uv.y).Packed();
    }
    return mesh;
  }

  const std::string key = fmt::format("{}/{}", PartsFolder, part.shape);
  if (!Content::Has(key)) line.Fail(fmt::format("\"{}\" is neither a shape nor one of {}", part.shape, PartsFolder));
  if (depth == DeepestNesting) line.Fail(fmt::format("\"{}\" contains itself", part.shape));
  mesh.Append(Build(Content::Definition(key), part.color, scale * size.x, depth + 1), Matrix4::Scale(size));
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
  if (part.closingShape) shape.blendShapes.resize(*part.closingShape + 1);
  for (MeshVertex& vertex : shape.vertices) {
    if (part.glow) vertex.glow = 1;
    if (part.closingShape) shape.blendShapes.back().emplace_back(-vertex.position.x, 0, 0);
  }

  result.Append(shape, Matrix4::TRS(part.position, Quaternion::Euler(part.turn), Vector3::One));
  if (part.repeat != 1) result = Repeated(result, part.repeat, Matrix4::Translate(part.step));
  if (part.around != 1)
    result = Repeated(result, part.around, Matrix4::Rotate(Quaternion::Euler(0, 360.0f / part.around, 0)));
  return part.mirror ? Repeated(result, 2, Matrix4::Scale({-1, 1, 1})) : result;
}

}  // namespace engine
