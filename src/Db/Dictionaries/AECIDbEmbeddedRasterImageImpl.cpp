/*
 * Reads and writes a raster image record as the base class's fields followed by one 32-bit class
 * version, and runs a residency check ahead of DXF output.
 */
#include "Dictionaries/AECIDbEmbeddedRasterImageImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbDwgFiler.h>

#include "Dictionaries/AECIDbEmbeddedImages.h"

namespace {

// The newest record form read.
constexpr int kNewestClassVersion = 0;

}  // namespace

QVAECIDbEmbeddedRasterImageImpl::~QVAECIDbEmbeddedRasterImageImpl() = default;

QVDB::ErrorStatus QVAECIDbEmbeddedRasterImageImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbRasterImageImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The version is stored after the base fields, so it can be read only once they have succeeded;
  // 0 passes, 1 does not.
  if (filer->ReadInt32() > kNewestClassVersion)
    QV_NOT_IMPLEMENTED("dwgInFields");
  return QVDB::eOk;
}

QVDB::ErrorStatus QVAECIDbEmbeddedRasterImageImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  QVDbRasterImageImpl::dwgOutFields(filer);
  filer->WriteInt32(m_classVersion);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVAECIDbEmbeddedRasterImageImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  refuseResidentDxf(*this);
  return QVDbRasterImageImpl::dxfOutFields(filer);
}
