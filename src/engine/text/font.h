#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A glyph as a distance field: 128 on its edge, more inside. Rows run from the top.
struct GlyphField {
  /// Pixels to the em, and how many pixels the field reaches past the edge.
  static constexpr int kEm = 64;
  static constexpr int kSpread = 14;

  int width = 0;
  int height = 0;
  /// From the pen to the field's top left corner, y up.
  int left = 0;
  int top = 0;
  std::vector<uint8_t> distances;
};

/// One font file. It wraps FreeType and HarfBuzz; all its lengths are in ems.
class Typeface {
 public:
  struct Glyph {
    uint32_t id = 0;
    /// The first character of the shaped run that it stands for.
    int character = 0;
    float advance = 0;
    float offsetX = 0;
    float offsetY = 0;
  };

  /// Throws if the file is not a font. `packed`, which must outlive it, holds fields that the build made for it, as
  /// `PackFields` writes them.
  explicit Typeface(const std::filesystem::path& file, std::string_view packed = {});
  ~Typeface();

  bool Has(char32_t character) const;
  float CapHeight() const;
  std::vector<Glyph> Shape(std::u32string_view run) const;
  /// Made on first use, or taken from what the build made, and kept.
  const GlyphField& Field(uint32_t glyph) const;
  /// Made here, whatever the build made.
  GlyphField RenderField(uint32_t glyph) const;
  /// The fields of its glyphs for these characters, in the form that its constructor takes.
  std::string PackFields(std::u32string_view characters) const;

 private:
  struct Handles;
  std::unique_ptr<Handles> _handles;
};

/// A named list of typefaces from content/fonts.json: a character comes from the first that has it. Fonts are loaded
/// once and never freed.
class Font {
 public:
  /// Null if there is no such font.
  static Font* Find(std::string_view name);
  /// The font that the file lists first.
  static Font& Default();

  const Typeface& Primary() const { return *_typefaces.front(); }
  /// The primary typeface if none has the character.
  const Typeface& TypefaceFor(char32_t character) const;
  /// The font for text inside `<b>`.
  const Font& Bold() const;

  /// The fields of every typeface's glyphs for these characters, in the form that the game reads from
  /// `content.built/fonts.fields`: making them is most of the cost of a text the first time that it is shown.
  static std::string PackFields(std::u32string_view characters);

  /// The fonts of a list in the form of content/fonts.json, with their typefaces opened. A list that cannot be read
  /// throws, naming `source` and the line.
  static std::vector<Font> ReadList(std::string_view text, std::string_view source);

  /// Names of fonts that are asked for what this one lacks.
  std::vector<std::string> fallbacks;

 private:
  static std::vector<Font>& All();
  const Typeface* OwnTypefaceFor(char32_t character) const;

  std::string _name;
  std::string _bold;
  std::vector<std::shared_ptr<Typeface>> _typefaces;
  /// Their files, in content.
  std::vector<std::string> _paths;
};

}  // namespace engine
