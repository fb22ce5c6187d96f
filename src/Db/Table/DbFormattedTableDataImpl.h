// QVDbFormattedTableDataImpl: the format lookups and setters over the
// records that the linked table data holds, and the filing of the
// table-level record and the merged ranges.
#pragma once

#include <QV/Db/CellStyle.h>
#include <QV/Db/CmColor.h>

#include "Table/DbLinkedTableDataImpl.h"

#include <optional>

class QVDbTableStyle;

class QVDbFormattedTableDataImpl : public QVDbLinkedTableDataImpl {
 public:
  QVDbFormattedTableDataImpl() = default;
  ~QVDbFormattedTableDataImpl() override;

  static QVDbFormattedTableDataImpl* getImpl(const QVDbObject* object);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // With `withBase` the linked table data's embedded form first.
  QVDB::ErrorStatus dwgOut(QVDbDwgFiler* filer, bool withBase) const;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  virtual QVDB::ErrorStatus setFlowDirection(QVDB::FlowDirection direction);
  virtual QVDB::ErrorStatus merge(const QVCellRange& range);
  virtual QVDB::CellContentLayout contentLayout(int row, int col) const;
  // At row, column or table level eOk with nothing done.
  virtual QVDB::ErrorStatus setTextHeight(int row, int col, double height);
  virtual QVDB::ErrorStatus setTextHeight(int row, int col, int content, double height);

  // The name of the table style's cell style that the cell, row or column
  // follows; none without a table style.
  std::optional<QVDB::String> cellStyle(int row, int col) const;
  // Whether the record overrides the margin, which then lands in `value`.
  static bool marginIteration(double& value, QVDB::CellMargin margin, const QVCellStyle& record);
  static std::uint32_t getMarginFlag(QVDB::CellMargin margin);

  bool isMerged(int row, int col) const;
  QVCellRange getMergeRange(int row, int col) const;

  double rotation(int row, int col, int content) const;
  double textHeight(int row, int col, int content) const;
  QVCmColor contentColor(int row, int col, int content) const;
  QVDbObjectId textStyle(int row, int col, int content) const;
  double scale(int row, int col, int content) const;
  bool isAutoScale(int row, int col, int content) const;
  QVDB::CellAlignment alignment(int row, int col) const;
  QVCmColor backgroundColor(int row, int col) const;
  QVDB::FlowDirection flowDirection() const;
  double margin(int row, int col, QVDB::CellMargin margin) const;
  int getOverride(int row, int col, int content) const;

  QVDB::ErrorStatus setRotation(int row, int col, int content, double value);
  QVDB::ErrorStatus setScale(int row, int col, int content, double value);
  QVDB::ErrorStatus setContentColor(int row, int col, int content, const QVCmColor& color);
  QVDB::ErrorStatus setTextStyle(int row, int col, int content, const QVDbObjectId& id);
  QVDB::ErrorStatus setAutoScale(int row, int col, int content, bool value);
  QVDB::ErrorStatus setAlignment(int row, int col, QVDB::CellAlignment value);
  QVDB::ErrorStatus setBackgroundColor(int row, int col, const QVCmColor& color);
  QVDB::ErrorStatus setMargin(int row, int col, QVDB::CellMargin margin, double value);
  QVDB::ErrorStatus setFieldId(int row, int col, const QVDbObjectId& id, QVDB::CellOption option);

  // --- grid lines
  // The line of the type in the record that owns the lines of (row, col).
  QVTableGridLine* getGridLine(int row, int col, QVDB::GridLineType type);
  const QVTableGridLine* getGridLine(int row, int col, QVDB::GridLineType type) const;
  // The neighbour's copy of a cell edge; row or col move to the neighbour
  // (also where it has no such cell). Null on the table's border and for
  // inside lines, the indices kept.
  const QVTableGridLine* getAdjoiningLine(int& row, int& col, QVDB::GridLineType type) const;
  QVTableGridLine* getAdjoiningLine(int& row, int& col, QVDB::GridLineType type);
  // 2 or 16 where the table style judges the edge as an inside line.
  QVDB::GridLineType insideGridLineType(int row, int col, QVDB::GridLineType type) const;
  QVDB::GridLineStyle gridLineStyle(int row, int col, QVDB::GridLineType type) const;
  QVDB::LineWeight gridLineWeight(int row, int col, QVDB::GridLineType type) const;
  QVDbObjectId gridLinetype(int row, int col, QVDB::GridLineType type) const;
  QVCmColor gridColor(int row, int col, QVDB::GridLineType type) const;
  QVDB::Visibility gridVisibility(int row, int col, QVDB::GridLineType type) const;
  QVDB::ErrorStatus setGridLineWeight(int row, int col, int types, QVDB::LineWeight weight);
  QVDB::ErrorStatus setGridColor(int row, int col, int types, const QVCmColor& color);
  QVDB::ErrorStatus setGridVisibility(int row, int col, int types, QVDB::Visibility visibility);
  int getOverride(int row, int col, QVDB::GridLineType type) const;

  // The table style when an id is set and it opens as one.
  const QVDbTableStyle* tableStyle() const;

 private:
  // The cell whose format a setter changes: eIsWriteProtected for a
  // format-protected cell; a linked cell is marked format-changed.
  QVDB::ErrorStatus formatTarget(int row, int col, QVCellData*& cell);
  // A content-format value of a cell (content < 0) or of one of its
  // contents: `store` puts it in, the override bit marks a value that
  // `differs` from the one `above` gives (the row's for a cell, the cell's
  // for a content); `noContent` answers a content the cell does not have.
  template <class Value, class Above, class Store, class Differs>
  QVDB::ErrorStatus setCellFormat(int row, int col, int content, std::uint32_t bit, QVDB::ErrorStatus noContent,
                                  const Value& value, Above above, Store store, Differs differs);
  // The same value on a row's or a column's record: a column's is always an
  // override, a row's where its cell style's value is another.
  template <class Value, class Store, class FromStyle>
  QVDB::ErrorStatus setLineFormat(int row, int col, std::uint32_t bit, const Value& value, Store store,
                                  FromStyle fromStyle);
  // The record that owns the grid lines of (row, col); null for none.
  const QVCellStyle* gridRecord(int row, int col) const;
  QVCellStyle* gridRecord(int row, int col);
  // The line of the type in the row's record (the table's for row -1).
  const QVTableGridLine* rowLine(int row, QVDB::GridLineType type) const;
  template <class T, class Apply>
  QVDB::ErrorStatus setGrid(int row, int col, int types, std::uint32_t bit, Apply apply);
};
