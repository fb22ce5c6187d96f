// The viewport table: it names its records "VPORT" in DXF, lets several
// records share a name (one "*Active" record per tile of the configuration
// in use) and finds the active viewport by its order.
#pragma once

#include <QV/Base/DbObjectId.h>

#include "Dictionaries/DbAbstractViewTableRecordImpl.h"
#include "SymbolTables/DbSymbolTableIteratorImpl.h"
#include "SymbolTables/DbViewportTableRecordImpl.h"

class QVDbViewportTableRecord;

class QVDbViewportTableImpl : public QVDbAbstractViewTableImpl {
 public:
  QVDbViewportTableImpl() = default;
  ~QVDbViewportTableImpl() override;

  static QVDbViewportTableImpl* getImpl(const QVDbSymbolTable* table);

  // The round-trip sections of the table's xrecord, each keyed by a
  // record's rectangle, into the records.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // What the records of a file up to AC1018 cannot hold, which the load
  // takes back, into the table's round-trip data.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  // The table's groups, then every record up to "ENDTAB", records of one
  // name included; runtime_error "Bad sequence" for a group other than 0
  // where a record should start.
  QVDB::ErrorStatus dxfIn(QVDbDxfFiler* filer) override;
  // An "*Active" record not read leaves the table without the drawing's
  // view: a default one stands for it, which every save names.
  void addDefaultActive(QVDbDxfFiler* filer);
  QVDB::String getEntryDxfName() const override;
  bool needNameUnicity(QVDbSymbolTableRecord* record) override;

  // The first live record named "*Active" (any case); null for none.
  QVDbObjectId getActiveViewportId() const;
  // Makes the record the table's first; nothing when it is the active one
  // already. logic_error "eKeyNotFound" for an id the table does not hold.
  void setActiveViewport(const QVDbObjectId& id);
  // "VTR_" and the four corner coordinates, each with three decimals and
  // followed by "_".
  static QVDB::String formatViewportId(const QVDbViewportTableRecord* record);
  // Unlinks the section that `before` precedes (the head's when `before` is
  // null) up to `next`, which then follows `before` or heads the chain.
  static void skipSection(resbuf*& head, resbuf*& next, resbuf*& before);
};

class QVDbViewportTableIteratorImpl : public QVDbSymbolTableIteratorImpl {
 public:
  using QVDbSymbolTableIteratorImpl::QVDbSymbolTableIteratorImpl;
  ~QVDbViewportTableIteratorImpl() override;
};
