// Tarven's free-form curves as splines: Bézier curves through the kernel's
// NURBS form, NURBS and kindred curves from what the object reports.
#pragma once

#include "ExpSampleItemCurve.h"

#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Wrapper/OdDbSpline.h>

#include <cstddef>
#include <vector>

class GkNurbs;
class LtDescriptor;

namespace ExpSpline {

// The spline data of a kernel NURBS curve, its points in the coordinates
// of `inner` (the view's) or of the sheet. A closed periodic curve is
// clamped first. False for fewer than three points or counts of weights or
// knots that do not fit the points and degree.
bool NurbsParms(GkNurbs* pNurbs, LtDescriptor* ltDescr, bool inner, std::ptrdiff_t& degree, bool& bRational,
                bool& bClosed, bool& bPeriodic, QVGeDoubleArray& knots, QVGeDoubleArray& weights,
                QVGePoint3dArray& controlPoints);

// Weights that differ from their neighbours by more than the length
// tolerance make a rational curve; with `all` false the first difference
// decides.
bool IsRational(const std::vector<double>& weights, bool all);

// Knots raised where they would fall below the one before.
std::vector<double> NonDecreasingKnots(const std::vector<double>& knots);

// Hands the data to the spline. A closed curve the engine cannot close
// (below the third degree, ends apart) is written open.
void SetNurbsData(OdDbSpline& spline, int degree, bool rational, bool closed, bool periodic,
                  const QVGePoint3dArray& points, const QVGeDoubleArray& knots, const QVGeDoubleArray& weights);

// Counts a spline needs: `order` is the degree plus one.
bool CountsFit(std::size_t points, std::size_t weights, std::size_t knots, std::ptrdiff_t order);

}  // namespace ExpSpline

class ExpSampleItemBezier : public ExpSampleItemCurve {
 public:
  using ExpSampleItemCurve::ExpSampleItemCurve;
  bool EndWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
  bool Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;

  bool GetParms(GkNurbs* pNurbs, LtDescriptor* ltDescr, int& degree, bool& bRational, bool& bClosed,
                bool& bPeriodic, QVGeDoubleArray& knots, QVGeDoubleArray& weights,
                QVGePoint3dArray& controlPoints) const;
};

class ExpSampleItemNURBS : public ExpSampleItemCurve {
 public:
  using ExpSampleItemCurve::ExpSampleItemCurve;
  bool EndWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
  bool Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;

  // A curve through points as a fit-point spline; false when the object
  // holds no such curve.
  bool ProcessedByPoints(OdDbSplinePtr pSpline, int degree);

 private:
  // The fit points and unit end tangents of a curve through points.
  bool FitDataOf(int degree, QVGePoint3dArray& points, QVGeVector3d& start, QVGeVector3d& end) const;
};
