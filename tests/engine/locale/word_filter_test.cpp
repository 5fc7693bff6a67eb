#include "engine/locale/word_filter.h"

#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "support/engine_test.h"

namespace engine {
namespace {

class WordFilterTest : public EngineTest {
 protected:
  WordFilterTest() {
    const std::filesystem::path list = PersistentPath("words.json");
    WriteFileAtomically(list, R"(["ass", "Bad Word", "süß"])");
    Content::AddFile("config/test/filter.yaml", fmt::format("type: WordFilter\nlists: [\"{}\"]\n", list.string()));
    filter = Assets::Load<WordFilter>("config/test/filter");
  }

  Shared<WordFilter> filter;
};

// A name that merely holds a rude word passes; a rude word or phrase is masked with one star for each character, so
// that the name field's caret stays where it was.
TEST_F(WordFilterTest, MasksWholeWordsAndPhrasesCharacterForCharacter) {
  struct Case {
    std::string text;
    std::string masked;
  };
  for (const auto& [text, masked] : {Case{"Assassin", "Assassin"},
                                     {"Bass class", "Bass class"},
                                     {"ASS!", "***!"},
                                     {"my ass2", "my ***2"},
                                     {"a bad  word", "a ***  ****"},
                                     {"bad words", "bad words"},
                                     {"Süß", "***"},
                                     {"Süßes", "Süßes"}}) {
    EXPECT_EQ(filter->ReplaceBadWords(text), masked) << text;
    EXPECT_EQ(filter->ContainsBadWord(text), masked != text) << text;
  }
}

// The lists are read at the first question only: the name field asks at every keystroke. One that cannot be read is
// told once, and the others still count.
TEST_F(WordFilterTest, ListsAreReadOnceEvenWhenOneIsBrokenOrEmpty) {
  const std::filesystem::path broken = PersistentPath("broken.json");
  const std::filesystem::path empty = PersistentPath("empty.json");
  const std::filesystem::path words = PersistentPath("more.json");
  WriteFileAtomically(broken, R"(["ass", )");
  WriteFileAtomically(empty, "[]");
  WriteFileAtomically(words, R"(["bad"])");
  Content::AddFile("config/test/lists.yaml", fmt::format("type: WordFilter\nlists: [\"{}\", \"{}\", \"{}\"]\n",
                                                         broken.string(), empty.string(), words.string()));
  const Shared<WordFilter> lists = Assets::Load<WordFilter>("config/test/lists");
  ExpectError("The word list " + broken.string() + " cannot be read");

  EXPECT_EQ(lists->ReplaceBadWords("bad ass"), "*** ass");
  WriteFileAtomically(empty, R"(["ass"])");
  EXPECT_FALSE(lists->ContainsBadWord("ass"));
  EXPECT_TRUE(lists->ContainsBadWord("bad"));
  EXPECT_EQ(CountLogged("cannot be read"), 1);
}

}  // namespace
}  // namespace engine
