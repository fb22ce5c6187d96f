// QVDbXrefGraph: the graph of a drawing and the drawings it refers to as
// external references, one QVDbXrefGraphNode each; the root stands for the
// host drawing.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Db/DbGraph.h>

class QVDbDatabase;
class QVDbXrefGraphNode;

class QVDbXrefGraph : public QVDbGraph {
 public:
  QVDbXrefGraph();
  ~QVDbXrefGraph() override;

  bool findCycles(QVDbGraphNode* start = nullptr) override;

  QVDbXrefGraphNode* hostDwg() const;
  // node(index); a bad index throws out_of_range "Out of range".
  QVDbXrefGraphNode* xrefNode(int index) const;
  // The searches go from the last node to the first: of two equal nodes the
  // later one is found; null when none matches. Names compare character for
  // character.
  QVDbXrefGraphNode* xrefNode(const wchar_t* name) const;
  QVDbXrefGraphNode* xrefNode(const QVDbDatabase* database) const;
  QVDbXrefGraphNode* xrefNode(QVDbObjectId btrId) const;

  // Not implemented.
  void markUnresolvedTrees();
};

// The external-reference graph of `database`: eNoDatabase for null. The
// graph is reset first, which is not implemented, so every database throws.
QVDB::ErrorStatus qvdbGetHostDwgXrefGraph(QVDbDatabase* database, QVDbXrefGraph& graph,
                                          bool includeGhosts = false);
