#pragma once

#include <algorithm>
#include <string>
#include <utility>

#include "engine/input/input.h"
#include "engine/ui/controls/selectable.h"

namespace engine {

class Text;

/// One line of typed text, shown literally in its descendant "inputText". A tap starts the editing; Return, Escape or a
/// touch elsewhere ends it. Keys work as in any desktop text field: ctrl+A selects everything, shift with the arrows,
/// Home or End stretches the selection, and typing, pasting, Backspace or Delete replace what is selected.
class InputField : public Selectable {
 public:
  InputField() { sinks = false; }
  void Describe(Archive& archive) override;

  std::string GetText() const;
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  const Ref<Text>& TextComponent() const { return _inputText; }
  const Ref<Text>& Placeholder() const { return _placeholder; }

  /// The selected characters, from the first to past the last; empty when only the caret shows.
  std::pair<int, int> Selection() const { return std::minmax(_anchorIndex, _caretIndex); }
  void SelectAll();
  /// In characters from the start. Setting it drops the selection.
  int CaretPosition() const { return _caretIndex; }
  void SetCaretPosition(int index);

  bool IsFocused() const;
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerDown(const PointerEventData& event) override;

  /// In characters; zero is no limit.
  int characterLimit = 0;
  /// The tap that starts the editing selects the whole text, so that typing replaces an offered one.
  bool onFocusSelectAll = false;
  /// Gets the text, the caret's index and a typed character; answers the character to insert, or 0 for none.
  Action<char32_t(const std::string&, int, char32_t)> onValidateInput;

  Event<const std::string&> OnValueChanged;
  Event<const std::string&> OnSelect;
  /// Return was pressed. `OnEndEdit` follows.
  Event<const std::string&> OnSubmit;
  Event<const std::string&> OnEndEdit;

 protected:
  void OnEnable() override { Show(); }
  void OnDisable() override;

 private:
  void Update() override;
  void Type(const std::string& typed);
  void Press(const Input::Keystroke& stroke);
  bool EraseSelection();
  void PlaceCaret(int index, bool extend);
  void MoveCaretTo(Vector2 screenPoint);
  void Show();

  std::u32string _characters;
  int _caretIndex = 0;
  /// Where the selection started; at the caret when nothing is selected.
  int _anchorIndex = 0;
  float _lastEditTime = 0;
  Ref<Text> _inputText;
  Ref<Text> _placeholder;
  Ref<RectTransform> _caret;
  Ref<RectTransform> _selection;
};

}  // namespace engine
