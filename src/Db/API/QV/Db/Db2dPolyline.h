// QVDb2dPolyline: the old-style 2D polyline (POLYLINE), a list of owned
// QVDb2dVertex entities closed by a SEQEND, in the plane of its normal at
// its elevation. So far it holds its plane, thickness, closed flag and
// vertices, as explode makes polylines; fitting, drawing and filing come
// with the class's registration. A polyline outside a database owns the
// vertices appended to it.
#pragma once

#include <QV/Db/DbCurve.h>
#include <QV/Ge/GeVector3d.h>

class QVDb2dVertex;

class QVDb2dPolyline : public QVDbCurve {
 public:
  QVDb2dPolyline();
  ~QVDb2dPolyline() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  bool isClosed() const override;
  // Not implemented.
  QVDB::ErrorStatus getStartPoint(QVGePoint3d& point) const override;
  QVDB::ErrorStatus getEndPoint(QVGePoint3d& point) const override;

  QVDB::ErrorStatus appendVertex(QVDb2dVertex* vertex);
  QVDB::ErrorStatus appendVertex(QVDbObjectId& id, QVDb2dVertex* vertex);
  QVDB::ErrorStatus makeClosed();
  double elevation() const;
  QVDB::ErrorStatus setElevation(double elevation);
  double thickness() const;
  QVDB::ErrorStatus setThickness(double thickness);
  QVGeVector3d normal() const;
  QVDB::ErrorStatus setNormal(const QVGeVector3d& normal);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
};
