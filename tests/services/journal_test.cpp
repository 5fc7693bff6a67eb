#include "services/journal.h"

#include <gmock/gmock.h>

#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "support/engine_test.h"
#include "support/full_disk.h"

namespace services {
namespace {

using namespace engine;
using testing::ElementsAre;

class JournalTest : public EngineTest {
 protected:
  /// The types of the lines in the journal's file.
  static std::vector<std::string> Types() {
    std::vector<std::string> types;
    for (const std::string& line :
         Split(ReadFile(PersistentPath("analytics/test.jsonl")), '\n', SplitOptions::RemoveEmpty))
      types.push_back(Json::Parse(line)["type"].AsString());
    return types;
  }
};

// A full disk loses every line alike: that is told once, however many are lost, and anew once a line has been written
// again meanwhile, which is told too.
TEST_F(JournalTest, AFullDiskIsToldOnceUntilALineIsWrittenAgain) {
  Journal journal("test", true);
  journal.Write("first");
  constexpr std::string_view kRefusal = "[Journal] Could not write";
  {
    const FullDisk disk(0);
    for (int line = 0; line < 3; ++line) journal.Write("lost");
    EXPECT_EQ(CountLogged(kRefusal), 1);
  }
  journal.Write("kept");
  EXPECT_EQ(CountLogged("test.jsonl is written again"), 1);
  {
    const FullDisk disk(0);
    journal.Write("lost");
    EXPECT_EQ(CountLogged(kRefusal), 2);
  }
  EXPECT_THAT(Types(), ElementsAre("first", "kept"));
}

}  // namespace
}  // namespace services
