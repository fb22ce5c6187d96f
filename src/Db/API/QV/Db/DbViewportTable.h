// QVDbViewportTable: the drawing's tiled model-space viewport
// configurations. The configuration in use is the one whose records are
// named "*Active"; the first of them in table order is the active viewport.
#pragma once

#include <QV/Db/DbAbstractViewTable.h>

class QVDbViewportTable : public QVDbAbstractViewTable {
 public:
  QVDbViewportTable();
  ~QVDbViewportTable() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // The first live record named "*Active" (any case); null for none.
  QVDbObjectId getActiveViewportId() const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
