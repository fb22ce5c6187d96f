// QVDbRegAppTableRecordImpl: a registered application: the record base and
// one byte that DWG files carry after it (DXF group 71).
#pragma once

#include "SymbolTables/DbSymbolTableRecordImpl.h"

#include <cstdint>

class QVDbRegAppTableRecord;

class QVDbRegAppTableRecordImpl : public QVDbSymbolTableRecordImpl {
 public:
  QVDbRegAppTableRecordImpl() = default;
  ~QVDbRegAppTableRecordImpl() override;

  static QVDbRegAppTableRecordImpl* getImpl(const QVDbRegAppTableRecord* record);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // eInvalidSymbolTableName without a name, eInvalidSymTableFlag without
  // group 70.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVDB::String dxfClassName() const override;

  std::uint8_t unknownByte() const { return m_UnkUInt8; }
  void setUnknownByte(std::uint8_t value) { m_UnkUInt8 = value; }

 private:
  // Expected as 1 on "ADE_ENTITY_LOCK" and "ADE_PROJECTION" only, but kept
  // whatever it holds.
  std::uint8_t m_UnkUInt8 = 0;
};
