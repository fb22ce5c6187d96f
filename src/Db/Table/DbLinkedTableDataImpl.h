// QVDbLinkedTableDataImpl: the rows with their cells, the column records,
// the field ids of the cells, the table-level format record, the merged
// ranges and the table style of a table's content. It owns every record and
// none of the objects their ids name.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Db/CellData.h>
#include <QV/Db/CellRange.h>
#include <QV/Db/CellStyle.h>
#include <QV/Db/RowColumnData.h>
#include <QV/Db/Value.h>

#include "Table/DbLinkedDataImpl.h"

#include <functional>

class QVDbLinkedTableData;
class QVDbTableStyle;

class QVDbLinkedTableDataImpl : public QVDbLinkedDataImpl {
 public:
  // One row with one default cell and one default column record.
  QVDbLinkedTableDataImpl();
  ~QVDbLinkedTableDataImpl() override;

  static QVDbLinkedTableDataImpl* getImpl(const QVDbObject* object);

  // --- filing (the object-level forms; dwgOut with `withBase` the embedded
  // one). Counts the data left cannot hold fail the read.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dwgOut(QVDbDwgFiler* filer, bool withBase) const;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  void deepCopy(const QVDbObjectImpl* source) override;
  // A value of an older file holds neither flags nor the text it shows:
  // the save names data of a value that does.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;

  // --- the operations a derived implementation may change
  virtual QVDB::ErrorStatus setCellState(int row, int col, QVDB::CellState state);
  virtual QVDB::ErrorStatus setCellStyle(int row, int col, const wchar_t* name);
  virtual QVDbObjectId getBlockTableRecordId(int row, int col, int content) const;
  virtual QVDB::ErrorStatus setBlockAttributeValue(int row, int col, int content, const QVDbObjectId& attdefId,
                                                   const wchar_t* text);
  virtual QVDB::ErrorStatus setDataType(int row, int col, QVValue::DataType type, QVValue::UnitType unit);
  virtual QVDB::ErrorStatus setDataType(int row, int col, int content, QVValue::DataType type,
                                        QVValue::UnitType unit);
  virtual QVDB::ErrorStatus setBlockTableRecordId(int row, int col, int content, const QVDbObjectId& id);
  // Not implemented.
  virtual int getCustomData(int row, int col) const;
  virtual QVDB::ErrorStatus setCustomData(int row, int col, int data);
  // Not implemented.
  virtual QVDB::ErrorStatus getCustomData(int row, int col, const wchar_t* key, QVValue* value) const;
  virtual QVDB::ErrorStatus setCustomData(int row, int col, const wchar_t* key, const QVValue* value);
  // eInvalidInput for a cell that does not exist.
  virtual int createContent(int row, int col, int index);

  // --- structure
  int rows() const { return static_cast<int>(m_rows.size()); }
  // The cells of row 0.
  int columns() const;
  QVRowData* getRow(int row);
  const QVRowData* getRow(int row) const;
  QVColumnData* getColumnData(int col);
  const QVColumnData* getColumnData(int col) const;
  QVCellData* getCellData(int row, int col);
  const QVCellData* getCellData(int row, int col) const;
  QVCellData* getCell(int row, int col) { return getCellData(row, col); }
  QVDB::ErrorStatus setSize(int rows, int cols);

  // --- cell state
  QVDB::CellState cellState(int row, int col) const;
  bool isContentEditable(int row, int col) const;
  // With `markLinked`, an editable linked cell gets 0x40.
  bool isFormatEditable(int row, int col, bool markLinked);
  bool isLinked(int row, int col) const { return isLinkedCell(row, col); }
  bool isLinkedCell(int row, int col) const;
  // The cell whose linked range holds (row, col), which move to it.
  const QVCellData* getMainLinkedCell(int& row, int& col) const;

  // --- contents
  // Throws logic_error "eInvalidInput" for a cell that does not exist.
  int numContents(int row, int col) const;
  CellContentType getContentType(int row, int col) const;
  CellContentType getContentType(int row, int col, unsigned content) const;
  bool isContentEmpty(int row, int col) const;
  bool isRowEmpty(int row, int first, int last) const;
  bool isColumnEmpty(int col, int first, int last) const;
  QVDB::ErrorStatus defaultCallSetContent(int row, int col, int content,
                                          const std::function<void(QVCellData*, unsigned)>& setter);

  // --- values, texts and formats
  QVDB::ErrorStatus getValue(int row, int col, QVValue& value) const;
  // Evaluates a field content; a cell met again inside its own evaluation,
  // or an evaluation nested too deep, answers "####".
  QVDB::ErrorStatus getValue(int row, int col, unsigned content, QVValue::FormatOption option, QVValue& value);
  QVDB::ErrorStatus setValue(int row, int col, const QVValue& value);
  QVDB::ErrorStatus setValue(int row, int col, unsigned content, const QVValue& value);
  QVDB::String dataFormat(int row, int col) const;
  QVDB::String dataFormat(int row, int col, unsigned content) const;
  QVDB::ErrorStatus setDataFormat(int row, int col, const wchar_t* format);
  QVDB::ErrorStatus setDataFormat(int row, int col, int content, const wchar_t* format);
  QVDB::String getText(int row, int col, int content) const;
  QVDB::String getText(int row, int col, int content, QVValue::FormatOption option) const;

  // --- fields and formulas
  bool hasFormula(const QVCellData* cell, unsigned content) const;
  QVDbObjectId getFieldId(int row, int col) const;
  QVDbObjectId getFieldId(int row, int col, unsigned content) const;
  QVDB::ErrorStatus setFieldId(int row, int col, const QVDbObjectId& id);
  QVDB::ErrorStatus setFieldId(int row, int col, unsigned content, const QVDbObjectId& id);
  void collectFields() const;
  void setFormulaEvaluationOption();

  // --- blocks
  // The first content; the attribute indexes count from 0.
  QVDB::ErrorStatus setBlockTableRecordId(int row, int col, const QVDbObjectId& id);
  QVDB::String getBlockAttributeValue(int row, int col, const QVDbObjectId& attdefId) const;
  void attributeCheck(int row, int col);

  // --- custom data, styles
  static QVCustomData* findCustomData(QVArray<QVCustomData>& list, const QVDB::String& key);
  static int findCustomData(const QVArray<QVCustomData>& list, const QVDB::String& key);
  QVCellStyle* getStyleData(int row, int col, int content);
  const QVCellStyle* getStyleData(int row, int col, int content) const;
  QVDbTableStyle* getTableStyle() const;

  QVArray<QVRowData> m_rows;
  QVArray<QVColumnData> m_columns;
  // Rebuilt by every writer, which are const.
  mutable QVArray<QVDbObjectId> m_fieldIds;
  QVCellStyle m_tableFormat;
  QVArray<QVCellRange> m_mergedRanges;
  QVDbObjectId m_tableStyleId;

 private:
  // The database that values are formatted for: the table style's.
  QVDbDatabase* formatDatabase() const;
  QVDB::String formatted(QVValue& value) const;
};
