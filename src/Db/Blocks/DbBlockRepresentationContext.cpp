/*
 * Passes the public calls of the representation context on to the implementation object, which the
 * constructor makes and the destructor deletes. The implementation keeps a pointer back to this
 * object, because init hands the context itself to the block reference, which then owns it and
 * deletes it. A context given to init with a reference therefore has to be allocated with new and
 * must not be deleted by the caller afterwards.
 */
#include <QV/Db/DbBlockRepresentationContext.h>

#include "Blocks/DbBlockRepresentationContextImpl.h"

QVDbBlockRepresentationContext::QVDbBlockRepresentationContext()
    : m_pImpl(new QVDbBlockRepresentationContextImpl(this)) {}

QVDbBlockRepresentationContext::~QVDbBlockRepresentationContext() { delete m_pImpl; }

void QVDbBlockRepresentationContext::init(const QVDbDynBlockReference& dynamicReference,
                                          QVDbBlockReference* reference, QVDbEvalGraph* graph, bool instanceFlag,
                                          bool fromCache) {
  m_pImpl->init(dynamicReference, reference, graph, instanceFlag, fromCache);
}

QVDbEvalGraph* QVDbBlockRepresentationContext::getGraph() { return m_pImpl->getGraph(); }

void QVDbBlockRepresentationContext::updateCachedData(QVDbBlockReference* reference) {
  m_pImpl->updateCachedData(reference);
}

QVDbObjectId QVDbBlockRepresentationContext::getBlockData() const { return m_pImpl->getBlockData(); }

QVDbEvalExpr* QVDbBlockRepresentationContext::getRepresentationNode(unsigned long nodeId) {
  return m_pImpl->getRepresentationNode(nodeId);
}

bool QVDbBlockRepresentationContext::originalPathToRepresentationPath(const QVDbObjectIdArray& ids,
                                                                      QVArray<QVDbEntity*>& entities) const {
  return m_pImpl->originalPathToRepresentationPath(ids, entities);
}
