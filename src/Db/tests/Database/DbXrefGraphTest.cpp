// The external-reference graph: the host as root, the searches by name,
// database and block record, nesting, and what is not implemented.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbXrefGraph.h>
#include <QV/Db/DbXrefGraphNode.h>

#include "support/BlockDrawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

// A null name is accepted and reads back as an empty string, so name() can be compared without a
// null check.
TEST(DbXrefGraph, ANewNodeIsEmpty) {
  QVDbXrefGraphNode node;
  EXPECT_EQ(node.database(), nullptr);
  EXPECT_STREQ(node.name(), L"");
  EXPECT_TRUE(node.btrId().isNull());
  EXPECT_EQ(node.xrefStatus(), QVDB::kXrfNotAnXref);
  EXPECT_EQ(node.owner(), nullptr);
  node.setXrefStatus(QVDB::kXrfFileNotFound);
  EXPECT_EQ(node.xrefStatus(), QVDB::kXrfFileNotFound);
  EXPECT_EQ(node.setName(nullptr), QVDB::eOk);
  EXPECT_STREQ(node.name(), L"");
}

// Nodes a and b share name, database and block, so each search has two matches and must answer b,
// the one added later. The order of adding also fixes the indexes: root 0, a 1, b 2, other 3.
TEST(DbXrefGraph, NodesAreFoundFromTheLastOne) {
  qvtest::BlockDrawing host;
  qvtest::BlockDrawing first;
  const QVDbObjectId block = host.addBlock(L"REF");
  QVDbXrefGraph graph;
  QVDbXrefGraphNode root, a, b;
  QVDbGraphNode other(nullptr);
  root.setDatabase(&host.db);
  root.setName(L"host");
  a.setDatabase(&first.db);
  a.setBtrId(block);
  b.setDatabase(&first.db);
  b.setBtrId(block);
  for (QVDbGraphNode* node : {static_cast<QVDbGraphNode*>(&root), static_cast<QVDbGraphNode*>(&a),
                              static_cast<QVDbGraphNode*>(&b), &other})
    ASSERT_EQ(graph.addNode(node), QVDB::eOk);
  {
    // A text of its own, not the node's copy.
    std::wstring name = L"part";
    a.setName(name.c_str());
    b.setName(name.c_str());
    // Both nodes took their name from this buffer. If they kept only the pointer, the search for
    // "part" below would fail.
    name[0] = L'x';
  }
  const std::wstring lookup = L"part";
  EXPECT_EQ(graph.hostDwg(), &root);
  EXPECT_EQ(graph.xrefNode(0), &root);
  EXPECT_EQ(graph.xrefNode(3), nullptr);  // a node that is no drawing's
  EXPECT_EQ(graph.xrefNode(lookup.c_str()), &b);
  EXPECT_EQ(graph.xrefNode(L"host"), &root);
  // Names are compared with case: "Part" does not match "part".
  EXPECT_EQ(graph.xrefNode(L"Part"), nullptr);
  EXPECT_EQ(graph.xrefNode(static_cast<const wchar_t*>(nullptr)), nullptr);
  EXPECT_EQ(graph.xrefNode(&first.db), &b);
  EXPECT_EQ(graph.xrefNode(&host.db), &root);
  EXPECT_EQ(graph.xrefNode(block), &b);
  EXPECT_EQ(graph.xrefNode(host.modelSpace), nullptr);
  // Four nodes were added, so 4 is the first index past the end; it throws, while the plain node
  // at 3 answers null.
  EXPECT_THROW(graph.xrefNode(4), std::out_of_range);
}

// A node counts as nested when no edge leads to it from the host. Here direct has one, nested is
// reached only through direct, and the host has none to itself, so it counts as nested too.
TEST(DbXrefGraph, DrawingsTheHostDoesNotReferToAreNested) {
  QVDbXrefGraph graph;
  QVDbXrefGraphNode host, direct, nested;
  for (QVDbXrefGraphNode* node : {&host, &direct, &nested})
    graph.addNode(node);
  graph.addEdge(&host, &direct);
  graph.addEdge(&direct, &nested);
  graph.addEdge(&nested, &direct);
  EXPECT_EQ(graph.hostDwg(), &host);
  EXPECT_FALSE(direct.isNested());
  EXPECT_TRUE(nested.isNested());
  EXPECT_TRUE(host.isNested());
  // The cycle between the two references is found through the override.
  QVDbGraph& base = graph;
  EXPECT_TRUE(base.findCycles(&host));
  // The cycle search strips edges that lie on no cycle. Of the three edges, the two between direct
  // and nested remain and the host's own is gone, so later checks on this graph see the reduced
  // form.
  EXPECT_EQ(direct.numOut() + nested.numOut(), 2);
  EXPECT_EQ(host.numOut(), 0);
}

TEST(DbXrefGraph, TheRestIsNotImplemented) {
  QVDbXrefGraph graph;
  QVDbXrefGraphNode node;
  qvtest::BlockDrawing drawing;
  const std::function<void()> calls[] = {
      [&] { graph.markUnresolvedTrees(); },
      [&] { node.setXrefNotificationStatus(QVDB::kXrfNotifyNone); },
      [&] { node.xrefNotificationStatus(); },
      [&] { node.xrefReadSubstatus(); },
      // Building the graph of a drawing starts with the graph's reset.
      [&] { qvdbGetHostDwgXrefGraph(&drawing.db, graph, false); },
  };
  for (const auto& call : calls)
    EXPECT_THROW(call(), std::logic_error) << "call " << (&call - calls);
  // The missing database is reported by status before the graph is reset; otherwise this call
  // would throw like the one in the list.
  EXPECT_EQ(qvdbGetHostDwgXrefGraph(nullptr, graph, false), QVDB::eNoDatabase);
  EXPECT_TRUE(graph.isEmpty());
}

}  // namespace
