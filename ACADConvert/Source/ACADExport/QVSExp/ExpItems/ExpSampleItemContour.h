// Tarven's contours: one lightweight polyline with bulges when they hold
// only segments, arcs and polylines, else one spline of the whole contour.
#pragma once

#include "ExpSampleItemCurve.h"

#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GePoint3dArray.h>

#include <cstddef>

class GkCurve;
class GkNurbs;
class LtDescriptor;

class ExpSampleItemContour : public ExpSampleItemCurve {
 public:
  using ExpSampleItemCurve::ExpSampleItemCurve;
  bool EndWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
  bool Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;
  virtual bool WriteAsPolyline(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock);
  virtual bool WriteAsSpline(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock);

  bool GetParms(GkNurbs* pNurbs, LtDescriptor* ltDescr, std::ptrdiff_t& degree, bool& bRational, bool& bClosed,
                bool& bPeriodic, QVGeDoubleArray& knots, QVGeDoubleArray& weights,
                QVGePoint3dArray& controlPoints) const;

  // A segment that a polyline cannot hold: a poly-curve other than a polyline.
  static bool NeedsSpline(const GkCurve& segment);
};
