// Tarven's view pointers (the arrow and designation pointing to a view): a
// "VP%d" block of the host's breakdown with one reference, the designation
// on a wipeout when the drawing asks for filled backgrounds.
#pragma once

#include "ExpPrimaryItemFactory.h"

#include <QV/Ge/GePoint3dArray.h>

class ExpPrimaryItemViewPointer : public ExpPrimaryItemBase {
 public:
  ExpPrimaryItemViewPointer(const tvapi::IAPIObjectPtr& obj, IStyleContainer* pStyleContainer,
                            ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                            ISettingsContainer* pSettingsContainer, ExpLACParam::ObjLAC objType);
  ~ExpPrimaryItemViewPointer() override;

  bool WriteItem(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;
  bool Decompose(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pBlock) override;

  // The wipeout under the designation text, its width scaled by dXScale.
  void WriteWipeout(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pVpBlock, double dXScale) const;
  // One wipeout of the closed outline; nothing for an outline without a
  // plane or without a layer.
  void CreateWipeout(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pVpBlock, const QVGePoint3dArray& points) const;

 private:
  double TextWidthScale() const;
  void ReleaseDecomposition();

  tvapi::IDrawingGroupPtr m_ptrDecomposeGrp;
};
