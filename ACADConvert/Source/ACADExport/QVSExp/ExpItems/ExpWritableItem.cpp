#include "ExpWritableItem.h"

#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <tarven/Core2D.h>

bool ExpWritableItem::WriteItem(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  if (!BeginWrite(pDb, pOuterBlock))
    return false;
  if (!Write(pDb, pOuterBlock))
    return false;
  return EndWrite(pDb, pOuterBlock);
}

// ------------------------------------------------------------ composite

ExpComplexItem::ExpComplexItem(const tvapi::ITarvenAPIObjectPtr& obj, IStyleContainer* pStyleContainer,
                               ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                               ISettingsContainer* pSettingsContainer)
    : ExpWritableItem(pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer),
      ExpHolder(obj) {
  Init();
}

ExpComplexItem::~ExpComplexItem() {
  m_items.clear();
  m_obj = tvapi::ITarvenAPIObjectPtr();
}

void ExpComplexItem::Init() {
  if (!m_obj)
    return;
  if (tvapi::IViewPtr view{m_obj}) {
    tvapi::IDrawingContainerPtr container{view};
    if (container)
      for (const tvapi::IDrawingObjectPtr& object : container->GetObjects({tvapi::tvAllObj}))
        m_items.push_back(tvapi::ITarvenAPIObjectPtr(object));
  } else if (tvapi::ITarvenDocument2DPtr document{m_obj}) {
    m_items.clear();
    tvapi::IViewsAndLayersManagerPtr manager = document->GetViewsAndLayersManager();
    tvapi::IViewsPtr views = manager ? manager->GetViews() : nullptr;
    if (views)
      for (std::size_t i = 0; i < views->GetCount(); ++i)
        m_items.push_back(tvapi::ITarvenAPIObjectPtr(views->GetItem(i)));
  }
  m_iter = m_items.begin();
  m_bIterEnded = m_items.empty();
}

tvapi::IAPIObjectPtr ExpComplexItem::ResetIterator() {
  if (m_items.empty())
    Init();
  if (m_items.empty())
    return nullptr;
  m_iter = m_items.begin();
  m_bIterEnded = !*m_iter;
  return *m_iter ? tvapi::IAPIObjectPtr(*m_iter) : nullptr;
}

tvapi::IAPIObjectPtr ExpComplexItem::MoveIterator() {
  if (m_items.empty())
    Init();
  if (m_items.empty() || m_bIterEnded)
    return nullptr;
  ++m_iter;
  if (m_iter == m_items.end() || !*m_iter) {
    m_bIterEnded = true;
    return nullptr;
  }
  return tvapi::IAPIObjectPtr(*m_iter);
}

// ------------------------------------------------------------ object tool

tvapi::tvDrawingObjectParamTypeEnum ExpObjectTool::ParamTypeOf(coord_t parentType) {
  switch (parentType) {
    case view_coord: return tvapi::tvViewAllParam;
    case sheet_coord: return tvapi::tvSheetAllParam;
    default: return tvapi::tvAllParam;
  }
}

tvapi::IDrawingGroupPtr ExpObjectTool::DecomposeObj(const tvapi::ITarvenAPIObjectPtr& obj, int level, double arrow,
                                                    coord_t parentType) {
  tvapi::ITarvenDocumentPtr current = LibFunc::GetCurrentDocument();
  tvapi::ITarvenDocument2DPtr document{current};
  if (!document)
    return nullptr;
  return document->DecomposeObject(tvapi::IAPIObjectPtr(obj), level, arrow, int(ParamTypeOf(parentType)));
}

std::pair<int, int> ExpObjectTool::GetObjectViewLayerPair(const tvapi::IDrawingObjectPtr& obj) {
  const tvapi::ITarvenAPIObjectPtr object{obj};
  return {LibCECoreFunc::GetViewNumber(object), LibCECoreFunc::GetLayerNumber(tvapi::IAPIObjectPtr(obj))};
}

std::pair<int, int> ExpObjectTool::GetObjectViewLayerPair(const MdViewObj*) { return {0, 0}; }

MdViewObj* TarvenObject_castBase(const tvapi::ITarvenAPIObjectPtr& obj) {
  LtDescriptor* descriptor = obj ? LibCECoreFunc::GetObjectDescriptor(tvapi::IAPIObjectPtr(obj)) : nullptr;
  return descriptor ? descriptor->GetMdViewObj() : nullptr;
}

MdAbstractView* GetObjectViewBase(const tvapi::ITarvenAPIObjectPtr& obj) {
  LtDescriptor* descriptor = obj ? LibCECoreFunc::GetObjectDescriptor(tvapi::IAPIObjectPtr(obj)) : nullptr;
  MdViewEditor* view = descriptor ? descriptor->GetView() : nullptr;
  return view ? view->GetDocView() : nullptr;
}

// ------------------------------------------------------------ coordinate guard

TVAPIPtrCSWarper::TVAPIPtrCSWarper(const tvapi::IAPIObjectPtr& obj)
    : TVAPIPtrCSWarper(obj, tvapi::tvSheetAllParam) {}

TVAPIPtrCSWarper::TVAPIPtrCSWarper(const tvapi::IAPIObjectPtr& obj, tvapi::tvDrawingObjectParamTypeEnum paramType)
    : m_paramType(paramType), m_ptrDrObj(obj) {
  if (!m_ptrDrObj)
    return;
  m_paramTypeOld = m_ptrDrObj->GetParamType();
  m_ptrDrObj->SetParamType(m_paramType);
}

TVAPIPtrCSWarper::~TVAPIPtrCSWarper() {
  if (m_ptrDrObj)
    m_ptrDrObj->SetParamType(m_paramTypeOld);
}
