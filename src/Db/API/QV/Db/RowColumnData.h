// The row and column records of the linked table data: a row owns its cells
// in column order with the row's format, custom data, cell style id and
// height; a column holds its name, format, custom data, cell style id and
// width. Plain values, copied deeply.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>
#include <QV/Db/CellData.h>
#include <QV/Db/CellStyle.h>

class IQVXmlDBFiler;
class QVDbDwgFiler;
class QVDbDxfFiler;

struct QVRowData {
  QVRowData() = default;
  QVRowData(const QVRowData& other) = default;
  QVRowData(QVRowData&& other) = default;
  QVRowData& operator=(const QVRowData& other) = default;
  QVRowData& operator=(QVRowData&& other) = default;

  // Counts the data cannot hold fail the read with
  // eDwgObjectImproperlyRead; value statuses are not looked at.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const;
  // From 301 "ROW" to the end of the TABLEROW block; eOk.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const;
  QVDB::ErrorStatus dxfOutTABLEFORMAT(QVDbDxfFiler* filer) const;
  QVDB::ErrorStatus dxfOutTABLEROW(QVDbDxfFiler* filer) const;
  // The reader starts after the 301 "ROW" and ends with the TABLEROW block.
  // eBadDxfSequence where the cells do not agree with their count (and
  // where a cell's own lists do not).
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfInTABLEFORMAT(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfInTABLEROW(QVDbDxfFiler* filer);
  // Into the element the linked table data opens.
  void WriteXmlDump(IQVXmlDBFiler& filer);

  QVArray<QVCellData> m_cells;
  QVCellStyle m_format;
  int m_intCustomData = 0;
  QVArray<QVCustomData> m_customData;
  // The table style's cell style the row follows; 0 none.
  int m_cellStyleId = 0;
  double m_height = 0.0;
};

struct QVColumnData {
  QVColumnData() = default;
  QVColumnData(const QVColumnData& other) = default;
  QVColumnData(QVColumnData&& other) = default;
  QVColumnData& operator=(const QVColumnData& other) = default;
  QVColumnData& operator=(QVColumnData&& other) = default;
  void swap(QVColumnData& other);

  // A custom value that fails to read ends the column with its status; a
  // count the data cannot hold with eDwgObjectImproperlyRead.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const;
  // The three blocks; the 300 "COLUMN" before them is the caller's. A custom
  // value that fails to write ends the form with its status.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const;
  QVDB::ErrorStatus dxfOutLINKEDTABLEDATACOLUMN(QVDbDxfFiler* filer) const;
  QVDB::ErrorStatus dxfOutFORMATTEDTABLEDATACOLUMN(QVDbDxfFiler* filer) const;
  QVDB::ErrorStatus dxfOutTABLECOLUMN(QVDbDxfFiler* filer) const;
  // The reader ends with the TABLECOLUMN block; eBadDxfSequence where the
  // custom data do not agree with their count.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfInLINKEDTABLEDATACOLUMN(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfInFORMATTEDTABLEDATACOLUMN(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfInTABLECOLUMN(QVDbDxfFiler* filer);
  // Into the element the linked table data opens.
  void WriteXmlDump(IQVXmlDBFiler& filer);

  QVDB::String m_name;
  int m_intCustomData = 0;
  QVArray<QVCustomData> m_customData;
  QVCellStyle m_format;
  // The table style's cell style the column follows; 0 none.
  int m_cellStyleId = 0;
  double m_width = 1.0;
};
