// QVDbViewportTable: the drawing's tiled model-space viewport
// configurations. The configuration in use is the one whose records are
// named "*Active"; the first of them in table order is the active viewport.
#pragma once

#include <QV/Db/DbAbstractViewTable.h>

class QVDbViewportTableIterator;

class QVDbViewportTable : public QVDbAbstractViewTable {
 public:
  QVDbViewportTable();
  ~QVDbViewportTable() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  using QVDbSymbolTable::newIterator;
  // Deletes the iterator `iterator` holds and stores a new one, which the
  // caller owns.
  QVDB::ErrorStatus newIterator(QVDbViewportTableIterator*& iterator, bool atBeginning = true,
                                bool skipErased = true) const;
  // The first live record named "*Active" (any case); null for none.
  QVDbObjectId getActiveViewportId() const;
  // Moves the record to the front of the table, whatever its name: only a
  // record named "*Active" becomes the active viewport so. Nothing when it
  // is the active viewport already; logic_error "eKeyNotFound" for an id the
  // table does not hold.
  void setActiveViewport(QVDbObjectId id);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
