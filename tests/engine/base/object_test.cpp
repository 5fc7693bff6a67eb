#include <array>
#include <thread>
#include <utility>

#include "engine/base/checked.h"
#include "engine/base/event.h"
#include "engine/base/object_cast.h"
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

TEST_F(ObjectTest, AFreedObjectsHandleKeepsItsPlaceWhileOthersComeAndGo) {
  Ref<Parrot> gone = New<Parrot>();
  const uint64_t goneId = gone.InstanceId();
  Step();
  ASSERT_FALSE(gone.IsEmpty());
  ASSERT_FALSE(gone);

  // More than fit in one block of controls, half of them freed again, so that freed slots are used over.
  std::vector<Shared<Stranger>> kept;
  for (int round = 0; round < 2; ++round) {
    std::vector<Shared<Stranger>> dropped;
    for (int i = 0; i < 3000; ++i) (i % 2 ? kept : dropped).push_back(New<Stranger>());
    dropped.clear();
    Step();
  }
  EXPECT_EQ(CountLive("Stranger"), 3000);
  EXPECT_EQ(gone.InstanceId(), goneId);
  EXPECT_THROW(gone->Hear(1), NullError);
  EXPECT_TRUE(std::ranges::all_of(kept, [](const Shared<Stranger>& each) { return static_cast<bool>(each); }));

  // Each block keeps its own objects' states: one destroyed in each reads so, and none of its neighbours does.
  const Ref<Stranger> first = kept.front(), last = kept.back();
  first->MarkDestroyed();
  last->MarkDestroyed();
  EXPECT_FALSE(first);
  EXPECT_FALSE(last);
  EXPECT_NO_THROW(last.Get()->InstanceId());
  EXPECT_EQ(std::ranges::count_if(kept, [](const Shared<Stranger>& each) { return !each; }), 2);

  kept.clear();
  Step();
  EXPECT_EQ(CountLive("Stranger"), 0);
}

TEST_F(ObjectTest, ALifetimeEndsWithAnyScopeAboveItEvenOnceThatIsFreed) {
  Shared<Stranger> outer = New<Stranger>();
  const Shared<Stranger> inner = New<Stranger>();
  const Shared<Stranger> object = New<Stranger>();
  inner->SetLifetimeScope(outer.Get());
  object->SetLifetimeScope(inner.Get());
  EXPECT_FALSE(object->HasLifetimeEnded());
  EXPECT_THROW(outer->SetLifetimeScope(object.Get()), std::logic_error);

  outer->MarkDestroyed();
  outer = nullptr;
  Step();
  EXPECT_TRUE(inner->HasLifetimeEnded());
  EXPECT_TRUE(object->HasLifetimeEnded());
  EXPECT_FALSE(inner->IsDestroyed());

  // A new scope lets go of the freed one.
  const Shared<Stranger> next = New<Stranger>();
  inner->SetLifetimeScope(next.Get());
  EXPECT_FALSE(object->HasLifetimeEnded());
  inner->SetLifetimeScope(nullptr);
  next->SetLifetimeScope(object.Get());
  EXPECT_FALSE(next->HasLifetimeEnded());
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

// A test with no application of its own, which draws a random number say, leaves nothing of that state to the next
// test's application: a monster's walk would take its turns from another stream when a plain test ran before.
TEST(PerAppTest, StateMadeWithNoApplicationIsNotTheNextOnes) {
  static PerApp<int> count;
  *count = 3;
  struct NextTest : EngineTest {
    void TestBody() override {}
  } next;
  EXPECT_EQ(*count, 0);
}

// Classes whose interfaces lie at different places from their `Object` part.
struct IWing {
  virtual ~IWing() = default;
  int span = 1;
};
struct Feathers {
  virtual ~Feathers() = default;
  double weight = 2;
};
struct Finch : Object, IWing {};
struct Heron : Feathers, Object, IWing {};  // the object part is not the first
struct Glider : Object, virtual IWing {
  IWing* castInConstructor = nullptr;
  IWing* realInConstructor = nullptr;
  Glider() {
    castInConstructor = ObjectCast<IWing>(this);
    realInConstructor = dynamic_cast<IWing*>(static_cast<Object*>(this));
  }
};
struct Kite : Feathers, Glider, virtual IVoice {  // moves the virtual wing of the glider inside it
  void Hear(int) override {}
};

TEST_F(ObjectTest, ARememberedCastAgreesWithTheRuntimesForEveryLayout) {
  const std::vector<Shared<Object>> flock = {New<Finch>(),    New<Heron>(),  New<Glider>(), New<Kite>(),
                                             New<Stranger>(), New<Parrot>(), New<Finch>(),  New<Kite>()};
  for (int pass = 0; pass < 2; ++pass) {
    for (const Shared<Object>& bird : flock) {
      SCOPED_TRACE(bird->TypeName());
      Object* object = bird.Get();
      EXPECT_EQ(ObjectCast<IWing>(object), dynamic_cast<IWing*>(object));
      EXPECT_EQ(ObjectCast<IVoice>(object), dynamic_cast<IVoice*>(object));
      EXPECT_EQ(ObjectCast<Glider>(object), dynamic_cast<Glider*>(object));
      EXPECT_EQ(ObjectCast<const Feathers>(static_cast<const Object*>(object)), dynamic_cast<const Feathers*>(object));
      EXPECT_EQ(bird.As<IWing>().Get(), dynamic_cast<IWing*>(object));
    }
  }
  // A glider built as part of a kite is cast while the kite's own parts do not exist yet.
  for (const Shared<Object>& bird : flock) {
    if (const auto* glider = dynamic_cast<Glider*>(bird.Get())) {
      EXPECT_EQ(glider->castInConstructor, glider->realInConstructor);
    }
  }
  EXPECT_EQ(ObjectCast<IWing>(static_cast<Object*>(nullptr)), nullptr);
}

// A family of classes, each with its talon at a place of its own, enough of them that two share a slot of the cache.
struct ITalon {
  virtual ~ITalon() = default;
};
template <int N>
struct Perch : Object, std::array<double, N + 1>, ITalon {};

template <int... N>
std::vector<Shared<Object>> MakePerches(std::integer_sequence<int, N...>) {
  return {New<Perch<N>>()...};
}

const void* VtableOf(const Object* object) { return *reinterpret_cast<const void* const*>(object); }

TEST_F(ObjectTest, TwoClassesThatShareACastSlotBothStayRemembered) {
  using Cache = detail::CastCache<ITalon>;
  constexpr int kSlots = 1 << Cache::kBits;
  const std::vector<Shared<Object>> perches = MakePerches(std::make_integer_sequence<int, kSlots + 1>());
  // More classes than slots: some two of them collide.
  Object* first = nullptr;
  Object* second = nullptr;
  for (size_t i = 0; i < perches.size() && !second; ++i) {
    for (size_t j = i + 1; j < perches.size() && !second; ++j) {
      if (Cache::SlotOf(VtableOf(perches[i].Get())) == Cache::SlotOf(VtableOf(perches[j].Get()))) {
        first = perches[i].Get();
        second = perches[j].Get();
      }
    }
  }
  ASSERT_NE(second, nullptr);
  for (int pass = 0; pass < 3; ++pass) {
    for (Object* perch : {first, second}) {
      SCOPED_TRACE(pass);
      EXPECT_EQ(ObjectCast<ITalon>(perch), dynamic_cast<ITalon*>(perch));
    }
  }
  EXPECT_NE(Cache::Find(VtableOf(first)), nullptr);
  EXPECT_NE(Cache::Find(VtableOf(second)), nullptr);
  EXPECT_EQ(ObjectCast<ITalon>(first), dynamic_cast<ITalon*>(first));
  EXPECT_EQ(ObjectCast<ITalon>(second), dynamic_cast<ITalon*>(second));

  // A third class in the same slot pushes out the one met least lately, and every answer stays right.
  for (const Shared<Object>& perch : perches) {
    Object* third = perch.Get();
    if (third == first || third == second || Cache::SlotOf(VtableOf(third)) != Cache::SlotOf(VtableOf(first))) continue;
    EXPECT_EQ(ObjectCast<ITalon>(third), dynamic_cast<ITalon*>(third));
    EXPECT_NE(Cache::Find(VtableOf(third)), nullptr);
    EXPECT_NE(Cache::Find(VtableOf(second)), nullptr);
    EXPECT_EQ(Cache::Find(VtableOf(first)), nullptr);
    EXPECT_EQ(ObjectCast<ITalon>(first), dynamic_cast<ITalon*>(first));
    break;
  }
}

// Only the thread that objects belong to remembers casts; another gets the same answers from the real cast.
TEST_F(ObjectTest, ACastOnAnotherThreadIsRightAndLeavesTheTablesAlone) {
  using Cache = detail::CastCache<ITalon>;
  // Classes that no other test casts.
  const std::vector<Shared<Object>> perches = MakePerches(std::integer_sequence<int, 100, 101>());
  Object* known = perches[0].Get();
  Object* met = perches[1].Get();
  EXPECT_EQ(ObjectCast<ITalon>(known), dynamic_cast<ITalon*>(known));
  std::thread([&] {
    for (int pass = 0; pass < 2; ++pass) {
      for (Object* perch : {known, met}) {
        EXPECT_EQ(ObjectCast<ITalon>(perch), dynamic_cast<ITalon*>(perch));
        EXPECT_EQ(ObjectCast<IWing>(perch), nullptr);
      }
    }
    EXPECT_EQ(Cache::Find(VtableOf(known)), nullptr);
  }).join();
  EXPECT_EQ(Cache::Find(VtableOf(met)), nullptr);
  EXPECT_NE(Cache::Find(VtableOf(known)), nullptr);
}

}  // namespace
}  // namespace engine
