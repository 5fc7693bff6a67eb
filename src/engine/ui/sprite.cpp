/*
 * Turns keys into sprites and remembers the outcome, whether found or missing. `Find` tries the
 * sprites still alive, then the keys known to name nothing, and only then has `MakeSprite` follow
 * an alias and fetch a colour or the text of an SVG. A sprite holds just that source; pixels are
 * made at each call of `Rasterise`, for the side asked for.
 */
#include "engine/ui/sprite.h"

#include <set>

#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/base/kept_memory.h"
#include "engine/base/log.h"
#include "engine/base/per_app.h"
#include "engine/render/bitmap.h"
#include "engine/serial/csv.h"
#include "engine/text/palette.h"
#include "engine/ui/drawing/icon_set.h"

namespace engine {
namespace {

constexpr std::string_view kColorPrefix = "colour:";
constexpr std::string_view kFlatPrefix = "flat:";
constexpr std::string_view kGamePrefix = "game:";

// Built at the first call and kept until the process ends, so a run that needs no such icon never
// reads the set.
const IconSet& FlatIcons() {
  static const IconSet icons(Content::Folder() / "node_modules/@iconify-json/fluent-emoji-flat/icons.json");
  return icons;
}

const IconSet& GameIcons() {
  static const IconSet icons(Content::Folder() / "node_modules/@iconify-json/game-icons/icons.json");
  return icons;
}

struct Alias {
  std::string key;
  std::string where;
};

struct SpriteLibrary {
  SpriteLibrary() {
    for (const std::string& file : Content::Files("sprites", ".csv")) {
      for (const CsvRow& row : ParseCsv(Content::ReadText(file), file) | std::views::drop(1)) {
        const std::string where = fmt::format("{}:{}", file, row.line);
        // The count is tested first, so a short row is never indexed. Of two rows with one key the
        // first stays, and the second is logged.
        if (row.cells.size() != 2 || !aliases.try_emplace(row.cells[0], row.cells[1], where).second) {
          LogError("{}: expected a new key and a sprite", where);
        }
      }
    }
  }

  std::map<std::string, Alias, std::less<>> aliases;
  /// Those that someone holds: a sprite that nobody shows any more goes, and is made again when asked for.
  std::map<std::string, Ref<Sprite>, std::less<>> sprites;
  // Keys that gave no sprite, so that asking again does not search again. Nothing here takes a key
  // out.
  std::set<std::string, std::less<>> missing;
};
PerApp<SpriteLibrary> library;

// A prefixed key is looked up in its own set alone, with no fallback. A key with ".." is not tried
// as a file, since it could lead out of the sprites folder, but it still goes on to the icon sets.
std::optional<std::string> FindSvg(std::string_view key) {
  if (key.starts_with(kFlatPrefix)) return FlatIcons().Svg(key.substr(kFlatPrefix.size()));
  if (key.starts_with(kGamePrefix)) return GameIcons().Svg(key.substr(kGamePrefix.size()));
  const std::string file = fmt::format("sprites/{}.svg", key);
  if (key.find("..") == std::string_view::npos && Content::HasFile(file)) return Content::ReadText(file);
  const std::optional<std::string> flat = FlatIcons().Svg(key);
  return flat ? flat : GameIcons().Svg(key);
}

// Follows one alias at most: the key that a row gives is not itself looked up among the aliases.
// The sprite is named by the key asked for, so two aliases of one icon make two sprites.
Shared<Sprite> MakeSprite(std::string_view key) {
  const auto alias = library->aliases.find(key);
  const std::string_view source = alias == library->aliases.end() ? key : alias->second.key;
  if (source.starts_with(kColorPrefix)) {
    const std::optional<Color> color = FindColor(source.substr(kColorPrefix.size()));
    return color ? New<Sprite>(std::string(key), "", color) : nullptr;
  }
  const std::optional<std::string> svg = FindSvg(source);
  return svg ? New<Sprite>(std::string(key), *svg, std::nullopt) : nullptr;
}

bool SpriteExists(std::string_view key) { return Sprite::Find(key) != nullptr; }

/// The picture in the middle of a clear square.
Bitmap Centred(const Bitmap& picture, int side) {
  Bitmap square(side, side);
  // An odd pixel to spare falls after the picture: 31 high in a square of 64 starts at 16 and
  // leaves 17.
  square.Paste(picture, (side - picture.width) / 2, (side - picture.height) / 2);
  return square;
}

void CheckAliases(ContentCheck& check) {
  for (const auto& [key, alias] : library->aliases) {
    // Asks for the alias and not its target, so the row is resolved just as it is in use.
    if (!SpriteExists(key)) check.Report(alias.where, fmt::format("there is no sprite \"{}\"", alias.key));
  }
}

TORVANE_ASSET_LOADER(Sprite, Sprite::Find);
TORVANE_KEY_KIND("sprite", SpriteExists);
TORVANE_KEY_KIND("icon", SpriteExists);
TORVANE_CONTENT_CHECK(CheckAliases);

}  // namespace

Sprite::Sprite(std::string key, std::string svg, std::optional<Color> shapeColor)
    : _key(std::move(key)), _svg(std::move(svg)), _shapeColor(shapeColor) {}

Shared<Sprite> Sprite::Find(std::string_view key) {
  if (key.empty()) return nullptr;
  // An entry outlives its sprite, so a known key may hold an empty reference. Then the sprite is
  // made again.
  if (const auto known = library->sprites.find(key); known != library->sprites.end() && known->second) {
    return known->second.Get();
  }
  if (library->missing.contains(key)) return nullptr;
  Shared<Sprite> sprite = MakeSprite(key);
  // Sprites are first asked for all through a run, and the library remembers them for good.
  const KeptMemoryScope kept;
  if (sprite) {
    // Has to overwrite: a plain insert would leave the empty reference of a sprite that has gone.
    library->sprites.insert_or_assign(std::string(key), sprite);
  } else {
    library->missing.emplace(key);
  }
  return sprite;
}

Shared<Sprite> Sprite::Get(std::string_view key) {
  const Shared<Sprite> sprite = Find(key);
  if (!sprite && !key.empty()) LogError("There is no sprite \"{}\"", key);
  return sprite;
}

Sprite::Sprite(std::string key, Bitmap picture)
    : _key(std::move(key)), _picture(std::make_unique<Bitmap>(std::move(picture))) {}

// Defined here because the header only declares `Bitmap`, and deleting `_picture` needs the whole
// type.
Sprite::~Sprite() = default;

Bitmap Sprite::Rasterise(int side) const {
  if (_shapeColor) return {side, side, *_shapeColor};
  if (!_picture) return Centred(Bitmap::FromSvg(_svg, side, side), side);
  // Fitted into the square, keeping its shape.
  const float scale = static_cast<float>(side) / std::max({_picture->width, _picture->height, 1});
  // At least one pixel each way: 400 by 2 in a square of 64 scales by 0.16 to 64 by 0.32, which
  // would round to no height.
  return Centred(_picture->Resized(std::max(1, RoundToInt(_picture->width * scale)),
                                   std::max(1, RoundToInt(_picture->height * scale))),
                 side);
}

}  // namespace engine
