/*
 * Builds the JSON members of journal records and merges records that stack. Each field is quoted
 * or formatted first, then joined to the members gathered so far.
 */
#include "game/quests/journal/game_event_records.h"

#include "engine/base/format.h"

namespace torvane {

namespace journal {
namespace {

std::string Quote(std::string_view text) {
  constexpr std::string_view kSpecial = "\"\\\n\r\t\b\f";
  // Matches kSpecial position by position: a newline is at index 2 there, and index 2 here gives
  // its letter n. Change both together.
  constexpr std::string_view kLetters = "\"\\nrtbf";
  std::string quoted = "\"";
  for (const char c : text) {
    if (const size_t special = kSpecial.find(c); special != kSpecial.npos) {
      quoted += {'\\', kLetters[special]};
    } else if (c >= 0 && c < ' ') {
      quoted += "\\u" + FormatNumber(int{c}, "X4");
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}

}  // namespace

void Writer::Field(std::string_view name, int value) { Add(name, FormatNumber(value)); }

void Writer::Field(std::string_view name, const std::optional<std::string>& text) {
  if (text) Add(name, Quote(*text));
}

void Writer::Add(std::string_view name, std::string_view json) {
  _members += Format("{0}{1}:{2}", _members.empty() ? "" : ",", Quote(name), json);
}

bool Stackable::Add(const Stackable& other) {
  if (other.levelName != levelName) return false;
  // Summed in 64 bits and then clamped, so 2147483647 plus 1 stays 2147483647 and does not
  // overflow.
  amount = static_cast<int>(std::clamp<int64_t>(int64_t{amount} + other.amount, INT32_MIN, INT32_MAX));
  return true;
}

}  // namespace journal

}  // namespace torvane
