// Wraps each top-level Tarven object in the primary item that writes it:
// the item breaks its object down into sample items and writes them.
#pragma once

#include "ExpProgressDlg.h"
#include "ExpWritableItem.h"

#include <tvapi/tvapi.h>

#include <functional>
#include <list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What a primary item met when it was written: the walk's trace.
struct ExpMetItem {
  int reference = 0;  // the host's reference of the object
  std::pair<int, int> viewAndLayer{-1, -1};
  ExpLACParam::ObjLAC kind = ExpLACParam::olc_End;
  ExpEntityItemBase::ExpobjState state = ExpEntityItemBase::st_none;
  // The object's parameter kind while it was written.
  int paramType = 0;
};

// Tells the observer, if any, of a primary item's object.
void NoteMetItem(const tvapi::IAPIObjectPtr& obj, ExpLACParam::ObjLAC kind, ExpEntityItemBase::ExpobjState state);

template <class ObjectHolder>
class ExpPrimaryItem : public ExpEntityItemBase, public ObjectHolder {
 public:
  ExpPrimaryItem(const tvapi::IAPIObjectPtr& obj, IStyleContainer* pStyleContainer,
                 ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                 ISettingsContainer* pSettingsContainer, ExpLACParam::ObjLAC objType)
      : ExpEntityItemBase(pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer, false),
        ObjectHolder(obj),
        m_objType(objType) {}
  ~ExpPrimaryItem() override {
    // EndWrite deletes the items; a write stopped early leaves them here.
    for (ExpEntityItemBase* item : m_lstItems)
      delete item;
  }

  bool IsValid() const override { return bool(this->m_obj); }
  bool BeginWrite(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override {
    return Decompose(pDb, pOuterBlock);
  }
  bool Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;
  bool EndWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override {
    for (ExpEntityItemBase* item : m_lstItems)
      delete item;
    m_lstItems.clear();
    return true;
  }
  virtual bool NeedDecomposition() { return true; }
  virtual bool Decompose(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) = 0;

  ExpLACParam::ObjLAC GetObjType() const { return m_objType; }
  const std::list<ExpEntityItemBase*>& Items() const { return m_lstItems; }

 protected:
  ExpLACParam::ObjLAC m_objType;
  std::list<ExpEntityItemBase*> m_lstItems;
};

using ExpPrimaryItemBase = ExpPrimaryItem<ExpHolder<tvapi::IAPIObjectPtr>>;

class ExpPrimaryItemFactory {
 public:
  // Null when the object has no ITarvenAPIObject face; the caller owns the item.
  static ExpEntityItemBase* CreateInstance(const tvapi::IAPIObjectPtr& objItem, IStyleContainer* pStyleContainer,
                                           ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                                           ISettingsContainer* pSettingsContainer, ExpLACParam::ObjLAC objType);
  // Deletes the temporary objects the factory made from their document.
  static void ClearTmpObjs();

  // Who is told of each primary item as it is written. Nobody is in the
  // product, so the walk keeps no record of its own; whoever watches keeps
  // what it needs. Returns the one watching before.
  using MetItemObserver = std::function<void(const ExpMetItem&)>;
  static MetItemObserver SetMetItemObserver(MetItemObserver observer);

 private:
  friend void NoteMetItem(const tvapi::IAPIObjectPtr&, ExpLACParam::ObjLAC, ExpEntityItemBase::ExpobjState);
  static std::vector<tvapi::IAPIObjectPtr> m_TmpObjs;
  static MetItemObserver m_metItemObserver;
};

template <class ObjectHolder>
bool ExpPrimaryItem<ObjectHolder>::Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  NoteMetItem(this->m_obj, m_objType, m_objState);
  bool result = true;
  for (ExpEntityItemBase* item : m_lstItems) {
    if (!item || dlg::ExpProgressDlg::IsCancelled())
      continue;
    // A piece of a decomposition is written in sheet coordinates.
    std::optional<TVAPIPtrCSWarper> sheet;
    if (item->GetExpObjState() == st_decompResult)
      if (const auto* sample = dynamic_cast<const ExpHolder<tvapi::IAPIObjectPtr>*>(item))
        sheet.emplace(sample->Object());
    result = item->WriteItem(pDb, pOuterBlock);
  }
  return result;
}
