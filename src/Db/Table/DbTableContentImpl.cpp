/*
 * Reads, writes, dumps and copies one field, the table style id, on top of the formatted table
 * data it extends. Where a filing method handles the base part it does so before the id, so that
 * reader and writer agree on the order. The two setters look up a row or column record in the
 * inherited data and change it in place, answering eInvalidIndex when there is none.
 */
#include "Table/DbTableContentImpl.h"

#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

namespace {

constexpr wchar_t kSubclass[] = L"AcDbTableContent";
constexpr wchar_t kXmlName[] = L"QvDbTableContent";

}  // namespace

QVDbTableContentImpl::~QVDbTableContentImpl() = default;

QVDbTableContentImpl* QVDbTableContentImpl::getImpl(const QVDbObject* object) {
  // The cast gives null when the object's implementation is of another class, so callers must test
  // the result.
  return dynamic_cast<QVDbTableContentImpl*>(QVDbObjectImpl::getImpl(object));
}

QVDB::ErrorStatus QVDbTableContentImpl::setRowHeight(int row, double height) {
  QVRowData* record = getRow(row);
  if (record == nullptr)
    return QVDB::eInvalidIndex;
  record->m_height = height;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableContentImpl::setColumnWidth(int column, double width) {
  QVColumnData* record = getColumnData(column);
  if (record == nullptr)
    return QVDB::eInvalidIndex;
  record->m_width = width;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableContentImpl::dwgInFields(QVDbDwgFiler* filer) {
  // With m_readBasePart false the base data is not read, and the filer must already stand at the
  // table style id.
  if (m_readBasePart) {
    const QVDB::ErrorStatus status = QVDbFormattedTableDataImpl::dwgInFields(filer);
    if (status != QVDB::eOk)
      return status;
  }
  m_tableStyleId = filer->ReadHardPointerId();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableContentImpl::dwgOutFields(QVDbDwgFiler* filer) const {
  const QVDB::ErrorStatus status = QVDbFormattedTableDataImpl::dwgOutFields(filer);
  if (status != QVDB::eOk)
    return status;
  filer->WriteHardPointerId(m_tableStyleId);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableContentImpl::dwgOut(QVDbDwgFiler* filer, bool withBase) const {
  if (withBase)
    QVDbFormattedTableDataImpl::dwgOut(filer, true);
  filer->WriteHardPointerId(m_tableStyleId);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableContentImpl::dxfInFields(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbFormattedTableDataImpl::dxfInFields(filer);
  if (status != QVDB::eOk)
    return status;
  // nextItem may only be asked once the marker has matched and data is left, hence the order of
  // the tests. Without a 340 as the first group the style id keeps the value it had.
  if (filer->atSubclassData(kSubclass) && !filer->atEOF() && filer->nextItem() == 340)
    m_tableStyleId = filer->ReadObjectId();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTableContentImpl::dxfOutFields(QVDbDxfFiler* filer) const {
  QVDbFormattedTableDataImpl::dxfOutFields(filer);
  filer->WriteSubclassMarker(kSubclass);
  filer->WriteObjectId(340, m_tableStyleId);
  return QVDB::eOk;
}

void QVDbTableContentImpl::WriteXmlDump(IQVXmlDBFiler& filer) {
  QVDbFormattedTableDataImpl::WriteXmlDump(filer);
  filer.WriteSubclassMarker(kXmlName, L"SubclassMarker", 100, false);
  QVDB::WriteXmlDump(filer, m_tableStyleId, L"TableStyleId", -1);
}

void QVDbTableContentImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbFormattedTableDataImpl::deepCopy(source);
  if (const auto* other = dynamic_cast<const QVDbTableContentImpl*>(source))
    m_tableStyleId = other->m_tableStyleId;
}
