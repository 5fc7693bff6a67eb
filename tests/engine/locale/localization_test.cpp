#include "engine/locale/localization.h"

#include "engine/assets/content.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using LocalizationTest = EngineTest;

TEST_F(LocalizationTest, TermsSurviveAnExportAndFallBackToTheFirstLanguage) {
  Content::AddFile("text/zz_test.csv",
                   "Key,English [en],Elvish [qya]\nt/a,\"Hi, {[who]}\",\"Aiya, {[who]}\"\nt/b,Bye,\n");
  Localization::ImportCsv(Localization::ExportCsv(), ImportMode::Replace);
  Localization::SetCurrentLanguage("qya");
  EXPECT_EQ(Localization::ApplyParameters(*Localization::GetTranslation("t/a"), {{"who", 7}}), "Aiya, 7");
  EXPECT_THROW(Localization::ImportCsv("Key,English\n\"", ImportMode::Replace), ContentError);
  EXPECT_EQ(Localization::GetTranslation("t/b"), "Bye");
}

// A placeholder that no parameter fills stays as it is written, and a value that names a term shows its text.
TEST_F(LocalizationTest, ParametersFillEachOfTheirPlaceholders) {
  Localization::ImportCsv("Key,English [en]\nt/sword,Sword\n", ImportMode::Merge, "items.csv");
  const std::pair<const char*, const char*> cases[] = {{"No one", "No one"},
                                                       {"{[who]} and {[who]}", "Ann and Ann"},
                                                       {"{[who]} has a {[what]}!", "Ann has a Sword!"},
                                                       {"{[whom]} waits for {[who]}", "{[whom]} waits for Ann"},
                                                       {"{[who]", "{[who]"}};
  for (const auto& [text, filled] : cases)
    EXPECT_EQ(Localization::ApplyParameters(text, {{"who", "Ann"}, {"what", "t/sword"}}), filled) << text;
}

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
