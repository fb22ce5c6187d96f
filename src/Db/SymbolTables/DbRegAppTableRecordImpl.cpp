/*
 * Files a registered-application record: the symbol table record's own data, then one extra byte.
 * DWG carries the byte by position, and DXF input takes it from group 71. dxfInFields also judges
 * the record once its groups are read and refuses one without a name or flags.
 */
#include "SymbolTables/DbRegAppTableRecordImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbRegAppTableRecord.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kClassName[] = L"AcDbRegAppTableRecord";
constexpr wchar_t kXmlName[] = L"QvDbRegAppTableRecord";

}  // namespace

QVDbRegAppTableRecordImpl::~QVDbRegAppTableRecordImpl() = default;

QVDbRegAppTableRecordImpl* QVDbRegAppTableRecordImpl::getImpl(const QVDbRegAppTableRecord* record) {
  return static_cast<QVDbRegAppTableRecordImpl*>(QVDbObjectImpl::getImpl(record));
}

QVDB::String QVDbRegAppTableRecordImpl::dxfClassName() const { return QVDB::String(kClassName); }

QVDB::ErrorStatus QVDbRegAppTableRecordImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The byte follows the base part in the record; after a failed base read it would come from the
  // wrong place.
  m_UnkUInt8 = filer->ReadUInt8();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRegAppTableRecordImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteUInt8(m_UnkUInt8);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbRegAppTableRecordImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbSymbolTableRecordImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  if (!filer->AtSubclassData(QVDB::String(kClassName)))
    return QVDB::eOk;
  // A marker with nothing after it has no name either, hence the same error as below.
  if (filer->atEOF())
    return QVDB::eInvalidSymbolTableName;
  bool named = false;
  bool flagged = false;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case 2:
        setNameFromFile(filer->ReadString());
        named = true;
        break;
      case 70:
        // Just the low eight bits are kept: 320 (0x140) becomes 64 (0x40).
        setFlags(static_cast<unsigned short>(filer->ReadInt16()) & 0xFF);
        flagged = true;
        break;
      case 71:
        m_UnkUInt8 = static_cast<std::uint8_t>(filer->ReadInt16() & 0xFF);
        break;
      default:
        break;
    }
  }
  // The verdict waits for the end of the data because the groups may come in any order. The name
  // is tested first, so a record lacking both reports the name.
  if (!named)
    return QVDB::eInvalidSymbolTableName;
  return flagged ? QVDB::eOk : QVDB::eInvalidSymTableFlag;
}

QVDB::ErrorStatus QVDbRegAppTableRecordImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  return QVDbSymbolTableRecordImpl::dxfOutFields(filer);
}

void QVDbRegAppTableRecordImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbSymbolTableRecordImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbRegAppTableRecord::desc();
  filer.WriteSubclassMarker(cls ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  filer.WriteUInt8(m_UnkUInt8, L"UnkUInt8", -1, false);
}
