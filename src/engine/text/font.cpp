#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include <hb-ft.h>
#include <hb.h>

#include <nlohmann/json.hpp>

#include "engine/assets/content.h"

namespace engine {
namespace {

FT_Library FreeType() {
  static const FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) throw std::runtime_error("FreeType did not start");
    const FT_Int spread = GlyphField::kSpread;
    FT_Property_Set(made, "bsdf", "spread", &spread);
    return made;
  }();
  return library;
}

/// FreeType and HarfBuzz count in 64ths of a pixel.
float ToEms(long units) { return static_cast<float>(units) / (64.0f * GlyphField::kEm); }

GlyphField RenderField(FT_Face face, uint32_t glyph) {
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING) != 0 || face->glyph->outline.n_points == 0) return {};
  // A field made from the bitmap, unlike one made from the outline, is right where contours overlap.
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return {};
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0) return {};

  const FT_Bitmap& bitmap = face->glyph->bitmap;
  GlyphField field{.width = static_cast<int>(bitmap.width),
                   .height = static_cast<int>(bitmap.rows),
                   .left = face->glyph->bitmap_left,
                   .top = face->glyph->bitmap_top};
  for (int row = 0; row < field.height; ++row) {
    const uint8_t* start = bitmap.buffer + row * bitmap.pitch;
    field.distances.insert(field.distances.end(), start, start + field.width);
  }
  return field;
}

}  // namespace

struct Typeface::Handles {
  FT_Face face = nullptr;
  hb_font_t* font = nullptr;
  hb_buffer_t* buffer = nullptr;
  float capHeight = 0.7f;
  std::unordered_map<uint32_t, GlyphField> fields;
};

Typeface::Typeface(const std::filesystem::path& file) : _handles(std::make_unique<Handles>()) {
  FT_Face& face = _handles->face;
  if (FT_New_Face(FreeType(), file.c_str(), 0, &face) != 0) {
    throw std::runtime_error(fmt::format("Cannot open the font {}", file.string()));
  }
  FT_Set_Pixel_Sizes(face, 0, GlyphField::kEm);
  _handles->font = hb_ft_font_create_referenced(face);
  hb_ft_font_set_load_flags(_handles->font, FT_LOAD_NO_HINTING);
  _handles->buffer = hb_buffer_create();
  if (Has('H') && FT_Load_Char(face, 'H', FT_LOAD_NO_HINTING) == 0) {
    _handles->capHeight = ToEms(face->glyph->metrics.horiBearingY);
  }
}

Typeface::~Typeface() {
  hb_buffer_destroy(_handles->buffer);
  hb_font_destroy(_handles->font);
  FT_Done_Face(_handles->face);
}

bool Typeface::Has(char32_t character) const { return FT_Get_Char_Index(_handles->face, character) != 0; }

float Typeface::CapHeight() const { return _handles->capHeight; }

std::vector<Typeface::Glyph> Typeface::Shape(std::u32string_view run) const {
  hb_buffer_t* buffer = _handles->buffer;
  const int length = static_cast<int>(run.size());
  hb_buffer_clear_contents(buffer);
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(run.data()), length, 0, length);
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_buffer_set_language(buffer, hb_language_from_string("en", -1));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(_handles->font, buffer, nullptr, 0);

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
  std::vector<Glyph> glyphs(count);
  for (unsigned i = 0; i < count; ++i) {
    glyphs[i] = {infos[i].codepoint, static_cast<int>(infos[i].cluster), ToEms(positions[i].x_advance),
                 ToEms(positions[i].x_offset), ToEms(positions[i].y_offset)};
  }
  return glyphs;
}

const GlyphField& Typeface::Field(uint32_t glyph) const {
  const auto [entry, added] = _handles->fields.try_emplace(glyph);
  if (added) entry->second = RenderField(_handles->face, glyph);
  return entry->second;
}

std::vector<Font>& Font::All() {
  static std::vector<Font> fonts = [] {
    std::ifstream file(Content::Folder() / "fonts.json");
    std::vector<Font> loaded;
    for (const nlohmann::json& entry : nlohmann::json::parse(file)) {
      Font& font = loaded.emplace_back();
      font._name = entry.at("name");
      font._bold = entry.value("bold", "");
      font.fallbacks = entry.value("fallbacks", std::vector<std::string>());
      for (const std::string path : entry.at("files")) {
        font._typefaces.push_back(std::make_shared<Typeface>(Content::Folder() / path));
      }
    }
    return loaded;
  }();
  return fonts;
}

Font* Font::Find(std::string_view name) {
  const auto found = std::ranges::find(All(), name, &Font::_name);
  return found == All().end() ? nullptr : &*found;
}

Font& Font::Default() { return All().at(0); }

const Typeface* Font::OwnTypefaceFor(char32_t character) const {
  for (const auto& typeface : _typefaces) {
    if (typeface->Has(character)) return typeface.get();
  }
  return nullptr;
}

const Typeface& Font::TypefaceFor(char32_t character) const {
  if (const Typeface* own = OwnTypefaceFor(character)) return *own;
  for (const std::string& name : fallbacks) {
    const Font* fallback = Find(name);
    if (const Typeface* typeface = fallback ? fallback->OwnTypefaceFor(character) : nullptr) return *typeface;
  }
  return Primary();
}

const Font& Font::Bold() const {
  const Font* bold = Find(_bold);
  return bold ? *bold : *this;
}

}  // namespace engine
