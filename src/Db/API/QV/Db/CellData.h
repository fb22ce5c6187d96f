// The records of one table cell: the cell (QVCellData) with its contents
// (QVCellContent), the attribute values of a block content (QVAttrContent),
// named custom values (QVCustomData) and the reference to a data link
// (QVLinkedData). Plain values owned by their holders and copied deeply;
// the row records hold the cells, the linked table data the rows.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>
#include <QV/Db/CellStyle.h>
#include <QV/Db/TableCell.h>
#include <QV/Db/Value.h>

class IQVXmlDBFiler;
class QVDbDwgFiler;
class QVDbDxfFiler;

namespace QVDB {

// The bits of a cell's state that the table model reads; the others pass
// through filing unchanged.
enum CellState : int {
  kCellStateNone = 0,
  kCellStateContentLocked = 0x1,
  kCellStateContentReadOnly = 0x2,
  kCellStateLinked = 0x4,
  kCellStateContentModifiedAfterUpdate = 0x8,
  kCellStateFormatLocked = 0x10,
  kCellStateFormatReadOnly = 0x20,
  kCellStateFormatModifiedAfterUpdate = 0x40,
};

// Placing a field into a cell: 1 gives the field the cell's format string.
enum CellOption : int {
  kCellOptionNone = 0,
  kInheritCellFormat = 1,
};

}  // namespace QVDB

// What a content holds.
enum CellContentType : int {
  kCellContentTypeUnknown = 0,
  kCellContentTypeValue = 1,
  kCellContentTypeField = 2,
  kCellContentTypeBlock = 4,
};

struct QVCustomData {
  // The DATAMAP block of a list. The writer stops at the first value that
  // fails and returns its status; the reader starts at the block's 1
  // "DATAMAP_BEGIN" and fails with eBadDxfSequence where the items do not
  // agree with their count.
  static QVDB::ErrorStatus dxfOutCUSTOMDATA(QVDbDxfFiler* filer, const QVArray<QVCustomData>& list);
  static QVDB::ErrorStatus dxfInCUSTOMDATA(QVDbDxfFiler* filer, QVArray<QVCustomData>& list);
  // The DWG form of a list: the count, then name and value per item. A count
  // the data cannot hold fails with eDwgObjectImproperlyRead; with
  // `valueFailureEnds` a value that fails to read ends the list with its
  // status, else value statuses are not looked at.
  static QVDB::ErrorStatus dwgInList(QVDbDwgFiler* filer, QVArray<QVCustomData>& list, bool valueFailureEnds);
  static void dwgOutList(QVDbDwgFiler* filer, const QVArray<QVCustomData>& list);

  void WriteXmlDump(IQVXmlDBFiler& filer);

  QVDB::String m_name;
  QVValue m_value;
};

struct QVAttrContent {
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const;
  // Not implemented: the content files its attribute values inline.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const;
  void WriteXmlDump(IQVXmlDBFiler& filer);

  QVDB::String m_attrValue;
  QVDbObjectId m_attDefId;
  // 1-based among the block's non-constant attribute definitions.
  int m_index = 0;
};

struct QVCellContent {
  // A type other than value, field or block cannot be read on: the load
  // ends through the fatal-error hook. An attribute count the data cannot
  // hold fails with eDwgObjectImproperlyRead.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const;
  // From 302 "CONTENT" to 309 "FORMATTEDCELLCONTENT_END"; a failing value
  // write ends it with its status.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const;
  // The reader starts after the 302; its two blocks' readers after their
  // begin markers. eBadDxfSequence where the attribute values do not agree
  // with their count.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfInCONTENT(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfInFORMATTEDCELLCONTENT(QVDbDxfFiler* filer);
  // Into the element the cell opens.
  void WriteXmlDump(IQVXmlDBFiler& filer);

  CellContentType m_type = kCellContentTypeValue;
  QVValue m_value;
  // The field or the block table record.
  QVDbObjectId m_id;
  // Non-zero: the content format of m_format is filed with the content.
  short m_formatFlag = 1;
  QVCellStyle m_format;
  QVArray<QVAttrContent> m_attributes;
};

struct QVLinkedData {
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const;
  // Not implemented: the cell reads these groups itself.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer);
  void WriteXmlDump(IQVXmlDBFiler& filer);

  QVDbObjectId m_dataLinkId;
  int m_rows = 0;
  int m_cols = 0;
  // Passes through filing unchanged.
  int m_gc96 = 0;
};

struct QVCellData {
  QVCellData() = default;
  QVCellData(const QVCellData& other) = default;
  QVCellData(QVCellData&& other) = default;
  QVCellData& operator=(const QVCellData& other) = default;
  QVCellData& operator=(QVCellData&& other) = default;

  // Counts the data cannot hold fail the read with
  // eDwgObjectImproperlyRead; value statuses are not looked at.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const;
  // From 300 "CELL" to the end of the TABLECELL block; always eOk.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const;
  QVDB::ErrorStatus dxfOutLINKEDTABLEDATACELL(QVDbDxfFiler* filer) const;
  QVDB::ErrorStatus dxfOutFORMATTEDTABLEDATACELL(QVDbDxfFiler* filer) const;
  QVDB::ErrorStatus dxfOutTABLECELL(QVDbDxfFiler* filer) const;
  // The reader starts after the 300 "CELL" and ends with the TABLECELL
  // block; its blocks' readers start after their begin markers.
  // eBadDxfSequence where custom data or attribute values do not agree with
  // their counts.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfInLINKEDTABLEDATACELL(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfInFORMATTEDTABLEDATACELL(QVDbDxfFiler* filer);
  QVDB::ErrorStatus dxfInTABLECELL(QVDbDxfFiler* filer);
  // Into the element the row opens.
  void WriteXmlDump(IQVXmlDBFiler& filer);

  QVDB::CellState m_state = QVDB::kCellStateNone;
  QVDB::String m_toolTip;
  int m_intCustomData = 0;
  QVArray<QVCustomData> m_customData;
  // Non-zero: m_linkedData holds the data link. DXF files 3 as 1.
  int m_linkedFlag = 0;
  QVLinkedData m_linkedData;
  QVArray<QVCellContent> m_contents;
  QVCellStyle m_format;
  QVTableCell m_tableCell;
  // The table style's cell style the cell follows; 0 none.
  int m_cellStyleId = 0;
  // Not filed: 3 while the cell's field evaluation runs.
  short m_evalState = 0;
};
