// QVDbTableContentImpl: the formatted table data that also files and copies
// the table style id.
#pragma once

#include "Table/DbFormattedTableDataImpl.h"

class QVDbTableContentImpl : public QVDbFormattedTableDataImpl {
 public:
  QVDbTableContentImpl() = default;
  ~QVDbTableContentImpl() override;

  static QVDbTableContentImpl* getImpl(const QVDbObject* object);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // The table's embedded form: with `withBase` the bases without object
  // header, then the table style id.
  QVDB::ErrorStatus dwgOut(QVDbDwgFiler* filer, bool withBase) const;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // The table style id only from another table content.
  void deepCopy(const QVDbObjectImpl* source) override;

  virtual QVDB::ErrorStatus setRowHeight(int row, double height);
  virtual QVDB::ErrorStatus setColumnWidth(int column, double width);
};
