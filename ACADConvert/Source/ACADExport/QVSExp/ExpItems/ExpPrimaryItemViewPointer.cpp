/*
 * Writes a view pointer as a numbered block with one reference, and optionally lays a wipeout
 * under its designation text. Decompose turns the host's breakdown into items; WriteItem prepares
 * the block, adds the wipeout and the reference, and then sends the items through BeginWrite,
 * Write and EndWrite. WriteWipeout computes the text's outline and CreateWipeout makes the entity
 * from it. TextWidthScale feeds both the text items and the outline, so that the covered area fits
 * the narrowed text.
 */
#include "ExpPrimaryItemViewPointer.h"

#include "ExpSampleItemFactory.h"
#include "ExpTarvenConverter.h"
#include "ExpParam/ExpDXFDWGSettingsBase.h"
#include "ExpParam/ExpSettingsBase.h"
#include "LibFunc/LibFunk.h"

#include <QV/Ge/GeCalculatePlane.h>
#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTable.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdDbWipeout.h>
#include <QV/Wrapper/OdDbWipeoutVariables.h>
#include <gmk/Math.h>
#include <tarven/ApiCore.h>
#include <tarven/MdViewPointer.h>

#include <exception>
#include <string>

ExpPrimaryItemViewPointer::ExpPrimaryItemViewPointer(const tvapi::IAPIObjectPtr& obj,
                                                     IStyleContainer* pStyleContainer,
                                                     ILayerContainer* pLayerContainer,
                                                     ISymbolContainer* pSymbolContainer,
                                                     ISettingsContainer* pSettingsContainer,
                                                     ExpLACParam::ObjLAC objType)
    : ExpPrimaryItemBase(obj, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer, objType) {}

ExpPrimaryItemViewPointer::~ExpPrimaryItemViewPointer() {
  // An exception leaving a destructor would end the process, so it stops here.
  try {
    ReleaseDecomposition();
  } catch (...) {
  }
}

void ExpPrimaryItemViewPointer::ReleaseDecomposition() {
  // The pointer is cleared below, so the destructor's call after WriteItem's own finds nothing
  // left to do.
  if (!m_ptrDecomposeGrp)
    return;
  // The group is emptied before it is deleted itself.
  m_ptrDecomposeGrp->Clear(true);
  LibFunc::DeleteObj(tvapi::IAPIObjectPtr(m_ptrDecomposeGrp));
  m_ptrDecomposeGrp = nullptr;
}

double ExpPrimaryItemViewPointer::TextWidthScale() const {
  const ExpSettingsBase* settings = m_pSettingsContainer ? m_pSettingsContainer->GetSettings() : nullptr;
  // The configured factor counts only while automatic correction is off; with correction on, or
  // with no settings at all, the fixed 0.96 applies.
  if (settings && !settings->GetSettingsDXFDWG().GetNarrowAutoCorrection())
    return settings->GetSettingsDXFDWG().GetNarrowDimScript();
  return 0.96;
}

bool ExpPrimaryItemViewPointer::Decompose(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) {
  const double widthScale = TextWidthScale();
  m_ptrDecomposeGrp = ExpObjectTool::DecomposeObj(tvapi::ITarvenAPIObjectPtr(m_obj), 5, Math::visualSag,
                                                  ExpObjectTool::view_coord);
  if (m_ptrDecomposeGrp)
    for (const tvapi::IDrawingObjectPtr& part : m_ptrDecomposeGrp->GetObjects({tvapi::tvAllObj})) {
      ExpEntityItemBase* item = ExpSampleItemFactory::CreateInstance(
          tvapi::IAPIObjectPtr(part), m_pStyleContainer, m_pLayerContainer, m_pSymbolContainer,
          m_pSettingsContainer, false, ExpLACParam::olc_ViewPoint, ExpColor(false), widthScale, OdDbMText::kTopLeft);
      if (!item)
        continue;
      item->SetExpObjState(st_decompResult);
      item->SetUseViewBreaker(false);
      m_lstItems.push_back(item);
    }
  // A pointer that breaks down into nothing is no failure.
  return true;
}

bool ExpPrimaryItemViewPointer::WriteItem(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  OdDbBlockTableRecordPtr target = pOuterBlock;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  // Checked before a number is taken, so a refused call leaves the counter as it was.
  if (!block || !pDb || !pOuterBlock)
    return false;
  const std::wstring name = L"VP" + std::to_wstring(int(counters::viewpointer::value));
  ++counters::viewpointer::value;
  block->setName(OdString(name.c_str()));
  OdDbBlockTablePtr table = OdDbBlockTable::cast(pDb->getBlockTableId().safeOpenObject(OdDb::kForWrite));
  // When the block cannot be added or referenced, the items go straight
  // into the owning block.
  if (table && table->add(block.get()).isValid()) {
    // The wipeout goes into the block ahead of the items, so that the designation is drawn over it
    // and not hidden by it. Without document options none is made.
    const GrDocOpt* options = GrDocOpt::DocOrPrjOpt();
    if (options && options->GetInt(GrDocOpt::kBackgroundFill) != 0)
      WriteWipeout(pDb, block, TextWidthScale());
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(block->objectId());
    // Origin, no turn and unit scale: coordinates inside the block equal those of the owning
    // block, which lets the same items be written into either one.
    reference->setPosition(QVGePoint3d(0, 0, 0));
    reference->setRotation(0);
    reference->setScaleFactors(QVGeScale3d(1, 1, 1));
    const std::pair<int, int> viewAndLayer = ExpObjectTool::GetObjectViewLayerPair(tvapi::IDrawingObjectPtr(m_obj));
    const OdDbObjectId layer =
        m_pLayerContainer ? m_pLayerContainer->GetLayer(viewAndLayer, m_objType) : OdDbObjectId();
    // A missing layer does not stop the pointer; the reference is then appended without one being
    // set.
    if (layer.isValid())
      reference->setLayer(layer, true, false);
    // Only a reference that was accepted makes the block the target, as items in an unreferenced
    // block would not be seen.
    if (pOuterBlock->appendOdDbEntity(reference.get()).isValid())
      target = block;
  }
  // The chain stops at the first failing step. Its result is kept so that the breakdown is
  // released after success and failure alike, and not before the items made from it are written.
  const bool result = BeginWrite(pDb, target) && Write(pDb, target) && EndWrite(pDb, target);
  ReleaseDecomposition();
  return result;
}

void ExpPrimaryItemViewPointer::WriteWipeout(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pVpBlock,
                                             double dXScale) const {
  const auto* pointer = TarvenObject_cast<MdViewPointer>(tvapi::ITarvenAPIObjectPtr(m_obj));
  if (!pointer)
    return;
  // A linked pointer supplies the text to be covered, in place of the object's own; the view and
  // layer still come from the object itself.
  if (const MdViewPointer* linked = pointer->GetLinkedPointer())
    pointer = linked;
  const TaText* text = pointer->GetDesignationText();
  if (!text)
    return;
  GkMatrix matrix;
  // The order matters: the width is scaled along the text's own x axis, before the turn, or a
  // slanted text would be squeezed in the wrong direction. A box from 0 to 10 ends at 9.6 with a
  // scale of 0.96; then come turn, move and the view's matrix.
  matrix.ScaleX(dXScale);
  matrix.Rotate(text->GetAngle());
  matrix.Move(text->GetOrigin().x, text->GetOrigin().y);
  if (const MdAbstractView* view = GetObjectViewBase(tvapi::ITarvenAPIObjectPtr(m_obj))) {
    GkMatrix toSheet;
    view->GeomToSheet(toSheet);
    matrix *= toSheet;
  }
  GkRect box;
  text->GetLocalGabarit(box);
  // An empty or hair-thin box encloses no area to cover.
  if (box.IsEmpty() || box.Width() < Math::LengthEps || box.Height() < Math::LengthEps)
    return;
  QVGePoint3dArray outline;
  // Five points for four corners: the first is repeated to close the outline.
  for (GkCartPoint corner : {GkCartPoint(box.left, box.bottom), GkCartPoint(box.left, box.top),
                             GkCartPoint(box.right, box.top), GkCartPoint(box.right, box.bottom),
                             GkCartPoint(box.left, box.bottom)}) {
    matrix.Transform(corner);
    outline.push_back(QVGePoint3d(corner.x, corner.y, 0));
  }
  CreateWipeout(pDb, pVpBlock, outline);
}

void ExpPrimaryItemViewPointer::CreateWipeout(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pVpBlock,
                                              const QVGePoint3dArray& points) const {
  if (!pDb || !pVpBlock)
    return;
  if (OdDbWipeoutVariablesPtr variables = OdDbWipeoutVariables::openWipeoutVariables(pDb.get(), OdDb::kForWrite))
    if (variables->showFrame())
      variables->setShowFrame(false, true);
  // Layer and plane are settled before the wipeout is made: an entity never
  // appended would stay behind in the engine.
  const std::pair<int, int> viewAndLayer = ExpObjectTool::GetObjectViewLayerPair(tvapi::IDrawingObjectPtr(m_obj));
  const OdDbObjectId layer = m_pLayerContainer ? m_pLayerContainer->GetLayer(viewAndLayer, m_objType) : OdDbObjectId();
  if (!layer.isValid())
    return;
  QVGeVector3d normal;
  // Four points are the least for a closed outline, a triangle with its first point repeated.
  // Points on one line have no normal and stop here as well.
  if (points.size() < 4 || geCalculateNormal(points, &normal) != QVGe::kOk)
    return;
  OdDbWipeoutPtr wipeout = OdDbWipeout::createObject();
  if (!wipeout)
    return;
  wipeout->setDatabaseDefaults(pDb.get(), false);
  wipeout->setLayer(layer, true, false);
  try {
    wipeout->setBoundary(points);
  } catch (const std::exception&) {
    // An outline the engine finds no plane for makes no wipeout.
    return;
  }
  wipeout->setDisplayOpt(OdDbWipeout::kShow, true);
  wipeout->setDisplayOpt(OdDbWipeout::kClip, true);
  wipeout->setDisplayOpt(OdDbWipeout::kShowUnAligned, true);
  // Opaque, so that what lies beneath the designation is really covered.
  wipeout->setDisplayOpt(OdDbWipeout::kTransparent, false);
  pVpBlock->appendOdDbEntity(wipeout.get());
}
