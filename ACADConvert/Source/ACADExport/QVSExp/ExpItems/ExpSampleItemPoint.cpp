/*
 * Writes a host point either as a POINT entity or as a block holding the curves of its symbol, as
 * the export settings choose. For a block, WriteMacro places a reference where the POINT would be,
 * lets the host decompose the symbol, moves the parts so that the point becomes the block's
 * origin, and writes segments and arcs through their own items. Both ways share PlaceOf for the
 * position and penColorOf for the colour.
 */
#include "ExpSampleItemPoint.h"

#include "ExpSampleItemLine.h"
#include "ExpSampleItemCircle.h"
#include "ExpTarvenConverter.h"
#include "ExpParam/ExpDXFDWGSettingsBase.h"
#include "ExpParam/ExpSettingsBase.h"
#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTable.h>
#include <QV/Wrapper/OdDbPoint.h>
#include <gmk/Math.h>
#include <tarven/Core2D.h>
#include <tarven/GrSysSymbolsBank.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// The style number Tarven skips when a point is written as its symbol.
constexpr int kNoMacroStyle = 100;

// Moves a part of the symbol's decomposition by the matrix (a similarity:
// views are scaled and turned, never skewed).
void transformPart(const tvapi::IDrawingObjectPtr& part, const GkMatrix& matrix) {
  // Handles segments and arcs, the two kinds WriteMacro writes; another kind is left as it is.
  if (tvapi::ILineSegmentPtr segment{part}) {
    GkCartPoint p1(segment->GetX1(), segment->GetY1()), p2(segment->GetX2(), segment->GetY2());
    matrix.Transform(p1);
    matrix.Transform(p2);
    segment->SetX1(p1.x);
    segment->SetY1(p1.y);
    segment->SetX2(p2.x);
    segment->SetY2(p2.y);
    segment->Update();
  } else if (tvapi::IArcPtr arc{part}) {
    GkCartPoint centre(arc->GetXc(), arc->GetYc());
    matrix.Transform(centre);
    // Both arc angles get the same turn in degrees, so the sweep is kept. The radius takes the x
    // scale, which serves for both axes in a similarity: 4 at a scale of 0.5 becomes 2.
    const double turn = std::atan2(matrix.Get(0, 1), matrix.Get(0, 0)) * Math::RADDEG;
    arc->SetXc(centre.x);
    arc->SetYc(centre.y);
    arc->SetRadius(arc->GetRadius() * matrix.GetScaleX());
    arc->SetAngle1(arc->GetAngle1() + turn);
    arc->SetAngle2(arc->GetAngle2() + turn);
    arc->Update();
  }
}

// A style without a symbol in the bank gives 0, which is black.
uint32_t penColorOf(int style) {
  const GrSysSymbol* symbol = GetGrSysSymbolsBank().GetSymbol(style);
  return symbol ? symbol->GetPenColor() : 0;
}

}  // namespace

bool ExpSampleItemPoint::Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  // Without settings the point is written as a POINT that keeps the layer's colour.
  const ExpSettingsBase* settings = m_pSettingsContainer ? m_pSettingsContainer->GetSettings() : nullptr;
  if (!settings)
    return WritePoint(pDb, pOuterBlock, true);
  const ExpDXFDWGSettingsBase& params = settings->GetSettingsDXFDWG();
  if (params.GetExportPointsByMacro())
    return WriteMacro(pDb, pOuterBlock);
  return WritePoint(pDb, pOuterBlock, params.GetColorByLayer());
}

// Gives the position after the view's breaks. The caller has already checked that the point is not
// null.
void ExpSampleItemPoint::PlaceOf(tvapi::IPointPtr& point, double& x, double& y) const {
  x = point->GetX();
  y = point->GetY();
  if (const tvapi::IViewPtr view = BrokenOwnerView())
    view->ConvertPointByBreaks(x, y);
}

bool ExpSampleItemPoint::WritePoint(OdDbDatabasePtr&, OdDbBlockTableRecordPtr& pOuterBlock,
                                    bool colorByLayer) const {
  tvapi::IPointPtr point{m_obj};
  if (!point)
    return false;
  const int style = int(point->GetStyle());
  // A point of style 0 is left out on purpose, so this counts as success.
  if (style == 0)
    return true;
  if (!pOuterBlock)
    return false;
  OdDbPointPtr entity = OdDbPoint::createObject();
  if (!entity)
    return false;
  double x = 0, y = 0;
  PlaceOf(point, x, y);
  entity->setPosition(QVGePoint3d(x, y, 0));
  const OdDbObjectId layer = m_pLayerContainer ? m_pLayerContainer->GetLayer(m_pairViewLayer, m_objType)
                                               : OdDbObjectId();
  // No valid layer is no failure here: the point is still written, on the layer it has by default.
  if (layer.isValid())
    entity->setLayer(layer, true, false);
  if (!colorByLayer) {
    // The lowest byte is red, then green, then blue: 0xFF8040 gives red 64, green 128 and blue
    // 255.
    const uint32_t c = penColorOf(style);
    OdCmColor colour;
    colour.setRGB(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    entity->setColor(colour, true);
  }
  return pOuterBlock->appendOdDbEntity(entity.get()).isValid();
}

// The reference goes into the outer block before the symbol is decomposed. If the host gives no
// group the block stays empty and the result is still true.
bool ExpSampleItemPoint::WriteMacro(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) const {
  tvapi::IPointPtr point{m_obj};
  if (!point)
    return false;
  const int style = int(point->GetStyle());
  // Nothing is written for this style, and no block name is used up.
  if (style == kNoMacroStyle)
    return true;
  if (!pDb || !pOuterBlock)
    return false;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  if (!block)
    return false;
  // The number comes from the counter that the hatch blocks also use, and it is raised at once so
  // that the next block gets another name.
  const std::wstring name = L"U" + std::to_wstring(int(counters::macro::value));
  ++counters::macro::value;
  block->setName(OdString(name.c_str()));
  OdDbBlockTablePtr table = OdDbBlockTable::cast(pDb->getBlockTableId().safeOpenObject(OdDb::kForWrite));
  // Adding the block to the table gives it the object id that the reference needs below.
  if (!table || !table->add(block.get()).isValid())
    return false;
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  if (!reference)
    return false;
  reference->setBlockTableRecord(block->objectId());
  const OdDbObjectId layer = m_pLayerContainer ? m_pLayerContainer->GetLayer(m_pairViewLayer, m_objType)
                                               : OdDbObjectId();
  if (layer.isValid())
    reference->setLayer(layer, true, false);
  reference->setRotation(0);
  // Placed where the POINT would be: a view's breaks move the block too.
  double x = 0, y = 0;
  PlaceOf(point, x, y);
  reference->setPosition(QVGePoint3d(x, y, 0));
  reference->setScaleFactors(QVGeScale3d(1, 1, 1));
  if (!pOuterBlock->appendOdDbEntity(reference.get()).isValid())
    return false;

  tvapi::IDrawingGroupPtr group = ExpObjectTool::DecomposeObj(tvapi::ITarvenAPIObjectPtr(m_obj), 2,
                                                              Math::visualSag, ExpObjectTool::view_coord);
  if (!group)
    return true;
  // One colour, that of the point's symbol, is handed to the items of the parts.
  const ExpColor colour(int(penColorOf(style)));
  // The symbol's parts lie around the point: the block's origin is the point.
  GkMatrix matrix;
  if (MdAbstractView* view = GetObjectViewBase(tvapi::ITarvenAPIObjectPtr(m_obj)))
    view->GeomToSheet(matrix);
  matrix.Move(-point->GetX(), -point->GetY());
  for (const tvapi::IDrawingObjectPtr& part : group->GetObjects({tvapi::tvAllObj})) {
    std::unique_ptr<ExpEntityItemBase> item;
    const tvapi::IAPIObjectPtr object(part);
    // Picks the item class by the part's type; parts other than segments and arcs are skipped and
    // do not reach the block.
    switch (part->GetDrawingObjectType()) {
      case tvapi::tvDrLineSeg:
        item = std::make_unique<ExpSampleItemLineSeg>(object, m_pStyleContainer, m_pLayerContainer,
                                                      m_pSymbolContainer, m_pSettingsContainer, true, m_objType,
                                                      colour);
        break;
      case tvapi::tvDrArc:
        item = std::make_unique<ExpSampleItemArc>(object, m_pStyleContainer, m_pLayerContainer,
                                                  m_pSymbolContainer, m_pSettingsContainer, true, m_objType, colour);
        break;
      default:
        continue;
    }
    // The host object itself is changed, so this has to happen before WriteItem reads its
    // coordinates.
    transformPart(part, matrix);
    TVAPIPtrCSWarper sheet(object);
    item->WriteItem(pDb, block);
  }
  // The moved parts are temporary host objects; the group is emptied and deleted once they are
  // written.
  group->Clear(true);
  LibFunc::DeleteObj(tvapi::IAPIObjectPtr(group));
  return true;
}
