#include "engine/ui/controls/input_field.h"

#include "engine/async/time.h"
#include "engine/base/per_app.h"
#include "engine/base/strings.h"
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
  TORVANE_FIELDS(archive, characterLimit, _inputText, _caret);
  TORVANE_OPTIONAL_FIELDS(archive, _placeholder);
}

std::string InputField::GetText() const { return EncodeUtf8(_characters); }

void InputField::SetText(const std::string& text) {
  const std::u32string before = _characters;
  SetTextWithoutNotify(text);
  if (_characters != before) OnValueChanged.Raise(GetText());
}

void InputField::SetTextWithoutNotify(const std::string& text) {
  const std::u32string characters =
      DecodeUtf8(text).substr(0, characterLimit > 0 ? characterLimit : std::u32string::npos);
  if (characters == _characters) return;
  _characters = characters;
  _caretIndex = static_cast<int>(_characters.size());
  Show();
}

bool InputField::IsFocused() const { return *focused == this; }

void InputField::ActivateInputField() {
  if (IsFocused() || !IsInteractable()) return;
  if (*focused) (*focused)->DeactivateInputField();
  *focused = this;
  Input::SetTextEntry(true);
  Show();
  OnSelect.Raise(GetText());
}

void InputField::DeactivateInputField() {
  if (!IsFocused()) return;
  *focused = nullptr;
  Input::SetTextEntry(false);
  Show();
  OnEndEdit.Raise(GetText());
}

void InputField::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  ActivateInputField();
  if (IsFocused()) MoveCaretTo(event.position);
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
    if (!IsFocused()) return;
    const std::u32string before = _characters;
    stroke.text.empty() ? Press(stroke.key) : Type(stroke.text);
    Show();
    if (_characters != before) OnValueChanged.Raise(GetText());
  }
  const bool lit = Repeat(Time::UnscaledNow() - _lastEditTime, kBlinkPeriod) < kBlinkPeriod / 2;
  if (_caret) _caret->GetSceneObject()->SetActive(IsFocused() && lit);
}

void InputField::Type(const std::string& typed) {
  for (char32_t character : DecodeUtf8(typed)) {
    if (characterLimit > 0 && std::ssize(_characters) >= characterLimit) return;
    if (character < ' ' || character == kDeleteCharacter) continue;
    if (onValidateInput) character = onValidateInput(GetText(), _caretIndex, character);
    if (character != 0) _characters.insert(_caretIndex++, 1, character);
  }
}

void InputField::Press(KeyCode key) {
  const int length = static_cast<int>(_characters.size());
  switch (key) {
    case KeyCode::Backspace:
      if (_caretIndex > 0) _characters.erase(--_caretIndex, 1);
      break;
    case KeyCode::Delete:
      _characters.erase(_caretIndex, 1);
      break;
    case KeyCode::LeftArrow:
    case KeyCode::RightArrow:
      _caretIndex = Clamp(_caretIndex + (key == KeyCode::LeftArrow ? -1 : 1), 0, length);
      break;
    case KeyCode::Home:
    case KeyCode::End:
      _caretIndex = key == KeyCode::Home ? 0 : length;
      break;
    case KeyCode::Return:
      OnSubmit.Raise(GetText());
      [[fallthrough]];
    case KeyCode::Escape:
      DeactivateInputField();
      break;
    default:
      break;
  }
}

void InputField::MoveCaretTo(Vector2 screenPoint) {
  const Ref<RectTransform> line = _inputText->GetRectTransform();
  const float x = line->ScreenPointToLocal(screenPoint).x - line->GetRect().x;
  const std::vector<PlacedGlyph>& glyphs = _inputText->Layout().glyphs;
  const auto next = std::ranges::find_if(glyphs, [x](const PlacedGlyph& g) { return x < g.pen.x + g.advance / 2; });
  _caretIndex = next == glyphs.end() ? static_cast<int>(_characters.size()) : next->character;
  Show();
}

void InputField::Show() {
  if (!_inputText || !_caret) return;
  _lastEditTime = Time::UnscaledNow();
  _inputText->SetRichText(false);
  _inputText->SetText(GetText());
  if (_placeholder) _placeholder->GetSceneObject()->SetActive(_characters.empty());
  _caret->GetSceneObject()->SetActive(IsFocused());

  // The line slides to the left as far as it must to keep the caret in sight.
  const Ref<RectTransform> line = _inputText->GetRectTransform();
  float caretX = 0;
  for (const PlacedGlyph& glyph : _inputText->Layout().glyphs) {
    if (IsFocused() && glyph.character < _caretIndex) caretX = glyph.pen.x + glyph.advance;
  }
  _caret->SetAnchoredPosition({caretX, 0});
  line->SetAnchoredPosition({std::min(0.0f, line->Size().x - _caret->Size().x - caretX), 0});
}

}  // namespace engine
