/*
 * Files a body as the common entity data followed by the modeler geometry, with nothing of its own
 * in between or after. Readers and writers use the same order and pass the first failure on.
 */
#include "Solids/DbBodyImpl.h"

#include <QV/Db/DbBody.h>
#include <QV/Db/DbDxfFiler.h>

namespace {

// DXF files of these versions have no body records.
constexpr int kLastVersionWithoutBody = 16;

}  // namespace

QVDbBodyImpl::QVDbBodyImpl() = default;

QVDbBodyImpl::~QVDbBodyImpl() = default;

QVDbBodyImpl* QVDbBodyImpl::getImpl(const QVDbBody* body) {
  // The checked cast gives null for an implementation of another type.
  return dynamic_cast<QVDbBodyImpl*>(QVDbObjectImpl::getImpl(body));
}

QVDB::ErrorStatus QVDbBodyImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Reached only when the entity part was read in full, since the geometry starts where that part
  // ends.
  return QVDbModelerGeometryImpl::dwgInFields(filer);
}

QVDB::ErrorStatus QVDbBodyImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  return QVDbModelerGeometryImpl::dwgOutFields(filer);
}

QVDB::ErrorStatus QVDbBodyImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  return QVDbModelerGeometryImpl::dxfInFields(filer);
}

QVDB::ErrorStatus QVDbBodyImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  // Tested before the entity part so that no half record is written. Version 16 yields eOk with no
  // output, version 17 a full record; the DWG writer has no such test.
  if (filer->versionUpTo(kLastVersionWithoutBody))
    return QVDB::eOk;
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  return QVDbModelerGeometryImpl::dxfOutFields(filer);
}

void QVDbBodyImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  QVDbModelerGeometryImpl::WriteXmlDump(filer);
}
