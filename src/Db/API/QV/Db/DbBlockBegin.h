// QVDbBlockBegin: the marker entity a block's entities follow. In DXF it carries the block's
// name, flags, base point, external-reference path and description, which it
// reads into and writes from the block table record that owns it; in DWG
// the block's name.
#pragma once

#include <QV/Db/DbEntity.h>

class QVDbBlockBegin : public QVDbEntity {
 public:
  QVDbBlockBegin();
  ~QVDbBlockBegin() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
