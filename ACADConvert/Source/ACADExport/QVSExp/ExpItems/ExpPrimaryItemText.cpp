/*
 * Writes a text as the pieces the host breaks it into. WriteItem drives the run: for a mirrored
 * text it first works out the block's frame, then Decompose fills m_lstItems and decides through
 * m_bWriteAsBlock where they go, and Write and EndWrite put them into the chosen block. A single
 * piece of an unmirrored text goes straight into the owning block; several pieces, or a mirrored
 * text, get a block of their own and one reference to it. The host's pieces are released on each
 * way out that follows Decompose.
 */
#include "ExpPrimaryItemText.h"

#include "ExpSampleItemCurve.h"
#include "ExpSampleItemFactory.h"
#include "ExpTarvenConverter.h"
#include "ExpParam/ExpDXFDWGSettingsBase.h"
#include "ExpParam/ExpSettingsBase.h"
#include "LibFunc/LibCECoreFunc.h"

#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTable.h>
#include <gmk/GkPlacement.h>
#include <gmk/Math.h>
#include <tarven/Core2D.h>

#include <cmath>
#include <string>

ExpPrimaryItemText::ExpPrimaryItemText(const tvapi::IAPIObjectPtr& obj, IStyleContainer* pStyleContainer,
                                       ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                                       ISettingsContainer* pSettingsContainer, ExpLACParam::ObjLAC objType)
    : ExpPrimaryItemCurve(obj, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer, objType) {}

ExpPrimaryItemText::~ExpPrimaryItemText() = default;

// Without a view the matrix stays as constructed and the text's own point and angle count alone.
// The results are read by Decompose (the matrix) and WriteItem (angle and position), so this has
// to run before both use them.
void ExpPrimaryItemText::InitBlockParamAndTransform() {
  tvapi::IDrawingTextPtr text{m_obj};
  if (!text)
    return;
  // Primary items are never inner: the view's matrix holds inside a macro too.
  GkMatrix parent;
  if (MdAbstractView* view = GetObjectViewBase(tvapi::ITarvenAPIObjectPtr(m_obj)))
    view->GeomToSheet(parent);
  GkCartPoint point(text->GetX(), text->GetY());
  parent.Transform(point);
  // The matrix's turn is brought to degrees to be added to the text's angle, and the sum goes back
  // to radians: a view turned by 30 and a text at 15 give 45 degrees, about 0.785.
  m_textBlockAngle =
      (std::atan2(parent.Get(0, 1), parent.Get(0, 0)) * Math::RADDEG + text->GetAngle()) * Math::DEGRAD;
  // The block's point is the middle of the text's width.
  const double width = LibCECoreFunc::GetTextLengthFromReference(text);
  // The mirroring flips x about the block's point, so that point must be the middle for the text
  // to cover the same stretch afterwards. A left-aligned text 40 wide moves by +20 along its
  // direction, a right-aligned one by -20, other alignments by nothing; at 90 degrees the point
  // (10, 5) becomes (10, 25) for the left-aligned one.
  double offset = 0;
  if (text->GetAllocation() == tvapi::tvAlLeft)
    offset = width / 2;
  else if (text->GetAllocation() == tvapi::tvAlRight)
    offset = -width / 2;
  point.x += offset * std::cos(m_textBlockAngle);
  point.y += offset * std::sin(m_textBlockAngle);
  m_textBlockPos = QVGePoint3d(point.x, point.y, 0);
  GkPlacement(point, m_textBlockAngle).GetMatrixInto(m_textMtrInto);
}

bool ExpPrimaryItemText::Decompose(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) {
  m_bWriteAsBlock = true;
  const ExpSettingsBase* settings = m_pSettingsContainer ? m_pSettingsContainer->GetSettings() : nullptr;
  const double widthScale = settings ? settings->GetSettingsDXFDWG().GetNarrowDraft() : 1.0;
  // Pieces of an earlier run are let go before the member takes the new ones.
  ReleaseDecomposition();
  m_ptrDecomposeObj = ExpObjectTool::DecomposeObj(tvapi::ITarvenAPIObjectPtr(m_obj), 5, Math::visualSag,
                                                  ExpObjectTool::view_coord);
  if (m_ptrDecomposeObj)
    for (const tvapi::IDrawingObjectPtr& part : m_ptrDecomposeObj->GetObjects({tvapi::tvAllObj})) {
      ExpEntityItemBase* item = ExpSampleItemFactory::CreateInstance(
          tvapi::IAPIObjectPtr(part), m_pStyleContainer, m_pLayerContainer, m_pSymbolContainer,
          m_pSettingsContainer, false, m_objType, ExpColor(false), widthScale, m_textAttachment);
      if (!item)
        continue;
      // Only curve items take the frame matrix; it must be the one InitBlockParamAndTransform has
      // set when the text is mirrored.
      if (auto* sample = dynamic_cast<ExpSampleItemCurve*>(item))
        sample->SetOwnerTextMtr(m_textMtrInto);
      item->SetUseViewBreaker(false);
      m_lstItems.push_back(item);
    }
  // A mirrored text keeps its block even with one piece, because the flip is carried by the
  // reference's scale.
  if (!m_isMirrored && m_lstItems.size() == 1)
    m_bWriteAsBlock = false;
  return !m_lstItems.empty();
}

bool ExpPrimaryItemText::WriteItem(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  // Has to come before Decompose, which hands the matrix on to the items.
  if (m_isMirrored)
    InitBlockParamAndTransform();
  // Texts are not cut by a view's breaks: no check of the view here.
  if (!Decompose(pDb, pOuterBlock)) {
    ReleaseDecomposition();
    // A text that yields no items counts as written, so it does not fail the export.
    return true;
  }
  OdDbBlockTableRecordPtr target = pOuterBlock;
  bool ok = true;
  if (m_bWriteAsBlock) {
    // Turns true again only once the block is in the table and its reference in the owning block;
    // otherwise nothing is written and the result is false.
    ok = false;
    std::pair<int, int> viewAndLayer = ExpObjectTool::GetObjectViewLayerPair(tvapi::IDrawingObjectPtr(m_obj));
    if (viewAndLayer == std::pair<int, int>(-1, -1))
      viewAndLayer = {0, 0};
    const OdDbObjectId layer =
        m_pLayerContainer ? m_pLayerContainer->GetLayer(viewAndLayer, m_objType) : OdDbObjectId();
    OdDbBlockTablePtr table =
        pDb ? OdDbBlockTable::cast(pDb->getBlockTableId().safeOpenObject(OdDb::kForWrite)) : OdDbBlockTablePtr();
    // Everything is asked for before anything is added: a failed step leaves nothing behind.
    if (layer.isValid() && table && pOuterBlock) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
      const std::wstring name = L"T" + std::to_wstring(int(counters::text_block::value));
      // The number is used up even if the table refuses the block, so a name is not tried twice.
      ++counters::text_block::value;
      block->setName(OdString(name.c_str()));
      if (table->add(block.get()).isValid()) {
        OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(block->objectId());
        reference->setLayer(layer, true, false);
        reference->setRotation(m_textBlockAngle);
        reference->setPosition(m_textBlockPos);
        // The x scale of -1 mirrors the block; for an unmirrored text angle and position keep
        // their initial zeros unless the frame was set from outside.
        reference->setScaleFactors(QVGeScale3d(m_isMirrored ? -1 : 1, 1, 1));
        if (pOuterBlock->appendOdDbEntity(reference.get()).isValid()) {
          target = block;
          ok = true;
        }
      }
    }
  }
  if (ok) {
    // EndWrite runs even after a failed Write, hence the separate variable instead of a
    // short-circuit.
    const bool written = Write(pDb, target);
    ok = EndWrite(pDb, target) && written;
  }
  ReleaseDecomposition();
  return ok;
}
