// Tarven's straight objects: a line segment becomes a LINE.
#pragma once

#include "ExpSampleItemCurve.h"

class ExpSampleItemLineSeg : public ExpSampleItemCurve {
 public:
  using ExpSampleItemCurve::ExpSampleItemCurve;

  bool EndWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
  bool Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;
};
