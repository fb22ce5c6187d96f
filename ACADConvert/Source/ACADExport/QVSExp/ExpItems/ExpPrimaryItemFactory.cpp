#include "ExpPrimaryItemFactory.h"

#include "LibFunc/LibFunk.h"

#include <tvapi/TransferService.h>

std::vector<tvapi::IAPIObjectPtr> ExpPrimaryItemFactory::m_TmpObjs;
std::vector<ExpMetItem> ExpPrimaryItemFactory::m_metItems;

ExpPrimaryItem::ExpPrimaryItem(const tvapi::ITarvenAPIObjectPtr& obj, IStyleContainer* pStyleContainer,
                               ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                               ISettingsContainer* pSettingsContainer, ExpLACParam::ObjLAC objType)
    : ExpEntityItemBase(pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer, false),
      m_obj(obj),
      m_objType(objType) {}

bool ExpPrimaryItem::Write(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) {
  ExpMetItem met;
  met.reference = GetTransferService()->GetReference(tvapi::IAPIObjectPtr(m_obj));
  met.kind = m_objType;
  met.state = m_objState;
  if (tvapi::IDrawingObjectPtr object{m_obj}) {
    met.viewAndLayer = ExpObjectTool::GetObjectViewLayerPair(object);
    met.paramType = int(object->GetParamType());
  }
  ExpPrimaryItemFactory::m_metItems.push_back(met);
  return true;
}

ExpEntityItemBase* ExpPrimaryItemFactory::CreateInstance(const tvapi::IAPIObjectPtr& objItem,
                                                         IStyleContainer* pStyleContainer,
                                                         ILayerContainer* pLayerContainer,
                                                         ISymbolContainer* pSymbolContainer,
                                                         ISettingsContainer* pSettingsContainer,
                                                         ExpLACParam::ObjLAC objType) {
  tvapi::ITarvenAPIObjectPtr object{objItem};
  if (!object)
    return nullptr;
  return new ExpPrimaryItem(object, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer,
                            objType);
}

void ExpPrimaryItemFactory::ClearTmpObjs() {
  for (const tvapi::IAPIObjectPtr& object : m_TmpObjs)
    LibFunc::DeleteObj(object);
  m_TmpObjs.clear();
}
