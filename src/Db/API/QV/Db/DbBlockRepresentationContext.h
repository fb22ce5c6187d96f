// QVDbBlockRepresentationContext: ties one reference of a dynamic block to
// the block's definition record, the anonymous record the reference shows
// and the block's evaluation graph. It works on a copy of the graph of its
// own, loads the reference's instance data into it, keeps the reference's
// cache dictionaries and maps attribute definitions to the reference's
// attributes. A runtime object, never filed; the block reference owns it.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectIdArray.h>
#include <QV/Base/RxObject.h>

class QVDbBlockReference;
class QVDbBlockRepresentationContextImpl;
class QVDbDynBlockReference;
class QVDbEntity;
class QVDbEvalExpr;
class QVDbEvalGraph;

class QVDbBlockRepresentationContext : public QVRxObject {
 public:
  QVDbBlockRepresentationContext();
  ~QVDbBlockRepresentationContext() override;
  QVDbBlockRepresentationContext(const QVDbBlockRepresentationContext&) = delete;
  QVDbBlockRepresentationContext& operator=(const QVDbBlockRepresentationContext&) = delete;

  // Fills the context and hands it to `reference`, which owns it from then
  // on.
  void init(const QVDbDynBlockReference& dynamicReference, QVDbBlockReference* reference, QVDbEvalGraph* graph,
            bool instanceFlag, bool fromCache);
  // The working copy of the graph; null without a graph.
  QVDbEvalGraph* getGraph();
  // Makes the cache dictionaries of the reference where they are missing.
  void updateCachedData(QVDbBlockReference* reference);
  QVDbObjectId getBlockData() const;
  QVDbEvalExpr* getRepresentationNode(unsigned long nodeId);
  // The entities of the representation at the places of `ids` in the
  // definition; true when every id was found.
  bool originalPathToRepresentationPath(const QVDbObjectIdArray& ids, QVArray<QVDbEntity*>& entities) const;

  QVDbBlockRepresentationContextImpl* impl() const { return m_pImpl; }

 private:
  QVDbBlockRepresentationContextImpl* m_pImpl;
};
