/*
 * Stores the node's name and derives its nesting from the flags kept in the graph node's
 * implementation object.
 */
#include <QV/Db/DbXrefGraphNode.h>

#include <QV/Base/Hooks.h>

#include "Database/DbGraphNodeImpl.h"

QVDbXrefGraphNode::QVDbXrefGraphNode() : QVDbGraphNode(nullptr) {}

QVDbXrefGraphNode::~QVDbXrefGraphNode() = default;

QVDB::ErrorStatus QVDbXrefGraphNode::setName(const wchar_t* name) {
  // A null name is stored as an empty string, and the call still reports eOk.
  m_name = name != nullptr ? QVDB::String(name) : QVDB::String();
  return QVDB::eOk;
}

bool QVDbXrefGraphNode::isNested() const {
  // Nesting is not stored: a node counts as nested when it lacks kRootReference.
  return !QVDbGraphNodeImpl::getImpl(this)->has(QVDbGraphNode::kRootReference);
}

void QVDbXrefGraphNode::setXrefNotificationStatus(QVDB::XrefNotificationStatus) {
  QV_NOT_IMPLEMENTED("setXrefNotificationStatus");
}

QVDB::XrefNotificationStatus QVDbXrefGraphNode::xrefNotificationStatus() const {
  QV_NOT_IMPLEMENTED("xrefNotificationStatus");
}

QVDB::ErrorStatus QVDbXrefGraphNode::xrefReadSubstatus() const { QV_NOT_IMPLEMENTED("xrefReadSubstatus"); }
