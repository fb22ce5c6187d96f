// One Tarven view as an item: each of its drawing objects becomes a primary
// item written into model space.
#pragma once

#include "ExpWritableItem.h"

class MdViewAssociation2D;

// A view whose user view reports itself associative.
bool IsAssociativeView(const tvapi::ITarvenAPIObjectPtr& view);
// The object is one the view shows through its association.
bool IsAssociationObject(const MdViewAssociation2D& association, const tvapi::ITarvenAPIObjectPtr& object);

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
  // The 2D association of an associative view; null for none.
  MdViewAssociation2D* FindAssociation() const;
  // Writes clipped copies of the association's objects before the view's
  // own objects.
  void WriteAssociation(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock,
                        const MdViewAssociation2D& association);

  ExpLACParam::ObjLAC m_objType;
  bool m_bAssView2D = false;
};
