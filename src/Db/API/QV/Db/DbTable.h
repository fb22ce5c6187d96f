// QVDbTable ("AcDbTable", DXF "ACAD_TABLE"): a block reference whose block
// shows a table. Only what its cells, their content and its close need is
// here yet; its filing, registration and interface come with the table's
// filing.
#pragma once

#include <QV/Db/DbBlockReference.h>

class QVDbTable : public QVDbBlockReference {
 public:
  QVDbTable();
  ~QVDbTable() override;

  QVRxClass* isA() const override;

  // The table's own close processing, then the block reference's.
  QVDB::ErrorStatus subClose() override;

  // The id the table holds, whether it opens or not.
  virtual QVDbObjectId tableStyle() const;
  // The counts of the cell grid, which follow the content only after the
  // grid is rebuilt from it.
  virtual int numRows() const;
  virtual int numColumns() const;
  // The text style the table's content gives the cell.
  QVDbObjectId textStyle(int row, int column) const;
  // The content's cell style name; column -1 names the row's.
  virtual QVDB::String cellStyle(int row, int column) const;
  virtual QVDB::ErrorStatus setCellStyle(int row, int column, const wchar_t* name);
  // Merges a range of the cell grid.
  virtual QVDB::ErrorStatus mergeCells(int minRow, int maxRow, int minColumn, int maxColumn);
  // By the content's merge ranges; each output given receives the range's
  // top row, bottom row, left column and right column.
  virtual bool isMergedCell(int row, int column, int* minRow = nullptr, int* maxRow = nullptr,
                            int* minColumn = nullptr, int* maxColumn = nullptr) const;
  virtual int numContents(int row, int column) const;
  virtual bool hasSubSelection() const;

  // The class registered under "AcDbTable", looked up by name.
  static QVRxClass* desc();
};
