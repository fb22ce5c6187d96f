// Tarven's straight objects: a line segment becomes a LINE, an endless
// construction line an XLINE.
#pragma once

#include "ExpSampleItemCurve.h"

class ExpSampleItemLineSeg : public ExpSampleItemCurve {
 public:
  using ExpSampleItemCurve::ExpSampleItemCurve;

  bool EndWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
  bool Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;
};

class ExpSampleItemLine : public ExpSampleItemCurve {
 public:
  ExpSampleItemLine(const tvapi::IAPIObjectPtr& ptrObj, IStyleContainer* pStyleContainer,
                    ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                    ISettingsContainer* pSettingsContainer, bool bInner)
      : ExpSampleItemCurve(ptrObj, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer, bInner,
                           ExpLACParam::olc_End, ExpColor(false)) {}
  bool EndWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
  bool Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;
};
