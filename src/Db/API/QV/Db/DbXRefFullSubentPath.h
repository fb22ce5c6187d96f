// QVDbXRefFullSubentPath: a full subentity path that also names, by handle,
// the objects inside external references it passes through. Dimension
// associativity keeps one for the main and one for the intersection entity
// of each object-snap point reference.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbHandle.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Db/DbBaseFullSubentPath.h>

class IQVXmlDBFiler;
class QVDbDwgFiler;
class QVDbDxfFiler;

class QVDbXRefFullSubentPath : public QVDbBaseFullSubentPath {
 public:
  // For change in place.
  QVArray<QVDbHandle>& getXRefHandles() { return m_xrefHandles; }
  const QVArray<QVDbHandle>& getXRefHandles() const { return m_xrefHandles; }

  // Appends to the arrays. Counts beyond the data left fail the read with
  // eDwgObjectImproperlyRead. A count of 0 ids ends the path.
  QVDB::ErrorStatus dwgIn(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOut(QVDbDwgFiler* filer) const;
  // Nothing for a path without ids; the group codes shifted by `base` (0
  // for the main entity, 1 for the intersection entity).
  QVDB::ErrorStatus dxfOut(QVDbDxfFiler* filer, int base) const;
  // A child element "QvDbXRefFullSubentPath".
  void WriteXmlDump(IQVXmlDBFiler& filer);

 private:
  QVArray<QVDbHandle> m_xrefHandles;
};
