/*
 * Reads and writes the record of an annotation scale as DWG, DXF and XML. Each method lets the
 * base class handle the common fields first, and the DWG and DXF ones stop if that fails. DWG
 * fields are known by position alone, so dwgInFields and dwgOutFields must keep the same order,
 * while DXF fields are found by group code and may come in any order.
 */
#include "Leaders/DbScaleImpl.h"

#include <QV/Base/RxClass.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbScale.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kClassName[] = L"AcDbScale";
constexpr wchar_t kXmlName[] = L"QvDbScale";
constexpr short kTemporaryFlag = 1;

}  // namespace

// The mark is cleared here because a DXF read does not set it.
QVDbScaleImpl::QVDbScaleImpl() { m_record.m_isTemporary = false; }

QVDbScaleImpl::~QVDbScaleImpl() = default;

QVDbScaleImpl* QVDbScaleImpl::getImpl(const QVDbScale* scale) {
  return static_cast<QVDbScaleImpl*>(QVDbObjectImpl::getImpl(scale));
}

QVDB::ErrorStatus QVDbScaleImpl::dwgInFields(QVDbDwgFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // The whole word is compared, not a bit: 1 marks the scale temporary, 3 does not.
  m_record.m_isTemporary = filer->ReadInt16() == kTemporaryFlag;
  filer->ReadString(m_record.m_name);
  m_record.m_paperUnits = filer->ReadDouble();
  m_record.m_drawingUnits = filer->ReadDouble();
  m_record.m_isUnitScale = filer->ReadBool();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbScaleImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Holds the place of the flag word; without it the reader would take the start of the name for
  // the flag.
  filer->WriteInt16(0);
  filer->WriteString(m_record.m_name);
  filer->WriteDouble(m_record.m_paperUnits);
  filer->WriteDouble(m_record.m_drawingUnits);
  filer->WriteBool(m_record.m_isUnitScale);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbScaleImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // Without the subclass marker the record keeps its present values and the read still succeeds.
  if (!filer->atSubclassData(kClassName))
    return QVDB::eOk;
  while (!filer->atEOF()) {
    switch (filer->nextItem()) {
      // The flag is read and dropped, so the temporary mark stays as it was.
      case 70: filer->ReadInt16(); break;
      case 140: m_record.m_paperUnits = filer->ReadDouble(); break;
      case 141: m_record.m_drawingUnits = filer->ReadDouble(); break;
      case 290: m_record.m_isUnitScale = filer->ReadBool(); break;
      case 300: m_record.m_name = filer->ReadString(); break;
      default: break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbScaleImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbObjectImpl::dxfOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteSubclassMarker(kClassName);
  filer->WriteInt16(70, 0);
  filer->WriteString(300, m_record.m_name);
  filer->WriteDouble(140, m_record.m_paperUnits);
  filer->WriteDouble(141, m_record.m_drawingUnits);
  filer->WriteBool(290, m_record.m_isUnitScale);
  return QVDB::eOk;
}

void QVDbScaleImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbObjectImpl::WriteXmlDump(filer);
  const QVRxClass* cls = QVDbScale::desc();
  // The fixed name stands in while the class is not registered.
  filer.WriteSubclassMarker(cls ? cls->xmlName().c_str() : kXmlName, L"SubclassMarker", 100, false);
  QVDB::WriteXmlDump(filer, m_record.m_name, L"Name", 300);
  filer.WriteDouble(m_record.m_paperUnits, L"PaperUnits", 140, false);
  filer.WriteDouble(m_record.m_drawingUnits, L"DrawingUnits", 141, false);
  filer.WriteBool(m_record.m_isUnitScale, L"UnitScale", 290, false);
}
