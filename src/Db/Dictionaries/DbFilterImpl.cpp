/*
 * Files the filter layer of an object, a marker without data, after the base object's part.
 */
#include "Dictionaries/DbFilterImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbFilter";
constexpr wchar_t kXmlName[] = L"QvDbFilter";

}  // namespace

QVDbFilterImpl::~QVDbFilterImpl() = default;

QVDB::ErrorStatus QVDbFilterImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The order of the tests matters: atEOF() speaks about this part only once its marker has been
  // matched. An absent marker is accepted.
  if (filer->AtSubclassData(QVDB::String(kSubclass)) && !filer->atEOF())
    QV_FATAL();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbFilterImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  // Written before the status is looked at, so the marker goes out even when the object's part
  // failed.
  filer->WriteSubclassMarker(QVDB::String(kSubclass));
  return status;
}

void QVDbFilterImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(kXmlName, L"SubclassMarker", 100, false);
}
