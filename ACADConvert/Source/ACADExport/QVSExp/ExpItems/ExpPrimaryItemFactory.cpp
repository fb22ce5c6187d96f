#include "ExpPrimaryItemFactory.h"

#include "ExpPrimaryItemCurve.h"
#include "ExpPrimaryItemText.h"
#include "ExpSampleItemFactory.h"
#include "LibFunc/LibCECoreFunc.h"
#include "ExpPrimaryItemMacro.h"
#include "ExpPrimaryItemFrgInsert.h"
#include "ExpPrimaryItemViewPointer.h"
#include "ExpPrimaryItemAssociativeTable.h"
#include "ExpParam/ExpDXFDWGSettingsBase.h"
#include "ExpParam/ExpSettingsBase.h"
#include "LibFunc/LibFunk.h"

#include <tarven/Core2D.h>
#include <tarven/TeFormater.h>
#include <tvapi/TransferService.h>

std::vector<tvapi::IAPIObjectPtr> ExpPrimaryItemFactory::m_TmpObjs;
ExpPrimaryItemFactory::MetItemObserver ExpPrimaryItemFactory::m_metItemObserver;

ExpPrimaryItemFactory::MetItemObserver ExpPrimaryItemFactory::SetMetItemObserver(MetItemObserver observer) {
  std::swap(observer, m_metItemObserver);
  return observer;
}

void NoteMetItem(const tvapi::IAPIObjectPtr& obj, ExpLACParam::ObjLAC kind, ExpEntityItemBase::ExpobjState state) {
  if (!ExpPrimaryItemFactory::m_metItemObserver)
    return;
  ExpMetItem met;
  met.reference = obj ? GetTransferService()->GetReference(obj) : 0;
  met.kind = kind;
  met.state = state;
  if (tvapi::IDrawingObjectPtr object{obj}) {
    met.viewAndLayer = ExpObjectTool::GetObjectViewLayerPair(object);
    met.paramType = int(object->GetParamType());
  }
  ExpPrimaryItemFactory::m_metItemObserver(met);
}

namespace {

// How a drawing-object kind is wrapped: as a plain curve item, or broken
// down by the host first; and the object kind it takes when none is given.
struct PrimaryKind {
  bool curve;
  ExpLACParam::ObjLAC kind;
};

PrimaryKind primaryKindOf(int type) {
  using L = ExpLACParam;
  switch (type) {
    case 1: case 2: case 3: case 28: case 32: case 34: case 48:
      return {true, L::olc_End};
    case 5: return {true, L::olc_Point};
    case 7: case 41: return {true, L::olc_Hatch};
    case 8: case 26: case 31: return {true, L::olc_Bezier};
    case 9: case 10: case 13: case 14: return {true, L::olc_Dimension};
    case 15: case 38: case 39: case 40: return {false, L::olc_Dimension};
    case 16: return {false, L::olc_Rough};
    case 17: return {false, L::olc_Base};
    case 19: return {false, L::olc_Cut};
    case 20: case 21: case 22: case 23: case 46: return {false, L::olc_Leader};
    case 24: return {true, L::olc_Tolerance};
    case 33: case 80: case 81: return {true, L::olc_Nurbs};
    case 42: return {false, L::olc_AxisLine};
    case 45: return {true, L::olc_End};
    case 78: return {true, L::ovl_SpecialCurve};
    case 4: return {false, L::olc_Text};
    // View pointers, macros, fragments and tables have items of their own;
    // without one (a fragment not written as a reference) the host breaks
    // them down.
    case 18: return {false, L::olc_ViewPoint};
    case 27: case 30: case 76: case 77: case 79: return {false, L::olc_End};
    default: return {false, L::olc_OtherLine};
  }
}

// The kind of a part of the sheet by its host type; olc_End for any other
// object.
ExpLACParam::ObjLAC sheetPartKind(int hostType) {
  switch (hostType) {
    case tvapi::tvObjectPartsListObject: return ExpLACParam::olc_PartsList;
    case tvapi::tvObjectStamp: return ExpLACParam::olc_Layout;
    case tvapi::tvObjectSpecRough: return ExpLACParam::olc_SpecRough;
    case tvapi::tvObjectTechnicalDemand: return ExpLACParam::olc_Demand;
    default: return ExpLACParam::olc_End;
  }
}

// A not mirrored copy of the host text, stored beside it in the current
// document; null when the host does not take it.
tvapi::IAPIObjectPtr CreateNormalTextCopy(const TaText* srcText, const tvapi::IAPIObjectPtr& source) {
  LtDescriptor* descriptor = srcText ? LibCECoreFunc::GetObjectDescriptor(source) : nullptr;
  MdViewEditor* view = descriptor ? descriptor->GetView() : nullptr;
  GrDocumentEditor* editor = view ? view->GetDocEditor() : nullptr;
  if (!editor)
    return nullptr;
  TaText* copy = srcText->Duplicate();
  copy->SetMirrored(false);
  copy->Reformat();
  const int reference = LtDescrUtils::StoreSimpleObject(view, copy);
  if (reference == 0)
    return nullptr;
  return GetTransferService()->GetObject(reference, editor->GetReference());
}

}  // namespace

ExpEntityItemBase* ExpPrimaryItemFactory::CreateInstance(const tvapi::IAPIObjectPtr& objItem,
                                                         IStyleContainer* pStyleContainer,
                                                         ILayerContainer* pLayerContainer,
                                                         ISymbolContainer* pSymbolContainer,
                                                         ISettingsContainer* pSettingsContainer,
                                                         ExpLACParam::ObjLAC objType) {
  tvapi::ITarvenAPIObjectPtr object{objItem};
  if (!object)
    return nullptr;
  ExpBaseFactory::RepairLocalCurveStyle(objItem);
  // The sheet's own parts are no drawn objects: the host breaks them down.
  if (const ExpLACParam::ObjLAC part = sheetPartKind(object->GetAPIObjectType()); part != ExpLACParam::olc_End) {
    auto* item = new ExpPrimaryItemCurve(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                         pSettingsContainer, objType == ExpLACParam::olc_End ? part : objType);
    item->setForceDecompose(true);
    return item;
  }
  bool curve = false;
  bool tolerance = false;
  if (tvapi::IDrawingObjectPtr drawing{objItem}) {
    const int type = drawing->GetDrawingObjectType();
    const PrimaryKind found = primaryKindOf(type);
    curve = found.curve;
    tolerance = type == tvapi::tvDrTolerance;
    if (objType == ExpLACParam::olc_End)
      objType = found.kind;
  }
  if (tvapi::IDrawingObjectPtr drawing{objItem}; drawing && drawing->GetDrawingObjectType() == tvapi::tvDrDrawText) {
    // A mirrored text is written from a plain copy, mirrored back by its block.
    const TaText* host = TarvenObject_cast<TaText>(object);
    const bool mirrored = host && host->IsMirrored();
    tvapi::IAPIObjectPtr written = objItem;
    if (mirrored)
      if (tvapi::IAPIObjectPtr copy = CreateNormalTextCopy(host, objItem)) {
        m_TmpObjs.push_back(copy);
        written = copy;
      }
    auto* text = new ExpPrimaryItemText(written, pStyleContainer, pLayerContainer, pSymbolContainer,
                                        pSettingsContainer, objType);
    text->SetMirrored(mirrored);
    return text;
  }
  if (tvapi::IDrawingObjectPtr drawing{objItem}; drawing && drawing->GetDrawingObjectType() == tvapi::tvDrMacro)
    return new ExpPrimaryItemMacro(objItem, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer);
  if (tvapi::IDrawingObjectPtr drawing{objItem}; drawing && drawing->GetDrawingObjectType() == tvapi::tvDrWPointer)
    return new ExpPrimaryItemViewPointer(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                         pSettingsContainer, objType);
  if (tvapi::IDrawingObjectPtr drawing{objItem}; drawing) {
    const int type = drawing->GetDrawingObjectType();
    if (type == tvapi::tvReportTable || type == tvapi::tvEmbodimentsTable || type == tvapi::tvArrayParamTable)
      return new ExpPrimaryItemAssociativeTable(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                                pSettingsContainer);
  }
  if (tvapi::IDrawingObjectPtr drawing{objItem}; drawing && drawing->GetDrawingObjectType() == tvapi::tvDrFragment) {
    const ExpSettingsBase* settings = pSettingsContainer ? pSettingsContainer->GetSettings() : nullptr;
    if (settings && settings->GetSettingsDXFDWG().GetExpFrgInsAsBlockRef())
      return new ExpPrimaryItemFrgInsert(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                         pSettingsContainer);
  }
  auto* item = new ExpPrimaryItemCurve(objItem, pStyleContainer, pLayerContainer, pSymbolContainer,
                                       pSettingsContainer, objType);
  if (tolerance)
    item->setTextAttachment(OdDbMText::kMiddleLeft);
  item->setForceDecompose(!curve || tolerance);
  return item;
}

void ExpPrimaryItemFactory::ClearTmpObjs() {
  for (const tvapi::IAPIObjectPtr& object : m_TmpObjs)
    LibFunc::DeleteObj(object);
  m_TmpObjs.clear();
}
