#include "ExpView.h"

#include "ExpPrimaryItemFactory.h"
#include "ExpProgressDlg.h"
#include "LibFunc/LibCECoreFunc.h"

#include <tarven/Core2D.h>

#include <memory>
#include <optional>

ExpView::ExpView(const tvapi::IViewPtr& ptrView, IStyleContainer* pStyleContainer, ILayerContainer* pLayerContainer,
                 ISymbolContainer* pSymbolContainer, ISettingsContainer* pSettingsContainer,
                 ExpLACParam::ObjLAC objType)
    : ExpComplexItem(tvapi::ITarvenAPIObjectPtr(ptrView), pStyleContainer, pLayerContainer, pSymbolContainer,
                     pSettingsContainer),
      m_objType(objType) {
  m_bAssView2D = IsAssociativeView(tvapi::ITarvenAPIObjectPtr(ptrView));
}

long ExpView::GetObjCount() const {
  tvapi::IViewPtr view{m_obj};
  return view ? view->GetObjectsCount() : 0;
}

bool ExpView::HasBreaks() const {
  tvapi::IViewPtr view{m_obj};
  LtDescriptor* descriptor = view ? LibCECoreFunc::GetObjectDescriptor(tvapi::IAPIObjectPtr(view)) : nullptr;
  MdViewEditor* editor = descriptor ? descriptor->GetView() : nullptr;
  return editor && GetObjectsBreakerIfBrokenView(editor) != nullptr;
}

bool ExpView::Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  const bool breaks = HasBreaks();
  if (m_items.empty())
    Init();
  if (m_items.empty())
    return false;
  const MdViewAssociation2D* association = m_bAssView2D ? FindAssociation() : nullptr;
  if (association)
    WriteAssociation(pDb, pOuterBlock, *association);
  // One object that cannot be queried is passed over: the rest of the view
  // is still the user's drawing.
  for (const tvapi::ITarvenAPIObjectPtr& object : m_items) {
    if (!object)
      continue;
    // Its clipped copy is written already.
    if (association && IsAssociationObject(*association, object))
      continue;
    {
      std::optional<TVAPIPtrCSWarper> sheetCoordinates;
      if (!breaks)
        sheetCoordinates.emplace(tvapi::IAPIObjectPtr(object));
      std::unique_ptr<ExpEntityItemBase> item(ExpPrimaryItemFactory::CreateInstance(
          tvapi::IAPIObjectPtr(object), m_pStyleContainer, m_pLayerContainer, m_pSymbolContainer,
          m_pSettingsContainer, m_objType));
      if (item && item->IsValid()) {
        if (breaks)
          item->SetExpObjState(ExpEntityItemBase::st_inViewWithBreak);
        item->WriteItem(pDb, pOuterBlock);
      }
      dlg::ExpProgressDlg::MoveProgress();
    }
    if (dlg::ExpProgressDlg::IsCancelled())
      return false;
  }
  return true;
}
