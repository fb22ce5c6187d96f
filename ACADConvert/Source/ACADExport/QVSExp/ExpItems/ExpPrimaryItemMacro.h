// Tarven's macro objects: each one a block of its own, its objects the
// items inside it, referenced once from the owning block; attribute values
// become invisible attribute definitions and the reference's attributes.
#pragma once

#include "ExpPrimaryItemFactory.h"

#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdString.h>

#include <list>
#include <vector>

struct TarvenAttr {
  OdString strName;
  OdString strVal;
  OdString strPromt;
  bool bMultiLine = false;
  // By tag, whatever the letter case.
  bool operator<(const TarvenAttr& other) const { return strName.iCompare(other.strName) < 0; }
};
using AttrContainer = std::vector<TarvenAttr>;

// Primary items for the objects of a host group, appended to the list; the
// items are the list's.
void ProcessObjs(const tvapi::IDrawingGroupPtr& ptrObjs, std::list<ExpEntityItemBase*>& lstItems,
                 IStyleContainer* pStyleContainer, ILayerContainer* pLayerContainer,
                 ISymbolContainer* pSymbolContainer, ISettingsContainer* pSettingsContainer);

class ExpPrimaryItemMacro : public ExpPrimaryItemBase {
 public:
  ExpPrimaryItemMacro(const tvapi::IAPIObjectPtr& obj, IStyleContainer* pStyleContainer,
                      ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                      ISettingsContainer* pSettingsContainer);
  ~ExpPrimaryItemMacro() override;

  bool WriteItem(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;
  bool Decompose(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;

  // The macro's attribute values from the current document; true when
  // there is at least one.
  bool GetMacroAttributes(AttrContainer& attrArr);
  // One invisible definition per entry, sorted by tag, 10 apart downwards
  // from the lower left of what the block holds (the origin for an empty
  // block).
  void AddAttributes(OdDbBlockTableRecordPtr& pBlockDef, AttrContainer& attrArr) const;
  // An attribute of the reference for each definition that is not constant.
  void SetAttributes(OdDbBlockTableRecordPtr& pBlockDef, OdDbBlockReferencePtr& pBlockRef);

 private:
  void ReleaseDecomposition();
  tvapi::IDrawingGroupPtr m_ptrDecomposeGroup;
};
