#include "engine/locale/localization.h"

#include "support/engine_test.h"

namespace engine {
namespace {

using LocalizationTest = EngineTest;

// A downloaded sheet may carry a row of notes without a key, and a column headed without a code: neither answers for
// an empty parameter or an empty language name, which a player's blank name or a setting not chosen yet may give.
TEST_F(LocalizationTest, AnEmptyKeyOrLanguageNameFindsNothing) {
  Localization::ImportCsv("Key,English [en],Deutsch\nt/hi,\"Hi, {[who]}\",\"Hallo, {[who]}\"\n,a note,eine Notiz\n",
                          ImportMode::Merge, "news.csv");
  EXPECT_FALSE(Localization::HasTerm(""));
  EXPECT_EQ(Localization::ApplyParameters(*Localization::GetTranslation("t/hi"), {{"who", ""}}), "Hi, ");

  EXPECT_FALSE(Localization::HasLanguage(""));
  Localization::SetCurrentLanguage("");
  EXPECT_EQ(Localization::CurrentLanguage(), "English");
  Localization::SetCurrentLanguage("Deutsch");
  EXPECT_EQ(Localization::GetTranslation("t/hi"), "Hallo, {[who]}");
}

}  // namespace
}  // namespace engine
