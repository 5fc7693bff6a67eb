#include "game/ui/widgets/text_links.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/input/device.h"
#include "engine/serial/archive.h"
#include "engine/ui/text.h"

namespace torvane {
namespace {

constexpr std::string_view kWww = "www.";
constexpr std::string_view kPrefixes[] = {"http://", "https://", kWww};

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

/// The device refuses any other scheme than http, https and mailto.
void OpenLink(const std::string& id) { Device::OpenUrl(StartsWithIgnoreCase(id, kWww) ? "https://" + id : id); }

/// How many characters, from `start` on, are letters, digits or some of the given signs.
size_t RunLength(std::string_view text, size_t start, std::string_view signs) {
  const auto belongs = [&](char c) { return IsAsciiLetterOrDigit(c) || signs.find(c) != signs.npos; };
  text.remove_prefix(start);
  return std::ranges::find_if_not(text, belongs) - text.begin();
}

/// The length of the web address that the text begins with, or 0: a prefix, a host, a dot and at least two characters
/// more. Scanned by hand, since a regular expression overflows the stack on a long text from the server.
size_t AddressLength(std::string_view text) {
  constexpr size_t kShortestEnding = 2;
  const auto prefix =
      std::ranges::find_if(kPrefixes, [&](std::string_view known) { return StartsWithIgnoreCase(text, known); });
  if (prefix == std::end(kPrefixes)) return 0;

  const size_t hostStart = prefix->size();
  for (size_t dot = hostStart + RunLength(text, hostStart, "./:") - 1; dot > hostStart; --dot) {
    const size_t ending = text[dot] == '.' ? RunLength(text, dot + 1, "?;~&@#=-_./") : 0;
    if (ending >= kShortestEnding) return dot + 1 + ending;
  }
  return 0;
}

}  // namespace

TORVANE_TYPE(HyperlinkTextButton);
TORVANE_TYPE(TMPLinkProcessor);

void HyperlinkTextButton::OnPointerClick(const PointerEventData& eventData) {
  const std::optional<std::string> id = GetComponent<Text>()->LinkAt(eventData.position);
  if (!id) return;
  LogInfo("{}", *id);
  OpenLink(*id);
}

std::string TMPLinkProcessor::AddTags(std::string_view link) {
  return fmt::format("{0}<u><link=\"{1}\">{1}</link></u></color>", LinkColorTag, link);
}

void TMPLinkProcessor::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, _textMessage);
}

void TMPLinkProcessor::CheckLinks() {
  std::string tagged;
  for (std::string_view rest = TextMessage()->GetText(); !rest.empty();) {
    const size_t length = AddressLength(rest);
    tagged += length > 0 ? AddTags(rest.substr(0, length)) : std::string(1, rest.front());
    rest.remove_prefix(std::max<size_t>(length, 1));
  }
  _textMessage->SetText(std::move(tagged));
}

void TMPLinkProcessor::OnPointerClick(const PointerEventData& eventData) {
  const std::optional<std::string> id = TextMessage()->LinkAt(eventData.position);
  if (id && !id->empty()) OpenLink(*id);
}

const Ref<Text>& TMPLinkProcessor::TextMessage() {
  if (!_textMessage) _textMessage = GetComponent<Text>();
  return _textMessage;
}

}  // namespace torvane
