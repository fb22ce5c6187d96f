// A curve the host keeps only as its kernel curve (what an import stores of
// a line, arc, circle or ellipse): LINE, ARC, CIRCLE or ELLIPSE from that
// curve, in sheet coordinates.
#pragma once

#include "ExpSampleItemCurve.h"

class ExpSampleItemStoredCurve : public ExpSampleItemCurve {
 public:
  using ExpSampleItemCurve::ExpSampleItemCurve;
  bool EndWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
  bool Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;

  // The object answers none of the segment, circle, arc and ellipse faces,
  // yet its kernel curve is a segment or an arc of a circle or ellipse.
  static bool IsStoredCurve(const tvapi::IAPIObjectPtr& objItem);
};
