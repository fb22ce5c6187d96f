// The DXF form of the modeler geometry: subclass "AcDbModelerGeometry" with
// the body as SAT lines up to AC1024, the revision GUID from AC1027 (the
// body then travels in the data-storage section).
#include "Solids/ModelerGeometryImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/RWBinaryRamBuf.h>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbModelerGeometry";
constexpr int kLastSatVersion = 29;
constexpr int kFirstDataStorageVersion = 30;

}  // namespace

QVDB::ErrorStatus QVDbModelerGeometryImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  filer->WriteSubclassMarker(kSubclass);
  if (filer->versionUpTo(kLastSatVersion) || filer->filerType() == QVDB::kBagFiler) {
    const QVDB::ErrorStatus status = writeAcisData(filer, true);
    if (status != QVDB::eOk)
      return status;
  }
  if (filer->versionFrom(kFirstDataStorageVersion))
    return m_revisionGuid.DxfOutFields(filer);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbModelerGeometryImpl::dxfInFields(QVDbDxfFiler* filer) {
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  invalidateCache();
  m_revisionGuid = QVRevisionGuid();
  m_unknownCounter = 0;
  if (filer->versionUpTo(kLastSatVersion)) {
    QVDbRWBinaryRamBuf text;
    // TEMPSAT: the ASCII filer's form once the filer is in the tree.
    const QVDB::ErrorStatus status = dxfSATreading_unicode(filer, &text);
    if (status != QVDB::eOk)
      return status;
    const QVDB::BinaryData& bytes = text.getBuffer();
    for (unsigned char byte : bytes)
      m_acis.push_back(byte);
    m_bBinary = false;
  }
  if (!filer->atEOF())
    m_revisionGuid.dxfIn(filer);
  m_materialMap.clear();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbModelerGeometryImpl::dxfSATreading_unicode(QVDbDxfFiler*, QVDbRWBinaryRamBuf*) {
  QV_NOT_IMPLEMENTED("dxfSATreading_unicode");
}

QVDB::ErrorStatus QVDbModelerGeometryImpl::readAcisData(QVDbDxfFiler*) { QV_NOT_IMPLEMENTED("readAcisData"); }

// TEMPSAT
QVDB::ErrorStatus QVDbModelerGeometryImpl::dxfSATreading_ansi(QVDbAsciiDxfFiler*, QVDbRWBinaryRamBuf*) {
  QV_NOT_IMPLEMENTED("dxfSATreading_ansi");
}

// TEMPSAT
QVDB::ErrorStatus QVDbModelerGeometryImpl::writeAcisData(QVDbDxfFiler*, bool) const {
  QV_NOT_IMPLEMENTED("writeAcisData");
}
