/*
 * Runs small pieces of content, written as YAML or CSV text inside the tests, through the loading,
 * handle, checking and saving code, and looks at what comes out. A test adds files under made-up
 * keys, loads or copies what they define, and steps frames, since handles finish their loads and
 * templates are let go as frames run. Three small types stand in for game classes: a configuration
 * and two components, one of which refers to the other. Lifetimes are judged by weak references
 * that turn false and by the number of live labels, so each copy or template must be accounted
 * for. Tests about saving restart the application to read back what reached the disk.
 */
#include "engine/assets/assets.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <clocale>
#include <set>

#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
#include "engine/assets/content.h"
#include "engine/assets/content_check.h"
#include "engine/assets/prefabs.h"
#include "engine/assets/preferences.h"
#include "engine/assets/sheets.h"
#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "engine/base/kept_memory.h"
#include "engine/base/scope_guard.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"
#include "support/full_disk.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

// A configuration with one field of each kind that the tests need: a number, rows, a link to
// another configuration, a reference to a prefab and a text key. Content may write a field with or
// without its underscore: below, both `speed` and `_speed` fill `_speed`.
struct TestTable : Asset {
  void Describe(Archive& archive) override {
    TORVANE_FIELDS(archive, _speed, _rows, _next, _view);
    // The title is described as a key of the kind "term", not as plain text, which is why the
    // content check can report `no_such_term` as a mistake.
    TORVANE_KEYS(archive, "term", _title);
  }

  float _speed = 0;
  // Pairs in a vector keep the order in which the rows were read, so a test can tell that a.yaml
  // came before b.yaml.
  std::vector<std::pair<std::string, int>> _rows;
  Shared<TestTable> _next;
  AssetReferenceGameObject _view;
  std::string _title;
};

// The component that most tests count: one lives in each template and one in each copy, so the
// number of live labels shows whether either has outlived its use.
struct TestLabel : Component {
  void Describe(Archive& archive) override { TORVANE_FIELDS(archive, words, points); }

  std::string words;
  int points = 0;
};

struct TestPanel : Component {
  void Describe(Archive& archive) override { TORVANE_FIELDS(archive, _heading, _entries); }

  Ref<TestLabel> _heading;
  std::vector<Ref<TestLabel>> _entries;
};

// The content names these three types as text, as in `type: TestTable`, and the check and
// CountLive use the same names, so renaming a type means changing the strings too.
TORVANE_TYPE(TestTable);
TORVANE_TYPE(TestLabel);
TORVANE_TYPE(TestPanel);

/// A copy made through a handle, waited for.
AssetHandleT<SceneObject> CopyOf(std::string_view key, Ref<Transform> parent = nullptr) {
  // The handle returned still holds the copy and, through it, the template. A caller that counts
  // live objects has to release it or destroy the copy.
  AssetHandleT<SceneObject> handle = Assets::InstantiateAsync(key, std::move(parent));
  handle.WaitForCompletion();
  return handle;
}

using AssetsTest = EngineTest;

// A `.set.yaml` file gives each top-level name a key in the file's folder, so `Slow` in
// config/test/all.set.yaml becomes `config/test/Slow`. Fast takes its rows from Slow, which
// includes the folder, and replaces the speed of 1 with 3.
TEST_F(AssetsTest, ConfigurationsExtendIncludeAndReferToEachOther) {
  Content::AddFile("config/test/all.set.yaml",
                   "Slow: {type: TestTable, speed: 1, include: config/test/rows}\n"
                   "# A comment\n"
                   "Fast:\n  extends: Slow\n  _speed: 3\n  next: Slow\n");
  Content::AddFile("config/test/rows/a.yaml", "rows: {Damage: 3}");
  Content::AddFile("config/test/rows/b.yaml", "rows: {Range: 7}");

  const auto fast = Assets::FindByName<TestTable>("config/test", "Fast");
  EXPECT_EQ(fast->_speed, 3);
  EXPECT_THAT(fast->_rows, ElementsAre(std::pair("Damage", 3), std::pair("Range", 7)));
  const auto copy = Clone(fast);
  EXPECT_EQ(copy->Name(), "Fast");
  // A clone copies the link, not what it points to: `_next` is still the one shared Slow that a
  // load by key returns.
  EXPECT_EQ(copy->_next, Assets::Load<TestTable>("config/test/Slow"));
}

TEST(ContentCheckTest, AKeyInsideAnotherIsPairedWithEachThatHoldsItAndAnEmptyKeyOnce) {
  using Pairs = std::vector<std::pair<std::string_view, std::string_view>>;
  EXPECT_THAT(ContentCheck::KeysInsideOthers(std::set<std::string>{"gem", "gem_big", "big_gem", "ore"}),
              UnorderedElementsAre(Pairs::value_type{"gem", "gem_big"}, Pairs::value_type{"gem", "big_gem"}));
  // A key that a table holds twice lies inside its twin, each way.
  EXPECT_THAT(ContentCheck::KeysInsideOthers(std::vector<std::string>{"ore", "ore"}), testing::SizeIs(2));
  // An empty key lies inside every other, which would bury the real pairs. It is reported once,
  // with the first other key of the set: "gem" here, and not "ore" as well.
  EXPECT_THAT(ContentCheck::KeysInsideOthers(std::set<std::string>{"", "gem", "ore"}),
              ElementsAre(Pairs::value_type{"", "gem"}));
  EXPECT_THAT(ContentCheck::KeysInsideOthers(std::set<std::string>{""}), testing::IsEmpty());
}

// The key moves between two files, and after each step either both define it, which is an error on
// reading, or one does, and its speed tells which: 3 from the first file, later 5 from the second.
TEST_F(AssetsTest, AKeyDefinedTwiceIsAMistakeForAsLongAsBothFilesDefineIt) {
  const std::string key = "config/test/twice/Slow";
  // Only a ContentError counts as a clash. Another exception would escape and fail the test.
  const auto clashes = [&] {
    try {
      Content::Definition(key);
      return false;
    } catch (const ContentError& error) {
      EXPECT_THAT(error.what(), HasSubstr("is also defined in"));
      return true;
    }
  };
  // Adding a file under a path already used replaces its former text, so a call with another name
  // takes the old definition away.
  const auto define = [](const std::string& set, std::string_view name, int speed) {
    Content::AddFile("config/test/twice/" + set + ".set.yaml",
                     fmt::format("{}: {{type: TestTable, speed: {}}}\n", name, speed));
  };
  define("a", "Slow", 1);
  define("b", "Slow", 2);
  EXPECT_TRUE(clashes());
  define("a", "Slow", 3);
  EXPECT_TRUE(clashes()) << "the first file, added again, hid the second";
  define("b", "Fast", 4);
  EXPECT_FALSE(clashes()) << "the second file no longer defines it";
  EXPECT_EQ(Content::Definition(key).At("speed").Text(), "3");
  define("b", "Slow", 5);
  EXPECT_TRUE(clashes());
  // The mirror of the step before: now the first file gives the key up, and the definition left
  // must be the second's, with 5, not the 3 that was read earlier.
  define("a", "Fast", 6);
  EXPECT_FALSE(clashes()) << "the first file no longer defines it";
  EXPECT_EQ(Content::Definition(key).At("speed").Text(), "5");
  EXPECT_EQ(Content::FindByName("config/test/twice", "Slow"), key);
}

TEST_F(AssetsTest, APrefabOverridesNestedParametersAndBindsByName) {
  Content::AddFile("prefabs/test/kit.set.yaml", R"(
label:
  params: {words: ~, look: small}
  TestLabel: {words: $words}
  variants: {look: {small: {TestLabel: {points: 30}}, big: {TestLabel: {points: 60}}}}
panel:
  params: {caption: Hello}
  children:
    - {name: frame, children: [{name: heading, use: label, words: "${caption}!"}, {name: body}, {name: spare}]}
screen:
  extends: panel
  caption: Revive
  remove: [spare]
  TestPanel: {entries: body/*}
  heading: {look: big, position: [1, 2, 3]}
  body: [{use: label, words: one}, {use: label, words: two}]
)");
  // Loading by component type gives the component on the template's root, and the copy comes back
  // as the same component. The values go down two levels: `caption` is Revive in the screen, the
  // panel's heading makes "Revive!" of it, and `look: big` picks 60 points.
  const auto panel = Instantiate(Assets::Load<TestPanel>("prefabs/test/screen"));
  EXPECT_EQ(panel->_heading->words, "Revive!");
  EXPECT_EQ(panel->_heading->points, 60);
  EXPECT_EQ(panel->_heading->GetTransform()->LocalPosition(), Vector3(1, 2, 3));
  // The reference must lead into the copy. Had it been copied as it stood, it would still point at
  // the template's heading.
  EXPECT_TRUE(panel->_heading->GetTransform()->IsChildOf(panel->GetTransform()));
  EXPECT_FALSE(panel->GetTransform()->FindDescendant("spare"));
  // An assertion rather than an expectation, because the next lines index the second entry.
  ASSERT_EQ(panel->_entries.size(), 2);
  EXPECT_EQ(panel->_entries[1]->words, "two");
  // The labels in the body set no look, so the default, small, gives them 30 points; the heading's
  // `big` does not leak into them.
  EXPECT_EQ(panel->_entries[1]->points, 30);
}

TEST_F(AssetsTest, APrefabReadsAlikeInALocaleOfOtherLetters) {
  // Nothing in the game sets a locale, but a library may; in Latin-1 the first byte of "é" is a letter. The build makes
  // the locale beside the programs (cmake/tests.cmake), since a machine has few made, often none but C.
  const auto locales = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "locales";
  // The C library looks for locales in LOCPATH when setlocale is called, so the variable has to be
  // set first.
  const ScopedVariable path("LOCPATH", locales.string());
  // Copied into a string, since a later setlocale may overwrite the text that this pointer leads
  // to.
  const std::string before = std::setlocale(LC_CTYPE, nullptr);
  ASSERT_TRUE(std::setlocale(LC_CTYPE, "latin1")) << "there is no Latin-1 locale in " << locales;
  Content::AddFile("prefabs/test/price.yaml",
                   "{params: {points: 3}, TestLabel: {Words: \"$\u00e9t\u00e9\", points: $points}}");
  // Any failure becomes an empty reference here, so that the line after the lambda puts the locale
  // back before an assertion can leave the test.
  const Ref<TestLabel> label = [] {
    try {
      return Instantiate(Assets::Load<TestLabel>("prefabs/test/price"));
    } catch (...) {
      return Ref<TestLabel>();
    }
  }();
  std::setlocale(LC_CTYPE, before.c_str());
  ASSERT_TRUE(label) << "a dollar before a letter of another script was read as a parameter";
  EXPECT_EQ(label->words, "$\u00e9t\u00e9");
  EXPECT_EQ(label->points, 3);
}

TEST_F(AssetsTest, APrefabThatOnlyHandlesAskedForGoesWithTheLastOfThem) {
  Content::AddFile("prefabs/test/room.set.yaml",
                   "monster: {TestLabel: {words: grr}}\n"
                   "statue: {TestLabel: {words: still}}\n"
                   "menuConfig: {type: TestTable, speed: 2}\n");
  // Loads without a handle and keeps only a weak reference, so what stays alive does so because
  // the library holds it, not because the test does.
  const auto templateOf = [](std::string_view key) { return Ref<Object>(Assets::Load<SceneObject>(key)); };

  // Two copies hold the monster's template; only the last release lets it go.
  const AssetHandleT<SceneObject> first = CopyOf("prefabs/test/monster");
  const AssetHandleT<SceneObject> second = CopyOf("prefabs/test/monster");
  // A third holder beside the two copies: a load of the template itself, seen through its
  // component. Releasing `first` and `look` leaves `second`, which alone must keep the template
  // over the next frame.
  AssetHandleT<TestLabel> look = Assets::LoadAsync<TestLabel>("prefabs/test/monster");
  const Ref<TestLabel> looked = look.WaitForCompletion();
  EXPECT_EQ(second.Result()->GetComponent<TestLabel>()->words, "grr");
  first.Release();
  look.Release();
  Step();
  EXPECT_TRUE(looked);
  second.Release();
  Step();
  EXPECT_FALSE(looked) << "the template outlived its last handle";
  // The template has gone, so this builds a new one from the content.
  EXPECT_EQ(CopyOf("prefabs/test/monster").Result()->GetComponent<TestLabel>()->words, "grr");

  // What was asked for without a handle may be held anywhere, and stays.
  const Ref<Object> statue = templateOf("prefabs/test/statue");
  CopyOf("prefabs/test/statue").Release();
  // Only a handle asks for this configuration before the release, yet it must be the same object
  // afterwards: the rule that templates go with their last handle does not cover configurations.
  const AssetHandleT<TestTable> settings = Assets::LoadAsync<TestTable>("prefabs/test/menuConfig");
  const Ref<TestTable> config = settings.WaitForCompletion();
  settings.Release();
  Step();
  EXPECT_EQ(templateOf("prefabs/test/statue"), statue);
  EXPECT_EQ(Ref<TestTable>(Assets::Load<TestTable>("prefabs/test/menuConfig")), config);
}

TEST_F(AssetsTest, WhatStaysForGoodIsBuiltInTheKeptHeapAndWhatHandlesHoldIsNot) {
  // Without a separate kept heap the checks that expect kept memory could not hold.
  if (!kKeepsMemory) GTEST_SKIP() << "under the sanitizers everything stays on the main heap";
  Content::AddFile("prefabs/test/camp.set.yaml",
                   "monster: {TestLabel: {words: grr}}\n"
                   "statue: {TestLabel: {words: still}}\n"
                   "menuConfig: {type: TestTable, speed: 2, rows: {Damage: 3}}\n");
  const Shared<SceneObject> statue = Assets::Load<SceneObject>("prefabs/test/statue");
  EXPECT_TRUE(IsKeptMemory(statue.Get()));
  EXPECT_TRUE(IsKeptMemory(statue->GetComponent<TestLabel>().Get()));
  const AssetHandleT<TestTable> settings = Assets::LoadAsync<TestTable>("prefabs/test/menuConfig");
  const Ref<TestTable> config = settings.WaitForCompletion();
  EXPECT_TRUE(IsKeptMemory(config.Get())) << "a configuration stays, handle or not";
  // The rows' own buffer must be there too, not just the object: what a configuration allocates
  // while it is read lives as long as it does.
  EXPECT_TRUE(IsKeptMemory(config->_rows.data()));
  settings.Release();

  const AssetHandleT<SceneObject> monster = Assets::LoadAsync<SceneObject>("prefabs/test/monster");
  EXPECT_FALSE(IsKeptMemory(monster.WaitForCompletion().Get())) << "it goes with its last handle";
  monster.Release();
  AssetHandleT<SceneObject> copy = Assets::InstantiateAsync("prefabs/test/statue");
  EXPECT_FALSE(IsKeptMemory(copy.WaitForCompletion().Get())) << "a copy goes with its scene";
  copy.Release();
  // A plain allocation after all these loads shows that building in the kept heap ended with them
  // and did not stay switched on.
  const auto afterwards = std::make_unique<char[]>(40);
  EXPECT_FALSE(IsKeptMemory(afterwards.get()));
}

TEST_F(AssetsTest, ATemplateHeldPastItsLastHandleStaysItselfAndGoesOnceLetGo) {
  Content::AddFile("prefabs/test/held.yaml", "TestLabel: {words: mine}");
  // Returns the template with its handle already released, so the returned Shared is the only hold
  // the caller has on it.
  const auto load = [] {
    const AssetHandleT<SceneObject> handle = Assets::LoadAsync<SceneObject>("prefabs/test/held");
    Shared<SceneObject> prefab = handle.WaitForCompletion();
    handle.Release();
    return prefab;
  };
  Shared<SceneObject> holder = load();
  // A weak reference beside the owning one: it tells whether the template lives without keeping it
  // alive.
  const Ref<SceneObject> held = holder;
  Step();
  // The library no longer has a handle for the template but must still find it by key while
  // someone holds it; otherwise two templates of one prefab would exist.
  EXPECT_EQ(Ref<SceneObject>(load()), held) << "a second template was built beside the one held";
  Step();
  EXPECT_TRUE(held);
  holder = nullptr;
  Step();
  EXPECT_FALSE(held) << "the library kept a template that nothing held any more";
  EXPECT_EQ(load()->GetComponent<TestLabel>()->words, "mine");
}

TEST_F(AssetsTest, AnUnloadedSceneLeavesNoTemplateBehind) {
  Content::AddFile("scenes/TestCamp.yaml", "children: [{name: tent, TestLabel: {words: camp}}]");
  Content::AddFile("prefabs/test/fire.yaml", "TestLabel: {words: warm}");
  const Ref<Scene> camp = SceneManager::LoadScene("TestCamp", LoadSceneMode::Additive);
  const Ref<SceneObject> tent = camp->RootObjects().front();
  EXPECT_EQ(tent->GetComponent<TestLabel>()->words, "camp");
  // A copy made through a handle, whose handle nobody releases: it goes with the scene.
  const AssetHandleT<SceneObject> fire = Assets::InstantiateAsync("prefabs/test/fire", tent->GetTransform());
  EXPECT_EQ(fire.WaitForCompletion()->GetComponent<TestLabel>()->words, "warm");
  Step();
  // One label in the tent, one in the fire's copy and one in the fire's template make 3. The scene
  // adds no template of its own to the count.
  EXPECT_EQ(CountLive("TestLabel"), 3) << "the tent, and the fire with its template";

  SceneManager::UnloadScene(camp);
  Step(2);
  EXPECT_EQ(CountLive("TestLabel"), 0) << "a template outlived the scene";
  EXPECT_FALSE(fire.IsValid());
  // Releasing a handle whose copy went with the scene is allowed, and the scene must still load
  // again after it.
  fire.Release();
  const Ref<Scene> again = SceneManager::LoadScene("TestCamp", LoadSceneMode::Additive);
  EXPECT_EQ(again->RootObjects().front()->GetComponent<TestLabel>()->words, "camp");
}

// The walk for destroyed copies reads none while none has gone since the last: what a copy's end looks like after
// such a walk, destroyed by itself, beside a release, or with the copy that its handle destroyed, is still told.
TEST_F(AssetsTest, ACopyDestroyedAfterAQuietWalkStillGivesItsTemplateBack) {
  for (const char* name : {"crate", "barrel", "post", "nail", "spark"}) {
    Content::AddFile(fmt::format("prefabs/test/{}.yaml", name), fmt::format("TestLabel: {{words: {}}}", name));
  }
  const AssetHandleT<SceneObject> crate = CopyOf("prefabs/test/crate");
  const AssetHandleT<SceneObject> barrel = CopyOf("prefabs/test/barrel");
  const AssetHandleT<SceneObject> post = CopyOf("prefabs/test/post");
  // The nail is made as a child of the post's copy, so destroying the post later destroys it as
  // well, while its own handle is never released.
  const AssetHandleT<SceneObject> nail = CopyOf("prefabs/test/nail", post.Result()->GetTransform());
  Step();  // a walk that finds every copy alive
  // Four copies and four templates, each with one label.
  EXPECT_EQ(CountLive("TestLabel"), 8);

  // The barrel goes by itself, and the crate's release comes after it.
  Destroy(barrel.Result());
  // This release comes after the barrel was destroyed by hand: handling the one must not hide the
  // other. What remains is the post and the nail, each with a copy and a template, which makes 4.
  crate.Release();
  CopyOf("prefabs/test/spark").Release();  // a load, and so a walk, in the next frame
  Step();
  EXPECT_EQ(CountLive("TestLabel"), 4) << "the barrel's template outlived its copy";
  EXPECT_FALSE(barrel.IsValid());

  // The post's release takes the nail with it, whose handle stays.
  post.Release();
  CopyOf("prefabs/test/spark").Release();
  Step();
  EXPECT_EQ(CountLive("TestLabel"), 0) << "the nail's template outlived its copy";
  EXPECT_FALSE(nail.IsValid());
}

// A copy whose parent goes before its frame comes fails, as one of a missing prefab does, and makes nothing.
TEST_F(AssetsTest, ACopyWhoseParentHasGoneFails) {
  Content::AddFile("prefabs/test/ember.yaml", "TestLabel: {words: hot}");
  const Ref<SceneObject> hearth = SceneObject::Create("hearth");
  const AssetHandleT<SceneObject> ember = Assets::InstantiateAsync("prefabs/test/ember", hearth->GetTransform());
  // The order matters: the copy is asked for while the parent lives, and the parent goes before
  // the frame that would make the copy.
  Destroy(hearth);
  ExpectError("Could not load 'prefabs/test/ember': the parent for the copy has gone");
  Step();
  EXPECT_EQ(ember.Status(), AssetStatus::Failed);
  EXPECT_THAT(ember.OperationException(), HasSubstr("parent"));
  EXPECT_FALSE(ember.Result());
  EXPECT_EQ(CountLive("TestLabel"), 0) << "it built the template or made the copy";
  ember.Release();
}

// A handle let go before its frame comes makes nothing, and the load of a key that the content lacks fails for its
// holders alone: the next load of that key tries again.
TEST_F(AssetsTest, AHandleLetGoWhileLoadingMakesNothingAndAFailedLoadIsTriedAgain) {
  Content::AddFile("prefabs/test/lamp.yaml", "TestLabel: {words: lit}");
  const AssetHandleT<SceneObject> copy = Assets::InstantiateAsync("prefabs/test/lamp");
  const AssetHandleT<SceneObject> look = Assets::LoadAsync<SceneObject>("prefabs/test/lamp");
  // A copy of a handle stands for the same load, so releasing through both, and releasing `copy`
  // twice, covers more releases than there were loads.
  const AssetHandleT<SceneObject> sameLook = look;
  copy.Release();
  look.Release();
  sameLook.Release();
  copy.Release();
  Step(2);
  EXPECT_EQ(CountLive("TestLabel"), 0) << "a released load built its template or made its copy";
  for (const AssetHandle& handle : {AssetHandle(copy), AssetHandle(look)}) {
    EXPECT_FALSE(handle.IsValid());
    // A released handle counts as done though it has no result, so code that polls until it is
    // done does not wait forever.
    EXPECT_TRUE(handle.IsDone());
    EXPECT_FALSE(handle.Result());
  }

  ExpectError("Could not load 'prefabs/test/shade'");
  const AssetHandleT<SceneObject> missing = Assets::LoadAsync<SceneObject>("prefabs/test/shade");
  Step();
  EXPECT_EQ(missing.Status(), AssetStatus::Failed);
  EXPECT_THAT(missing.OperationException(), HasSubstr("names no SceneObject"));
  EXPECT_FALSE(missing.Result());
  Content::AddFile("prefabs/test/shade.yaml", "TestLabel: {words: dim}");
  const AssetHandleT<SceneObject> again = Assets::LoadAsync<SceneObject>("prefabs/test/shade");
  EXPECT_EQ(again.WaitForCompletion()->GetComponent<TestLabel>()->words, "dim");
  // The two loads of one key are separate: the later success does not change the earlier failure,
  // and releasing the failed handle leaves the new one valid.
  EXPECT_EQ(missing.Status(), AssetStatus::Failed) << "the failure is its own holders'";
  missing.Release();
  EXPECT_TRUE(again.IsValid());
  again.Release();
}

TEST_F(AssetsTest, TheCheckTellsWhereEachMistakeIs) {
  // Each definition takes one line, so the line number in a report names the definition. The last
  // is no mistake: `look` is unset there, so it cannot be said to lack `points`, whereas the fifth
  // gives it a value that does.
  Content::AddFile("prefabs/test/bad.set.yaml",
                   "unbound: {TestPanel: {}}\n"
                   "unknown: {NoSuchThing: {}}\n"
                   "circle: {children: [{use: circle}]}\n"
                   "keys: {type: TestTable, title: no_such_term, view: no/such/prefab}\n"
                   "member: {params: {look: {size: 3}}, TestLabel: {points: $look.points}}\n"
                   "unset: {params: {look: ~}, TestLabel: {points: $look.points}}\n");
  EXPECT_THAT(ContentCheck::Run("prefabs/test"),
              UnorderedElementsAre(HasSubstr("bad.set.yaml:1: TestPanel: _heading is unbound"),
                                   HasSubstr("bad.set.yaml:2: NoSuchThing: "), HasSubstr("bad.set.yaml:3: "),
                                   HasSubstr("bad.set.yaml:4: title: "), HasSubstr("bad.set.yaml:4: view: "),
                                   HasSubstr("bad.set.yaml:5: points: the parameter 'look' has no 'points'")));
}

// A folder of parts holds no definitions of its own: checked alone, it is read through the one that includes it, which
// lies beside it, as the whole check reads it.
TEST_F(AssetsTest, TheCheckOfAFolderOfPartsReadsThemThroughTheDefinitionThatIncludesThem) {
  Content::AddFile("config/test/table.yaml", "type: TestTable\ninclude: config/test/rows\n");
  Content::AddFile("config/test/rows/a.yaml", "rows: {Damage: 3}\n");
  Content::AddFile("config/test/rows/b.yaml", "rows: {Range: 7}\ntitle: no_such_term\n");
  EXPECT_THAT(ContentCheck::Run("config/test/rows"), ElementsAre(HasSubstr("rows/b.yaml:2: title: ")));
}

// The content has no labels, but a label may give whoever asks by it keys and whole folders, and the check tells one
// that would find nothing.
TEST_F(AssetsTest, ALabelGivesTheKeysAndFoldersThatItNames) {
  EXPECT_THAT(Assets::KeysWithLabel("Loot"), testing::IsEmpty());
  // One label of each kind: a good one with a key and a folder, one with an entry that leads
  // nowhere, and one that gives a single word where a list belongs.
  Content::AddFile("labels.yaml", "Loot: [palette, config/loot]\nLost: [palette, no/such/thing]\nFlat: palette\n");
  EXPECT_THAT(Assets::KeysWithLabel("Loot"),
              testing::AllOf(testing::Contains("palette"), testing::Contains("config/loot/DirectionalLootboxConfig")));
  EXPECT_THAT(Assets::KeysWithLabel("Nothing"), testing::IsEmpty());
  // Without a folder the whole content is checked, so the test looks for its own two mistakes
  // among whatever else is reported.
  const std::vector<std::string> mistakes = ContentCheck::Run();
  EXPECT_THAT(mistakes, testing::Contains(testing::AllOf(HasSubstr("labels.yaml:2"), HasSubstr("'no/such/thing'"))));
  EXPECT_THAT(mistakes, testing::Contains(testing::AllOf(HasSubstr("labels.yaml:3"), HasSubstr("lists keys"))));
}

// Another program's build may pack the content again while this one starts: what it is writing is no content yet.
TEST_F(AssetsTest, AFileThatTheBuildIsWritingIsLeftOut) {
  const std::filesystem::path built = Content::BuiltFolder();
  if (!std::filesystem::is_directory(built)) GTEST_SKIP() << "nothing is built beside " << Content::Folder();
  // The process id keeps test programs that run at the same time from using one another's file.
  const std::string name = fmt::format("test_{}.yaml.{}.tmp", getpid(), getpid());
  WriteFileAtomically(built / name, "half");
  // Removes the file however the test ends, since the folder is the real one and not the test's
  // own.
  const ScopeGuard removed([&] { std::filesystem::remove(built / name); });
  // The application starts again with the file already in the folder, which is when it could be
  // taken for content.
  Restart();
  EXPECT_FALSE(Content::HasFile(name));
}

TEST_F(AssetsTest, ASheetPageMayBeAFolderAndIsNamedByItsWords) {
  Content::AddFile("sheets/test/2_monsters/a.csv", "Name,Health\nrat,5\n");
  Content::AddFile("sheets/test/2_monsters/b.csv", "Name,Health\nbat,lots\n");
  // The page is found by the number that begins the folder's name. Its files are joined under one
  // header: row 1 is the header, row 2 the rat from a.csv and row 3 the bat from b.csv, with rows
  // and columns counted from 1.
  const SheetPage& page = Sheets::Page("test", 2);
  EXPECT_EQ(page.Int(2, 2), 5);
  // A cell past the last row reads as empty text and is no error.
  EXPECT_EQ(page.Cell(4, 1), "");
  EXPECT_THAT([&] { page.Int(3, 2); }, testing::ThrowsMessage<ContentError>(HasSubstr("b.csv:2: Health: ")));

  // A page is named by the words after its number, as code spells them.
  Content::AddFile("sheets/test/3_param_might.csv", "Name\n");
  Content::AddFile("sheets/test/4.csv", "Name\n");
  EXPECT_EQ(page.Name(), "Monsters");
  EXPECT_EQ(Sheets::Page("test", 3).Name(), "ParamMight");
  // A file with a number alone is still a page, with an empty name.
  EXPECT_EQ(Sheets::Page("test", 4).Name(), "");
}

TEST_F(AssetsTest, PreferencesSurviveARestart) {
  Preferences::SetInt("visits", 3);
  Preferences::SetFloat("x", 2);
  Restart();
  EXPECT_EQ(Preferences::GetInt("visits"), 3);
  EXPECT_EQ(Preferences::GetFloat("x"), 2);
}

TEST_F(AssetsTest, PreferencesWhoseFileIsAFolderMoveItAsideAndAreKept) {
  // A folder with something in it stands where the file belongs, so it can be neither read nor
  // simply overwritten.
  CreateFolder(PersistentPath("preferences.json") / "inside");
  Restart();
  Preferences::SetInt("visits", 5);
  Restart();
  EXPECT_EQ(Preferences::GetInt("visits"), 5);
  // The folder was moved whole, with what it held, so nothing found under that name is lost.
  EXPECT_TRUE(std::filesystem::is_directory(PersistentPath("preferences.json.unreadable") / "inside"));
}

TEST_F(AssetsTest, PreferencesThatAFullDiskKeptFromAPauseAreWrittenAtTheEnd) {
  Preferences::SetInt("visits", 4);
  {
    // The disk is full only until the end of this block, so the restart below has room to write.
    const FullDisk disk(0);
    ExpectError("Saving the preferences");
    // Pausing tries to save, and fails. Nothing is set afterwards, so the value reaches the disk
    // at the restart only if the failed save still counts as unsaved.
    App().SetPaused(true);
    Step(3);
  }
  Restart();
  EXPECT_EQ(Preferences::GetInt("visits"), 4);
}

}  // namespace
}  // namespace engine
