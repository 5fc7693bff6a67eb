/*
 * Checks that the ordered map and set keep insertion order, and that a walk survives changes to
 * its container. The map's walk erases and adds entries, the set's loses its whole contents or the
 * set itself, and random changes are compared with a plain list.
 */
#include <gtest/gtest.h>

#include <random>
#include <ranges>

#include "engine/base/ordered_map.h"
#include "engine/base/ordered_set.h"

namespace engine {
namespace {

static_assert(std::ranges::forward_range<OrderedMap<std::string, int>>);
static_assert(std::ranges::forward_range<const OrderedSet<int>>);

TEST(OrderedMap, KeepsInsertionOrderAndChecksKeys) {
  OrderedMap<std::string, int> map{{"c", 1}, {"a", 2}, {"b", 3}};
  map.insert_or_assign("c", 4);
  map.erase("a");
  // The overwritten c keeps its place, while the erased a comes back at the end and counts from 0:
  // 4, 3, 5.
  map[std::string_view("a")] += 5;

  EXPECT_EQ(map.Keys(), (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(map.Values(), (std::vector{4, 3, 5}));
  EXPECT_EQ(map.find("b")->second, 3);
  EXPECT_EQ(map.find("z"), map.end());
  EXPECT_EQ(map.GetOr("z", 7), 7);
  EXPECT_THROW(map.at("z"), std::out_of_range);
  EXPECT_THROW(map.Add("c", 0), std::invalid_argument);
  // The key's quoting brings its own space, and a key that cannot be shown leaves none.
  const auto error = [](auto& taken, auto key) {
    try {
      taken.Add(key, {});
    } catch (const std::invalid_argument& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(error(map, "c"), "The key 'c' is already in the map");
  OrderedMap<int, int> numbers{{7, 0}};
  EXPECT_EQ(error(numbers, 7), "The key 7 is already in the map");

  auto copy = map;
  EXPECT_EQ(copy, map);
  copy["c"] = 0;
  EXPECT_EQ(map.at("c"), 4);
}

TEST(OrderedMap, AWalkSkipsWhatWasRemovedOrAddedAndKeepsItsEntry) {
  OrderedMap<int, std::shared_ptr<int>> map;
  for (int key = 0; key < 4; ++key) map[key] = std::make_shared<int>(key);
  const std::weak_ptr<int> first = map.at(0);

  std::vector<int> visited;
  for (const auto& [key, value] : map) {
    // The turn for 0 also removes 1, the turn for 2 removes 3, and the keys from 100 up stay
    // unvisited. The value is read after its own erasure, so the walk must hold the entry until
    // then.
    map.erase(key);
    map.erase(key + 1);
    for (int added = 100; added < 200; ++added) map[added];
    visited.push_back(*value);
  }

  EXPECT_EQ(visited, (std::vector{0, 2}));
  EXPECT_EQ(map.size(), 100u);
  EXPECT_TRUE(first.expired());
}

TEST(OrderedSet, AWalkEndsWhenTheSetIsClearedReplacedOrDestroyed) {
  using Owner = std::unique_ptr<OrderedSet<std::string>>;
  const std::function<void(Owner&)> changes[] = {
      [](Owner& set) { set->clear(); }, [](Owner& set) { *set = {"x", "y"}; }, [](Owner& set) { set.reset(); }};
  for (const auto& change : changes) {
    auto set = std::make_unique<OrderedSet<std::string>>(OrderedSet<std::string>{"a", "b"});
    std::string visited;
    for (const std::string& element : *set) {
      // The element is read after the change, so it has to outlive even a destroyed set until the
      // turn ends.
      change(set);
      visited += element;
    }
    EXPECT_EQ(visited, "a");
  }
}

TEST(OrderedSet, AgreesWithAListUnderRandomChanges) {
  std::mt19937 random(1);
  OrderedSet<int> set;
  std::vector<int> list;
  for (int step = 0; step < 5000; ++step) {
    // With 64 values, repeats and hits are frequent; the list grows only when insert reports a new
    // element, so std::erase finds at most one.
    const int element = static_cast<int>(random() % 64);
    if (random() % 2 == 0) {
      ASSERT_EQ(set.erase(element), std::erase(list, element) == 1);
    } else if (set.insert(element)) {
      list.push_back(element);
    }
    ASSERT_EQ(set.ToVector(), list);
  }
}

}  // namespace
}  // namespace engine
