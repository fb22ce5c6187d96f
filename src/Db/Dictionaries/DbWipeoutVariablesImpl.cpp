/*
 * Files the show-frame value to DWG, DXF and the XML dump, and finds or creates the named objects
 * dictionary entry that holds it. The field readers and writers run the base part first and stop
 * on its error, so the value comes after the base data. In DWG it has no tag and is found by its
 * position alone, while DXF finds it by group code.
 */
#include "Dictionaries/DbWipeoutVariablesImpl.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbWipeoutVariables.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <memory>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbWipeoutVariables";
constexpr wchar_t kXmlName[] = L"QvDbWipeoutVariables";
constexpr wchar_t kEntry[] = L"ACAD_WIPEOUT_VARS";
constexpr int kShowFrameCode = 70;

}  // namespace

QVDbWipeoutVariablesImpl::~QVDbWipeoutVariablesImpl() = default;

QVDbWipeoutVariablesImpl* QVDbWipeoutVariablesImpl::getImpl(const QVDbObject* variables) {
  return static_cast<QVDbWipeoutVariablesImpl*>(QVDbObjectImpl::getImpl(variables));
}

// The object comes back open in the given mode, and the caller closes it. A missing entry gives
// null unless create is set.
QVDbWipeoutVariables* QVDbWipeoutVariablesImpl::openWipeoutVariables(QVDbDatabase* database, bool create,
                                                                     QVDB::OpenMode mode) {
  if (database == nullptr)
    return nullptr;
  QVDbDictionary* named = nullptr;
  if (database->getNamedObjectsDictionary(named, mode) != QVDB::eOk)
    return nullptr;
  if (!named->has(QVDB::String(kEntry))) {
    if (!create) {
      named->close();
      return nullptr;
    }
    // The dictionary may be open for reading only, and adding an entry needs write access.
    named->upgradeOpen();
    auto made = std::make_unique<QVDbWipeoutVariables>();
    if (named->setAt(kEntry, made.get()).isNull())
      return nullptr;
    // From here on the database owns the new object, so it is closed rather than deleted, and
    // opened again below in the caller's mode.
    made.release()->close();
  }
  QVDbObject* entry = nullptr;
  named->getAt(kEntry, entry, mode);
  named->close();
  return dynamic_cast<QVDbWipeoutVariables*>(entry);
}

QVDB::ErrorStatus QVDbWipeoutVariablesImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  m_showFrame = filer->ReadInt16();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbWipeoutVariablesImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteInt16(m_showFrame);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbWipeoutVariablesImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  // Other codes are passed over, and the last of several 70 items wins. With none the value stays
  // as it was, 1 in a new object.
  while (!filer->atEOF())
    if (filer->nextItem() == kShowFrameCode)
      m_showFrame = filer->ReadInt16();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbWipeoutVariablesImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteInt16(kShowFrameCode, m_showFrame);
  return QVDB::eOk;
}

void QVDbWipeoutVariablesImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  tmpUpdateRoundtrip();
  QVDbObjectImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(kXmlName, L"SubclassMarker", 100, false);
  QVDB::WriteXmlDump(filer, m_showFrame, L"ShowFrame", kShowFrameCode);
}
