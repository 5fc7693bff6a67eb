/*
 * Works on expressions by searching and splicing their text, without parsing them.
 * ResolveWordTests and ReplacePow search again from the start after each replacement until their
 * marker is gone, so a replacement must never contain that marker. FindCalls and Groups leave the
 * text alone: one cuts out calls, the other splits a call into its name and groups.
 */
#include "game/loot/calculator/expression_rewriting.h"

#include <algorithm>

#include "engine/base/checked.h"
#include "engine/base/strings.h"
#include "engine/base/text_scanner.h"
#include "game/loot/calculator/expression_evaluator.h"

namespace torvane {

namespace ExpressionRewriting {
namespace {

using namespace engine;

/// Stacked powers grow a text ninefold each.
constexpr size_t kMaxExpandedSize = 1 << 16;
constexpr size_t npos = std::string::npos;

bool CheckWordContains(const std::string& list, const std::string& word) {
  // The added spaces make this a whole-word test: the list "aab bb" contains bb but not aa.
  return list.size() > 1 && word.size() > 1 && (" " + list + " ").find(" " + word + " ") != npos;
}

/// Resolves every `Contains` test, or with `contains` false every `NoContains` one.
void ContainsRemover(std::string& text, bool contains) {
  const std::string_view keyword = contains ? "Contains" : "NoContains";
  // In (aa bb Contains bb) the keyword is at 7, the list spans 1 to 6 and the word 16 to 18, which
  // leaves (1>0).
  for (size_t at = text.find(keyword); at != npos; at = text.find(keyword)) {
    // One character on each side of the keyword separates it from its operands.
    const size_t opening = at < 2 ? npos : text.rfind('(', at - 2);
    // The search for the parenthesis starts at at - 2, so listBegin never passes listEnd and the
    // length cannot wrap around.
    const size_t listBegin = opening == npos ? 0 : opening + 1;
    const size_t listEnd = at == 0 ? 0 : at - 1;
    const size_t wordBegin = std::min(at + keyword.size() + 1, text.size());
    const size_t wordEnd = std::min(text.find(')', wordBegin), text.size());

    const bool found =
        CheckWordContains(text.substr(listBegin, listEnd - listBegin), text.substr(wordBegin, wordEnd - wordBegin));
    text.replace(listBegin, wordEnd - listBegin, found == contains ? "1>0" : "1<0");
  }
}

/// Where the parenthesised group that ends before `caret` begins; 0 when there is none.
size_t FindBase(std::string_view text, size_t caret) {
  int depth = 1;
  // Starts left of the closing parenthesis, which depth already counts. The index is signed
  // because a caret at 0 or 1 makes it negative.
  for (auto at = static_cast<ptrdiff_t>(caret) - 2; at >= 0; --at) {
    if (text[at] == ')') ++depth;
    if (text[at] == '(' && --depth == 0) return at;
  }
  return 0;
}

}  // namespace

void ResolveWordTests(std::string& text) {
  // NoContains goes first, because the other pass would find Contains inside it.
  ContainsRemover(text, false);
  ContainsRemover(text, true);
}

void ReplacePow(std::string& text, std::string& expanding) {
  for (size_t caret = text.find('^'); caret != npos; caret = text.find('^')) {
    expanding = text;
    // For a caret at the very end this reads the string's terminating NUL, which is no digit and
    // so throws.
    const char digit = text[caret + 1];
    if (!TextScanner::IsDigit(digit)) throw ExpressionError("An exponent must be one digit");
    if (text.size() > kMaxExpandedSize) throw ExpressionError("The powers expand too far");

    const size_t begin = FindBase(text, caret);
    const std::vector<std::string> factors(digit - '0', text.substr(begin, caret - begin));
    // The outer parentheses let the product serve as the base of a further power: (x)^2^2 first
    // becomes ((x)*(x))^2. An exponent of 0 gives (1).
    text.replace(begin, caret + 2 - begin, "(" + (factors.empty() ? "1" : Join("*", factors)) + ")");
  }
}

std::vector<std::string> FindCalls(std::string_view text, std::string_view name) {
  std::vector<std::string> calls;
  for (size_t begin = text.find(name); begin != npos;) {
    size_t end = begin + name.size();
    while (text.substr(end).starts_with('{') && text.find('}', end + 2) != npos) end = text.find('}', end + 2) + 1;

    const std::string call(text.substr(begin, end - begin));
    if (call != name && !Contains(calls, call)) calls.push_back(call);
    // After a bare name the search moves on by one character; after a call it resumes behind the
    // groups.
    begin = text.find(name, call == name ? begin + 1 : end);
  }
  return calls;
}

Groups::Groups(std::string_view text) {
  const std::vector<std::string> pieces = SplitAny(text, "{}", SplitOptions::RemoveEmpty);
  if (!pieces.empty()) Name = pieces.front();
  for (size_t i = 1; i < pieces.size(); ++i) {
    const std::vector<std::string> sides = Split(pieces[i], '=');
    if (sides.size() < 2) throw ExpressionError("The group {" + pieces[i] + "} has no value");
    Values.emplace_back(sides[0], sides[1]);
  }
}

std::string Groups::ToString() const {
  std::string text = Name;
  for (const auto& [key, value] : Values) text += "{" + key + "=" + value + "}";
  return text;
}

}  // namespace ExpressionRewriting

}  // namespace torvane
