// Tarven's straight objects: a line segment becomes a LINE, an endless
// construction line an XLINE.
#pragma once

#include "ExpSampleItemCurve.h"

#include <tarven/MdGeoLineSeg.h>

#include <memory>
#include <utility>

class ExpSampleItemLineSeg : public ExpSampleItemCurve {
 public:
  using ExpSampleItemCurve::ExpSampleItemCurve;
  ~ExpSampleItemLineSeg() override;

  bool EndWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
  bool Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;

  // A break line of a view, in sheet coordinates, in place of a host
  // object; the item owns it.
  void IniBreakLineSeg(std::unique_ptr<MdGeoLineSeg> segment, const std::pair<int, int>& viewAndLayer);
  bool IsValid() const override { return m_breakLineSeg || ExpSampleItemCurve::IsValid(); }

 private:
  bool WriteBreakLineSeg(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock);
  std::unique_ptr<MdGeoLineSeg> m_breakLineSeg;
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
