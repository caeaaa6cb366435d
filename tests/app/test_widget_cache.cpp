// The interface's per-widget caches: entries found by widget, recycled once
// unused, and the index kept right through sweeps and growth.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/WidgetCache.h"

namespace app {
namespace {

struct Value {
  std::string text;
  int id = -1;
};

TEST(WidgetCache, FindsEachWidgetsEntryAndTellsWhenItIsNew) {
  WidgetCache<Value> cache;
  std::vector<int> widgets(300);  // enough to grow the index several times
  for (size_t i = 0; i < widgets.size(); ++i) {
    bool fresh = false;
    Value& v = cache.Get(&widgets[i], 1, fresh);
    EXPECT_TRUE(fresh) << i;
    v.id = static_cast<int>(i);
  }
  EXPECT_EQ(cache.size(), widgets.size());
  for (size_t i = 0; i < widgets.size(); ++i) {
    bool fresh = true;
    EXPECT_EQ(cache.Get(&widgets[i], 2, fresh).id, static_cast<int>(i));
    EXPECT_FALSE(fresh) << i;
  }
}

TEST(WidgetCache, UnusedEntriesAreRecycledWithTheirStorage) {
  WidgetCache<Value> cache;
  int a = 0, b = 0, c = 0;
  bool fresh = false;
  cache.Get(&a, 1, fresh).text.assign(100, 'x');
  cache.Get(&b, 1, fresh).id = 7;
  // Only b is still shown when the sweep comes.
  cache.Get(&b, 150, fresh);
  cache.Sweep(150, 120);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.Get(&b, 151, fresh).id, 7);
  EXPECT_FALSE(fresh);
  // A new widget takes a's old entry: new to it, with the room a's text grew.
  Value& v = cache.Get(&c, 151, fresh);
  EXPECT_TRUE(fresh);
  EXPECT_GE(v.text.capacity(), 100u);
  // a comes back: a fresh entry again, not c's.
  Value& again = cache.Get(&a, 152, fresh);
  EXPECT_TRUE(fresh);
  EXPECT_NE(&again, &cache.Get(&c, 152, fresh));
  EXPECT_EQ(cache.size(), 3u);
}

TEST(WidgetCache, SweepsKeepEveryLiveEntryReachable) {
  // Frees every other widget over many rounds: the index is rebuilt each time
  // and must still find the rest.
  WidgetCache<Value> cache;
  cache.Reserve(64);
  std::vector<int> widgets(200);
  uint32_t frame = 1;
  for (int round = 0; round < 5; ++round) {
    for (size_t i = 0; i < widgets.size(); ++i) {
      if ((i + static_cast<size_t>(round)) % 2) continue;
      bool fresh = false;
      cache.Get(&widgets[i], frame, fresh).id = static_cast<int>(i) * 10 + round;
    }
    frame += 200;
    for (size_t i = 0; i < widgets.size(); ++i) {
      bool fresh = false;
      if ((i + static_cast<size_t>(round)) % 2 == 0) cache.Get(&widgets[i], frame, fresh);
    }
    cache.Sweep(frame, 120);
    EXPECT_EQ(cache.size(), widgets.size() / 2) << round;
    for (size_t i = 0; i < widgets.size(); ++i) {
      if ((i + static_cast<size_t>(round)) % 2) continue;
      bool fresh = true;
      EXPECT_EQ(cache.Get(&widgets[i], frame, fresh).id, static_cast<int>(i) * 10 + round);
      EXPECT_FALSE(fresh);
    }
    frame += 200;  // everything of this round goes stale for the next
    cache.Sweep(frame, 120);
    EXPECT_EQ(cache.size(), 0u);
  }
}

}  // namespace
}  // namespace app
