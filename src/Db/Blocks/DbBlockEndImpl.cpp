/*
 * Reads and writes an ENDBLK in DXF as the common entity data followed by a subclass marker, and
 * dumps the same to XML.
 */
#include "Blocks/DbBlockEndImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockEnd.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kClassName[] = L"AcDbBlockEnd";

}  // namespace

QVDbBlockEndImpl::~QVDbBlockEndImpl() = default;

QVDB::ErrorStatus QVDbBlockEndImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbEntityImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Moves past the marker; the result is not tested, so an ENDBLK without one still reads with
  // eOk.
  filer->AtSubclassData(QVDB::String(kClassName));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockEndImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDbEntityImpl::dxfOutFields(filer);
  filer->WriteSubclassMarker(QVDB::String(kClassName));
  return QVDB::eOk;
}

void QVDbBlockEndImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbEntityImpl::WriteXmlDump(filer);
  QVRxClass* cls = QVDbBlockEnd::desc();
  // The literal name is used while the class has no entry and desc() gives null.
  filer.WriteSubclassMarker(cls != nullptr ? cls->xmlName().c_str() : L"QvDbBlockEnd", L"SubclassMarker", 100, false);
}
