// QVDbTrace: the four-cornered band of a plane (TRACE), optionally extruded
// along its normal into a prism, filled or not after the drawing's fill
// mode. Its outline runs through the corners 0, 1, 3, 2. The 2D solid is
// built on the trace's data, filing and drawing.
#pragma once

#include <QV/Db/DbEntity.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

class QVDbTrace : public QVDbEntity {
 public:
  QVDbTrace();
  // Adopts `impl`, which derived entities make of their own kind.
  explicit QVDbTrace(QVDbObjectImpl* impl);
  ~QVDbTrace() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // Not implemented.
  bool isPlanar() const override;

  // The corner of that index in world coordinates; out_of_range
  // "InvalidIndex" above 3.
  QVDB::ErrorStatus getPointAt(unsigned short index, QVGePoint3d& point) const;
  // Not implemented: a trace's corners, thickness and normal are set by
  // filing in or on the implementation.
  QVDB::ErrorStatus setPointAt(unsigned short index, const QVGePoint3d& point);
  double thickness() const;
  QVDB::ErrorStatus setThickness(double thickness);
  QVGeVector3d normal() const;
  QVDB::ErrorStatus setNormal(const QVGeVector3d& normal);
  double elevation() const;
  QVDB::ErrorStatus setElevation(double elevation);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
