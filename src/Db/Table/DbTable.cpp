#include <QV/Db/DbTable.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Table/DbTableImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbTable";

}  // namespace

QVDbTable::QVDbTable() : QVDbBlockReference(new QVDbTableImpl) {}

QVDbTable::~QVDbTable() = default;

QVRxClass* QVDbTable::isA() const { return desc(); }

QVDbObjectId QVDbTable::textStyle(int row, int column) const {
  return QVDbTableImpl::getImpl(this)->textStyle(static_cast<unsigned>(row), static_cast<unsigned>(column));
}

QVDB::ErrorStatus QVDbTable::subClose() { return QVDbTableImpl::getImpl(this)->subClose(); }

QVDbObjectId QVDbTable::tableStyle() const { return QVDbTableImpl::getImpl(this)->m_tableStyleId; }

int QVDbTable::numRows() const { return static_cast<int>(QVDbTableImpl::getImpl(this)->m_numRows); }

int QVDbTable::numColumns() const { return static_cast<int>(QVDbTableImpl::getImpl(this)->m_numColumns); }

QVDB::String QVDbTable::cellStyle(int row, int column) const {
  const wchar_t* name = QVDbTableImpl::getImpl(this)->m_content.cellStyle(row, column);
  return QVDB::String(name != nullptr ? name : L"");
}

QVDB::ErrorStatus QVDbTable::setCellStyle(int row, int column, const wchar_t* name) {
  return QVDbTableImpl::getImpl(this)->m_content.setCellStyle(row, column, name);
}

QVDB::ErrorStatus QVDbTable::mergeCells(int minRow, int maxRow, int minColumn, int maxColumn) {
  if (minRow < 0 || minColumn < 0 || maxRow < 0 || maxColumn < 0)
    return QVDB::eInvalidInput;
  return QVDbTableImpl::getImpl(this)->mergeCells(static_cast<unsigned>(minRow), static_cast<unsigned>(maxRow),
                                                  static_cast<unsigned>(minColumn),
                                                  static_cast<unsigned>(maxColumn));
}

bool QVDbTable::isMergedCell(int row, int column, int* minRow, int* maxRow, int* minColumn, int* maxColumn) const {
  if (row < 0 || column < 0)
    return false;
  return QVDbTableImpl::getImpl(this)->isMergedCell(static_cast<unsigned>(row), static_cast<unsigned>(column),
                                                    minRow, maxRow, minColumn, maxColumn);
}

int QVDbTable::numContents(int row, int column) const {
  return QVDbTableImpl::getImpl(this)->m_content.numContents(row, column);
}

bool QVDbTable::hasSubSelection() const {
  return (QVDbTableImpl::getImpl(this)->m_stateFlags & QVDbTableImpl::kHasSubSelection) != 0;
}

QVRxClass* QVDbTable::desc() { return dwgClassMapDesc(kClassName); }
