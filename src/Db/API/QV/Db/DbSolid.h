// QVDbSolid: the 2D solid (SOLID), a filled triangle or quadrilateral of four
// corners in a plane, with a thickness along its normal. It is a second
// class over the trace's data, filing ("AcDbTrace" groups under the name
// SOLID) and drawing; its outline runs through the corners 0, 1, 3, 2.
#pragma once

#include <QV/Db/DbEntity.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVDbSolid : public QVDbEntity {
 public:
  QVDbSolid();
  ~QVDbSolid() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // The corner in world coordinates; out_of_range "InvalidIndex" above 3.
  QVDB::ErrorStatus getPointAt(unsigned short index, QVGePoint3d& point) const;
  // Stores the world point as that corner; eInvalidIndex, nothing changed,
  // above 3.
  QVDB::ErrorStatus setPointAt(unsigned short index, const QVGePoint3d& point);

  // Not implemented: thickness and normal come from files and the
  // implementation.
  double elevation() const;
  QVDB::ErrorStatus setElevation(double elevation);
  QVGeVector3d normal() const;
  QVDB::ErrorStatus setNormal(const QVGeVector3d& normal);
  double thickness() const;
  QVDB::ErrorStatus setThickness(double thickness);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
