#include "engine/base/event.h"

#include <gmock/gmock.h>

#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

struct Listener : Object {
  explicit Listener(std::vector<std::string>& heard, std::string name) : heard(heard), name(std::move(name)) {}
  void Hear(int value) { heard.push_back(name + std::to_string(value)); }

  std::vector<std::string>& heard;
  std::string name;
};

using EventTest = EngineTest;

// The first listeners lie inside the list and the rest beside it: a list that grows past them and shrinks again
// keeps its order either way.
TEST_F(EventTest, ListenersKeepTheirOrderAsTheListGrowsAndShrinks) {
  std::vector<std::string> heard;
  Event<int> event;
  std::vector<Shared<Listener>> listeners;
  for (const char* name : {"a", "b", "c", "d"}) {
    listeners.push_back(New<Listener>(heard, name));
    event.Subscribe(listeners.back(), &Listener::Hear);
  }
  event.Raise(1);
  EXPECT_THAT(std::exchange(heard, {}), ElementsAre("a1", "b1", "c1", "d1"));

  event.Unsubscribe(listeners[1], &Listener::Hear);
  event.UnsubscribeAll(listeners[3]);
  event.Raise(2);
  EXPECT_THAT(std::exchange(heard, {}), ElementsAre("a2", "c2"));

  // A listener that dies is passed over, and its place is taken when the list would grow.
  listeners[0]->MarkDestroyed();
  event.Subscribe(listeners[1], &Listener::Hear);
  event.Subscribe(listeners[3], &Listener::Hear);
  event.Raise(3);
  EXPECT_THAT(std::exchange(heard, {}), ElementsAre("c3", "b3", "d3"));

  // One that subscribes while an event is raised hears the next raise only; so does one that a copy names.
  event.Subscribe(kNoOwner, [&] {
    if (heard.size() == 3) event.Subscribe(listeners[2], &Listener::Hear);
  });
  const Event<int> copy = event;
  event.Raise(4);
  event.Raise(5);
  copy.Raise(6);
  EXPECT_THAT(heard, ElementsAre("c4", "b4", "d4", "c5", "b5", "d5", "c5"));
  EXPECT_FALSE(copy.HasListeners());
}

// A pooled object's events are cleared and subscribed again each time it is taken: the list is emptied where it lies,
// but a raise that is walking it still calls everyone it began with.
TEST_F(EventTest, ClearingEndsEverySubscriptionAlsoDuringARaise) {
  std::vector<std::string> heard;
  Event<int> event;
  std::vector<Shared<Listener>> listeners;
  for (const char* name : {"a", "b", "c"}) listeners.push_back(New<Listener>(heard, name));
  for (const auto& listener : listeners) event.Subscribe(listener, &Listener::Hear);
  event.Clear();
  event.Raise(1);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(event.HasListeners());

  event.Subscribe(listeners[2], &Listener::Hear);
  event.Subscribe(kNoOwner, [&] { event.Clear(); });
  event.Subscribe(listeners[0], &Listener::Hear);
  event.Raise(2);
  event.Raise(3);
  EXPECT_THAT(std::exchange(heard, {}), ElementsAre("c2", "a2"));

  event.Subscribe(listeners[1], &Listener::Hear);
  event.Raise(4);
  EXPECT_THAT(heard, ElementsAre("b4"));
}

}  // namespace
}  // namespace engine
