#include "ExpSampleItemAxisLine.h"

#include "LibFunc/LibFunk.h"

#include <gmk/Math.h>

ExpSampleItemAxisLine::ExpSampleItemAxisLine(const tvapi::IAPIObjectPtr& ptrObj, IStyleContainer* pStyleContainer,
                                             ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                                             ISettingsContainer* pSettingsContainer, bool bInner)
    : ExpSampleItemLineSeg(ptrObj, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer, bInner,
                           ExpLACParam::olc_End, ExpColor(false)) {
  m_objType = ExpLACParam::olc_AxisLine;
}

ExpSampleItemAxisLine::~ExpSampleItemAxisLine() {
  // Out of memory this may fail on the way: the process must not end for it.
  try {
    if (!m_ptrDecomposeObj)
      return;
    m_ptrDecomposeObj->Clear(true);
    LibFunc::DeleteObj(tvapi::IAPIObjectPtr(m_ptrDecomposeObj));
  } catch (...) {
  }
}

bool ExpSampleItemAxisLine::BeginWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) {
  tvapi::IDrawingGroupPtr group = ExpObjectTool::DecomposeObj(tvapi::ITarvenAPIObjectPtr(m_obj), 5, Math::visualSag,
                                                              ExpObjectTool::view_coord);
  if (group && !(m_ptrDecomposeObj && tvapi::IAPIObjectPtr(group).get() == tvapi::IAPIObjectPtr(m_ptrDecomposeObj).get())) {
    // A group held from an earlier call goes before the new one is kept.
    if (m_ptrDecomposeObj) {
      m_ptrDecomposeObj->Clear(true);
      LibFunc::DeleteObj(tvapi::IAPIObjectPtr(m_ptrDecomposeObj));
    }
    m_ptrDecomposeObj = group;
  }
  if (!m_ptrDecomposeObj)
    return true;
  const std::vector<tvapi::IDrawingObjectPtr> parts = m_ptrDecomposeObj->GetObjects({tvapi::tvAllObj});
  // Only the first part is written: the host draws an axis line as one
  // segment with its dashes in the line type.
  if (!parts.empty() && parts.front() && parts.front()->GetDrawingObjectType() == tvapi::tvDrLineSeg) {
    SetExpObjState(st_decompResult);
    m_obj = tvapi::IAPIObjectPtr(parts.front());
  }
  return true;
}

bool ExpSampleItemAxisLine::Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  if (m_objState != st_decompResult)
    return ExpSampleItemLineSeg::Write(pDb, pOuterBlock);
  TVAPIPtrCSWarper sheet(m_obj);
  return ExpSampleItemLineSeg::Write(pDb, pOuterBlock);
}
