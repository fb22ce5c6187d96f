// QVDbTypedId: an object id together with the kind of reference made to it
// (0 soft pointer, 1 hard pointer, 2 soft ownership, 3 hard ownership, the
// numbers of QVDB::ReferenceType). A bare id converts to a soft pointer.
#pragma once

#include <QV/Base/DbObjectId.h>

class QVDbTypedId : public QVDbObjectId {
 public:
  QVDbTypedId() = default;
  QVDbTypedId(const QVDbObjectId& id) : QVDbObjectId(id) {}
  QVDbTypedId(const QVDbObjectId& id, int refType) : QVDbObjectId(id), m_refType(refType) {}

  int getRefType() const { return m_refType; }
  void setRefType(int refType) { m_refType = refType; }

 private:
  int m_refType = 0;
};
