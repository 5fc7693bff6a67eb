#pragma once

#include "engine/scene/component.h"
#include "engine/ui/events/pointer_events.h"
#include "game/prelude.h"

namespace engine {
class Text;
}

namespace torvane {

/// Opens the link under a tap on the text of its object. Only web and mail addresses open.
class HyperlinkTextButton : public Component, public IPointerClickHandler {
 public:
  void OnPointerClick(const PointerEventData& eventData) override;
};

/// Turns the web addresses in a text into links, and opens them on a tap.
class TMPLinkProcessor : public Component, public IPointerClickHandler {
 public:
  static constexpr char LinkColorTag[] = "<#4DD4FF>";

  static std::string AddTags(std::string_view link);

  void Describe(Archive& archive) override;
  /// Call it once after each change of the text.
  void CheckLinks();
  void OnPointerClick(const PointerEventData& eventData) override;

 private:
  const Ref<Text>& TextMessage();

  Ref<Text> _textMessage;
};

}  // namespace torvane
