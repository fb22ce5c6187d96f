// Tarven's associative tables (report, embodiment and array parameter
// tables): drawn, not tables; the host's breakdown goes into one "Table%d"
// block with one reference.
#pragma once

#include "ExpPrimaryItemFactory.h"

class ExpPrimaryItemAssociativeTable : public ExpPrimaryItemBase {
 public:
  ExpPrimaryItemAssociativeTable(const tvapi::IAPIObjectPtr& obj, IStyleContainer* pStyleContainer,
                                 ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                                 ISettingsContainer* pSettingsContainer);
  ~ExpPrimaryItemAssociativeTable() override;

  bool WriteItem(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;
  bool Decompose(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pBlock) override;

 private:
  void ReleaseDecomposition();

  tvapi::IDrawingGroupPtr m_ptrDecomposeGroup;
};
