#pragma once

#include <memory>
#include <string>

#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/shape.h"

namespace engine {

/// A label: shaped, wrapped, shrunk to fit its rectangle, and outlined. It shows a text, or a term in the current
/// language.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  void Describe(Archive& archive) override;

  const std::string& GetText();
  /// Ends the following of a term.
  void SetText(std::string text);
  const std::string& Term() const { return _term; }
  void SetTerm(std::string term);
  /// Without its tags.
  std::string PlainText() { return Shaped().Source().Plain(); }

  /// Off, tags are shown as they stand: for whatever another player wrote.
  void SetRichText(bool rich);
  float FontSize() const { return _format.size; }
  void SetFontSize(float size);
  const TextFormat& Format() const { return _format; }
  void SetFormat(const TextFormat& format);
  /// Takes the font, size, colour and outline of a text style of content/ui_styles.yaml.
  void SetStyle(std::string_view name);

  /// On one line, and at the present width.
  float PreferredWidth() { return *Measure(kHorizontal); }
  /// The glyphs as they lie in the present rectangle.
  const TextLayout& Layout();
  /// The id of the `<link>` at a screen point.
  std::optional<std::string> LinkAt(Vector2 screenPoint);

  void Paint(Painter& painter, Rect rect) override;
  std::optional<float> Measure(Axis axis) override;
  bool TakesTouches() override { return raycastTarget || !Shaped().Source().links.empty(); }

  /// In ems: the outline's thickness, and how much further it reaches below.
  float outline = 0;
  float shadow = 0;
  Color outlineColor = kInk;

 protected:
  void Awake() override;

 private:
  const ShapedText& Shaped();
  void Invalidate();
  void FollowLanguage();
  void PaintFace(Painter& painter, const PlacedGlyph& glyph, Vector2 origin);

  std::string _text;
  std::string _term;
  std::string _font;
  bool _richText = true;
  TextFormat _format;

  /// The glyphs, made when the text is first measured or drawn: a label that is never shown, such as the caption of
  /// a cell that waits in a pool, keeps no room for them.
  struct Shaping {
    std::optional<ShapedText> shaped;
    std::optional<TextLayout> layout;
    Vector2 layoutBox;
  };

  bool _translated = false;
  bool _followsLanguage = false;
  std::unique_ptr<Shaping> _shaping;
};

}  // namespace engine
