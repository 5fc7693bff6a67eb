#include "engine/inject/container.h"

#include "engine/async/waits.h"
#include "engine/base/per_app.h"
#include "engine/inject/scene_context.h"
#include "engine/scene/scene.h"
#include "support/engine_test.h"

namespace engine {
namespace {

PerApp<std::string> story;

struct Egg;

struct Hen : Object {
  void OnInjected() override { *story += "hen "; }
  Inject<Egg> egg;
};

struct Egg : Object {
  void OnInjected() override { *story += "egg "; }
  Inject<Hen> hen;
};

class IStep {
 public:
  virtual ~IStep() = default;
  virtual int Number() const = 0;
};

struct NumberedStep : Object, virtual IStep {
  explicit NumberedStep(int number = 0) : number(number) {}
  int Number() const override { return number; }
  int number;
};

struct Walker : Object {
  InjectAll<IStep> steps;
  Inject<IStep> special{"special"};
  InjectLazy<Hen> hen;
  InjectOptional<Egg> egg;
};

struct Farmer : Object {
  InjectLazy<Hen> hen;
};

struct Clock : Object, IInitializable, ITickable, IDisposable {
  void Initialize() override { *story += "initialize "; }
  void Tick() override { *story += "tick "; }
  void Dispose() override { *story += "dispose "; }
  Task<> Wait() { co_await Delay(9.0f); }
};

struct Dial : Component {
  void OnInjected() override { *story += "injected "; }
  void Awake() override { *story += clock ? "awake " : "awake too soon "; }
  Inject<Clock> clock;
};

struct ClockContext : SceneContext {
  void InstallBindings(Container& container) override { container.Bind<Clock>(); }
};

TORVANE_TYPE(Dial);
TORVANE_TYPE(ClockContext);

class ContainerTest : public EngineTest {
 protected:
  const Ref<Container> root = Container::Root();
};

TEST_F(ContainerTest, ACycleResolvesAndIsFreed) {
  root->Bind<Hen>();
  root->Bind<Egg>();
  const Ref<Hen> hen = root->Resolve<Hen>();
  EXPECT_TRUE(hen->egg->hen == hen);
  EXPECT_EQ(*story, "egg hen ");
  Restart();
  EXPECT_EQ(hen.Get(), nullptr);
}

TEST_F(ContainerTest, AMissingBindingNamesWhoAskedAndLeavesNothingHalfMade) {
  root->Bind<Hen>();
  try {
    root->Resolve<Hen>();
    FAIL();
  } catch (const InjectError& error) {
    EXPECT_STREQ(error.what(), "Nothing is bound as Egg, asked for by Hen");
  }
  root->Bind<Egg>();
  EXPECT_TRUE(root->Resolve<Hen>()->egg);
}

TEST_F(ContainerTest, ListsIdsLifetimesAndLateBindings) {
  const auto child = New<Container>(root);
  root->Bind<NumberedStep>(3).As<IStep>();
  child->Bind<NumberedStep>(1).As<IStep>();
  child->Bind<NumberedStep>(2).As<IStep>();
  root->Bind<NumberedStep>(9).As<IStep>().WithId("special").AsTransient();

  const auto walker = child->Create<Walker>();
  Step();
  std::vector<int> numbers;
  for (const auto& step : walker->steps) numbers.push_back(step->Number());
  EXPECT_EQ(numbers, (std::vector{1, 2, 3}));
  EXPECT_EQ(walker->special->Number(), 9);
  EXPECT_TRUE(walker->special != child->Resolve<IStep>("special"));
  EXPECT_FALSE(walker->egg);

  EXPECT_THROW(child->Resolve<IStep>(), InjectError);
  child->Unbind<IStep>();
  EXPECT_EQ(child->Resolve<IStep>()->Number(), 3);

  root->Bind<Hen>();
  root->Bind<Egg>();
  EXPECT_TRUE(walker->hen->egg);
}

// A service that outlives a screen finds the one that has taken the place of its first, as the menu's map tab binds
// itself anew when the menu is made again after a run; until then it keeps the first.
TEST_F(ContainerTest, ALazyDependencyFindsTheSuccessorOfOneThatWasDestroyed) {
  root->Bind<Egg>();
  const auto farmer = root->Create<Farmer>();
  const auto first = New<Hen>();
  root->BindInstance(first);
  EXPECT_TRUE(farmer->hen.Value() == first);

  const auto second = New<Hen>();
  root->Unbind<Hen>();
  root->BindInstance(second);
  EXPECT_TRUE(farmer->hen.Value() == first);
  first->MarkDestroyed();
  EXPECT_TRUE(farmer->hen.Value() == second);
}

// A holder that outlives the container that injected it, as a screen kept past its scene may, never reaches into what
// the container made: neither a lazy dependency that it had resolved nor one that it had not, once frames have freed
// them both.
TEST_F(ContainerTest, ALazyDependencyOfAnEndedContainerStaysEmpty) {
  const auto child = New<Container>(root);
  child->Bind<Hen>();
  child->Bind<Egg>();
  const auto asked = child->Create<Farmer>();
  const auto unasked = child->Create<Farmer>();
  const Ref<Hen> hen = asked->hen.Value();
  ASSERT_TRUE(hen);

  child->Dispose();
  Step();
  EXPECT_EQ(hen.Get(), nullptr);
  for (const auto& farmer : {asked, unasked}) {
    EXPECT_FALSE(farmer->hen.Value());
    EXPECT_THROW(static_cast<void>(farmer->hen->egg), NullError);
  }

  // Bound again in the root, it is still not found through the container that has ended.
  root->Bind<Hen>();
  EXPECT_FALSE(unasked->hen.Value());
}

TEST_F(ContainerTest, ASceneContainerLivesAndEndsWithItsScene) {
  const auto source = New<SceneObject>();
  source->AddComponent<ClockContext>();
  SceneObject::Create("dial", source->GetTransform())->AddComponent<Dial>();
  const Ref<Scene> scene = SceneManager::LoadScene("Tower", source, LoadSceneMode::Additive);
  const Ref<Container> container = SceneContext::ContainerOf("Tower");
  container->InjectTree(SceneObject::Find("dial"));
  Step();
  EXPECT_EQ(std::exchange(*story, {}), "injected awake initialize tick ");

  const Ref<Dial> survivor = container->Instantiate(source->GetComponentInChildren<Dial>());
  SceneManager::DontDestroyOnLoad(survivor->GetSceneObject());
  const Task<> waiting = survivor->clock->Wait();
  SceneManager::UnloadScene(scene);
  Step();
  EXPECT_EQ(*story, "injected awake dispose ");
  EXPECT_TRUE(waiting.IsCancelled());
  EXPECT_FALSE(survivor->clock);

  SceneManager::LoadScene("Tower", source, LoadSceneMode::Additive);
  SceneContext::ContainerOf("Tower")->InjectInto(survivor);
  EXPECT_TRUE(survivor->clock);
}

}  // namespace
}  // namespace engine
