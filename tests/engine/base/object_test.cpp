#include "engine/base/checked.h"
#include "engine/base/event.h"
#include "engine/base/per_app.h"
#include "engine/base/type_registry.h"
#include "support/engine_test.h"

namespace engine {
namespace {

class IVoice {
 public:
  virtual ~IVoice() = default;
  virtual void Hear(int value) = 0;
};

struct Parrot : Object, virtual IVoice {
  Parrot() : self(Shared<Parrot>(this)) {}

  void Hear(int value) override { heard.push_back(value); }
  void HearOnce(int value) {
    spoken.Unsubscribe(this, &Parrot::HearOnce);
    Hear(value);
  }

  Ref<IVoice> self;
  Event<int> spoken;
  std::vector<int> heard;
};

TORVANE_TYPE(Parrot);

struct Stranger : Object {};

using ObjectTest = EngineTest;

TEST_F(ObjectTest, HandlesFollowTheObjectThroughDestructionAndFreeing) {
  Shared<Parrot> owner = New<Parrot>();
  const Ref<IVoice> voice = owner->self;
  Step();
  ASSERT_TRUE(voice);
  EXPECT_TRUE(voice.As<Parrot>() == owner);
  EXPECT_TRUE(voice.As<Stranger>().IsEmpty());
  EXPECT_THROW(voice.Cast<Stranger>(), CastError);

  owner->MarkDestroyed();
  owner = nullptr;
  EXPECT_FALSE(voice);
  EXPECT_NO_THROW(voice->Hear(1));
  Step();
  EXPECT_THROW(voice->Hear(2), NullError);
  EXPECT_THROW(owner->Hear(2), NullError);
}

TEST_F(ObjectTest, AnObjectThatIsOwnedAgainBeforeTheFrameEndsSurvives) {
  const Ref<Parrot> seen = New<Parrot>();
  Shared<Parrot> rescuer = seen;
  Step();
  EXPECT_TRUE(seen);
  rescuer = nullptr;
  Step();
  EXPECT_FALSE(seen);
}

TEST_F(ObjectTest, ARaiseSurvivesWhateverItsListenersDo) {
  Shared<Parrot> source = New<Parrot>();
  const auto victim = New<Parrot>();
  const auto latecomer = New<Parrot>();
  source->spoken.Subscribe(source, &Parrot::HearOnce);
  source->spoken.Subscribe(source, [&] {
    victim->MarkDestroyed();
    source->spoken.Subscribe(latecomer, &IVoice::Hear);
  });
  source->spoken.Subscribe(victim, &Parrot::Hear);

  source->spoken.Raise(1);
  source->spoken.Raise(2);

  EXPECT_EQ(source->heard, std::vector{1});
  EXPECT_TRUE(victim->heard.empty());
  EXPECT_EQ(latecomer->heard, std::vector{2});

  auto event = std::make_unique<Event<int>>();
  event->Subscribe(kNoOwner, [&] { event.reset(); });
  event->Subscribe(latecomer, &Parrot::Hear);
  event->Raise(3);
  EXPECT_EQ(Last(latecomer->heard), 3);
}

TEST_F(ObjectTest, AnActionEndsWithItsOwnerAndMayOverwriteItself) {
  const auto owner = New<Parrot>();
  Action<std::string(int)> action;
  action = {owner, [&action, text = std::string(40, 'x')](int count) {
              action = nullptr;
              return text.substr(0, count);
            }};
  const auto copy = action;
  EXPECT_EQ(action(2), "xx");
  owner->MarkDestroyed();
  EXPECT_FALSE(copy);
  EXPECT_EQ(copy(2), "");
}

TEST_F(ObjectTest, ATypeNameIsCheckedAgainstTheExpectedBase) {
  EXPECT_TRUE(TypeRegistry::Create<IVoice>("Parrot").Is<Parrot>());
  EXPECT_THROW(TypeRegistry::Create<Stranger>("Parrot"), CastError);
  EXPECT_THROW(TypeRegistry::Create("Dodo"), RangeError);
}

TEST_F(ObjectTest, StaticStateStartsAfreshWithEachApplication) {
  static PerApp<Shared<Parrot>> pet;
  const Ref<Parrot> first = *pet = New<Parrot>();
  Restart();
  EXPECT_FALSE(first);
  EXPECT_TRUE(pet->IsEmpty());
}

}  // namespace
}  // namespace engine
