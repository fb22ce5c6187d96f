// Tarven's axis lines: the LINE of the first segment the host breaks one
// down into.
#pragma once

#include "ExpSampleItemLine.h"

class ExpSampleItemAxisLine : public ExpSampleItemLineSeg {
 public:
  ExpSampleItemAxisLine(const tvapi::IAPIObjectPtr& ptrObj, IStyleContainer* pStyleContainer,
                        ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                        ISettingsContainer* pSettingsContainer, bool bInner);
  ~ExpSampleItemAxisLine() override;

  // Breaks the axis line down and holds its first part when that is a
  // segment; the kind stays olc_AxisLine whatever the style.
  bool BeginWrite(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;
  bool Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;

 private:
  tvapi::IDrawingGroupPtr m_ptrDecomposeObj;
};
