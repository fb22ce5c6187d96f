// QVDbTableStyleImpl: the data of a table style: the older whole-table
// values beside the cell styles of its rows and of the table as a whole.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/CellStyle.h>

#include "Objects/DbObjectImpl.h"

#include <cstdint>

class QVDbDatabase;

class QVDbTableStyleImpl : public QVDbObjectImpl {
 public:
  // The three row cell styles, then the table's own.
  QVDbTableStyleImpl();
  ~QVDbTableStyleImpl() override;

  // Up to AC1021 the older layout of three rows; later the table's and
  // every row's cell style. A read names its failing status; a flow
  // direction above 1 in the older layout is eInvalidInput.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // DXF keeps the older layout only. A row text style the database lacks
  // is read as "Standard", with a warning.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // The round-trip entries of the extension dictionary are taken and
  // removed on load, made on save.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // Brings the older and newer margins into line when a file brought only
  // one of them.
  void correctDefaultValue(QVDB::SaveFileType type, QVDB::AcDbDwgVersion version);

  static QVDbTableStyleImpl* getImpl(const QVDbObject* style);

  // The name of the first cell style of the id; empty when none has it.
  QVDB::String cellStyleName(int id) const;
  // The id of the first cell style of exactly that name; 0 when none has it.
  int cellStyleId(const wchar_t* name) const;
  // Indexes into m_tableRows; -1 when there is none.
  int rowIndex(QVDB::RowType row) const;
  int findStyle(const wchar_t* name) const;
  int findStyleById(int id) const;
  // By the name rule: null, empty or "Table" the table cell style, any
  // other name the first row cell style of it; null when there is none.
  const QVCellStyle* getCellStyle(const wchar_t* name) const;
  QVCellStyle* getCellStyle(const wchar_t* name);
  static int gridLineIndex(QVDB::GridLineType line) { return QVCellStyle::gridLineIndex(line); }
  static int cellMarginIndex(QVDB::CellMargin margin) { return QVCellStyle::marginIndex(margin); }
  // The text style of the element; the null id for -1.
  QVDbObjectId textStyleImpl(int index) const;
  // The table cell style's margins from the two margin fields.
  void setTableStyleDefault(QVDbDatabase* db);
  void setHorzCellMarginByCellStyle(double margin, const wchar_t* name);
  void setVertCellMarginByCellStyle(double margin, const wchar_t* name);
  // The two margin fields from the cell styles, as a read of a newer DWG
  // file takes them: the style's own cell style when its margins are set,
  // otherwise the data row's, which the own cell style then takes too.
  void marginsFromCellStyles();
  // The database's defaults; logic_error "...: eNoDatabase" when `db` is
  // null.
  void setDatabaseDefaults(QVDbDatabase* db);

  // Not implemented.
  int getNewCellStyleID() const;
  int addCellStyle(const wchar_t* name);
  QVTableGridLine* getGridLine(QVDB::GridLineType line, const wchar_t* name);
  static bool isModifiedForRecompute(const QVDbObject* object);

  // Marks the style modified, so that its tables are drawn anew.
  static void setModifiedForRecompute(QVDbObject* object, bool on);

  QVDB::String m_description;
  QVDB::FlowDirection m_flowDirection = QVDB::kTtoB;
  std::uint16_t m_bitFlags = 0;
  double m_horzCellMargin = 0.06;
  double m_vertCellMargin = 0.06;
  bool m_titleSuppressed = false;
  bool m_headerSuppressed = false;
  // "_DATA", "_TITLE", "_HEADER", then any further cell style.
  QVArray<QVCellStyle> m_tableRows;
  QVCellStyle m_tableCellStyle;
  // Kept and filed, not interpreted.
  std::uint8_t m_Ac24Unk1 = 0;
  std::uint32_t m_Ac24Unk2 = 8;
  std::uint32_t m_Ac24Unk3 = 101;
  QVDbObjectId m_templateId;
  // Set by the save conversion: the load conversion that follows a save
  // takes back its own round-trip record and leaves the fields as they are,
  // so that a save to an older version loses nothing held.
  bool m_convertedForSave = false;
};
