/*
 * Edits a line of text held as code points, for the one field that has the focus. Update hands
 * each keystroke to Type or Press, which change the characters and two indices, and Show then
 * brings text, caret and selection into line with them. _caretIndex is the end that moves and
 * _anchorIndex the end that stays; they are equal when nothing is selected, and both must stay
 * within the text.
 */
#include "engine/ui/controls/input_field.h"

#include "engine/async/time.h"
#include "engine/base/per_app.h"
#include "engine/base/strings.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

constexpr float kBlinkPeriod = 1;
constexpr char32_t kDeleteCharacter = 0x7F;

PerApp<Ref<InputField>> focused;

}  // namespace

TORVANE_TYPE(InputField);

void InputField::Describe(Archive& archive) {
  Selectable::Describe(archive);
  TORVANE_FIELDS(archive, characterLimit, onFocusSelectAll, _inputText, _caret);
  TORVANE_OPTIONAL_FIELDS(archive, _placeholder, _selection);
}

std::string InputField::GetText() const { return EncodeUtf8(_characters); }

void InputField::SetText(const std::string& text) {
  // Compared after the limit has been applied, so a text that is cut back to the present one
  // raises nothing.
  const std::u32string before = _characters;
  SetTextWithoutNotify(text);
  if (_characters != before) OnValueChanged.Raise(GetText());
}

void InputField::SetTextWithoutNotify(const std::string& text) {
  // The limit counts code points, not bytes, and 0 or less means none.
  const std::u32string characters =
      DecodeUtf8(text).substr(0, characterLimit > 0 ? characterLimit : std::u32string::npos);
  if (characters == _characters) return;
  _characters = characters;
  // The old indices could lie beyond the end of a shorter text.
  _caretIndex = _anchorIndex = static_cast<int>(_characters.size());
  Show();
}

void InputField::SelectAll() {
  _anchorIndex = 0;
  _caretIndex = static_cast<int>(_characters.size());
  Show();
}

void InputField::SetCaretPosition(int index) {
  PlaceCaret(index, false);
  Show();
}

bool InputField::IsFocused() const { return *focused == this; }

void InputField::ActivateInputField() {
  if (IsFocused() || !IsInteractable()) return;
  // The former field ends first: its OnEndEdit comes before this one's OnSelect, and its switching
  // off of text entry does not undo the switching on below.
  if (*focused) (*focused)->DeactivateInputField();
  *focused = this;
  Input::SetTextEntry(true);
  Show();
  OnSelect.Raise(GetText());
}

void InputField::DeactivateInputField() {
  // The focus is cleared before OnEndEdit is raised, so a listener that calls this again stops
  // here.
  if (!IsFocused()) return;
  *focused = nullptr;
  Input::SetTextEntry(false);
  Show();
  OnEndEdit.Raise(GetText());
}

void InputField::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  // Read before activating, so that only the touch that brings the focus selects everything; later
  // ones place the caret.
  const bool wasFocused = IsFocused();
  ActivateInputField();
  if (!IsFocused()) return;
  if (onFocusSelectAll && !wasFocused) {
    SelectAll();
  } else {
    MoveCaretTo(event.position);
  }
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::Update() {
  if (!IsFocused()) return;
  const Ref<Canvas> canvas = GetComponentInParent<Canvas>();
  const bool touchedElsewhere = Input::GetMouseButtonDown() && State() != SelectionState::Pressed;
  if (touchedElsewhere || !canvas || !canvas->IsShown() || !IsInteractable()) return DeactivateInputField();

  for (const Input::Keystroke& stroke : Input::Keystrokes()) {
    // A key or a listener may have ended the focus on an earlier stroke; the remaining ones are
    // then not for this field.
    if (!IsFocused()) return;
    const std::u32string before = _characters;
    stroke.text.empty() ? Press(stroke) : Type(stroke.text);
    Show();
    if (_characters != before) OnValueChanged.Raise(GetText());
  }
  // The time since the last Show is wrapped into the period: 1.3 seconds gives 0.3, lit, and 1.7
  // gives 0.7, dark. Each Show restarts it, so the caret stays lit during typing.
  const bool lit = Repeat(Time::UnscaledNow() - _lastEditTime, kBlinkPeriod) < kBlinkPeriod / 2;
  if (_caret) _caret->GetSceneObject()->SetActive(IsFocused() && lit);
}

void InputField::Type(const std::string& typed) {
  // The selection goes even if none of the typed characters is accepted.
  EraseSelection();
  for (char32_t character : DecodeUtf8(typed)) {
    // Checked for each character, as the text grows: with a limit of 5 and 4 present, typing two
    // adds just the first.
    if (characterLimit > 0 && std::ssize(_characters) >= characterLimit) return;
    if (character < ' ' || character == kDeleteCharacter) continue;
    // The validator may replace the character, or refuse it by returning 0.
    if (onValidateInput) character = onValidateInput(GetText(), _caretIndex, character);
    if (character != 0) _characters.insert(_caretIndex++, 1, character);
    _anchorIndex = _caretIndex;
  }
}

void InputField::Press(const Input::Keystroke& stroke) {
  const int length = static_cast<int>(_characters.size());
  const auto [first, last] = Selection();
  const bool extend = stroke.modifiers.shift;
  // A shortcut goes by the letter on the key, which moves with the layout: ctrl+A lies where ctrl+Q does elsewhere.
  if (stroke.modifiers.control && stroke.symbol == KeyCode::A) return SelectAll();
  switch (stroke.key) {
    case KeyCode::Backspace:
      if (!EraseSelection() && _caretIndex > 0) _characters.erase(--_caretIndex, 1);
      _anchorIndex = _caretIndex;
      break;
    case KeyCode::Delete:
      // At the end of the text this erases nothing, as a string allows an erase that starts at its
      // size.
      if (!EraseSelection()) _characters.erase(_caretIndex, 1);
      break;
    case KeyCode::LeftArrow:
      // Without shift, an arrow first drops the selection at its own end.
      PlaceCaret(extend || first == last ? _caretIndex - 1 : first, extend);
      break;
    case KeyCode::RightArrow:
      // With 2 to 5 selected, the right arrow goes to 5 and the left one to 2. With shift, the
      // caret moves by one and the anchor stays.
      PlaceCaret(extend || first == last ? _caretIndex + 1 : last, extend);
      break;
    case KeyCode::Home:
    case KeyCode::End:
      PlaceCaret(stroke.key == KeyCode::Home ? 0 : length, extend);
      break;
    case KeyCode::Return:
      // Raised while the field still has the focus, so OnSubmit comes before OnEndEdit.
      OnSubmit.Raise(GetText());
      [[fallthrough]];
    case KeyCode::Escape:
      DeactivateInputField();
      // The key has ended the editing: it closes nothing else, such as the dialog around the field.
      if (stroke.key == KeyCode::Escape) Input::TakeKeyDown(KeyCode::Escape);
      break;
    default:
      break;
  }
}

// Returns whether there was anything to erase, which tells Backspace and Delete whether to remove
// a single character instead.
bool InputField::EraseSelection() {
  const auto [first, last] = Selection();
  _caretIndex = _anchorIndex = first;
  if (first == last) return false;
  _characters.erase(first, last - first);
  return true;
}

void InputField::PlaceCaret(int index, bool extend) {
  // Clamping here lets the arrow keys pass one step beyond either end.
  _caretIndex = Clamp(index, 0, static_cast<int>(_characters.size()));
  if (!extend) _anchorIndex = _caretIndex;
}

void InputField::MoveCaretTo(Vector2 screenPoint) {
  const Ref<RectTransform> line = _inputText->GetRectTransform();
  const float x = line->ScreenPointToLocal(screenPoint).x - line->GetRect().x;
  const std::vector<PlacedGlyph>& glyphs = _inputText->Layout().glyphs;
  // Finds the nearest gap: a glyph at 10 with an advance of 8 has its middle at 14, so a touch at
  // 13 lands before it and one at 15 after it.
  const auto next = std::ranges::find_if(glyphs, [x](const PlacedGlyph& g) { return x < g.pen.x + g.advance / 2; });
  PlaceCaret(next == glyphs.end() ? static_cast<int>(_characters.size()) : next->character, false);
  Show();
}

void InputField::Show() {
  if (!_inputText || !_caret) return;
  _lastEditTime = Time::UnscaledNow();
  // Typed markup must appear as it was written.
  _inputText->SetRichText(false);
  _inputText->SetText(GetText());
  if (_placeholder) _placeholder->GetSceneObject()->SetActive(_characters.empty());
  _caret->GetSceneObject()->SetActive(IsFocused());

  // The line slides to the left as far as it must to keep the caret in sight.
  const Ref<RectTransform> line = _inputText->GetRectTransform();
  const auto [first, last] = Selection();
  float caretX = 0, firstX = 0, lastX = 0;
  // Each position is the right edge of the last glyph before its index, and stays 0 if there is
  // none.
  for (const PlacedGlyph& glyph : _inputText->Layout().glyphs) {
    const float after = glyph.pen.x + glyph.advance;
    if (glyph.character < _caretIndex) caretX = after;
    if (glyph.character < first) firstX = after;
    if (glyph.character < last) lastX = after;
  }
  // Without the focus, the line returns to its start.
  if (!IsFocused()) caretX = 0;
  _caret->SetAnchoredPosition({caretX, 0});
  line->SetAnchoredPosition({std::min(0.0f, line->Size().x - _caret->Size().x - caretX), 0});
  if (_selection) {
    _selection->GetSceneObject()->SetActive(IsFocused() && first != last);
    _selection->SetAnchoredPosition({firstX, 0});
    _selection->SetSizeDelta({lastX - firstX, _selection->SizeDelta().y});
  }
}

}  // namespace engine
