#include <QV/Base/Array.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

template <class T>
std::vector<T> items(const QVArray<T>& a) {
  return std::vector<T>(a.begin(), a.end());
}

QVArray<std::string> abc() {
  QVArray<std::string> a;
  for (const char* s : {"A", "B", "C"})
    a.push_back(std::string(s));
  return a;
}

// Counts live instances, to show that every constructed element is destroyed.
struct Counted {
  static int live;
  int v = 0;
  Counted() { ++live; }
  Counted(int x) : v(x) { ++live; }
  Counted(const Counted& o) : v(o.v) { ++live; }
  Counted& operator=(const Counted&) = default;
  ~Counted() { --live; }
  bool operator==(const Counted& o) const { return v == o.v; }
};
int Counted::live = 0;

TEST(Array, PushBackDoublesCapacityFromOne) {
  QVArray<int> a;
  std::vector<unsigned> caps;
  for (int i = 0; i < 5; ++i) {
    a.push_back(i);
    caps.push_back(a.capacity());
  }
  EXPECT_EQ(caps, (std::vector<unsigned>{1, 2, 4, 4, 8}));
  EXPECT_EQ(items(a), (std::vector<int>{0, 1, 2, 3, 4}));
}

// Appending a block ends with the capacity that pushing its elements one by
// one gives, from an empty, a full and a roomy array.
TEST(Array, AppendingABlockGrowsAsPushingEachElementWould) {
  for (unsigned reserved : {0u, 3u, 5u, 8u}) {
    for (unsigned start : {0u, 1u, 3u}) {
      for (unsigned count : {0u, 1u, 2u, 5u, 17u}) {
        if (start > reserved && reserved != 0)
          continue;
        QVArray<int> pushed;
        QVArray<int> filled;
        QVArray<int> ranged;
        for (QVArray<int>* a : {&pushed, &filled, &ranged}) {
          a->reserve(reserved);
          for (unsigned i = 0; i < start; ++i)
            a->push_back(-1);
        }
        std::vector<int> block;
        for (unsigned i = 0; i < count; ++i) {
          pushed.push_back(7);
          block.push_back(static_cast<int>(i));
        }
        filled.append(count, 7);
        ranged.append(block.data(), block.data() + block.size());
        SCOPED_TRACE(testing::Message() << reserved << " reserved, " << start << " held, " << count << " added");
        EXPECT_EQ(filled.capacity(), pushed.capacity());
        EXPECT_EQ(ranged.capacity(), pushed.capacity());
        EXPECT_EQ(items(filled), items(pushed));
        std::vector<int> expected(start, -1);
        expected.insert(expected.end(), block.begin(), block.end());
        EXPECT_EQ(items(ranged), expected);
      }
    }
  }
}

TEST(Array, AppendingOwnElementCopiesItFirst) {
  QVArray<std::string> a = abc();
  a.push_back("D");
  ASSERT_EQ(a.size(), a.capacity());
  a.append(3, a[1]);
  EXPECT_EQ(items(a), (std::vector<std::string>{"A", "B", "C", "D", "B", "B", "B"}));
  EXPECT_EQ(a.capacity(), 8u);
}

TEST(Array, PushingOwnElementWhenFullCopiesIt) {
  QVArray<std::string> a = abc();
  a.push_back("D");  // capacity 4, full
  ASSERT_EQ(a.size(), a.capacity());
  a.push_back(a[0]);
  EXPECT_EQ(items(a), (std::vector<std::string>{"A", "B", "C", "D", "A"}));
}

TEST(Array, ResizeShrinksInPlaceAndGrowsToExactCount) {
  QVArray<int> five;
  for (int i = 0; i < 5; ++i)
    five.push_back(i);
  const unsigned cap = five.capacity();
  five.resize(3, 9);
  EXPECT_EQ(items(five), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(five.capacity(), cap);

  QVArray<int> two;
  two.reserve(4);
  two.push_back(1);
  two.push_back(2);
  two.resize(6, 7);
  EXPECT_EQ(items(two), (std::vector<int>{1, 2, 7, 7, 7, 7}));
  EXPECT_EQ(two.capacity(), 6u);

  QVArray<int> roomy;
  roomy.reserve(10);
  roomy.resize(3, 1);
  EXPECT_EQ(roomy.capacity(), 10u) << "growth keeps a larger capacity";
}

TEST(Array, InsertPlacesElementsAndLeavesCapacityAtSize) {
  struct Case {
    unsigned index;
    unsigned count;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {1, 1, {"A", "X", "B", "C"}},
      {0, 1, {"X", "A", "B", "C"}},
      {3, 1, {"A", "B", "C", "X"}},
      {1, 3, {"A", "X", "X", "X", "B", "C"}},
      {0, 4, {"X", "X", "X", "X", "A", "B", "C"}},
      {2, 0, {"A", "B", "C"}},
  };
  for (const auto& c : cases) {
    QVArray<std::string> a = abc();
    std::string* at = a.insert(a.begin() + c.index, c.count, "X");
    EXPECT_EQ(items(a), c.expected) << "index " << c.index << " count " << c.count;
    EXPECT_EQ(at, a.begin() + c.index);
    if (c.count) {
      EXPECT_EQ(a.capacity(), a.size());
    }
  }
  QVArray<std::string> empty;
  empty.insert(empty.begin(), 2, "Y");
  EXPECT_EQ(items(empty), (std::vector<std::string>{"Y", "Y"}));
}

TEST(Array, InsertRangeKeepsItsOrder) {
  QVArray<int> a;
  for (int v : {1, 2, 3})
    a.push_back(v);
  const int range[] = {7, 8, 9};
  int* at = a.insert_impl(a.begin() + 1, range, range + 3);
  EXPECT_EQ(items(a), (std::vector<int>{1, 7, 8, 9, 2, 3}));
  EXPECT_EQ(*at, 7);
}

TEST(Array, MoveToPosRotatesTrailingBlock) {
  QVArray<int> a;
  for (int v : {0, 1, 2, 3, 4, 5, 6})
    a.push_back(v);
  // A block longer than the gap it jumps: the displaced elements keep their order.
  int* at = a.move_to_pos(1, 4);
  EXPECT_EQ(items(a), (std::vector<int>{0, 4, 5, 6, 1, 2, 3}));
  EXPECT_EQ(*at, 4);
  a.move_to_pos(3, 3);  // pos == from: nothing moves
  EXPECT_EQ(items(a), (std::vector<int>{0, 4, 5, 6, 1, 2, 3}));
}

TEST(Array, EraseKeepsOrderAndReturnsFollowingElement) {
  QVArray<std::string> a = abc();
  std::string* next = a.erase(a.begin() + 1, a.begin() + 2);
  EXPECT_EQ(items(a), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(*next, "C");
  a.erase(a.begin(), a.begin());
  EXPECT_EQ(a.size(), 2u);
  a.erase(a.begin(), a.end());
  EXPECT_TRUE(a.empty());
}

TEST(Array, BoundTestedAccessThrowsOutOfRange) {
  QVArray<int> a;
  auto expectOutOfRange = [](auto&& access) {
    try {
      access();
      ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "Out of range");
    }
  };
  expectOutOfRange([&] { a.first(); });
  expectOutOfRange([&] { a.last(); });
  a.push_back(5);
  EXPECT_EQ(a.at(0), 5);
  EXPECT_EQ(a.last(), 5);
  expectOutOfRange([&] { a.at(1); });
}

TEST(Array, AssignmentCopiesDeepWithExactCapacity) {
  QVArray<std::string> ten(10, "z");
  QVArray<std::string> three = abc();
  ten = three;
  EXPECT_EQ(items(ten), items(three));
  EXPECT_EQ(ten.capacity(), 3u);
  ten[0] = "changed";
  EXPECT_EQ(three[0], "A");
  const QVArray<std::string>& self = ten;
  ten = self;
  EXPECT_EQ(ten[0], "changed");
  QVArray<std::string> roomy(three, 8);
  EXPECT_EQ(roomy.capacity(), 8u);
  EXPECT_EQ(items(roomy), items(three));
}

TEST(Array, FindFromStartIndex) {
  QVArray<int> a;
  for (int v : {4, 5, 4, 6})
    a.push_back(v);
  unsigned index = 99;
  EXPECT_TRUE(a.find(4, index));
  EXPECT_EQ(index, 0u);
  EXPECT_TRUE(a.find(4, index, 1));
  EXPECT_EQ(index, 2u);
  EXPECT_FALSE(a.find(7, index));
}

TEST(Array, EveryElementIsDestroyed) {
  {
    QVArray<Counted> a;
    for (int i = 0; i < 9; ++i)
      a.push_back(Counted(i));
    a.insert(a.begin() + 2, 3, Counted(42));
    a.erase(a.begin(), a.begin() + 4);
    a.resize(20, Counted(1));
    a.resize(2, Counted(1));
    QVArray<Counted> b(a);
    b = a;
    a.pop_back();
    b.clear();
  }
  EXPECT_EQ(Counted::live, 0);
}

// An element whose copy throws on demand: growth must leave the array as it was.
struct Fragile {
  static int copiesLeft;
  int v;
  Fragile(int x) : v(x) {}
  Fragile(const Fragile& o) : v(o.v) {
    if (copiesLeft-- == 0)
      throw std::runtime_error("copy failed");
  }
  Fragile& operator=(const Fragile&) = default;
};
int Fragile::copiesLeft = 1000;

TEST(Array, FailedGrowthLeavesArrayUnchanged) {
  QVArray<Fragile> a;
  Fragile::copiesLeft = 1000;
  for (int i = 0; i < 4; ++i)
    a.push_back(Fragile(i));
  Fragile::copiesLeft = 2;
  EXPECT_THROW(a.push_back(Fragile(9)), std::runtime_error);
  Fragile::copiesLeft = 1000;
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a.capacity(), 4u);
  for (unsigned i = 0; i < 4; ++i)
    EXPECT_EQ(a[i].v, static_cast<int>(i));
}

}  // namespace
