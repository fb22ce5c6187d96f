/*
 * Writes an object either as a single item or as the parts the host breaks it into. WriteItem
 * drives the work: BeginWrite drops curves hidden by a view break and calls Decompose, which fills
 * m_lstItems and decides through m_bWriteAsBlock whether a block is wanted. WriteItem can
 * therefore choose the target only after BeginWrite; it then runs Write and EndWrite on it and
 * gives the host's group back.
 */
#include "ExpPrimaryItemCurve.h"

#include "ExpSampleItemFactory.h"
#include "ExpTarvenConverter.h"
#include "ExpParam/ExpDXFDWGSettingsBase.h"
#include "ExpParam/ExpSettingsBase.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTable.h>
#include <gmk/Math.h>
#include <tarven/Core2D.h>

#include <memory>
#include <string>
#include <vector>

ExpPrimaryItemCurve::ExpPrimaryItemCurve(const tvapi::IAPIObjectPtr& obj, IStyleContainer* pStyleContainer,
                                         ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                                         ISettingsContainer* pSettingsContainer, ExpLACParam::ObjLAC objType)
    : ExpPrimaryItemBase(obj, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer, objType) {}

// An export that ran out of memory unwinds through here: the host's
// deletion, which needs some, must not end the process.
ExpPrimaryItemCurve::~ExpPrimaryItemCurve() {
  try {
    ReleaseDecomposition();
  } catch (...) {
  }
}

bool ExpPrimaryItemCurve::NeedDecomposition() {
  // Forcing comes first, so it applies even to ovl_SpecialCurve, which is otherwise never broken
  // down.
  if (m_bForceDecompose)
    return true;
  return (LibCECoreFunc::IsVisibleOrHiddenArraysInObject(m_obj) || IsPictureCurveStyle()) &&
         m_objType != ExpLACParam::ovl_SpecialCurve;
}

bool ExpPrimaryItemCurve::BeginWrite(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  // A curve that lies wholly in a view's break is not drawn at all.
  LtDescriptor* descriptor = m_obj ? LibCECoreFunc::GetObjectDescriptor(m_obj) : nullptr;
  const TaCurve* curve = descriptor ? LtDescrUtils::ToCurve(descriptor, false) : nullptr;
  if (curve && curve->GetCurve())
    if (const ObjectsBreaker* breaker = GetObjectsBreakerIfBrokenView(descriptor->GetView())) {
      // The pieces serve only to see whether anything remains; the curve is not replaced by them,
      // and they are freed at the end of this scope.
      std::vector<std::unique_ptr<GkCurve>> pieces;
      breaker->BreakCurve(*curve->GetCurve(), pieces);
      if (pieces.empty())
        return false;
    }
  return Decompose(pDb, pOuterBlock);
}

bool ExpPrimaryItemCurve::Decompose(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) {
  if (!NeedDecomposition()) {
    ExpEntityItemBase* item = ExpSampleItemFactory::CreateInstance(
        m_obj, m_pStyleContainer, m_pLayerContainer, m_pSymbolContainer, m_pSettingsContainer, false, m_objType,
        ExpColor(false), 1.0, OdDbMText::kTopLeft);
    // The single item stands for the whole object and so inherits its state, unlike the parts
    // below, which are marked as decomposition results.
    if (item)
      item->SetExpObjState(m_objState);
    m_lstItems.push_back(item);
    return true;
  }
  m_bWriteAsBlock = true;
  // Must come before the parts are created: they and the block reference in WriteItem all take
  // their kind from m_objType.
  if (m_objType == ExpLACParam::olc_End && IsPictureCurveStyle())
    m_objType = ExpLACParam::olc_OtherLine;
  const ExpSettingsBase* settings = m_pSettingsContainer ? m_pSettingsContainer->GetSettings() : nullptr;
  // Applies to the parts only; an object written as a single item gets a factor of 1.0, as do
  // parts when no settings are available.
  const double widthScale = settings ? settings->GetSettingsDXFDWG().GetNarrowDraft() : 1.0;
  m_ptrDecomposeObj = ExpObjectTool::DecomposeObj(tvapi::ITarvenAPIObjectPtr(m_obj), 5, Math::visualSag,
                                                  ExpObjectTool::view_coord);
  if (m_ptrDecomposeObj)
    for (const tvapi::IDrawingObjectPtr& part : m_ptrDecomposeObj->GetObjects({tvapi::tvAllObj})) {
      ExpEntityItemBase* item = ExpSampleItemFactory::CreateInstance(
          tvapi::IAPIObjectPtr(part), m_pStyleContainer, m_pLayerContainer, m_pSymbolContainer,
          m_pSettingsContainer, false, m_objType, ExpColor(false), widthScale, m_textAttachment);
      if (!item)
        continue;
      // Text parts keep the state the factory gave them.
      if (part->GetDrawingObjectType() != tvapi::tvDrDrawText)
        item->SetExpObjState(st_decompResult);
      m_lstItems.push_back(item);
    }
  // One part needs no block and goes straight into the outer one; three parts would share a block
  // with one reference.
  if (m_lstItems.size() == 1)
    m_bWriteAsBlock = false;
  // With no parts the result is false, and WriteItem returns before it looks at m_bWriteAsBlock.
  return !m_lstItems.empty();
}

bool ExpPrimaryItemCurve::WriteItem(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  if (!BeginWrite(pDb, pOuterBlock)) {
    ReleaseDecomposition();
    // Having nothing to draw counts as success, so a curve lost in a view break does not report an
    // error.
    return true;
  }
  OdDbBlockTableRecordPtr target = pOuterBlock;
  bool ok = true;
  if (m_bWriteAsBlock) {
    // Stays false until the reference is in place, so a failure at any step before that skips the
    // writing.
    ok = false;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    const std::wstring name = L"U" + std::to_wstring(int(counters::macro::value));
    // Advanced whether or not the block is accepted, so a name is not used twice: after U7 comes
    // U8 even if U7 failed.
    ++counters::macro::value;
    block->setName(OdString(name.c_str()));
    OdDbBlockTablePtr table = OdDbBlockTable::cast(pDb->getBlockTableId().safeOpenObject(OdDb::kForWrite));
    if (table && table->add(block.get()).isValid()) {
      OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
      reference->setBlockTableRecord(block->objectId());
      std::pair<int, int> viewAndLayer = ExpObjectTool::GetObjectViewLayerPair(tvapi::IDrawingObjectPtr(m_obj));
      // A pair of -1 and -1 is looked up as view 0, layer 0.
      if (viewAndLayer == std::pair<int, int>(-1, -1))
        viewAndLayer = {0, 0};
      const OdDbObjectId layer =
          m_pLayerContainer ? m_pLayerContainer->GetLayer(viewAndLayer, m_objType) : OdDbObjectId();
      if (layer.isValid())
        reference->setLayer(layer, true, false);
      if (pOuterBlock && pOuterBlock->appendOdDbEntity(reference.get()).isValid()) {
        // The target changes only once the reference has been appended, so no content goes into a
        // block that nothing refers to.
        target = block;
        ok = true;
      }
    }
  }
  if (ok)
    ok = Write(pDb, target) && EndWrite(pDb, target);
  // Only now may the group go, since the items just written were made from its parts.
  ReleaseDecomposition();
  return ok;
}

void ExpPrimaryItemCurve::ReleaseDecomposition() {
  if (!m_ptrDecomposeObj)
    return;
  m_ptrDecomposeObj->Clear(true);
  LibFunc::DeleteObj(tvapi::IAPIObjectPtr(m_ptrDecomposeObj));
  // Cleared last, so that if the host's deletion throws, the destructor still finds the group and
  // tries again.
  m_ptrDecomposeObj = nullptr;
}
