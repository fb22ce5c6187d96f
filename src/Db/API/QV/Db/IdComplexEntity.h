// QVIdComplexEntity: a piece of a documentation view's geometry
// (ACIDCOMPLEXENTITY) as lists of line, circle and arc records, which only
// a DWG file gives it.
#pragma once

#include <QV/Db/DbEntity.h>

class QVIdComplexEntityImpl;

class QVIdComplexEntity : public QVDbEntity {
 public:
  QVIdComplexEntity();
  // Adopts `impl`.
  explicit QVIdComplexEntity(QVIdComplexEntityImpl* impl);
  ~QVIdComplexEntity() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // The viewport entity that shows it; not checked when set.
  QVDbObjectId vportId() const;
  void setVportId(QVDbObjectId id);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*callback)());
  static void rxUninit();
};
