// QVDbLinkedTableData ("AcDbLinkedTableData"): the content model of a table,
// rows and columns of cells that each hold contents (a value, a field or a
// block), with one format record per level that the formatted table data
// interprets. Rows and columns are resized only as a whole; contents cannot
// be deleted or moved, tooltips and formulas neither set nor read here, and
// data links exist only as the linked data of cells: those operations, and
// clear, are not implemented.
#pragma once

#include <QV/Base/DbObjectIdArray.h>
#include <QV/Base/OpenMode.h>
#include <QV/Db/CellData.h>
#include <QV/Db/CellRange.h>
#include <QV/Db/DbDataLink.h>
#include <QV/Db/DbLinkedData.h>
#include <QV/Db/Value.h>

class QVDbField;

class QVDbLinkedTableData : public QVDbLinkedData {
 public:
  QVDbLinkedTableData();
  // Adopts `impl`, made by a derived class.
  explicit QVDbLinkedTableData(QVDbObjectImpl* impl);
  ~QVDbLinkedTableData() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus clear() override;

  virtual QVDB::ErrorStatus setSize(int rows, int columns);
  // The number of column records.
  virtual int numColumns() const;
  virtual const wchar_t* getColumnName(int column) const;
  virtual QVDB::ErrorStatus setColumnName(int column, const wchar_t* name);
  virtual int appendColumn(int count);
  virtual int insertColumn(int column, int count);
  virtual QVDB::ErrorStatus deleteColumn(int column, int count);
  virtual int numRows() const;
  virtual bool canInsert(int index, bool row) const;
  virtual int appendRow(int count);
  virtual int insertRow(int row, int count);
  virtual bool canDelete(int index, int count, bool row) const;
  virtual QVDB::ErrorStatus deleteRow(int row, int count);
  virtual bool isContentEditable(int row, int column) const;
  virtual QVDB::CellState cellState(int row, int column) const;
  virtual QVDB::ErrorStatus setCellState(int row, int column, QVDB::CellState state);
  virtual const wchar_t* getToolTip(int row, int column) const;
  virtual QVDB::ErrorStatus setToolTip(int row, int column, const wchar_t* tip);
  virtual int getCustomData(int row, int column) const;
  virtual QVDB::ErrorStatus setCustomData(int row, int column, int data);
  virtual QVDB::ErrorStatus getCustomData(int row, int column, const wchar_t* key, QVValue* value) const;
  virtual QVDB::ErrorStatus setCustomData(int row, int column, const wchar_t* key, const QVValue* value);
  virtual bool isLinked(int row, int column) const;
  virtual QVDbObjectId getDataLink(int row, int column) const;
  virtual QVDB::ErrorStatus getDataLink(int row, int column, QVDbDataLink*& link, QVDB::OpenMode mode) const;
  virtual int getDataLink(const QVCellRange* range, QVDbObjectIdArray& ids) const;
  virtual QVDB::ErrorStatus setDataLink(int row, int column, const QVDbObjectId& id, bool update);
  virtual QVDB::ErrorStatus setDataLink(const QVCellRange& range, const QVDbObjectId& id, bool update);
  virtual QVCellRange getDataLinkRange(int row, int column) const;
  virtual QVDB::ErrorStatus removeDataLink(int row, int column);
  virtual QVDB::ErrorStatus removeDataLink();
  virtual QVDB::ErrorStatus updateDataLink(int row, int column, QVDB::UpdateDirection direction,
                                           QVDB::UpdateOption option);
  virtual QVDB::ErrorStatus updateDataLink(QVDB::UpdateDirection direction, QVDB::UpdateOption option);
  // Throws logic_error "eInvalidInput" for a cell that does not exist.
  virtual int numContents(int row, int column) const;
  virtual int createContent(int row, int column, int index);
  virtual QVDB::ErrorStatus moveContent(int row, int column, int from, int to);
  virtual QVDB::ErrorStatus deleteContent(int row, int column, int content);
  virtual QVDB::ErrorStatus deleteContent(int row, int column);
  virtual QVDB::ErrorStatus deleteContent(const QVCellRange& range);
  virtual CellContentType contentType(int row, int column) const;
  virtual CellContentType contentType(int row, int column, int content) const;
  virtual QVDB::ErrorStatus getDataType(int row, int column, QVValue::DataType& type,
                                        QVValue::UnitType& unit) const;
  virtual QVDB::ErrorStatus getDataType(int row, int column, int content, QVValue::DataType& type,
                                        QVValue::UnitType& unit) const;
  virtual QVDB::ErrorStatus setDataType(int row, int column, QVValue::DataType type, QVValue::UnitType unit);
  virtual QVDB::ErrorStatus setDataType(int row, int column, int content, QVValue::DataType type,
                                        QVValue::UnitType unit);
  virtual QVDB::String dataFormat(int row, int column) const;
  virtual QVDB::String dataFormat(int row, int column, int content) const;
  virtual QVDB::ErrorStatus setDataFormat(int row, int column, const wchar_t* format);
  virtual QVDB::ErrorStatus setDataFormat(int row, int column, int content, const wchar_t* format);
  virtual QVDB::ErrorStatus getValue(int row, int column, QVValue& value) const;
  virtual QVDB::ErrorStatus getValue(int row, int column, int content, QVValue::FormatOption option,
                                     QVValue& value) const;
  virtual QVDB::ErrorStatus setValue(int row, int column, const QVValue& value);
  virtual QVDB::ErrorStatus setValue(int row, int column, int content, const QVValue& value);
  virtual QVDB::ErrorStatus setValue(int row, int column, int content, const QVValue& value,
                                     QVValue::ParseOption option);
  virtual QVDB::String getText(int row, int column) const;
  virtual QVDB::String getText(int row, int column, int content) const;
  virtual QVDB::String getText(int row, int column, int content, QVValue::FormatOption option) const;
  virtual QVDB::ErrorStatus setText(int row, int column, const wchar_t* text);
  virtual QVDB::ErrorStatus setText(int row, int column, int content, const wchar_t* text);
  virtual bool hasFormula(int row, int column, int content) const;
  // A field content whose field code holds "\AcExpr ".
  virtual bool hasFormula(QVCellData* cell, unsigned content) const;
  virtual QVDB::String getFormula(int row, int column, int content) const;
  virtual QVDB::ErrorStatus setFormula(int row, int column, int content, const wchar_t* formula);
  virtual QVDbObjectId getFieldId(int row, int column) const;
  virtual QVDbObjectId getFieldId(int row, int column, int content) const;
  virtual QVDB::ErrorStatus setFieldId(int row, int column, const QVDbObjectId& id);
  virtual QVDB::ErrorStatus setFieldId(int row, int column, int content, const QVDbObjectId& id);
  virtual QVDB::ErrorStatus getField(int row, int column, int content, QVDbField*& field,
                                     QVDB::OpenMode mode) const;
  virtual QVDbObjectId getBlockTableRecordId(int row, int column) const;
  virtual QVDbObjectId getBlockTableRecordId(int row, int column, int content) const;
  virtual QVDB::ErrorStatus setBlockTableRecordId(int row, int column, const QVDbObjectId& id);
  virtual QVDB::ErrorStatus setBlockTableRecordId(int row, int column, int content, const QVDbObjectId& id);
  virtual QVDB::String getBlockAttributeValue(int row, int column, const QVDbObjectId& attdefId) const;
  // On the first content: `content` is not used.
  virtual QVDB::String getBlockAttributeValue(int row, int column, int content, const QVDbObjectId& attdefId) const;
  virtual QVDB::ErrorStatus setBlockAttributeValue(int row, int column, const QVDbObjectId& attdefId,
                                                   const wchar_t* text);
  virtual QVDB::ErrorStatus setBlockAttributeValue(int row, int column, int content, const QVDbObjectId& attdefId,
                                                   const wchar_t* text);
  virtual QVDB::ErrorStatus evaluateFormula();

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};
