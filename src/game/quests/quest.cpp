/*
 * Tests quest definitions against the present trigger values. `Quest::CheckTriggers` asks its
 * `QuestCondition`s, which look up their subconditions' keys and compare the values as text first
 * and as numbers second. An empty result means no match, while 0 means a match that carries no
 * amount, so the two must be kept apart.
 */
#include "game/quests/quest.h"

#include "engine/base/strings.h"
#include "engine/serial/properties.h"
#include "game/quests/quest_strings.h"

namespace torvane {

TORVANE_TYPE(Quest);

namespace {

// "5+" against "7" leaves the bound 5 and holds, as 7 >= 5. A minus is taken as the sign for "at
// most" even in front, so a negative bound cannot be written. With neither sign, or both, the
// numbers must be equal.
bool MatchesNumber(std::string expected, std::string_view actual) {
  const bool atLeast = std::erase(expected, '+') > 0;
  const bool atMost = std::erase(expected, '-') > 0;
  const std::optional<int> bound = TryParseInt(expected);
  const std::optional<int> number = TryParseInt(actual);
  if (!bound || !number) return false;
  if (atLeast == atMost) return number == bound;
  return atLeast ? number >= bound : number <= bound;
}

}  // namespace

void Condition::Describe(Archive& archive) { TORVANE_PROPERTIES(archive, Key, Value); }

void QuestCondition::Describe(Archive& archive) { TORVANE_PROPERTIES(archive, Subconditions); }

std::optional<int> QuestCondition::CheckTriggers(const QuestTriggers& currentTriggers) const {
  int value = 0;
  for (const Condition& condition : Subconditions) {
    const std::string* actual = currentTriggers.Find(condition.Key);
    if (!actual) return std::nullopt;
    // "Any" still needs the key to be present, since a missing key has already failed the
    // condition.
    if (condition.Value == QuestStrings::Any || condition.Value == *actual) continue;
    if (condition.Value == QuestStrings::Count) {
      // An amount that is not a number becomes 0, and the condition still holds.
      value = TryParseInt(*actual).value_or(0);
    } else if (!MatchesNumber(condition.Value, *actual)) {
      return std::nullopt;
    }
  }
  return value;
}

void Quest::Describe(Archive& archive) {
  TORVANE_PROPERTIES(archive, Key, Difficulty, Count, IsOneConditionTriggers, QuestConditions, Loot, MinLevel,
                     MinChapterIndex, GroupId, HeroPass);
}

std::optional<int> Quest::CheckTriggers(const QuestTriggers& currentTriggers) const {
  int count = 0;
  size_t satisfied = 0;
  for (const QuestCondition& condition : QuestConditions) {
    const std::optional<int> value = condition.CheckTriggers(currentTriggers);
    if (!value) continue;
    count = std::max(count, *value);
    // The first condition that holds settles it; the amounts of later ones are not looked at.
    if (IsOneConditionTriggers) return count;
    ++satisfied;
  }
  // A quest without conditions compares 0 with 0 and so holds, with the amount 0.
  return satisfied == QuestConditions.size() ? std::optional(count) : std::nullopt;
}

OrderedSet<std::string> Quest::GetTriggersSet() const {
  OrderedSet<std::string> keys;
  for (const QuestCondition& condition : QuestConditions) {
    for (const Condition& subcondition : condition.Subconditions) keys.insert(subcondition.Key);
  }
  return keys;
}

}  // namespace torvane
