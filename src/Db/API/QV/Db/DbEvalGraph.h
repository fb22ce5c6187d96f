// QVDbEvalGraph: a dynamic block's evaluation graph, kept in the extension
// dictionary of the block's definition record under "ACAD_ENHANCEDBLOCK".
// It lists its nodes (expressions it owns) and the edges between them; the
// engine files them faithfully and finds nodes by id, but evaluates nothing.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Db/DbObject.h>

class QVDbEvalExpr;

class QVDbEvalGraph : public QVDbObject {
 public:
  QVDbEvalGraph();
  // Adopts `impl`.
  explicit QVDbEvalGraph(QVDbObjectImpl* impl);
  ~QVDbEvalGraph() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Appends the id of every node in node order; the array is not cleared.
  void getAllNodes(QVArray<unsigned long>& nodes) const;
  // The first node of that id opened with `mode`; null when there is none
  // or it does not open as an expression.
  QVDbEvalExpr* getNode(const unsigned long& id, QVDB::OpenMode mode) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
