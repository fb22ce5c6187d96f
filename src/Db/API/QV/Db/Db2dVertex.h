// QVDb2dVertex: the VERTEX sub-entity of a 2D polyline, its position in the
// polyline's plane system. So far it holds the position, as explode makes
// vertices; widths, bulge, kinds and filing come with the class's
// registration.
#pragma once

#include <QV/Db/DbVertex.h>
#include <QV/Ge/GePoint3d.h>

class QVDb2dVertex : public QVDbVertex {
 public:
  QVDb2dVertex();
  ~QVDb2dVertex() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  QVGePoint3d position() const;
  QVDB::ErrorStatus setPosition(const QVGePoint3d& position);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
};
