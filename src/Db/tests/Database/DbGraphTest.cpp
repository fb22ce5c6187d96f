// The directed graph: edges kept on both sides, the cycle analysis by leaf
// removal and what it leaves, breaking cycle edges, node removal, flags,
// tree marking and level-by-level collection.
#include <QV/Db/DbGraph.h>
#include <QV/Db/DbGraphNode.h>
#include <QV/Db/DbGraphNodeArray.h>
#include <QV/Db/DbGraphStack.h>

#include "Database/DbGraphImpl.h"
#include "Database/DbGraphNodeImpl.h"

#include <QvLogCapture.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A graph of nodes named 'A', 'B', ... in order of addition (A is the
// root), with edges given as "AB BC CB".
class Graph {
 public:
  explicit Graph(int count, const std::string& edges = "") {
    for (int i = 0; i < count; ++i) {
      m_nodes.push_back(std::make_unique<QVDbGraphNode>(nullptr));
      graph.addNode(m_nodes.back().get());
    }
    link(edges);
  }
  ~Graph() {
    // Nodes leave no other node pointing at them.
    for (auto& node : m_nodes)
      if (node->owner() != nullptr)
        node->disconnectAll();
  }

  QVDbGraphNode* operator[](char name) const { return m_nodes.at(static_cast<size_t>(name - 'A')).get(); }

  void link(const std::string& edges) {
    for (size_t i = 0; i + 1 < edges.size(); i += 3)
      EXPECT_EQ(graph.addEdge((*this)[edges[i]], (*this)[edges[i + 1]]), QVDB::eOk) << edges.substr(i, 2);
  }

  char nameOf(const QVDbGraphNode* node) const {
    for (size_t i = 0; i < m_nodes.size(); ++i)
      if (m_nodes[i].get() == node)
        return static_cast<char>('A' + i);
    return '?';
  }

  // The edges as "AB BC", node by node in order, each in edge order; every
  // edge must be recorded on both of its sides.
  std::string edges() const {
    std::string text;
    for (const auto& node : m_nodes) {
      for (int i = 0; i < node->numOut(); ++i) {
        const QVDbGraphNode* to = node->out(i);
        bool mirrored = false;
        for (int j = 0; j < to->numIn(); ++j)
          mirrored = mirrored || to->in(j) == node.get();
        EXPECT_TRUE(mirrored) << nameOf(node.get()) << nameOf(to) << " is not in the target's incoming list";
        text += std::string(text.empty() ? "" : " ") + nameOf(node.get()) + nameOf(to);
      }
      for (int j = 0; j < node->numIn(); ++j) {
        const QVDbGraphNode* from = node->in(j);
        bool mirrored = false;
        for (int i = 0; i < from->numOut(); ++i)
          mirrored = mirrored || from->out(i) == node.get();
        EXPECT_TRUE(mirrored) << nameOf(from) << nameOf(node.get()) << " is not in the source's outgoing list";
      }
    }
    return text;
  }

  std::string names(const QVDbGraphNodeArray& list) const {
    std::string text;
    for (const QVDbGraphNode* node : list)
      text += nameOf(node);
    return text;
  }

  std::uint32_t outsideCycles() const { return QVDbGraphImpl::getImpl(&graph)->nodesOutsideCycles(); }

  QVDbGraph graph;

 private:
  std::vector<std::unique_ptr<QVDbGraphNode>> m_nodes;
};

TEST(DbGraph, CycleAnalysisLeavesTheCycleEdges) {
  const struct {
    const char* name;
    int nodes;
    const char* edges;
    char start;  // 0: none
    bool cycles;
    const char* left;
  } cases[] = {
      {"a chain", 4, "AB BC CD", 'A', false, ""},
      {"a chain started from its end", 4, "AB BC CD", 'D', false, ""},
      {"a diamond", 4, "AB AC BD CD", 'A', false, ""},
      {"a chain into a cycle", 3, "AB BC CB", 'A', true, "BC CB"},
      {"a longer cycle at the end of a chain", 4, "AB BC CD DB", 'A', true, "BC CD DB"},
      {"a self-loop", 2, "AB BB", 'A', true, "BB"},
      {"a self-loop alone", 1, "AA", 'A', true, "AA"},
      {"two cycles sharing a node", 4, "AB BC CB BD DB", 'A', true, "BC BD CB DB"},
      {"two cycles joined by a path", 5, "AB BC CB CD DE ED", 'A', true, "BC CB CD DE ED"},
      {"a cycle beside a chain from the root", 5, "AB BC CB AD DE", 'A', true, "BC CB"},
      // Leaf removal starts only from a leaf: a start inside the chain is
      // no leaf, and nothing is shown to lie outside the cycles.
      {"a start that is no leaf", 3, "AB BC", 'B', true, "AB BC"},
      {"no start", 3, "AB BC", 0, true, "AB BC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Graph g(c.nodes, c.edges);
    EXPECT_TRUE(g.graph.isDirty());
    EXPECT_EQ(g.graph.findCycles(c.start != 0 ? g[c.start] : nullptr), c.cycles);
    EXPECT_FALSE(g.graph.isDirty());
    EXPECT_EQ(g.edges(), c.left);
    // The answer of a clean graph comes from its counts alone.
    EXPECT_EQ(g.graph.findCycles(nullptr), c.cycles);
    EXPECT_EQ(g.edges(), c.left);
  }
}

TEST(DbGraph, ACleanGraphAnswersFromItsCounts) {
  // Nodes just added, and no edge: nothing to analyse, and no cycle.
  Graph one(1);
  EXPECT_FALSE(one.graph.isDirty());
  EXPECT_FALSE(one.graph.findCycles(one['A']));
  Graph three(3);
  EXPECT_FALSE(three.graph.findCycles(nullptr));
  // setDirty forces an analysis: no start shows nothing outside the cycles.
  three.graph.setDirty();
  EXPECT_TRUE(three.graph.findCycles(nullptr));
  EXPECT_FALSE(three.graph.isDirty());
}

TEST(DbGraph, AStartOfAnotherGraphLeavesTheGraphDirty) {
  Graph g(3, "AB BC CB");
  Graph other(1);
  EXPECT_FALSE(g.graph.findCycles(other['A']));
  EXPECT_TRUE(g.graph.isDirty());
  EXPECT_EQ(g.edges(), "AB BC CB");
}

TEST(DbGraph, TheRootMarksTheNodesItRefersTo) {
  Graph g(3, "AB BC CB");
  EXPECT_TRUE(g['B']->isMarkedAs(QVDbGraphNode::kRootReference));
  EXPECT_FALSE(g['C']->isMarkedAs(QVDbGraphNode::kRootReference));
  EXPECT_FALSE(g['A']->isMarkedAs(QVDbGraphNode::kRootReference));
  // Only a reference removed from the root takes the mark away.
  EXPECT_EQ(g['C']->removeRefTo(g['B']), QVDB::eOk);
  EXPECT_TRUE(g['B']->isMarkedAs(QVDbGraphNode::kRootReference));
  EXPECT_EQ(g['A']->removeRefTo(g['B']), QVDB::eOk);
  EXPECT_FALSE(g['B']->isMarkedAs(QVDbGraphNode::kRootReference));
}

TEST(DbGraph, AnEdgeIsAddedOnce) {
  Graph g(2);
  EXPECT_EQ(g.graph.addEdge(g['A'], g['B']), QVDB::eOk);
  EXPECT_EQ(g.graph.addEdge(g['A'], g['B']), QVDB::eOk);
  EXPECT_EQ(g.edges(), "AB");
  EXPECT_EQ(g['A']->numOut(), 1);
  EXPECT_EQ(g['B']->numIn(), 1);
}

TEST(DbGraph, BadNodesChangeNothing) {
  Graph g(2);
  Graph other(1);
  QVDbGraphNode loose(nullptr);
  const struct {
    const char* name;
    std::function<QVDB::ErrorStatus()> call;
    QVDB::ErrorStatus status;
  } cases[] = {
      {"addNode of null", [&] { return g.graph.addNode(nullptr); }, QVDB::eNullObjectPointer},
      {"addEdge from null", [&] { return g.graph.addEdge(nullptr, g['A']); }, QVDB::eNullObjectPointer},
      {"addEdge to null", [&] { return g.graph.addEdge(g['A'], nullptr); }, QVDB::eNullObjectPointer},
      {"addEdge to another graph's node", [&] { return g.graph.addEdge(g['A'], other['A']); },
       QVDB::eInvalidOwnerObject},
      {"addEdge from a node of no graph", [&] { return g.graph.addEdge(&loose, g['A']); },
       QVDB::eInvalidOwnerObject},
      {"breakCycleEdge with null", [&] { return g.graph.breakCycleEdge(g['A'], nullptr); },
       QVDB::eNullObjectPointer},
      {"breakCycleEdge with another graph's node", [&] { return g.graph.breakCycleEdge(other['A'], g['A']); },
       QVDB::eInvalidOwnerObject},
      {"delNode of null", [&] { return g.graph.delNode(nullptr); }, QVDB::eNullObjectPointer},
      {"delNode of another graph's node", [&] { return g.graph.delNode(other['A']); }, QVDB::eInvalidOwnerObject},
      {"addRefTo from a node of no graph", [&] { return loose.addRefTo(g['A']); }, QVDB::eOwnerNotSet},
      {"removeRefTo from a node of no graph", [&] { return loose.removeRefTo(g['A']); },
       QVDB::eInvalidOwnerObject},
      {"removeRefTo to another graph's node", [&] { return g['A']->removeRefTo(other['A']); },
       QVDB::eInvalidOwnerObject},
      {"removeRefTo to null", [&] { return g['A']->removeRefTo(nullptr); }, QVDB::eNullObjectPointer},
      {"disconnectAll of a node of no graph", [&] { return loose.disconnectAll(); }, QVDB::eInvalidOwnerObject},
      {"markAs with the root-reference flag", [&] { return g['A']->markAs(0x10); }, QVDB::eInvalidInput},
      {"clear with the root-reference flag", [&] { return g['A']->clear(0x11); }, QVDB::eInvalidInput},
      {"markTree with the root-reference flag", [&] { return g['A']->markTree(0x10, nullptr); },
       QVDB::eInvalidInput},
      {"markTree with flags of 48", [&] { return g['A']->markTree(48, nullptr); }, QVDB::eInvalidInput},
      {"clearAllCycles", [&] { return g.graph.clearAllCycles(); }, QVDB::eNullObjectPointer},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.call(), c.status);
    EXPECT_EQ(g.graph.numNodes(), 2);
    EXPECT_EQ(g.edges(), "");
    EXPECT_FALSE(g.graph.isDirty());
    EXPECT_EQ(g['A']->owner(), &g.graph);
    EXPECT_TRUE(g['A']->isMarkedAs(0));
    EXPECT_FALSE(g['A']->isMarkedAs(0x01));
  }
  EXPECT_EQ(loose.owner(), nullptr);
}

TEST(DbGraph, BreakingACycleEdgeOfAnAnalysedGraphFreesTheCycle) {
  Graph g(3, "AB BC CB");
  ASSERT_TRUE(g.graph.findCycles(g['A']));
  EXPECT_EQ(g.graph.breakCycleEdge(g['C'], g['B']), QVDB::eOk);
  EXPECT_FALSE(g.graph.isDirty());
  EXPECT_EQ(g.edges(), "");
  EXPECT_FALSE(g.graph.findCycles(nullptr));
}

TEST(DbGraph, BreakingOneOfTwoCyclesKeepsTheOther) {
  Graph g(4, "AB BC CB BD DB");
  ASSERT_TRUE(g.graph.findCycles(g['A']));
  EXPECT_EQ(g.graph.breakCycleEdge(g['D'], g['B']), QVDB::eOk);
  EXPECT_EQ(g.edges(), "BC CB");
  EXPECT_TRUE(g.graph.findCycles(nullptr));
  EXPECT_EQ(g.graph.breakCycleEdge(g['B'], g['C']), QVDB::eOk);
  EXPECT_EQ(g.edges(), "");
  EXPECT_FALSE(g.graph.findCycles(nullptr));
}

TEST(DbGraph, BreakingAnEdgeThatIsNotThereCountsNothingTwice) {
  Graph g(3, "AB BC CB");
  ASSERT_TRUE(g.graph.findCycles(g['A']));
  const std::uint32_t outside = g.outsideCycles();
  // A lost all its edges to the analysis: breaking its old edge again and
  // again must not count it as outside the cycles once more each time.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(g.graph.breakCycleEdge(g['A'], g['B']), QVDB::eOk);
  EXPECT_EQ(g.outsideCycles(), outside);
  EXPECT_TRUE(g.graph.findCycles(nullptr));
  EXPECT_EQ(g.edges(), "BC CB");
}

TEST(DbGraph, BreakingAnEdgeOfADirtyGraphWaitsForTheAnalysis) {
  Graph g(3, "AB BC CB");
  EXPECT_EQ(g.graph.breakCycleEdge(g['C'], g['B']), QVDB::eOk);
  EXPECT_TRUE(g.graph.isDirty());
  EXPECT_EQ(g.edges(), "AB BC");
  EXPECT_FALSE(g.graph.findCycles(g['A']));
  EXPECT_EQ(g.edges(), "");
}

TEST(DbGraph, DeletingANodeDisconnectsItAndKeepsItsOwner) {
  Graph g(3, "AB BC CA");
  EXPECT_EQ(g.graph.rootNode(), g['A']);
  EXPECT_EQ(g.graph.delNode(g['A']), QVDB::eOk);
  EXPECT_EQ(g.graph.numNodes(), 2);
  EXPECT_EQ(g.graph.rootNode(), g['B']);
  EXPECT_EQ(g.graph.node(1), g['C']);
  EXPECT_EQ(g.edges(), "BC");
  EXPECT_EQ(g['A']->owner(), &g.graph);
  EXPECT_TRUE(g.graph.isDirty());
  EXPECT_EQ(g.graph.delNode(g['A']), QVDB::eInvalidOwnerObject);
}

TEST(DbGraph, DeletingANodeOfACleanGraphKeepsTheCountsTrue) {
  // Just added, no edge: each node counts as outside the cycles.
  Graph plain(3);
  EXPECT_EQ(plain.graph.delNode(plain['C']), QVDB::eOk);
  EXPECT_EQ(plain.outsideCycles(), 2u);
  EXPECT_FALSE(plain.graph.findCycles(nullptr));

  // An analysis without a start counted nothing; taking out a node without
  // edges must not hide the cycle that is left.
  Graph g(3, "BC CB");
  ASSERT_TRUE(g.graph.findCycles(nullptr));
  ASSERT_EQ(g.outsideCycles(), 0u);
  EXPECT_EQ(g.graph.delNode(g['A']), QVDB::eOk);
  EXPECT_FALSE(g.graph.isDirty());
  EXPECT_EQ(g.outsideCycles(), 0u);
  EXPECT_TRUE(g.graph.findCycles(nullptr));
}

TEST(DbGraph, DisconnectingANodeEmptiesBothSides) {
  Graph g(4, "AB BB BC CB DB");
  ASSERT_TRUE(g.graph.findCycles(nullptr));
  EXPECT_EQ(g['B']->disconnectAll(), QVDB::eOk);
  EXPECT_EQ(g['B']->numIn(), 0);
  EXPECT_EQ(g['B']->numOut(), 0);
  EXPECT_EQ(g.edges(), "");
  EXPECT_TRUE(g.graph.isDirty());
}

TEST(DbGraph, ReferencesAddedAndRemovedThroughNodes) {
  Graph g(3);
  EXPECT_EQ(g['B']->addRefTo(g['C']), QVDB::eOk);
  EXPECT_EQ(g['C']->addRefTo(g['B']), QVDB::eOk);
  EXPECT_EQ(g.edges(), "BC CB");
  EXPECT_TRUE(g.graph.isDirty());
  ASSERT_TRUE(g.graph.findCycles(nullptr));
  EXPECT_EQ(g['B']->addRefTo(g['B']), QVDB::eOk);
  EXPECT_TRUE(g.graph.isDirty());
  ASSERT_TRUE(g.graph.findCycles(nullptr));
  // Both nodes keep an edge: the analysis is out of date.
  EXPECT_EQ(g['B']->removeRefTo(g['C']), QVDB::eOk);
  EXPECT_EQ(g.edges(), "BB CB");
  EXPECT_TRUE(g.graph.isDirty());
  // One side left without edges: the graph stays as it was.
  ASSERT_TRUE(g.graph.findCycles(nullptr));
  EXPECT_EQ(g['C']->removeRefTo(g['B']), QVDB::eOk);
  EXPECT_FALSE(g.graph.isDirty());
  EXPECT_EQ(g.edges(), "BB");
}

TEST(DbGraph, FlagsAreMarkedAndCleared) {
  Graph g(2, "AB");
  QVDbGraphNode* b = g['B'];
  EXPECT_EQ(b->markAs(0x01 | 0x04 | 0x08), QVDB::eOk);
  EXPECT_TRUE(b->isMarkedAs(0x01 | 0x08));
  EXPECT_TRUE(b->isMarkedAs(QVDbGraphNode::kRootReference));
  EXPECT_FALSE(b->isMarkedAs(0x02));
  EXPECT_EQ(b->clear(0x01), QVDB::eOk);
  EXPECT_FALSE(b->isMarkedAs(0x01));
  EXPECT_TRUE(b->isMarkedAs(0x04 | 0x08));
  // clearAll leaves nodes the root refers to alone and resets the others.
  EXPECT_EQ(g['A']->markAs(0x02), QVDB::eOk);
  g.graph.clearAll(0x01);
  EXPECT_FALSE(g['A']->isMarkedAs(0x02));
  EXPECT_TRUE(b->isMarkedAs(0x04 | 0x08 | QVDbGraphNode::kRootReference));
}

TEST(DbGraph, TreesAreMarkedDepthFirstOnce) {
  const struct {
    const char* name;
    int nodes;
    const char* edges;
    const char* marked;
  } cases[] = {
      {"a chain into a cycle", 3, "AB BC CB", "ABC"},
      {"depth first in edge order", 4, "AB AC BD", "ABDC"},
      {"a node reached twice", 4, "AB AC BD CD DA", "ABDC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Graph g(c.nodes, c.edges);
    QVDbGraphNodeArray list;
    EXPECT_EQ(g['A']->markTree(0x01, &list), QVDB::eOk);
    EXPECT_EQ(g.names(list), c.marked);
    // Marked already: nothing more.
    EXPECT_EQ(g['A']->markTree(0x01, &list), QVDB::eOk);
    EXPECT_EQ(g.names(list), c.marked);
    // Marking is no analysis: the edges stay.
    EXPECT_EQ(g.edges(), c.edges);
  }
  // A node carrying the flags stops the walk below it.
  Graph g(3, "AB BC");
  ASSERT_EQ(g['B']->markAs(0x02), QVDB::eOk);
  QVDbGraphNodeArray list;
  EXPECT_EQ(g['A']->markTree(0x02, &list), QVDB::eOk);
  EXPECT_EQ(g.names(list), "A");
  EXPECT_FALSE(g['C']->isMarkedAs(0x02));
}

TEST(DbGraph, ALongChainIsMarkedAndAnalysed) {
  // Deep enough that a walk on the thread's own stack would run out of it.
  constexpr int kLength = 200000;
  std::vector<std::unique_ptr<QVDbGraphNode>> nodes;
  QVDbGraph graph;
  for (int i = 0; i < kLength; ++i) {
    nodes.push_back(std::make_unique<QVDbGraphNode>(nullptr));
    graph.addNode(nodes.back().get());
    if (i > 0)
      graph.addEdge(nodes[i - 1].get(), nodes[i].get());
  }
  QVDbGraphNodeArray list;
  EXPECT_EQ(nodes[0]->markTree(0x01, &list), QVDB::eOk);
  ASSERT_EQ(list.length(), static_cast<unsigned>(kLength));
  EXPECT_EQ(list[kLength - 1], nodes.back().get());
  EXPECT_FALSE(graph.findCycles(nodes[0].get()));
  EXPECT_EQ(nodes[kLength / 2]->numOut() + nodes[kLength / 2]->numIn(), 0);
}

TEST(DbGraph, OutgoingNodesAreCollectedOneLevelPerCall) {
  Graph g(3, "AB BC CB");
  QVDbGraphNodeArray list;
  list.push_back(g['A']);
  g.graph.getOutgoing(list);
  EXPECT_EQ(g.names(list), "AB");
  g.graph.getOutgoing(list);
  EXPECT_EQ(g.names(list), "ABC");
  // C leads back to B, collected already.
  g.graph.getOutgoing(list);
  EXPECT_EQ(g.names(list), "ABC");
  EXPECT_TRUE(g['A']->isMarkedAs(QVDbGraphNode::kQueued));
  EXPECT_TRUE(g['C']->isMarkedAs(QVDbGraphNode::kCollected));
}

TEST(DbGraph, BadIndexesThrowOutOfRange) {
  Graph g(2, "AB");
  const std::function<void()> calls[] = {
      [&] { g.graph.node(-1); },   [&] { g.graph.node(2); },   [&] { g['A']->out(1); },
      [&] { g['A']->out(-1); },    [&] { g['A']->in(0); },     [&] { g['B']->in(1); },
      [&] { g['B']->cycleOut(0); }, [&] { g['A']->cycleIn(0); },
  };
  for (const auto& call : calls) {
    try {
      call();
      ADD_FAILURE() << "nothing thrown for call " << (&call - calls);
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "Out of range");
    }
  }
  EXPECT_EQ(g['A']->out(0), g['B']);
  EXPECT_EQ(g['B']->in(0), g['A']);
  EXPECT_EQ(g['A']->nextCycleNode(), g['B']);
  EXPECT_EQ(g['B']->nextCycleNode(), nullptr);
  EXPECT_TRUE(g['B']->isCycleNode());
  QVDbGraph empty;
  EXPECT_EQ(empty.rootNode(), nullptr);
  EXPECT_TRUE(empty.isEmpty());
}

TEST(DbGraph, EdgeRoomGrowsToTheNumberGiven) {
  Graph g(3, "AB AC");
  QVDbGraphNodeImpl* a = QVDbGraphNodeImpl::getImpl(g['A']);
  g['A']->setEdgeGrowthRate(10, 5);
  EXPECT_EQ(a->outgoing().capacity(), 10u);
  EXPECT_EQ(a->incoming().capacity(), 5u);
  g['A']->setEdgeGrowthRate(4, -1);
  EXPECT_EQ(a->outgoing().capacity(), 10u);
  EXPECT_EQ(a->incoming().capacity(), 5u);
  EXPECT_EQ(g.edges(), "AB AC");
}

TEST(DbGraph, NodeArraysFindAndRemoveInOrder) {
  QVDbGraphNode a(nullptr), b(nullptr), c(nullptr);
  QVDbGraphNodeArray list;
  for (QVDbGraphNode* node : {&a, &b, &c, &b})
    list.push_back(node);
  EXPECT_EQ(list.find(&b), &list[1]);
  EXPECT_EQ(list.find(static_cast<QVDbGraphNode*>(nullptr)), nullptr);
  unsigned position = 99;
  EXPECT_TRUE(list.find(&b, position, 2));
  EXPECT_EQ(position, 3u);
  EXPECT_FALSE(list.find(&a, position, 1));
  EXPECT_FALSE(list.find(&a, position, 4));
  EXPECT_FALSE(list.find(&a, position, 100));
  EXPECT_EQ(position, 3u);
  EXPECT_TRUE(list.remove(&b));
  ASSERT_EQ(list.length(), 3u);
  EXPECT_EQ(list[0], &a);
  EXPECT_EQ(list[1], &c);
  EXPECT_EQ(list[2], &b);
  list.removeLast();
  EXPECT_FALSE(list.remove(&b));
  list.removeLast();
  list.removeLast();
  list.removeLast();
  EXPECT_TRUE(list.isEmpty());
}

TEST(DbGraph, StacksAreLastInFirstOut) {
  QVDbGraphNode a(nullptr), b(nullptr);
  QVDbGraphStack stack(10, 2);
  EXPECT_TRUE(stack.isEmpty());
  EXPECT_EQ(stack.top(), nullptr);
  EXPECT_EQ(stack.pop(), nullptr);
  stack.push(&a);
  stack.push(&b);
  EXPECT_EQ(stack.top(), &b);
  EXPECT_EQ(stack.pop(), &b);
  EXPECT_EQ(stack.pop(), &a);
  EXPECT_TRUE(stack.isEmpty());
}

TEST(DbGraph, NodesKeepTheirData) {
  int value = 7;
  QVDbGraphNode node(&value);
  EXPECT_EQ(node.data(), &value);
  node.setData(nullptr);
  EXPECT_EQ(node.data(), nullptr);
  EXPECT_EQ(node.owner(), nullptr);
}

TEST(DbGraph, ResetAndGrowthRateAreNotImplemented) {
  QVDbGraph graph;
  const struct {
    const char* operation;
    std::function<void()> call;
  } cases[] = {
      {"reset", [&] { graph.reset(); }},
      {"setNodeGrowthRate", [&] { graph.setNodeGrowthRate(4); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    qvtest::clearLoggedLines();
    try {
      c.call();
      ADD_FAILURE() << "nothing thrown";
    } catch (const std::logic_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("The method or operation '") + c.operation + "' is not implemented.");
    }
    EXPECT_TRUE(qvtest::logged("dev", std::string("not implemented ") + c.operation));
  }
}

}  // namespace
