/*
 * Keeps one default id beside the dictionary's entries and carries it through DWG, DXF and the XML
 * dump. QVDbDictionaryImpl handles the entries first, and the filing routines go on to the id only
 * if that succeeded, so the id follows the entries in each format. On save, convertOnSave() finds
 * out whether the default will be missing from the file and reports the dictionary if so.
 */
#include "Dictionaries/DbDictionaryWithDefaultImpl.h"

#include "Database/DatabaseImpl.h"
#include "Database/SaveLeftOut.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbDictionaryWithDefault";
constexpr wchar_t kXmlName[] = L"QvDbDictionaryWithDefault";
constexpr int kDefaultCode = 340;

}  // namespace

// Set in the constructor so that the flag already holds when the object is first filed.
QVDbDictionaryWithDefaultImpl::QVDbDictionaryWithDefaultImpl() { setFlag(kSaveVersionBoundToClass, true); }

QVDbDictionaryWithDefaultImpl::~QVDbDictionaryWithDefaultImpl() = default;

QVDbDictionaryWithDefaultImpl* QVDbDictionaryWithDefaultImpl::getImpl(const QVDbObject* dictionary) {
  return static_cast<QVDbDictionaryWithDefaultImpl*>(QVDbObjectImpl::getImpl(dictionary));
}

QVDB::ErrorStatus QVDbDictionaryWithDefaultImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbDictionaryImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // A hard pointer is the DWG reference kind that keeps its target from being purged;
  // dwgOutFields() has to write the same kind at the same place.
  m_defaultId = filer->ReadHardPointerId();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDictionaryWithDefaultImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbDictionaryImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteHardPointerId(m_defaultId);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDictionaryWithDefaultImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbDictionaryImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // A missing marker is no error: the entries already read are kept and the default id stays as it
  // was.
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  // Codes other than 340 are skipped, and a later 340 replaces an earlier one.
  while (!filer->atEOF())
    if (filer->nextItem() == kDefaultCode)
      m_defaultId = filer->ReadObjectId();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDictionaryWithDefaultImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbDictionaryImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteObjectId(kDefaultCode, m_defaultId);
  return QVDB::eOk;
}

void QVDbDictionaryWithDefaultImpl::convertOnSave(QVDbObject* object, QVDB::SaveFileType type,
                                                  QVDB::AcDbDwgVersion version) {
  QVDbDictionaryImpl::convertOnSave(object, type, version);
  // The id itself is not cleared, so the dictionary in memory keeps its default after the save.
  if (leftOutBySave(m_defaultId))
    QVDbDatabaseImpl::leftOutByVersionOf(object);
}

void QVDbDictionaryWithDefaultImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbDictionaryImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(kXmlName, L"SubclassMarker", 100, false);
  QVDB::WriteXmlDump(filer, m_defaultId, L"DefaultId", -1);
}
