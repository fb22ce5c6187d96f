// QVDbTableContent ("AcDbTableContent", DXF "TABLECONTENT"): the content of
// a table (the formatted table data) with the table style whose cell styles
// the cells name. It is embedded in every table and stands alone in a
// drawing's objects.
#pragma once

#include <QV/Db/DbFormattedTableData.h>

class QVDbTableContent : public QVDbFormattedTableData {
 public:
  QVDbTableContent();
  // Adopts `impl`, made by a derived class.
  explicit QVDbTableContent(QVDbObjectImpl* impl);
  ~QVDbTableContent() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Any id is stored as it is.
  virtual QVDB::ErrorStatus setTableStyleId(const QVDbObjectId& id);
  virtual QVDB::ErrorStatus setCellStyle(int row, int column, const wchar_t* name);
  // eInvalidIndex for a row or column that does not exist.
  virtual QVDB::ErrorStatus setRowHeight(int row, double height);
  virtual QVDB::ErrorStatus setColumnWidth(int column, double width);
  virtual QVDbObjectId tableStyleId() const;
  // Null without a table style id; valid until the next call on the
  // content.
  virtual const wchar_t* cellStyle(int row, int column) const;
  // Throw out_of_range "Out of range" for a row or column that does not
  // exist.
  virtual double rowHeight(int row) const;
  virtual double columnWidth(int column) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();

 private:
  mutable QVDB::String m_cellStyleName;
};
