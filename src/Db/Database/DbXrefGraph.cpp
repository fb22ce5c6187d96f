/*
 * Looks up drawing nodes in a graph by index, name, database or btrId. The last three searches
 * share findLast, which scans the nodes backwards. When several nodes match, the one with the
 * highest index wins.
 */
#include <QV/Db/DbXrefGraph.h>

#include <QV/Base/Hooks.h>
#include <QV/Db/DbXrefGraphNode.h>

#include <cwchar>
#include <functional>

namespace {

// The last node of the graph that is a drawing's node and matches.
QVDbXrefGraphNode* findLast(const QVDbXrefGraph& graph, const std::function<bool(const QVDbXrefGraphNode&)>& match) {
  // With three nodes the indices tried are 2, 1 and 0; an empty graph skips the loop and yields
  // null.
  for (int i = graph.numNodes(); i > 0; --i) {
    // A node of another type casts to null and is passed over, so match is not called on it.
    auto* node = dynamic_cast<QVDbXrefGraphNode*>(graph.node(i - 1));
    if (node != nullptr && match(*node))
      return node;
  }
  return nullptr;
}

}  // namespace

QVDbXrefGraph::QVDbXrefGraph() = default;

QVDbXrefGraph::~QVDbXrefGraph() = default;

bool QVDbXrefGraph::findCycles(QVDbGraphNode* start) { return QVDbGraph::findCycles(start); }

QVDbXrefGraphNode* QVDbXrefGraph::hostDwg() const { return dynamic_cast<QVDbXrefGraphNode*>(rootNode()); }

QVDbXrefGraphNode* QVDbXrefGraph::xrefNode(int index) const { return dynamic_cast<QVDbXrefGraphNode*>(node(index)); }

QVDbXrefGraphNode* QVDbXrefGraph::xrefNode(const wchar_t* name) const {
  // wcscmp must not be given a null pointer.
  if (name == nullptr)
    return nullptr;
  // The comparison is exact, so names that differ only in case do not match.
  return findLast(*this, [name](const QVDbXrefGraphNode& node) { return std::wcscmp(node.name(), name) == 0; });
}

QVDbXrefGraphNode* QVDbXrefGraph::xrefNode(const QVDbDatabase* database) const {
  return findLast(*this, [database](const QVDbXrefGraphNode& node) { return node.database() == database; });
}

QVDbXrefGraphNode* QVDbXrefGraph::xrefNode(QVDbObjectId btrId) const {
  return findLast(*this, [&btrId](const QVDbXrefGraphNode& node) { return node.btrId() == btrId; });
}

void QVDbXrefGraph::markUnresolvedTrees() { QV_NOT_IMPLEMENTED("markUnresolvedTrees"); }

QVDB::ErrorStatus qvdbGetHostDwgXrefGraph(QVDbDatabase* database, QVDbXrefGraph& graph, bool) {
  if (database == nullptr)
    return QVDB::eNoDatabase;
  graph.reset();
  // The graph is built once reset exists.
  QV_NOT_IMPLEMENTED("qvdbGetHostDwgXrefGraph");
}
