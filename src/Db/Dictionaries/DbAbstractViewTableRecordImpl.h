// The data of the view-record base: the shared view parameters, the view
// width and whether the UCS is saved with the viewport. The concrete records
// set width and flag in their constructors.
#pragma once

#include "Dictionaries/ViInfo.h"
#include "SymbolTables/DbSymbolTableImpl.h"
#include "SymbolTables/DbSymbolTableRecordImpl.h"

class QVDbAbstractViewTableRecord;

class QVDbAbstractViewTableImpl : public QVDbSymbolTableImpl {
 public:
  QVDbAbstractViewTableImpl() = default;
  ~QVDbAbstractViewTableImpl() override;
};

class QVDbAbstractViewTableRecordImpl : public QVDbSymbolTableRecordImpl {
 public:
  QVDbAbstractViewTableRecordImpl() = default;
  ~QVDbAbstractViewTableRecordImpl() override;

  // As stored, without a type check.
  static QVDbAbstractViewTableRecordImpl* getImpl(const QVDbAbstractViewTableRecord* record);

  // The record part, then height, width and the view fields of the filer's
  // version; a failing record part ends it with its status.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // The record's conversion, then the owned sun's.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVDB::String dxfClassName() const override;

  QVDbObjectId visualStyle() const { return m_viewInfo.m_visualStyleId; }
  // Whether the record has the UCS of `other`: its flag and every field.
  bool sameUcs(const QVDbAbstractViewTableRecordImpl& other) const;

  QVViInfo m_viewInfo;
  double m_width = 0.0;
  bool m_ucsSavedWithViewport = false;
};
