/*
 * Turns markup into characters, styles and lists of links and sprites, with one style index for
 * each character. The reader cuts its input into tags and runs of text: a tag changes the stacks
 * and counters, and a run takes a snapshot of them as its style. A tag that is not understood is
 * kept as text. The result is moved out at the end, so a reader serves for one reading.
 */
#include "engine/text/rich_text.h"

#include <charconv>

#include "engine/base/per_app.h"
#include "engine/base/strings.h"
#include "engine/text/palette.h"

namespace engine {
namespace {

/// What follows `prefix` in a tag, or nothing for a tag that does not begin with it.
std::optional<std::string_view> After(std::string_view tag, std::string_view prefix) {
  if (!tag.starts_with(prefix)) return std::nullopt;
  return tag.substr(prefix.size());
}

/// Reads markup from left to right. Each kind of tag nests by itself, so tags may close in any order.
class MarkupReader {
 public:
  RichText Read(std::string_view markup) {
    while (!markup.empty()) {
      const size_t close = markup.front() == '<' ? markup.find_first_of("<>", 1) : std::string_view::npos;
      if (close != std::string_view::npos && markup[close] == '>' && ApplyTag(markup.substr(1, close - 1))) {
        markup.remove_prefix(close + 1);
        continue;
      }
      // The search starts at 1, so a "<" that opens no tag is taken as text and each pass consumes
      // something. "2 < 3 <b>x" gives the runs "2 ", "< 3 " and, in bold, "x".
      const std::string_view run = markup.substr(0, markup.find('<', 1));
      Append(DecodeUtf8(run), CurrentStyle());
      markup.remove_prefix(run.size());
    }
    return std::move(_text);
  }

 private:
  struct Size {
    float scale = 1;
    float offset = 0;
  };

  bool ApplyTag(std::string_view tag) {
    if (tag.starts_with('/')) return Close(tag.substr(1));
    if (tag.starts_with('#')) return OpenColor(tag);
    if (const auto color = After(tag, "color=")) return OpenColor(Unquoted(*color));
    if (const auto size = After(tag, "size=")) return OpenSize(Unquoted(*size));
    if (const auto sprite = After(tag, "sprite=")) return AddSprite(*sprite);
    // `<sprite index=3>` is a sprite of the default sheet.
    if (const auto index = After(tag, "sprite"); index && index->starts_with(" index="))
      return AddSprite(RichText::DefaultSpriteSheet() + std::string(*index));
    if (const auto link = After(tag, "link=")) {
      _link = static_cast<int>(_text.links.size());
      _text.links.emplace_back(Unquoted(*link));
      return true;
    }
    if (tag == "br" || tag == "br/") {
      Append(U"\n", CurrentStyle());
      return true;
    }
    int* depth = Depth(tag);
    if (depth) ++*depth;
    return depth != nullptr;
  }

  // A known closing tag with nothing open is swallowed without effect. Counts stop at 0, so a
  // stray one does not cancel the next opening.
  bool Close(std::string_view name) {
    if (name == "color") {
      if (!_colors.empty()) _colors.pop_back();
    } else if (name == "size") {
      if (!_sizes.empty()) _sizes.pop_back();
    } else if (name == "link") {
      // Links do not nest: closing one leaves no link, even if another was opened before it.
      _link = -1;
    } else if (int* depth = Depth(name)) {
      *depth = std::max(0, *depth - 1);
    } else {
      return false;
    }
    return true;
  }

  int* Depth(std::string_view name) {
    if (name == "b") return &_bold;
    if (name == "u") return &_underline;
    return name == "nobr" ? &_noBreak : nullptr;
  }

  bool OpenColor(std::string_view value) {
    const std::optional<Color> color = FindColor(value);
    if (color) _colors.push_back(*color);
    return color.has_value();
  }

  /// "60" is absolute, "80%" a share of the label's size, "+10" and "-10" are added to it.
  bool OpenSize(std::string_view value) {
    const bool relative = value.starts_with('+') || value.starts_with('-');
    // from_chars reads a minus sign but not a plus.
    if (value.starts_with('+')) value.remove_prefix(1);
    float number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    const std::string_view unit(end, value.data() + value.size());
    // from_chars also accepts "inf" and "nan", hence the check for a finite number.
    if (error != std::errc() || !std::isfinite(number) || (!unit.empty() && unit != "%")) return false;
    // "60" gives a scale of 0 and an offset of 60, "80%" gives 0.8 and 0, and "-10" gives 1 and
    // -10.
    _sizes.push_back(unit == "%" ? Size{number / 100, 0} : Size{relative ? 1.0f : 0.0f, number});
    return true;
  }

  bool AddSprite(std::string_view value) {
    constexpr std::string_view kIndex = " index=";
    const size_t index = value.find(kIndex);
    std::string key(Unquoted(value.substr(0, index)));
    // With a default sheet "icons", the tag "sprite index=3" arrives as "icons index=3" and gives
    // the key "icons/3".
    if (index != std::string_view::npos) key += "/" + std::string(Unquoted(value.substr(index + kIndex.size())));
    TextStyle style = CurrentStyle();
    style.sprite = static_cast<int>(_text.sprites.size());
    _text.sprites.push_back(std::move(key));
    Append({&RichText::kSpriteCharacter, 1}, style);
    return true;
  }

  TextStyle CurrentStyle() const {
    // Only the innermost size and colour count: a size inside another replaces it and does not
    // build on it.
    const Size size = _sizes.empty() ? Size{} : _sizes.back();
    return {.color = _colors.empty() ? std::nullopt : std::optional(_colors.back()),
            .sizeScale = size.scale,
            .sizeOffset = size.offset,
            .bold = _bold > 0,
            .underline = _underline > 0,
            .noBreak = _noBreak > 0,
            .link = _link};
  }

  void Append(std::u32string_view characters, const TextStyle& style) {
    _text.characters += characters;
    // The new characters get the index that the style is about to have, so this must come before
    // the push. "ab<b>c" gives the indices 0, 0 and 1.
    _text.styleIndices.resize(_text.characters.size(), static_cast<int>(_text.styles.size()));
    _text.styles.push_back(style);
  }

  RichText _text;
  std::vector<Color> _colors;
  std::vector<Size> _sizes;
  int _bold = 0;
  int _underline = 0;
  int _noBreak = 0;
  int _link = -1;
};

}  // namespace

std::string& RichText::DefaultSpriteSheet() {
  static PerApp<std::string> sheet;
  return *sheet;
}

RichText RichText::Parse(std::string_view markup) { return MarkupReader().Read(markup); }

RichText RichText::Literal(std::string_view text) {
  RichText result{.characters = DecodeUtf8(text), .styles = {TextStyle{}}};
  // The new elements are zero, the index of the only style.
  result.styleIndices.resize(result.characters.size());
  return result;
}

std::string RichText::Plain() const {
  std::u32string visible = characters;
  std::erase(visible, kSpriteCharacter);
  return EncodeUtf8(visible);
}

}  // namespace engine
