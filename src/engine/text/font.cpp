/*
 * Opens the typefaces in fonts.json on first use, shapes text with them and supplies each glyph's
 * distance field. A typeface gets its section of the build's packed fields if the font file's
 * digest still matches. The sections are views into one string that lives as long as the program,
 * so a field is decoded only when its glyph is asked for, and rendered if none was packed. The
 * packing methods write the layout that the readers take apart, so both sides must change
 * together.
 */
#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include <hb-ft.h>
#include <hb.h>

#include <map>
#include <set>

#include "engine/assets/content.h"
#include "engine/base/crypto.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/serial/json.h"

namespace engine {
namespace {

FT_Library FreeType() {
  static const FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) throw std::runtime_error("FreeType did not start");
    const FT_Int spread = GlyphField::kSpread;
    // The "bsdf" renderer makes fields from bitmaps, as RenderFieldOf does. Its reach must be set
    // before the first glyph is rendered, so that the fields agree with kSpread.
    FT_Property_Set(made, "bsdf", "spread", &spread);
    return made;
  }();
  return library;
}

/// FreeType and HarfBuzz count in 64ths of a pixel.
float ToEms(long units) { return static_cast<float>(units) / (64.0f * GlyphField::kEm); }

/// The build's fields: for each typeface its content path, then its glyphs, each with its id, size and placing, then
/// its distances. All numbers are 32 bits, little-endian.
constexpr std::string_view kPackedFields = "fonts.fields";
constexpr size_t kNumberBytes = sizeof(uint32_t);
/// A glyph's size and placing: its width, height, left and top.
constexpr size_t kGlyphHeaderNumbers = 4;

void PutNumber(std::string& bytes, uint32_t value) {
  for (size_t at = 0; at < kNumberBytes; ++at) bytes += static_cast<char>((value >> (8 * at)) & 0xff);
}

uint32_t TakeNumber(std::string_view& bytes) {
  if (bytes.size() < kNumberBytes) throw ContentError(fmt::format("{} ends early", kPackedFields));
  uint32_t value = 0;
  // Without the cast to uint8_t, bytes from 0x80 up could be sign-extended over the higher ones.
  // F4 01 00 00 gives 0xF4 + 0x100 = 500.
  for (size_t at = 0; at < kNumberBytes; ++at) value |= uint32_t(uint8_t(bytes[at])) << (8 * at);
  bytes.remove_prefix(kNumberBytes);
  return value;
}

std::string_view TakeBytes(std::string_view& bytes, size_t count) {
  if (bytes.size() < count) throw ContentError(fmt::format("{} ends early", kPackedFields));
  const std::string_view taken = bytes.substr(0, count);
  bytes.remove_prefix(count);
  return taken;
}

struct PackedSection {
  /// Of the font file that the fields were made from.
  std::string_view digest;
  std::string_view fields;
};

/// Each typeface's part of the build's fields, by its content path. Empty if the build made none.
const std::map<std::string, PackedSection, std::less<>>& PackedSections() {
  // The sections below are views into this string, so it is static too and is made before them.
  static const std::string packed = Content::HasFile(kPackedFields) ? Content::ReadText(kPackedFields) : "";
  static const auto sections = [] {
    std::map<std::string, PackedSection, std::less<>> found;
    std::string_view rest = packed;
    try {
      while (!rest.empty()) {
        // TakeBytes takes rest by reference, so the length is already gone from its front when the
        // bytes are cut.
        const std::string path(TakeBytes(rest, TakeNumber(rest)));
        const std::string_view digest = TakeBytes(rest, TakeNumber(rest));
        found[path] = {digest, TakeBytes(rest, TakeNumber(rest))};
      }
    } catch (const ContentError& error) {
      LogWarning("{}, so the glyphs' fields are made as they are first shown", error.what());
      // After one broken length nothing that follows can be located, and the sections read before
      // it are dropped as well.
      found.clear();
    }
    return found;
  }();
  return sections;
}

/// Nothing if the font file is not the one that the build made the fields from, as after an update of the fonts.
std::string_view PackedFieldsOf(const std::string& path) {
  const auto section = PackedSections().find(path);
  if (section == PackedSections().end()) return {};
  return section->second.digest == Sha1(ReadFile(Content::Folder() / path)) ? section->second.fields : "";
}

std::shared_ptr<Typeface> OpenTypeface(const std::string& path) {
  const std::filesystem::path file = Content::Folder() / path;
  try {
    return std::make_shared<Typeface>(file, PackedFieldsOf(path));
  } catch (const ContentError& error) {
    // Packed fields that end early lead here, and the typeface is opened again without them. A
    // file that FreeType cannot open throws a plain runtime_error, which passes on to the caller.
    LogWarning("{} for {}, so its glyphs' fields are made as they are first shown", error.what(), path);
    return std::make_shared<Typeface>(file);
  }
}

void PutBytes(std::string& bytes, std::string_view part) {
  PutNumber(bytes, static_cast<uint32_t>(part.size()));
  bytes += part;
}

// The glyph is drawn in the face's single slot, which the next load overwrites, so the distances
// are copied out. A glyph without contours, such as a space, gives an empty field, and so does a
// failure.
GlyphField RenderFieldOf(FT_Face face, uint32_t glyph) {
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING) != 0 || face->glyph->outline.n_points == 0) return {};
  // A field made from the bitmap, unlike one made from the outline, is right where contours overlap.
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return {};
  // FreeType converts the bitmap that the slot already holds, so the normal rendering must come
  // first.
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0) return {};

  const FT_Bitmap& bitmap = face->glyph->bitmap;
  GlyphField field{.width = static_cast<int>(bitmap.width),
                   .height = static_cast<int>(bitmap.rows),
                   .left = face->glyph->bitmap_left,
                   .top = face->glyph->bitmap_top};
  for (int row = 0; row < field.height; ++row) {
    // Rows in the bitmap may be padded, so they are found by pitch and copied by width. That
    // leaves width * height distances, the count that the constructor expects.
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
  // Elements of an unordered_map stay in place as it grows, so the references that Field gives out
  // last as long as the typeface.
  std::unordered_map<uint32_t, GlyphField> fields;
  /// What the build made, unread until a glyph is first asked for.
  std::unordered_map<uint32_t, std::string_view> packed;
};

Typeface::Typeface(const std::filesystem::path& file, std::string_view packed) : _handles(std::make_unique<Handles>()) {
  // This only finds where each glyph's bytes lie. It runs before the face is opened, so a throw on
  // truncated fields leaves no FreeType or HarfBuzz object behind.
  while (!packed.empty()) {
    const uint32_t glyph = TakeNumber(packed);
    const std::string_view header = TakeBytes(packed, kGlyphHeaderNumbers * kNumberBytes);
    std::string_view size = header;
    const uint32_t width = TakeNumber(size), height = TakeNumber(size);
    // The view is stretched from the header over the distances right behind it: a field of 20 by
    // 30 takes 16 + 600 = 616 bytes. The product is made in size_t so that it does not wrap at 32
    // bits.
    _handles->packed[glyph] = {header.data(), header.size() + TakeBytes(packed, size_t{width} * height).size()};
  }

  FT_Face& face = _handles->face;
  if (FT_New_Face(FreeType(), file.c_str(), 0, &face) != 0) {
    throw std::runtime_error(fmt::format("Cannot open the font {}", file.string()));
  }
  FT_Set_Pixel_Sizes(face, 0, GlyphField::kEm);
  // HarfBuzz takes its scale from the face, so the pixel size must be set first. The font holds
  // its own reference to the face, and the destructor releases both.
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
  // Clearing the buffer also reset these properties. The guess fills in only what is unset, here
  // the script; an unset language would come from the process's locale.
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(_handles->font, buffer, nullptr, 0);

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
  std::vector<Glyph> glyphs(count);
  for (unsigned i = 0; i < count; ++i) {
    // After shaping, codepoint holds a glyph id, and cluster an index into the run. If "office" is
    // shaped with an ffi ligature, the glyphs' characters are 0, 1, 4 and 5.
    glyphs[i] = {infos[i].codepoint, static_cast<int>(infos[i].cluster), ToEms(positions[i].x_advance),
                 ToEms(positions[i].x_offset), ToEms(positions[i].y_offset)};
  }
  return glyphs;
}

const GlyphField& Typeface::Field(uint32_t glyph) const {
  // The entry is added first and filled afterwards, so an empty field, as for a space, is also
  // kept and not rendered again.
  const auto [entry, added] = _handles->fields.try_emplace(glyph);
  if (!added) return entry->second;
  const auto packed = _handles->packed.find(glyph);
  if (packed == _handles->packed.end()) return entry->second = RenderField(glyph);

  std::string_view bytes = packed->second;
  GlyphField& field = entry->second;
  field.width = static_cast<int>(TakeNumber(bytes));
  field.height = static_cast<int>(TakeNumber(bytes));
  // Negative placings were stored as their unsigned bits: -3 was written as 0xFFFFFFFD, and
  // int32_t brings it back.
  field.left = static_cast<int32_t>(TakeNumber(bytes));
  field.top = static_cast<int32_t>(TakeNumber(bytes));
  field.distances.assign(bytes.begin(), bytes.end());
  return field;
}

GlyphField Typeface::RenderField(uint32_t glyph) const { return RenderFieldOf(_handles->face, glyph); }

std::string Typeface::PackFields(std::u32string_view characters) const {
  // The set merges characters that share a glyph and fixes the order. Glyph 0, for a missing
  // character, is left out. Glyphs that only shaping produces, such as ligatures, are not found
  // here, so Field renders them on first use.
  std::set<uint32_t> glyphs;
  for (const char32_t character : characters) {
    if (const uint32_t glyph = FT_Get_Char_Index(_handles->face, character)) glyphs.insert(glyph);
  }
  std::string bytes;
  for (const uint32_t glyph : glyphs) {
    const GlyphField field = RenderField(glyph);
    PutNumber(bytes, glyph);
    for (const int number : {field.width, field.height, field.left, field.top}) {
      PutNumber(bytes, static_cast<uint32_t>(number));
    }
    bytes.append(field.distances.begin(), field.distances.end());
  }
  return bytes;
}

std::string Font::PackFields(std::u32string_view characters) {
  std::string bytes;
  std::set<std::string> packed;
  for (const Font& font : All()) {
    for (size_t index = 0; index < font._typefaces.size(); ++index) {
      const std::string& path = font._paths[index];
      if (!packed.insert(path).second) continue;
      PutBytes(bytes, path);
      PutBytes(bytes, Sha1(ReadFile(Content::Folder() / path)));
      PutBytes(bytes, font._typefaces[index]->PackFields(characters));
    }
  }
  return bytes;
}

std::vector<Font> Font::ReadList(std::string_view text, std::string_view source) {
  std::vector<Font> loaded;
  const Json list = Json::Parse(text, source);
  for (const Json& entry : list.Items()) {
    Font& font = loaded.emplace_back();
    font._name = entry.Get("name").AsString();
    font._bold = entry.Get("bold").AsString();
    for (const Json& name : entry.Get("fallbacks").Items()) font.fallbacks.push_back(name.AsString());
    for (const Json& file : entry.Get("files").Items()) {
      const std::string path = file.AsString();
      font._typefaces.push_back(OpenTypeface(path));
      font._paths.push_back(path);
    }
    if (font._name.empty() || font._typefaces.empty()) {
      throw JsonError(fmt::format("{}: font {} needs a name and at least one file", source, loaded.size()));
    }
  }
  return loaded;
}

// Once loaded, the list neither grows nor shrinks, which keeps the pointers that Find returns
// valid.
std::vector<Font>& Font::All() {
  static std::vector<Font> fonts = ReadList(ReadFile(Content::Folder() / "fonts.json"), "fonts.json");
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

// A fallback's own fallbacks are not asked, so fonts that name each other cause no endless search.
// A fallback name that matches no font is skipped.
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
