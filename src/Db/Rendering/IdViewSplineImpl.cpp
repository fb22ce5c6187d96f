#include "Rendering/IdViewSplineImpl.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GeNurbCurve3d.h>
#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Gi/GiContext.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiSubEntityTraits.h>
#include <QV/Gi/GiWorldDraw.h>

QVIdViewSplineImpl::QVIdViewSplineImpl() = default;

QVIdViewSplineImpl::~QVIdViewSplineImpl() = default;

void QVIdViewSplineImpl::subViewportDraw(QVGiViewportDraw* draw) {
  if (!isShownIn(draw->viewportObjectId()))
    return;
  int degree = 0;
  bool rational = false;
  bool closed = false;
  bool periodic = false;
  QVGePoint3dArray points;
  QVGeKnotVector knots(1e-9);
  QVGeDoubleArray weights;
  double pointTolerance = 0.0;
  getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTolerance);
  if (points.empty())
    return;
  draw->geometry().nurbs(QVGeNurbCurve3d(degree, knots, points, weights, periodic));
  QVDbDatabase* db = database();
  if (db == nullptr && draw->context() != nullptr)
    db = draw->context()->database();
  if (db == nullptr || !db->splframe())
    return;
  if (closed)
    points.push_back(points[0]);
  draw->subEntityTraits().setLineType(db->getLinetypeContinuousId());
  draw->geometry().polyline(points.size(), points.data(), nullptr, -1);
}
