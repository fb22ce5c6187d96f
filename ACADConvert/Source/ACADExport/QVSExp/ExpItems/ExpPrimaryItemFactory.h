// Wraps each top-level Tarven object in the primary item that writes it.
// The item classes per object kind are not built yet: every object gets the
// base primary item, which writes no entity and keeps a note of what it met,
// so that the walks and their order can be followed.
#pragma once

#include "ExpWritableItem.h"

#include <tvapi/tvapi.h>

#include <string>
#include <utility>
#include <vector>

// What a primary item met when it was written.
struct ExpMetItem {
  int reference = 0;  // the host's reference of the object
  std::pair<int, int> viewAndLayer{-1, -1};
  ExpLACParam::ObjLAC kind = ExpLACParam::olc_End;
  ExpEntityItemBase::ExpobjState state = ExpEntityItemBase::st_none;
  // The object's parameter kind while it was written.
  int paramType = 0;
};

class ExpPrimaryItem : public ExpEntityItemBase {
 public:
  ExpPrimaryItem(const tvapi::ITarvenAPIObjectPtr& obj, IStyleContainer* pStyleContainer,
                 ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                 ISettingsContainer* pSettingsContainer, ExpLACParam::ObjLAC objType);

  bool IsValid() const override { return bool(m_obj); }
  bool BeginWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
  bool Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;
  bool EndWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }

 protected:
  tvapi::ITarvenAPIObjectPtr m_obj;
  ExpLACParam::ObjLAC m_objType;
};

class ExpPrimaryItemFactory {
 public:
  // Null when the object has no ITarvenAPIObject face; the caller owns the item.
  static ExpEntityItemBase* CreateInstance(const tvapi::IAPIObjectPtr& objItem, IStyleContainer* pStyleContainer,
                                           ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                                           ISettingsContainer* pSettingsContainer, ExpLACParam::ObjLAC objType);
  // Deletes the temporary objects the factory made from their document.
  static void ClearTmpObjs();

  // The items written since the last ClearMetItems, in order.
  static const std::vector<ExpMetItem>& MetItems() { return m_metItems; }
  static void ClearMetItems() { m_metItems.clear(); }

 private:
  friend class ExpPrimaryItem;
  static std::vector<tvapi::IAPIObjectPtr> m_TmpObjs;
  static std::vector<ExpMetItem> m_metItems;
};
