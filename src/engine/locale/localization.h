#pragma once

#include <fmt/format.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"

namespace engine {

/// A value for the `{[name]}` of a text: `{"count", 3}`, `{"item", name}`.
struct TermParameter {
  TermParameter(std::string parameterName, std::string text) : name(std::move(parameterName)), value(std::move(text)) {}
  TermParameter(std::string parameterName, int64_t number)
      : TermParameter(std::move(parameterName), std::to_string(number)) {}
  template <std::floating_point Number>
  TermParameter(std::string parameterName, Number number)
      : TermParameter(std::move(parameterName), fmt::format("{:.7g}", number)) {}

  std::string name;
  std::string value;
};

using TermParameters = std::vector<TermParameter>;

struct Language {
  std::string name;
  std::string code;
};

enum class ImportMode {
  /// The imported terms are all that there is afterwards.
  Replace,
  /// The imported texts are laid over those that there are.
  Merge,
};

/// The texts of `content/text/*.csv`: a column `Key`, then one per language, headed like `English [en]`. A term is a
/// key, or a group, a slash and a key. The first language stands in for texts that another lacks.
class Localization {
 public:
  static const std::vector<Language>& Languages();
  static bool HasLanguage(std::string_view name);
  static const std::string& CurrentLanguage();
  static const std::string& CurrentLanguageCode();
  /// By name or by code. An unknown language is ignored.
  static void SetCurrentLanguage(std::string_view language);
  /// Raised when the language has changed, and after an import.
  static Event<>& LanguageChanged();

  static bool HasTerm(std::string_view term);
  static std::optional<std::string> GetTranslation(std::string_view term);
  static std::optional<std::string> GetTranslationIn(std::string_view term, std::string_view language);
  /// Fills in each `{[name]}`. A value that is itself a term is translated.
  static std::string ApplyParameters(std::string_view text, const TermParameters& parameters);

  /// Throws ContentError for malformed text, and then changes nothing.
  static void ImportCsv(std::string_view csv, ImportMode mode, std::string_view source = "CSV");
  static std::string ExportCsv();
};

}  // namespace engine
