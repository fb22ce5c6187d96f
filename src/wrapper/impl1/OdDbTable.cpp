#include <QV/Wrapper/OdDbTable.h>

#include <QV/Db/DbTable.h>
#include <QV/Wrapper/WrapHelper.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbTable, QVDbTable)

namespace {

QVDbTable* engineOf(const OdDbTable* table) { return facade::engineAs<QVDbTable>(table->engineObject()); }

int signedOf(unsigned int value) { return static_cast<int>(value); }

// A range bound stored where the caller gave room for it.
void storeBound(unsigned int* target, int value) {
  if (target != nullptr)
    *target = static_cast<unsigned int>(value);
}

}  // namespace

OdDb::LineWeight OdDbTable::gridLineWeight(unsigned int row, unsigned int column, OdDb::CellEdgeMask edge) const {
  return facade::engineCall([&] { return engineOf(this)->gridLineWeight(signedOf(row), signedOf(column), edge); });
}

OdDb::Visibility OdDbTable::gridVisibility(unsigned int row, unsigned int column, OdDb::CellEdgeMask edge) const {
  return facade::engineCall([&] { return engineOf(this)->gridVisibility(signedOf(row), signedOf(column), edge); });
}

bool OdDbTable::isMergedCell(unsigned int row, unsigned int column, unsigned int* minRow, unsigned int* maxRow,
                             unsigned int* minColumn, unsigned int* maxColumn) const {
  int first = 0;
  int last = 0;
  int left = 0;
  int right = 0;
  const bool merged = facade::engineCall(
      [&] { return engineOf(this)->isMergedCell(signedOf(row), signedOf(column), &first, &last, &left, &right); });
  storeBound(minRow, first);
  storeBound(maxRow, last);
  storeBound(minColumn, left);
  storeBound(maxColumn, right);
  return merged;
}

OdDb::FlowDirection OdDbTable::flowDirection() const { return engineOf(this)->flowDirection(); }
QVGeVector3d OdDbTable::direction() const { return engineOf(this)->direction(); }
double OdDbTable::height() const { return engineOf(this)->height(); }
unsigned int OdDbTable::numRows() const { return static_cast<unsigned int>(engineOf(this)->numRows()); }
unsigned int OdDbTable::numColumns() const { return static_cast<unsigned int>(engineOf(this)->numColumns()); }

double OdDbTable::columnWidth(unsigned int column) const {
  return facade::engineCall([&] { return engineOf(this)->columnWidth(signedOf(column)); });
}
double OdDbTable::rowHeight(unsigned int row) const {
  return facade::engineCall([&] { return engineOf(this)->rowHeight(signedOf(row)); });
}
OdDb::CellAlignment OdDbTable::alignment(unsigned int row, unsigned int column) const {
  return facade::engineCall([&] { return engineOf(this)->alignment(signedOf(row), signedOf(column)); });
}
OdDb::CellType OdDbTable::cellType(unsigned int row, unsigned int column) const {
  return facade::engineCall([&] { return engineOf(this)->cellType(signedOf(row), signedOf(column)); });
}
OdDbObjectId OdDbTable::textStyle(OdDb::RowType row) const {
  return WrapHelper::ToOd(facade::engineCall([&] { return engineOf(this)->textStyle(row); }));
}
OdDbObjectId OdDbTable::textStyle(unsigned int row, unsigned int column) const {
  return WrapHelper::ToOd(facade::engineCall([&] { return engineOf(this)->textStyle(signedOf(row), signedOf(column)); }));
}
QVCmColor OdDbTable::contentColor(unsigned int row, unsigned int column) const {
  return facade::engineCall([&] { return engineOf(this)->contentColor(signedOf(row), signedOf(column)); });
}
double OdDbTable::textHeight(unsigned int row, unsigned int column) const {
  return facade::engineCall([&] { return engineOf(this)->textHeight(signedOf(row), signedOf(column)); });
}
OdDb::RotationAngle OdDbTable::textRotation(unsigned int row, unsigned int column) const {
  return facade::engineCall([&] { return engineOf(this)->textRotation(signedOf(row), signedOf(column)); });
}
bool OdDbTable::isContentEditable(unsigned int row, unsigned int column) const {
  return facade::engineCall([&] { return engineOf(this)->isContentEditable(signedOf(row), signedOf(column)); });
}
bool OdDbTable::isFormatEditable(unsigned int row, unsigned int column) const {
  return facade::engineCall([&] { return engineOf(this)->isFormatEditable(signedOf(row), signedOf(column)); });
}
double OdDbTable::scale(unsigned int row, unsigned int column, unsigned int content) const {
  return facade::engineCall(
      [&] { return engineOf(this)->scale(signedOf(row), signedOf(column), signedOf(content)); });
}

OdString OdDbTable::textString(int row, int column, OdValue::FormatOption option) const {
  const QVValue::FormatOption engineOption = WrapHelper::ToQV(option);
  QVDB::String text;
  facade::engineCall([&] { return engineOf(this)->textString(row, column, engineOption, text); });
  return OdString(text);
}
