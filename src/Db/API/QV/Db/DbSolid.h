// QVDbSolid: the 2D solid (SOLID), a filled area of three or four corners
// in a plane; corners 2 and 3 are crossed against the drawing order. So far
// it holds its corners, as explode makes solids of shell faces; its filing
// and drawing come with the class's registration.
#pragma once

#include <QV/Db/DbEntity.h>
#include <QV/Ge/GePoint3d.h>

class QVDbSolid : public QVDbEntity {
 public:
  QVDbSolid();
  ~QVDbSolid() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // Corners 0 to 3; eInvalidIndex, nothing changed, for another index.
  QVDB::ErrorStatus getPointAt(unsigned index, QVGePoint3d& point) const;
  QVDB::ErrorStatus setPointAt(unsigned index, const QVGePoint3d& point);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
};
