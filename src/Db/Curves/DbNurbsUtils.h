// Repairs of NURBS data read from files, before a curve is built from it.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GePoint2dArray.h>
#include <QV/Ge/GePoint3dArray.h>

namespace DbNurbsUtils {

// A clamped knot vector whose end knots repeat more than degree + 1 times,
// or an interior knot more than degree times, gets its surplus knots moved:
// surplus end knots into the middle of the neighbouring span, repetitions
// beyond the degree up by multiples of ten times the knot tolerance. Knots
// that do not fit the counts of control points and weights are left alone.
// Only the knots change; the answer is always eOk.
QVDB::ErrorStatus fixSplineData(unsigned int degree, const QVGePoint3dArray& controlPoints, QVGeKnotVector& knots,
                                const QVGeDoubleArray& weights);
QVDB::ErrorStatus fixSplineData(unsigned int degree, const QVGePoint2dArray& controlPoints, QVGeKnotVector& knots,
                                const QVGeDoubleArray& weights);

}  // namespace DbNurbsUtils
