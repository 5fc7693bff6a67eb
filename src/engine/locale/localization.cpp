#include "engine/locale/localization.h"

#include <algorithm>

#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "engine/base/per_app.h"
#include "engine/base/strings.h"
#include "engine/serial/csv.h"

namespace engine {
namespace {

constexpr std::string_view kTextFolder = "text";
/// Columns for translators, not for the game.
constexpr std::string_view kNoteColumns[] = {"Type", "Desc", "Description"};

bool IsNoteColumn(std::string_view heading) { return Contains(kNoteColumns, heading); }

/// Terms, each with a text per language.
struct Table {
  std::optional<size_t> IndexOf(std::string_view nameOrCode) const {
    // A language headed without a code has an empty one, which no setting names.
    if (nameOrCode.empty()) return std::nullopt;
    for (size_t i = 0; i < languages.size(); ++i) {
      if (EqualsIgnoreCase(languages[i].name, nameOrCode) || languages[i].code == nameOrCode) return i;
    }
    return std::nullopt;
  }

  /// The language of a heading such as "English [en]", added if it is new.
  std::optional<size_t> LanguageOfColumn(std::string_view heading) {
    if (heading.empty() || IsNoteColumn(heading)) return std::nullopt;
    const size_t bracket = std::min(heading.find('['), heading.size());
    const Language language{Trim(heading.substr(0, bracket)), Trim(heading.substr(bracket), "[] ")};
    if (const std::optional<size_t> known = IndexOf(language.name)) return known;
    languages.push_back(language);
    return languages.size() - 1;
  }

  void Import(std::string_view csv, std::string_view file) {
    const std::vector<CsvRow> rows = ParseCsv(csv, file);
    if (rows.empty() || !EqualsIgnoreCase(rows[0].cells[0], "Key")) {
      throw ContentError(fmt::format("{}:1: the first column must be headed Key", file));
    }
    std::vector<std::optional<size_t>> columns(rows[0].cells.size());
    for (size_t i = 1; i < columns.size(); ++i) columns[i] = LanguageOfColumn(rows[0].cells[i]);

    for (auto row = rows.begin() + 1; row != rows.end(); ++row) {
      if (row->cells.size() > columns.size()) {
        throw ContentError(fmt::format("{}:{}: {}: more cells than columns (a text with a comma needs quotes)", file,
                                       row->line, row->cells[0]));
      }
      // No lookup asks for an empty key, but a parameter's empty value would find its texts: a note of a downloaded
      // sheet in place of a player's name.
      if (IsBlank(row->cells[0])) continue;
      std::vector<std::string>& texts = terms[row->cells[0]];
      texts.resize(languages.size());
      for (size_t i = 1; i < row->cells.size(); ++i) {
        if (columns[i] && !row->cells[i].empty()) texts[*columns[i]] = Replace(row->cells[i], "\\n", "\n");
      }
    }
  }

  std::optional<std::string> Find(std::string_view term, size_t language) const {
    const std::vector<std::string>* texts = terms.Find(term);
    if (!texts || language >= texts->size() || (*texts)[language].empty()) return std::nullopt;
    return (*texts)[language];
  }

  std::vector<Language> languages = {{"English", "en"}};
  OrderedMap<std::string, std::vector<std::string>> terms;
};

struct State {
  State() {
    for (const std::string& file : Content::Files(kTextFolder, ".csv")) {
      try {
        table.Import(Content::ReadText(file), file);
      } catch (const ContentError& error) {
        WriteLog(LogLevel::Error, error.what());
      }
    }
  }

  Table table;
  size_t current = 0;
};

PerApp<State> state;
PerApp<Event<>> languageChanged;

/// A brace that is not part of a `{[name]}` or a `{0}`: nothing fills it, and the player reads it as it stands.
bool HasStrayBrace(std::string_view text) {
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '}') return true;
    if (text[at] != '{') continue;
    const size_t close = text.find('}', at);
    if (close == text.npos) return true;
    const std::string_view inside = text.substr(at + 1, close - at - 1);
    const auto isName = [](char c) { return IsAsciiLetterOrDigit(c) || c == '_'; };
    const bool named = inside.size() > 2 && inside.front() == '[' && inside.back() == ']' &&
                       std::ranges::all_of(inside.substr(1, inside.size() - 2), isName);
    const bool numbered = !inside.empty() && std::ranges::all_of(inside, IsAsciiDigit);
    if (!named && !numbered) return true;
    at = close;
  }
  return false;
}

/// A word written twice in a row, as "the the": an edit that left its old word behind. Only letters and an
/// apostrophe make a word, so a number or a placeholder twice ("{0} {0}") is no slip.
bool HasDoubledWord(std::string_view text) {
  const auto isWordChar = [](char c) { return IsAsciiLetter(c) || c == '\''; };
  std::string_view previous;
  for (size_t at = 0; at < text.size();) {
    if (!isWordChar(text[at])) {
      if (text[at] != ' ') previous = {};
      ++at;
      continue;
    }
    size_t end = at;
    while (end < text.size() && isWordChar(text[end])) ++end;
    const std::string_view word = text.substr(at, end - at);
    if (!previous.empty() && EqualsIgnoreCase(word, previous)) return true;
    previous = word;
    at = end;
  }
  return false;
}

/// What a player would see wrong in a text as it is written, or nothing.
std::optional<std::string_view> FaultOfText(std::string_view text) {
  if (HasStrayBrace(text)) return "has a placeholder that nothing fills: write {[name]} or {0}";
  if (text != Trim(text)) return "begins or ends with a space";
  if (Contains(text, "  ")) return "has two spaces in a row";
  if (HasDoubledWord(text)) return "has a word twice in a row";
  if (Contains(text, "...")) return "has three full stops: write …";
  return std::nullopt;
}

/// The braces of a text, sorted: a translation must fill the same ones.
std::vector<std::string_view> PlaceholdersOf(std::string_view text) {
  std::vector<std::string_view> found;
  for (size_t open = text.find('{'); open != text.npos; open = text.find('{', open + 1)) {
    const size_t close = text.find('}', open);
    if (close == text.npos) break;
    found.push_back(text.substr(open, close - open + 1));
  }
  std::ranges::sort(found);
  return found;
}

/// Each language's text of one term as a player would read it, with the placeholders of the first.
void CheckTerm(ContentCheck& check, const std::string& where, const std::vector<std::string>& headings,
               const CsvRow& row) {
  // A row may run past its file's headings: its cells are named by their place then.
  const auto headingOf = [&](size_t i) { return i < headings.size() ? headings[i] : fmt::format("column {}", i + 1); };
  for (size_t i = 1; i < row.cells.size(); ++i) {
    const std::string heading = headingOf(i);
    if (IsNoteColumn(heading) || row.cells[i].empty()) continue;
    if (const auto fault = FaultOfText(row.cells[i])) check.Report(where, fmt::format("{}: {}", heading, *fault));
    if (i > 1 && PlaceholdersOf(row.cells[i]) != PlaceholdersOf(row.cells[1])) {
      check.Report(where, fmt::format("{}: fills other placeholders than {}", heading, headingOf(1)));
    }
  }
}

/// Reports a row's key that no lookup finds its texts by. False where the row has no key at all, and no term to check.
bool CheckKey(ContentCheck& check, const std::string& file, const CsvRow& row) {
  const std::string where = fmt::format("{}:{}", file, row.line);
  const std::string& key = row.cells[0];
  // No lookup asks for an empty key, and the import passes over one of spaces alike: a row that lost its key shows
  // none of its texts.
  if (IsBlank(key)) {
    if (std::ranges::any_of(row.cells, [](const std::string& cell) { return !cell.empty(); })) {
      check.Report(where, fmt::format("Key: is {}, so no screen can show this row's texts",
                                      key.empty() ? "empty" : "only spaces"));
    }
    return false;
  }
  // The import trims a key's spaces only where its cell is not quoted: a lookup of the trimmed key finds nothing.
  if (key != Trim(key)) {
    check.Report(where,
                 fmt::format("Key: \"{}\" begins or ends with a space, so a lookup of {} finds none of its texts", key,
                             Trim(key)));
  }
  return true;
}

/// Each text as a player would read it. Two features may both list a term, but not with different texts.
void CheckTexts(ContentCheck& check) {
  Localization::Languages();
  OrderedMap<std::string, std::pair<std::string, std::string>> seen;
  for (const std::string& file : Content::Files(kTextFolder, ".csv")) {
    std::vector<std::string> headings;
    for (const CsvRow& row : ParseCsv(Content::ReadText(file), file)) {
      if (row.line == 1) {
        headings = row.cells;
        continue;
      }
      if (!CheckKey(check, file, row)) continue;
      const std::string where = fmt::format("{}:{}: {}", file, row.line, row.cells[0]);
      // The term is found, so every check of keys passes it, but it has no text of its own, nor one for the other
      // languages to fall back on: the screen shows its key, or nothing.
      if (row.cells.size() < 2 || row.cells[1].empty()) {
        check.Report(where, fmt::format("{}: is empty, so the term has no text to show",
                                        headings.size() > 1 ? headings[1] : "column 2"));
        continue;
      }
      CheckTerm(check, where, headings, row);
      const auto [first, added] = seen.try_emplace(row.cells[0], where, row.cells[1]);
      if (!added && first->second != row.cells[1]) check.Report(where, "has another text at " + first->first);
    }
  }
}

TORVANE_CONTENT_CHECK(CheckTexts);
TORVANE_KEY_KIND("term", Localization::HasTerm);

}  // namespace

const std::vector<Language>& Localization::Languages() { return state->table.languages; }

bool Localization::HasLanguage(std::string_view name) { return state->table.IndexOf(name).has_value(); }

const std::string& Localization::CurrentLanguage() { return Languages()[state->current].name; }

const std::string& Localization::CurrentLanguageCode() { return Languages()[state->current].code; }

void Localization::SetCurrentLanguage(std::string_view language) {
  const size_t index = state->table.IndexOf(language).value_or(state->current);
  if (std::exchange(state->current, index) != index) LanguageChanged().Raise();
}

Event<>& Localization::LanguageChanged() { return *languageChanged; }

bool Localization::HasTerm(std::string_view term) { return state->table.terms.contains(term); }

std::optional<std::string> Localization::GetTranslation(std::string_view term) {
  std::optional<std::string> text = state->table.Find(term, state->current);
  return text ? text : state->table.Find(term, 0);
}

std::optional<std::string> Localization::GetTranslationIn(std::string_view term, std::string_view language) {
  const std::optional<size_t> index = state->table.IndexOf(language);
  return index ? state->table.Find(term, *index) : std::nullopt;
}

std::string Localization::ApplyParameters(std::string_view text, const TermParameters& parameters) {
  constexpr std::string_view kOpen = "{[";
  constexpr std::string_view kClose = "]}";
  std::string filled;
  while (true) {
    const size_t open = text.find(kOpen);
    const size_t close = text.find(kClose, open);
    if (close == text.npos) return filled.append(text);
    const size_t name = open + kOpen.size();
    const size_t end = close + kClose.size();
    const auto parameter = std::ranges::find(parameters, text.substr(name, close - name), &TermParameter::name);
    if (parameter == parameters.end()) {
      filled += text.substr(0, end);
    } else {
      filled.append(text.substr(0, open)).append(GetTranslation(parameter->value).value_or(parameter->value));
    }
    text.remove_prefix(end);
  }
}

void Localization::ImportCsv(std::string_view csv, ImportMode mode, std::string_view source) {
  Table imported = state->table;
  if (mode == ImportMode::Replace) imported.terms.clear();
  imported.Import(csv, source);
  state->table = std::move(imported);
  LanguageChanged().Raise();
}

std::string Localization::ExportCsv() {
  std::vector<std::string> heading = {"Key"};
  for (const Language& language : Languages()) heading.push_back(fmt::format("{} [{}]", language.name, language.code));
  std::string csv = WriteCsvRow(heading);
  for (const auto& [term, texts] : state->table.terms) {
    std::vector<std::string> cells = texts;
    cells.insert(cells.begin(), term);
    csv += WriteCsvRow(cells);
  }
  return csv;
}

}  // namespace engine
