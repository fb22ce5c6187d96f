// The handle tree: its shape after splits and retirements, lookups, ordered
// walks, swaps and the refusal of a handle that is already present, with a
// factory that counts the stubs it makes and frees.
#include <QV/Base/DbStub.h>
#include <QV/Base/RxObject.h>
#include <QV/Db/DbStubFactory.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Db/StubBTree.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Node = QVStubBTree::Node;
using Handles = std::vector<std::uint64_t>;

// The tallies live outside the factory because the tree deletes its factory; a test can still read
// them after the tree is gone.
struct StubCounts {
  int created = 0;
  int freed = 0;
  bool factoryDeleted = false;
};

// The tree takes ownership of the factory handed to it as a raw pointer, and factoryDeleted
// records that it kept that duty. Real stubs still come from the base class, so the counting
// changes nothing in how they are made.
class CountingFactory : public QVDbStubFactory {
 public:
  explicit CountingFactory(StubCounts& counts) : m_counts(counts) {}
  ~CountingFactory() override { m_counts.factoryDeleted = true; }
  QVDbStub* createStub(QVDbDatabase* database, const QVDbHandle& handle) override {
    // Counted before the base call, so a stub that is made and then thrown away by a refused add
    // counts too.
    ++m_counts.created;
    return QVDbStubFactory::createStub(database, handle);
  }
  void freeStub(QVDbStub* stub) override {
    // A null stub is passed on but not counted, so freed can be compared directly with created.
    if (stub != nullptr)
      ++m_counts.freed;
    QVDbStubFactory::freeStub(stub);
  }

 private:
  // Only a reference, written to even in the destructor: the counts have to be declared before the
  // tree that owns the factory.
  StubCounts& m_counts;
};

// Only stored by the stubs, never followed.
QVDbDatabase* const kDatabase = reinterpret_cast<QVDbDatabase*>(std::uintptr_t{0x1000});

// Reads the handles from the stubs, not from the keys array, so a key that drifted from its stub
// goes unnoticed here; checkShape compares the two.
Handles handlesOf(const Node* node) {
  Handles out;
  for (int i = 0; i < node->size; ++i)
    out.push_back(node->stubs[i]->handle());
  return out;
}

// Both ends are included: range(1, 22) holds 22 handles, exactly one full node.
Handles range(std::uint64_t first, std::uint64_t last) {
  Handles out(last - first + 1);
  std::iota(out.begin(), out.end(), first);
  return out;
}

// Collects the handles in the iterator's own order and does not sort them, so comparing the result
// with a sorted list also tests the order.
Handles walk(const QVHandleTree& tree) {
  Handles out;
  for (QVHandleTreeIterator it(&tree); !it.done(); it.step())
    out.push_back(it.getCurrentObjectId()->handle());
  return out;
}

// Checks the B-tree's shape below `node`: ascending handles within the
// bounds, each key beside its stub's handle, 11 to 22 stubs in every node
// but the root, all leaves at one depth.
// Returns the number of stubs below the node.
int checkShape(const Node* node, bool isRoot, int depth, int& leafDepth, const std::uint64_t* low,
               const std::uint64_t* high) {
  EXPECT_LE(node->size, QVStubBTree::NodeSize);
  // The root is exempt from the lower limit because splitting a full root leaves a new root with
  // just the median in it.
  EXPECT_GE(node->size, isRoot ? 1 : QVStubBTree::NodeMedian);
  // The first child slot decides whether the node is a leaf; the loop over the children then holds
  // each used slot to the same answer, so a node with only some of its children fails.
  const bool leaf = node->children[0] == nullptr;
  int total = node->size;
  for (int i = 0; i < node->size; ++i) {
    const std::uint64_t h = node->stubs[i]->handle();
    EXPECT_EQ(node->keys[i], h) << "the key kept beside stub " << i;
    if (i > 0) {
      EXPECT_LT(static_cast<std::uint64_t>(node->stubs[i - 1]->handle()), h);
    }
    // A null bound means that side is open, as both are at the root.
    if (low != nullptr) {
      EXPECT_LT(*low, h);
    }
    if (high != nullptr) {
      EXPECT_LT(h, *high);
    }
  }
  for (int i = 0; i <= node->size; ++i) {
    const Node* child = node->children[i];
    EXPECT_EQ(leaf, child == nullptr) << "child " << i;
    if (child == nullptr)
      continue;
    // Child i lies between stubs i - 1 and i, while the outermost children inherit the bounds of
    // this node. Under a root of {12}, child 0 gets only the upper bound 12 and child 1 only the
    // lower bound 12. The zeros are placeholders that are never passed on.
    std::uint64_t lo = i > 0 ? std::uint64_t(node->stubs[i - 1]->handle()) : 0;
    std::uint64_t hi = i < node->size ? std::uint64_t(node->stubs[i]->handle()) : 0;
    total += checkShape(child, false, depth + 1, leafDepth, i > 0 ? &lo : low, i < node->size ? &hi : high);
  }
  // The first leaf reached replaces the -1 with its depth, and later leaves are compared with it;
  // the variable is shared by reference through the whole recursion.
  if (leaf) {
    if (leafDepth < 0)
      leafDepth = depth;
    EXPECT_EQ(leafDepth, depth);
  }
  return total;
}

void expectWellFormed(const QVHandleTree& tree) {
  // An empty tree has no root node at all, so the minimum of one stub in checkShape can hold for
  // each root it is given.
  if (tree.root() == nullptr) {
    EXPECT_EQ(tree.count(), 0);
    return;
  }
  int leafDepth = -1;
  // Compares the stubs really reachable from the root with the count the tree keeps for itself.
  EXPECT_EQ(checkShape(tree.root(), true, 0, leafDepth, nullptr, nullptr), tree.count());
}

class HandleTreeTest : public ::testing::Test {
 protected:
  void add(const Handles& handles) {
    for (std::uint64_t h : handles)
      tree->addObject(kDatabase, h);
  }

  // Declared before the tree: members are destroyed in reverse order, so the factory's destructor
  // still finds the counts alive.
  StubCounts counts;
  std::unique_ptr<QVHandleTree> tree = std::make_unique<QVHandleTree>(new CountingFactory(counts));
};

// Handle 0 is looked up like any absent handle, and stepping a finished iterator must be harmless.
// The tree frees its factory even if no stub was ever made.
TEST_F(HandleTreeTest, EmptyTreeFindsNothingAndFreesOnlyItsFactory) {
  EXPECT_EQ(tree->getObjectId(1), nullptr);
  EXPECT_EQ(tree->getObjectId(0), nullptr);
  EXPECT_EQ(tree->count(), 0);
  EXPECT_EQ(tree->nextHandle(), 1u);
  QVHandleTreeIterator it(tree.get());
  EXPECT_TRUE(it.done());
  EXPECT_EQ(it.getCurrentObjectId(), nullptr);
  it.step();
  EXPECT_TRUE(it.done());
  tree.reset();
  EXPECT_EQ(counts.freed, 0);
  EXPECT_TRUE(counts.factoryDeleted);
}

TEST_F(HandleTreeTest, NewStubIsEmptyAndCarriesHandleAndDatabase) {
  QVDbStub* stub = tree->addObject(kDatabase, 0x2A);
  EXPECT_EQ(stub->handle(), 0x2Au);
  EXPECT_EQ(stub->database(), kDatabase);
  EXPECT_EQ(stub->getObject(), nullptr);
  EXPECT_EQ(stub->Owner(), nullptr);
  // IsNull holds although the handle is 0x2A, so it says nothing about whether a stub has a
  // handle.
  EXPECT_TRUE(stub->IsNull());
  EXPECT_FALSE(stub->Flags(~0u));
  EXPECT_EQ(tree->getObjectId(0x2A), stub);
  EXPECT_EQ(tree->count(), 1);
}

// A leaf holds 22 stubs before it has to split. The 23rd makes 1 to 23 in order, of which the
// middle one, 12, moves up into a new root, leaving 1 to 11 on the left and 13 to 23 on the right.
TEST_F(HandleTreeTest, FullLeafRootSplitsAtMedian) {
  add(range(1, 22));
  ASSERT_NE(tree->root(), nullptr);
  EXPECT_EQ(handlesOf(tree->root()), range(1, 22));
  EXPECT_EQ(tree->root()->children[0], nullptr);

  add({23});
  const Node* root = tree->root();
  EXPECT_EQ(handlesOf(root), Handles{12});
  ASSERT_NE(root->children[0], nullptr);
  ASSERT_NE(root->children[1], nullptr);
  EXPECT_EQ(handlesOf(root->children[0]), range(1, 11));
  EXPECT_EQ(handlesOf(root->children[1]), range(13, 23));
  EXPECT_EQ(tree->count(), 23);
  expectWellFormed(*tree);
}

// A full node of handles 10, 20, ..., 220 receiving one more at every kind of
// position: the 23 stubs in order split into 11, the median and 11.
struct SplitCase {
  // Never a multiple of 10, so it always falls between two present handles or beyond an end.
  std::uint64_t added;
};

class StubBTreeSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(StubBTreeSplitTest, SplitKeepsOrderAndHandsBackMedian) {
  StubCounts counts;
  CountingFactory factory(counts);
  Node* node = new Node();
  // A full node has 23 children; the 24th pointer is the child that arrives together with the
  // added stub.
  Node* children[QVStubBTree::NodeSize + 2];
  Handles all;
  // Fills the stub and key slots but leaves size alone. The checks below read size after the
  // split, so split has to leave it right in both nodes.
  for (int i = 0; i < QVStubBTree::NodeSize; ++i) {
    node->stubs[i] = factory.createStub(kDatabase, 10 * (i + 1));
    node->keys[i] = 10 * (i + 1);
    all.push_back(10 * (i + 1));
  }
  // Stand-in children, only compared by address.
  for (int i = 0; i < QVStubBTree::NodeSize + 2; ++i)
    children[i] = reinterpret_cast<Node*>(std::uintptr_t{0x10} * (i + 1));
  std::copy(children, children + QVStubBTree::NodeSize + 1, node->children);

  const std::uint64_t added = GetParam().added;
  // The index of the first handle above the added one, which is the slot split expects. For 115,
  // eleven handles (10 to 110) are smaller, so position is 11.
  const int position = static_cast<int>(std::lower_bound(all.begin(), all.end(), added) - all.begin());
  all.insert(all.begin() + position, added);
  std::vector<Node*> expectedChildren(children, children + QVStubBTree::NodeSize + 1);
  Node* newChild = children[QVStubBTree::NodeSize + 1];
  // The new child belongs to the right of the added stub, hence one slot further than the stub: at
  // index 12 for position 11.
  expectedChildren.insert(expectedChildren.begin() + position + 1, newChild);

  QVDbStub* stub = factory.createStub(kDatabase, added);
  // The last two arguments of split go both ways. They enter as the added stub and the child to
  // its right, and come back as the median and the new right node, which the caller has to place
  // in the parent.
  Node* right = newChild;
  QVStubBTree::split(node, position, stub, right);

  EXPECT_EQ(stub->handle(), all[11]);
  EXPECT_EQ(handlesOf(node), Handles(all.begin(), all.begin() + 11));
  EXPECT_EQ(handlesOf(right), Handles(all.begin() + 12, all.end()));
  // The 24 children are shared out evenly: the first 12 stay on the left and the last 12 go right,
  // so each half has one child more than its 11 stubs.
  EXPECT_EQ(std::vector<Node*>(node->children, node->children + 12),
            std::vector<Node*>(expectedChildren.begin(), expectedChildren.begin() + 12));
  EXPECT_EQ(std::vector<Node*>(right->children, right->children + 12),
            std::vector<Node*>(expectedChildren.begin() + 12, expectedChildren.end()));

  for (int i = 0; i < node->size; ++i)
    factory.freeStub(node->stubs[i]);
  for (int i = 0; i < right->size; ++i)
    factory.freeStub(right->stubs[i]);
  // The median lies in neither half after the split, so it needs a free of its own to bring the
  // total to 23.
  factory.freeStub(stub);
  // Deleting a node must not follow its children, since here they are made-up addresses.
  delete node;
  delete right;
  EXPECT_EQ(counts.freed, counts.created);
}

// 5 and 225 land at the ends, 105 and 125 on either side of the middle. 115 lands at index 11 and
// so becomes the median itself, which means split hands back the very stub it was given.
INSTANTIATE_TEST_SUITE_P(Positions, StubBTreeSplitTest,
                         ::testing::Values(SplitCase{5}, SplitCase{55}, SplitCase{105}, SplitCase{115},
                                           SplitCase{125}, SplitCase{215}, SplitCase{225}));

// A refused add must leave the tree as it was: same stubs at the same addresses, same order, count
// and next handle, and the object attached to a stub still in place.
TEST_F(HandleTreeTest, SecondStubForHandleIsRefusedAndNothingIsLost) {
  std::vector<std::uint64_t> handles = range(1, 3000);
  std::shuffle(handles.begin(), handles.end(), std::mt19937(7));
  add(handles);
  QVRxObject object;
  QVDbStub* held = tree->getObjectId(1500);
  held->setObject(&object);
  std::vector<QVDbStub*> before;
  for (QVHandleTreeIterator it(tree.get()); !it.done(); it.step())
    before.push_back(it.getCurrentObjectId());
  const QVDbHandle next = tree->nextHandle();

  // Every handle again: in the root, inner nodes and leaves alike.
  for (std::uint64_t h : handles) {
    try {
      tree->addObject(kDatabase, h);
      // Reached only if the add did not throw.
      ADD_FAILURE() << "handle " << h << " was added twice";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "Handle already exists.");
    }
  }

  EXPECT_EQ(tree->count(), 3000);
  EXPECT_EQ(tree->nextHandle(), next);
  // Each refused add makes a stub before the duplicate is found and then frees it: 3000 kept plus
  // 3000 refused gives 6000 created and 3000 freed. Only when the tree goes do the two counts
  // meet.
  EXPECT_EQ(counts.created, 6000);
  EXPECT_EQ(counts.freed, 3000);
  std::vector<QVDbStub*> after;
  for (QVHandleTreeIterator it(tree.get()); !it.done(); it.step())
    after.push_back(it.getCurrentObjectId());
  EXPECT_EQ(after, before);
  EXPECT_EQ(tree->getObjectId(1500), held);
  EXPECT_EQ(held->getObject(), &object);
  expectWellFormed(*tree);
  tree.reset();
  EXPECT_EQ(counts.freed, 6000);
}

// The name becomes part of the test's name, so it may hold only letters and digits.
struct OrderCase {
  const char* name;
  Handles handles;
};

class HandleTreeOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(HandleTreeOrderTest, WalkYieldsAscendingHandlesAndLookupsFindEach) {
  StubCounts counts;
  QVHandleTree tree(new CountingFactory(counts));
  for (std::uint64_t h : GetParam().handles)
    tree.addObject(kDatabase, h);
  Handles sorted = GetParam().handles;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(walk(tree), sorted);
  for (std::uint64_t h : sorted) {
    QVDbStub* stub = tree.getObjectId(h);
    ASSERT_NE(stub, nullptr) << h;
    EXPECT_EQ(stub->handle(), h);
  }
  // In the sparse case the largest handle is UINT64_MAX, so adding 1 wraps to 0 and the look-up is
  // for handle 0, which is absent as well.
  EXPECT_EQ(tree.getObjectId(sorted.back() + 1), nullptr);
  EXPECT_EQ(tree.count(), static_cast<int>(sorted.size()));
  expectWellFormed(tree);
}

// Takes its list by value, so the caller's stays in order; the fixed seed makes a failure
// repeatable.
Handles shuffled(Handles handles, unsigned seed) {
  std::shuffle(handles.begin(), handles.end(), std::mt19937(seed));
  return handles;
}

Handles descending(std::uint64_t n) {
  Handles out = range(1, n);
  std::reverse(out.begin(), out.end());
  return out;
}

// Setting the lowest bit keeps handle 0 out. Duplicates have to go because addObject throws on a
// handle it already has, and UINT64_MAX is added to cover the top of the range.
Handles sparse() {
  Handles out;
  std::mt19937_64 rng(3);
  for (int i = 0; i < 5000; ++i)
    out.push_back(rng() | 1);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  out.push_back(UINT64_MAX);
  return shuffled(out, 4);
}

// 22 and 23 handles sit on either side of the first split; the long runs grow the tree at its
// right end, its left end and everywhere in between.
INSTANTIATE_TEST_SUITE_P(Orders, HandleTreeOrderTest,
                         ::testing::Values(OrderCase{"single", {7}}, OrderCase{"oneLeaf", range(1, 22)},
                                           OrderCase{"twoLevels", range(1, 23)},
                                           OrderCase{"ascending", range(1, 20000)},
                                           OrderCase{"descending", descending(20000)},
                                           OrderCase{"random", shuffled(range(1, 20000), 1)},
                                           OrderCase{"sparse", sparse()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HandleTreeTest, StepPastTheEndChangesNothing) {
  add(range(1, 500));
  QVHandleTreeIterator it(tree.get());
  int n = 0;
  for (; !it.done(); it.step())
    ++n;
  EXPECT_EQ(n, 500);
  it.step();
  it.step();
  EXPECT_TRUE(it.done());
  EXPECT_EQ(it.getCurrentObjectId(), nullptr);
}

// The next handle is one above the largest ever present in the tree here, so adding the smaller 5
// does not move it.
TEST_F(HandleTreeTest, NextHandleFollowsTheLargestHandle) {
  add({0x100});
  EXPECT_EQ(tree->nextHandle(), 0x101u);
  add({5});
  EXPECT_EQ(tree->nextHandle(), 0x101u);
  add({0x101});
  EXPECT_EQ(tree->nextHandle(), 0x102u);
}

// One above UINT64_MAX would wrap to 0, so that handle is stored but left out of the reckoning:
// the next handle stays at 0x40 + 1.
TEST_F(HandleTreeTest, LargestHandleLeavesNextHandleInPlace) {
  add({0x40, UINT64_MAX});
  EXPECT_EQ(tree->nextHandle(), 0x41u);
  EXPECT_NE(tree->getObjectId(UINT64_MAX), nullptr);
}

// The stubs trade both their places and their handles, so a pointer held from before now answers
// to the other handle. The set of handles stays the same, which is why the walk still gives 1 to
// 300.
TEST_F(HandleTreeTest, SwapExchangesStubsAndHandles) {
  add(range(1, 300));
  QVDbStub* three = tree->getObjectId(3);
  QVDbStub* seven = tree->getObjectId(7);
  QVDbStub* deep = tree->getObjectId(250);
  QVSwapHandles(tree.get(), 3, 7);
  EXPECT_EQ(tree->getObjectId(3), seven);
  EXPECT_EQ(seven->handle(), 3u);
  EXPECT_EQ(tree->getObjectId(7), three);
  EXPECT_EQ(three->handle(), 7u);

  // Across nodes, one of them the root.
  const std::uint64_t rootHandle = tree->root()->stubs[0]->handle();
  // The root's handle was copied before the swap, because afterwards this stub reports 250.
  QVDbStub* top = tree->root()->stubs[0];
  QVSwapHandles(tree.get(), rootHandle, 250);
  EXPECT_EQ(tree->getObjectId(rootHandle), deep);
  EXPECT_EQ(tree->getObjectId(250), top);
  EXPECT_EQ(walk(*tree), range(1, 300));
  // Also proves that the keys kept beside the stubs are still right after the swap.
  expectWellFormed(*tree);
}

// An absent handle on either side has to stop the swap before the present stub is touched.
TEST_F(HandleTreeTest, SwapWithAbsentOrSameHandleChangesNothing) {
  add(range(1, 50));
  QVDbStub* three = tree->getObjectId(3);
  QVSwapHandles(tree.get(), 3, 99);
  QVSwapHandles(tree.get(), 99, 3);
  QVSwapHandles(tree.get(), 3, 3);
  EXPECT_EQ(tree->getObjectId(3), three);
  EXPECT_EQ(three->handle(), 3u);
  EXPECT_EQ(walk(*tree), range(1, 50));
}

struct RetireCase {
  const char* name;
  Handles handles;
  // How many of the largest handles go back, one after the other.
  int retired;
};

class HandleTreeRetireTest : public ::testing::TestWithParam<RetireCase> {};

// Each retirement takes the largest stub out while the tree keeps its shape;
// the stubs stay valid until the tree goes, and their handles can be added
// again.
TEST_P(HandleTreeRetireTest, LargestHandlesGoBackAndCanBeAddedAgain) {
  StubCounts counts;
  auto tree = std::make_unique<QVHandleTree>(new CountingFactory(counts));
  for (std::uint64_t h : GetParam().handles)
    tree->addObject(kDatabase, h);
  Handles sorted = GetParam().handles;
  std::sort(sorted.begin(), sorted.end());
  std::vector<QVDbStub*> retired;
  for (int i = 0; i < GetParam().retired; ++i) {
    const std::uint64_t last = sorted.back();
    // Fetched before the retirement, since afterwards the handle no longer leads to the stub.
    QVDbStub* stub = tree->getObjectId(last);
    ASSERT_TRUE(tree->retireLast(last)) << last;
    retired.push_back(stub);
    sorted.pop_back();
    EXPECT_EQ(tree->getObjectId(last), nullptr);
    // The next handle falls back to one above the largest handle left, and to 1 once the tree is
    // empty.
    EXPECT_EQ(tree->nextHandle(), sorted.empty() ? 1u : sorted.back() + 1) << "after " << last;
    // Checking the shape visits the whole tree, so in long runs it is done only now and then, but
    // after each step once fewer than 30 stubs are left and the last levels merge away.
    if (i % 97 == 0 || sorted.size() < 30)
      expectWellFormed(*tree);
  }
  expectWellFormed(*tree);
  EXPECT_EQ(walk(*tree), sorted);
  EXPECT_EQ(tree->count(), static_cast<int>(sorted.size()));
  for (std::uint64_t h : sorted)
    EXPECT_EQ(tree->getObjectId(h)->handle(), h);
  // Retiring takes a stub out of the tree without freeing it, so the handles can still be read
  // from the retired stubs below.
  EXPECT_EQ(counts.freed, 0);
  for (QVDbStub* stub : retired)
    tree->addObject(kDatabase, stub->handle());
  expectWellFormed(*tree);
  EXPECT_EQ(tree->count(), static_cast<int>(GetParam().handles.size()));
  // Adding a handle again makes a new stub instead of reviving the retired one. The addresses can
  // be compared because the old stub has not been freed.
  for (QVDbStub* stub : retired)
    EXPECT_NE(tree->getObjectId(stub->handle()), stub);
  tree.reset();
  EXPECT_EQ(counts.freed, counts.created);
}

// With 23 handles the root is {12} over two leaves of 11. Retiring 23 leaves the right leaf with
// 10, below the minimum, so 11 + 1 + 10 stubs merge into a single full leaf of 22.
INSTANTIATE_TEST_SUITE_P(Shapes, HandleTreeRetireTest,
                         ::testing::Values(RetireCase{"onlyStub", {7}, 1}, RetireCase{"oneLeaf", range(1, 22), 5},
                                           RetireCase{"rootMergesAway", range(1, 23), 2},
                                           RetireCase{"threeLevelsHalf", range(1, 20000), 10000},
                                           RetireCase{"threeLevelsAll", shuffled(range(1, 20000), 5), 20000},
                                           RetireCase{"sparse", sparse(), 2500}),
                         [](const auto& info) { return std::string(info.param.name); });

// A present handle that is not the largest and an absent one are both refused with false and
// change nothing, as is a call on the empty tree. Taking out 0x40 brings the next handle down to 9
// + 1.
TEST_F(HandleTreeTest, OnlyTheLargestHandleGoesBack) {
  add({3, 9, 0x40});
  EXPECT_FALSE(tree->retireLast(9));
  EXPECT_FALSE(tree->retireLast(0x41));
  EXPECT_EQ(walk(*tree), (Handles{3, 9, 0x40}));
  EXPECT_EQ(tree->nextHandle(), 0x41u);
  EXPECT_TRUE(tree->retireLast(0x40));
  EXPECT_EQ(tree->nextHandle(), 10u);
  EXPECT_TRUE(tree->retireLast(9));
  EXPECT_TRUE(tree->retireLast(3));
  EXPECT_FALSE(tree->retireLast(3));
  EXPECT_EQ(tree->root(), nullptr);
  EXPECT_EQ(tree->nextHandle(), 1u);
}

// Look-ups that pass handle after handle through the tree, present and
// absent ones alike, while adds split leaves and retirements free nodes
// between them: each answer matches the set of handles added.
struct LookUpCase {
  const char* name;
  // Added first: the even handles from 2 to 2 * count, in this order.
  bool ascending;
  // The order of the look-ups over 0 to 2 * count + 2.
  enum Order { kUp, kDown, kRandom } order;
};

class HandleTreeLookUpTest : public ::testing::TestWithParam<LookUpCase> {
 protected:
  static constexpr std::uint64_t kCount = 3000;

  // The keys run from 0 to 6002, so they include handle 0, the gaps between present handles and
  // two handles beyond the largest even one.
  void expectAnswersMatch(const char* when) {
    Handles keys = range(0, 2 * kCount + 2);
    if (GetParam().order == LookUpCase::kDown)
      std::reverse(keys.begin(), keys.end());
    else if (GetParam().order == LookUpCase::kRandom)
      keys = shuffled(keys, 21);
    for (std::uint64_t h : keys) {
      QVDbStub* stub = tree.getObjectId(h);
      if (std::binary_search(present.begin(), present.end(), h)) {
        // A failed assertion leaves only this helper; the test that called it goes on.
        ASSERT_NE(stub, nullptr) << when << ": " << h;
        EXPECT_EQ(stub->handle(), h) << when;
      } else {
        EXPECT_EQ(stub, nullptr) << when << ": " << h;
      }
    }
  }

  void add(std::uint64_t h) {
    tree.addObject(kDatabase, h);
    // Kept sorted, since the check uses a binary search and the test takes the largest handle from
    // the back.
    present.insert(std::upper_bound(present.begin(), present.end(), h), h);
  }

  StubCounts counts;
  QVHandleTree tree{new CountingFactory(counts)};
  Handles present;
};

TEST_P(HandleTreeLookUpTest, AnswersFollowAddsAndRetirements) {
  Handles evens;
  for (std::uint64_t i = 1; i <= kCount; ++i)
    evens.push_back(2 * i);
  for (std::uint64_t h : GetParam().ascending ? evens : shuffled(evens, 17))
    add(h);
  expectWellFormed(tree);
  expectAnswersMatch("evens");

  // Odd handles, each next to a handle just looked up, fill leaves until
  // they split.
  for (std::uint64_t h = 1; h < 2 * kCount; h += 6) {
    // This look-up ends right beside the place where h goes in, so a position remembered from it
    // would be out of date if the add splits that leaf. With steps of 6, h + 2 (3, 9, 15 and so
    // on) is never present.
    ASSERT_NE(tree.getObjectId(h + 1), nullptr);
    add(h);
    EXPECT_EQ(tree.getObjectId(h)->handle(), h);
    EXPECT_EQ(tree.getObjectId(h + 2), nullptr);
  }
  expectWellFormed(tree);
  expectAnswersMatch("odds added");

  // Retirements merge the last leaves away; adding beyond the largest again
  // must find the new last leaf.
  for (int i = 0; i < 400; ++i) {
    ASSERT_TRUE(tree.retireLast(present.back()));
    present.pop_back();
  }
  expectAnswersMatch("retired");
  // The start is worked out once, before add changes the list: 5403, then 5406 and so on up to
  // 5997. The odd ones are new and the even ones come back after being retired.
  for (std::uint64_t h = present.back() + 3; h < 2 * kCount; h += 3)
    add(h);
  expectWellFormed(tree);
  expectAnswersMatch("added again");
  EXPECT_EQ(tree.count(), static_cast<int>(present.size()));
  EXPECT_EQ(walk(tree), present);
}

INSTANTIATE_TEST_SUITE_P(Orders, HandleTreeLookUpTest,
                         ::testing::Values(LookUpCase{"ascendingUp", true, LookUpCase::kUp},
                                           LookUpCase{"ascendingDown", true, LookUpCase::kDown},
                                           LookUpCase{"shuffledUp", false, LookUpCase::kUp},
                                           LookUpCase{"shuffledRandom", false, LookUpCase::kRandom}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HandleTreeLarge, MillionStubsAreWalkedAndFreed) {
  StubCounts counts;
  auto tree = std::make_unique<QVHandleTree>(new CountingFactory(counts));
  Handles handles = shuffled(range(1, 1000000), 11);
  for (std::uint64_t h : handles)
    tree->addObject(kDatabase, h);
  EXPECT_EQ(tree->count(), 1000000);
  EXPECT_EQ(tree->nextHandle(), 1000001u);
  std::uint64_t expected = 1;
  bool ordered = true;
  for (QVHandleTreeIterator it(tree.get()); !it.done(); it.step())
    ordered = ordered && it.getCurrentObjectId()->handle() == expected++;
  EXPECT_TRUE(ordered);
  EXPECT_EQ(expected, 1000001u);
  tree.reset();
  EXPECT_EQ(counts.freed, 1000000);
  EXPECT_TRUE(counts.factoryDeleted);
}

TEST(HandleTreeDefault, DefaultFactoryMakesEmptyStubs) {
  QVHandleTree tree;
  QVDbStub* stub = tree.addObject(kDatabase, 9);
  EXPECT_EQ(stub->handle(), 9u);
  EXPECT_EQ(stub->getHandle(), 9u);
  EXPECT_TRUE(stub->IsNull());
  // The handle alone decides whether a stub is a duplicate; a different database pointer does not
  // help.
  EXPECT_THROW(tree.addObject(nullptr, 9), std::logic_error);
  EXPECT_EQ(tree.count(), 1);
}

}  // namespace
