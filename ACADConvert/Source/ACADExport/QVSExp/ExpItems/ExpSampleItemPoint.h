// Tarven's points: a POINT, or the geometry of the point's symbol as a block
// and its reference when "ExpPointsByMacro" is on.
#pragma once

#include "ExpSampleItemCurve.h"

class ExpSampleItemPoint : public ExpSampleItemCurve {
 public:
  ExpSampleItemPoint(const tvapi::IAPIObjectPtr& ptrObj, IStyleContainer* pStyleContainer,
                     ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                     ISettingsContainer* pSettingsContainer, bool bInner)
      : ExpSampleItemCurve(ptrObj, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer, bInner,
                           ExpLACParam::olc_Point, ExpColor(false)) {}
  bool EndWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
  bool Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;

  bool WritePoint(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock, bool colorByLayer) const;
  bool WriteMacro(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) const;

 private:
  // The point's place, moved by the breaks of its view when it lies in one.
  void PlaceOf(tvapi::IPointPtr& point, double& x, double& y) const;
};
