// One Tarven view as an item: each of its drawing objects becomes a primary
// item written into model space.
#pragma once

#include "ExpWritableItem.h"

class ExpView : public ExpComplexItem {
 public:
  ExpView(const tvapi::IViewPtr& ptrView, IStyleContainer* pStyleContainer, ILayerContainer* pLayerContainer,
          ISymbolContainer* pSymbolContainer, ISettingsContainer* pSettingsContainer, ExpLACParam::ObjLAC objType);

  long GetObjCount() const;
  bool BeginWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
  bool Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;
  // Writes the break lines of each break area of the view.
  bool EndWrite(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;

  // The view is cut by break areas: its objects stay in view coordinates.
  bool HasBreaks() const;
  bool IsAssociative() const { return m_bAssView2D; }

 private:
  ExpLACParam::ObjLAC m_objType;
  // The host models no associative 2D views: always false.
  bool m_bAssView2D = false;
};
