#include "game/core/helpers/date_helpers.h"

#include "engine/locale/localization.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/localization_aliases.h"

namespace torvane {

namespace Helpers {
namespace {

/// Russian, Ukrainian and Belarusian give a counted word three forms by the count's last digits: one for 1, 21, 31...,
/// one for 2 to 4, 22 to 24..., and one for the rest, 11 to 14 among them. Every other language counts as English
/// does, where 1 alone takes the singular: "21 days".
bool DeclinesByLastDigits(std::string_view languageCode) {
  const std::string_view language = languageCode.substr(0, languageCode.find('-'));
  return language == "ru" || language == "uk" || language == "be";
}

std::string Term(std::string_view key) {
  return TryGetTranslation(fmt::format("guild_dt_{}", key), LocalizationAliases::Guild);
}

/// Nothing under a minute.
std::optional<std::string> AgeOf(DateTime date) {
  const TimeSpan age = DateTime::UtcNow() - date;
  if (age.Days() >= 1) return CountOf(age.Days(), "day");
  if (age.Hours() >= 1) return CountOf(age.Hours(), "hour");
  if (age.Minutes() >= 1) return fmt::format("{} {}", age.Minutes(), Term("min"));
  return std::nullopt;
}

}  // namespace

std::string GetDeclension(int number, std::string nominativ, std::string genetiv, std::string plural) {
  if (!DeclinesByLastDigits(Localization::CurrentLanguageCode())) return number == 1 ? nominativ : plural;
  const int lastDigit = number % 10;
  if (number % 100 / 10 == 1 || lastDigit < 1 || lastDigit > 4) return plural;
  return lastDigit == 1 ? nominativ : genetiv;
}

std::string CountOf(int count, std::string_view unit) {
  return fmt::format("{} {}", count,
                     Term(fmt::format("{}{}", unit, GetDeclension(count, "_nominativ", "_genetiv", "_plural"))));
}

std::string GetDateTimeFormat(DateTime dateTime) { return AgeOf(dateTime).value_or(Term("now")); }

std::string GetDateTimeAgoFormat(DateTime dateTime) {
  const std::optional<std::string> age = AgeOf(dateTime);
  return age ? *age + " " + Term("ago") : Term("now");
}

std::string DateToHoursString(TimeSpan timeSpan) { return CountOf(timeSpan.Days(), "day"); }

std::string DateToString(DateTime date) { return date.ToString("u"); }

std::string CurrentDateAsString() { return DateToString(DateTime::UtcNow()); }

}  // namespace Helpers

}  // namespace torvane
