// The break lines a broken view draws: no objects of the view, written
// after them.
#include "ExpPrimaryItemViewBreakLines.h"
#include "ExpView.h"

#include "LibFunc/LibCECoreFunc.h"

#include <tarven/MdUserSheetView.h>

bool ExpView::EndWrite(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  tvapi::IViewPtr view{m_obj};
  LtDescriptor* descriptor = view ? LibCECoreFunc::GetObjectDescriptor(tvapi::IAPIObjectPtr(view)) : nullptr;
  MdViewEditor* editor = descriptor ? descriptor->GetView() : nullptr;
  auto* sheetView = editor ? dynamic_cast<MdUserSheetView*>(editor->GetDocView()) : nullptr;
  if (!sheetView)
    return true;
  const std::vector<DrawLimits>& areas = sheetView->GetBreakAreas();
  for (const DrawLimits& area : areas) {
    if (area.empty())
      continue;
    ExpPrimaryItemViewBreakLines item(sheetView, area, m_pStyleContainer, m_pLayerContainer, m_pSymbolContainer,
                                      m_pSettingsContainer);
    item.WriteItem(pDb, pOuterBlock);
  }
  return true;
}
