/*
 * Files a schema number and a text value to DWG and DXF and adds them to the XML dump. The base
 * object's part always comes first, and a filing routine that gets an error from it returns at
 * once, leaving its own fields unread or unwritten. The DWG fields carry no codes, so reading and
 * writing must keep the same order; DXF groups are matched by code and may come in any order.
 */
#include "Dictionaries/DbDictionaryVarImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kSubclass[] = L"DictionaryVariables";
constexpr wchar_t kXmlName[] = L"QvDbDictionaryVar";
constexpr int kValueCode = 1;
constexpr int kSchemaCode = 280;

}  // namespace

QVDbDictionaryVarImpl::~QVDbDictionaryVarImpl() = default;

// The cast is unchecked: the object passed must carry a QVDbDictionaryVarImpl.
QVDbDictionaryVarImpl* QVDbDictionaryVarImpl::getImpl(const QVDbObject* variable) {
  return static_cast<QVDbDictionaryVarImpl*>(QVDbObjectImpl::getImpl(variable));
}

QVDB::ErrorStatus QVDbDictionaryVarImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // One unsigned byte, so a schema read from DWG lies within 0 to 255.
  m_schema = filer->ReadUInt8();
  filer->ReadString(m_value);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDictionaryVarImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteUInt8(static_cast<unsigned char>(m_schema & 0xFF));
  filer->WriteString(m_value);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDictionaryVarImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without the subclass marker the object is still accepted, and both fields keep what they had.
  if (!filer->atSubclassData(kSubclass))
    return QVDB::eOk;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      case kValueCode:
        m_value = filer->ReadString();
        break;
      case kSchemaCode:
        m_schema = filer->ReadUInt8();
        break;
      // Other codes are passed over; if a known code repeats, the last one wins.
      default:
        break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbDictionaryVarImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteInt8(kSchemaCode, static_cast<signed char>(m_schema & 0xFF));
  filer->WriteString(kValueCode, m_value);
  return QVDB::eOk;
}

void QVDbDictionaryVarImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(kXmlName, L"SubclassMarker", 100, false);
  // The low byte is taken as signed, so a schema of 200 is handed over as -56.
  std::int8_t schema = static_cast<std::int8_t>(m_schema & 0xFF);
  filer.WriteInt8(schema, L"Schema", kSchemaCode, false);
  QVDB::WriteXmlDump(filer, m_value, L"StringValue", kValueCode);
}
