// The plane through a set of points, and its normal.
#pragma once

#include <QV/Ge/Ge.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GePoint3dArray.h>

class QVGeCurve3d;
class QVGePlane;
class QVGeVector3d;

// Fits a plane through the points: through the middle of the two extreme
// points of the widest coordinate span, its normal from the point farthest
// from the line between them. kNoPlaneFound (13) for no points or points on
// one line within the point tolerance, kAllPointsCoincide (14) when the
// extremes coincide; with checkAll, kPointsNotCoplanar (12) when a point lies
// off the fitted plane, which is set nevertheless.
QVGe::ErrorCondition geCalculatePlane(const QVGePoint3d* points, unsigned count, QVGePlane& plane,
                                      const QVGeTol& tol = QVGeContext::gTol, bool checkAll = false);
QVGe::ErrorCondition geCalculatePlane(const QVGePoint3dArray& points, QVGePlane& plane,
                                      const QVGeTol& tol = QVGeContext::gTol, bool checkAll = false);

// The plane of the curves: of their start points, four samples of each
// circular or elliptical arc and ten of each NURBS curve; then its normal is
// turned so that the outline runs clockwise in the plane's own axes. Sampling
// by count and the reversed plane are not implemented, so arcs, NURBS curves
// and counter-clockwise outlines fail with the not-implemented error. With
// checkAll, a fitted plane ends in a logic_error: the test of the curves
// against it is not implemented.
QVGe::ErrorCondition geCalculatePlane(const QVGeCurve3d* const* curves, unsigned count, QVGePlane& plane,
                                      const QVGeTol& tol = QVGeContext::gTol, bool checkAll = false);

// The unit normal of the points' plane (checked against every point); a
// normal within the tolerance of the Z axis becomes exactly (0, 0, 1).
// `normal` may be null; it is written only on kOk.
QVGe::ErrorCondition geCalculateNormal(const QVGePoint3d* points, unsigned count, QVGeVector3d* normal,
                                       const QVGeTol& tol = QVGeContext::gTol);
QVGe::ErrorCondition geCalculateNormal(const QVGePoint3dArray& points, QVGeVector3d* normal,
                                       const QVGeTol& tol = QVGeContext::gTol);
