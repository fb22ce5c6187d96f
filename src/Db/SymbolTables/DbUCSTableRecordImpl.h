// QVDbUCSTableRecordImpl: a named UCS holds the UCS description and the
// list of origins that orthographic UCSs take relative to it.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Ge/GePoint3d.h>

#include "Dictionaries/UCSInfo.h"
#include "SymbolTables/DbSymbolTableRecordImpl.h"

#include <cstdint>

class QVDbUCSTableRecord;

class QVDbUCSTableRecordImpl : public QVDbSymbolTableRecordImpl, public QVUCSInfo {
 public:
  // An orthographic type and the origin it takes.
  struct OrthoOrigin {
    std::int16_t type = 0;
    QVGePoint3d origin{0.0, 0.0, 0.0};
  };
  // Each entry takes at least this many bits in a file: a type and three
  // coordinates of two bits each.
  static constexpr unsigned kMinEntryBits = 8;

  QVDbUCSTableRecordImpl() = default;
  ~QVDbUCSTableRecordImpl() override;

  static QVDbUCSTableRecordImpl* getImpl(const QVDbUCSTableRecord* record);

  // An entry count beyond what the record holds ends the read with
  // eDwgObjectImproperlyRead.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVDB::String dxfClassName() const override;

  QVArray<OrthoOrigin>& orthoOrigins() { return m_orthoOrigins; }
  const QVArray<OrthoOrigin>& orthoOrigins() const { return m_orthoOrigins; }

 private:
  QVArray<OrthoOrigin> m_orthoOrigins;
};
