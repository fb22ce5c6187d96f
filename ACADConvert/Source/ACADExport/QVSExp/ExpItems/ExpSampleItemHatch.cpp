/*
 * Converts one host hatch into drawing entities. Write resolves the hatch style, then has
 * DecomposeBoundaries turn the outline into straight pieces with a piece count for each loop, and
 * passes these to SetBoundaries and the style to SetPattern. When that route does not apply,
 * WriteAsBlock creates a named block, refers to it from the outer block and fills it with the
 * decomposed curves. The pieces are raw pointers that Write owns once DecomposeBoundaries has
 * filled the list, so each way out of Write after that call has to free them.
 */
#include "ExpSampleItemHatch.h"

#include "ExpMessages.h"
#include "ExpSampleItemColorFill.h"
#include "ExpSampleItemFactory.h"
#include "ExpTarvenConverter.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTable.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Logger/Log.h>
#include <gmk/GkContour.h>
#include <gmk/Math.h>
#include <tarven/Core2D.h>
#include <tarven/MdGeoContour.h>
#include <tarven/MdGeoLineSeg.h>
#include <tvapi/IBoundariesObject.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Empties the list after freeing the curves, so no dangling pointer stays in it and a second call
// does nothing.
void deleteAll(std::vector<TaCurve*>& curves) {
  for (TaCurve* curve : curves)
    delete curve;
  curves.clear();
}

// The contour's segments as straight pieces, through the view's breaks
// when a view is given, else through the matrix. An open contour gives none.
void decompose(const GkContour& contour, const GkMatrix& matrix, const tvapi::IViewPtr& view,
               std::vector<TaCurve*>& segments, SArray<int>& loopCounts) {
  // Leaves before a count is added: an open contour gets no entry in loopCounts either, which
  // keeps the counts in step with the pieces.
  if (!contour.IsClosed())
    return;
  // Runs over the whole contour, not one segment: a square of four sides with two points each adds
  // four pieces and the single entry 4.
  int count = 0;
  for (std::size_t i = 0; i < contour.GetSegmentsCount(); ++i) {
    std::unique_ptr<GkCurve> copy(contour.GetSegment(i)->Duplicate());
    SArray<GkCartPoint> points;
    // A curved segment is replaced by chords, as fine as the visual sag asks. The copy is
    // flattened, so the host's contour stays untouched.
    copy->GetPoints(points, Math::visualSag);
    for (std::size_t k = 0; k < points.Count(); ++k) {
      if (view)
        view->ConvertPointByBreaks(points[k].x, points[k].y);
      else
        matrix.Transform(points[k]);
    }
    // Starts at the second point: n points give n - 1 pieces, and a segment with fewer than two
    // points gives none.
    for (std::size_t k = 1; k < points.Count(); ++k, ++count)
      segments.push_back(new MdGeoLineSeg(points[k - 1], points[k], WsStyleId(uint16_t(-1))));
  }
  loopCounts.Add(count);
}

}  // namespace

// olc_End is replaced by the hatch type; another type is passed on as given, and m_objType later
// helps to choose the layer.
ExpSampleItemHatch::ExpSampleItemHatch(const tvapi::IAPIObjectPtr& ptrObj, IStyleContainer* pStyleContainer,
                                       ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                                       ISettingsContainer* pSettingsContainer, bool bInner,
                                       ExpLACParam::ObjLAC objType)
    : ExpSampleItemCurve(ptrObj, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer, bInner,
                         objType == ExpLACParam::olc_End ? ExpLACParam::olc_Hatch : objType, ExpColor(false)) {}

// True for negative numbers, 3, 6, 7 and numbers above 13; false for 0 to 2, 4, 5 and 8 to 13,
// whose dashes keep the lengths of their line style whatever the step.
bool ExpSampleItemHatch::IsScalable(int styleId) {
  if (styleId < 0 || styleId == 3 || styleId == 6 || styleId == 7 || styleId > 13)
    return true;
  return false;
}

// Reads the style's lines in groups of six numbers: line style, base point x and y, angle in
// degrees, offset x and y. An incomplete group at the end is ignored. With a step of 2 an offset
// of (0, 1.5) becomes (0, 3) for scalable and unscalable styles alike.
void ExpSampleItemHatch::ConvertPatternLine(const tvapi::IHatchStylePtr& style, double step,
                                            OdArray<OdHatchPatternLine>& lines) {
  if (!style)
    return;
  // Used for the dashes and the base point's x; the base point's y and the offset take the step
  // itself.
  const double hScale = IsScalable(style->GetNumber()) ? step : 1.0;
  const std::vector<double> values = style->GetLines();
  for (std::size_t at = 0; at + 6 <= values.size(); at += 6) {
    const tvapi::ICurveStylePtr curveStyle = style->GetLineStyle(int32_t(values[at]));
    // A group whose line style is not found is dropped, and the rest of the pattern is still
    // built.
    if (!curveStyle)
      continue;
    OdHatchPatternLine line;
    line.m_dLineAngle = values[at + 3] * Math::DEGRAD;
    // Rounding noise around zero is made an exact 0.
    if (std::fabs(line.m_dLineAngle) < 2 * Math::region)
      line.m_dLineAngle = 0;
    line.m_basePoint = QVGePoint2d(values[at + 1] * hScale, values[at + 2] * step);
    line.m_patternOffset = QVGeVector2d(values[at + 4] * step, values[at + 5] * step);
    const std::vector<double> strokes = curveStyle->GetStrokes();
    // Strokes are pairs of dash and gap, and the pattern takes a gap as a negative length: strokes
    // 4 and 1 with hScale 2 give 8 and -2. A last dash without a partner gets a gap of 0. With no
    // strokes the dash list stays empty, which is a continuous line.
    for (std::size_t j = 0; j < strokes.size(); j += 2) {
      const double dash = strokes[j] * hScale;
      const double gap = -((j + 1 < strokes.size() ? strokes[j + 1] : 0.0) * hScale);
      if (dash == 0 && gap == 0)
        continue;
      line.m_dashes.push_back(dash);
      line.m_dashes.push_back(gap);
    }
    lines.push_back(line);
  }
}

// The pattern scale is 1.0 because ConvertPatternLine has already multiplied the lines by the
// step; another scale would apply on top of it. The hatch's angle is handed over separately and is
// not added to the line angles.
void ExpSampleItemHatch::SetPattern(OdDbHatchPtr& hatch, const tvapi::IHatchStylePtr& style,
                                    const tvapi::IHatchParamPtr& param) {
  if (!style || !param)
    return;
  OdArray<OdHatchPatternLine> lines;
  ConvertPatternLine(style, param->GetStep(), lines);
  hatch->setPattern(OdDbHatch::kUserDefined, OdString(L""), param->GetAngle() * Math::DEGRAD, 1.0, lines,
                    QVGePoint2d(0, 0));
}

// The pieces are one flat list that loopCounts cuts into loops in order: counts 4 and 3 make
// pieces 0 to 3 the first loop and 4 to 6 the second.
void ExpSampleItemHatch::SetBoundaries(const std::vector<TaCurve*>& segments, const SArray<int>& loopCounts,
                                       OdDbHatchPtr& hatch) {
  ExpSampleItemColorFill::SetBoundaries(segments, loopCounts, hatch);
}

// Takes one of two routes. In a broken view the core hatch is cut by the breaker and its new
// contours are used; otherwise the host's boundaries are read and moved through the view's breaks.
// The caller owns the pieces, whatever the result.
bool ExpSampleItemHatch::DecomposeBoundaries(const tvapi::IBoundariesObjectPtr& boundaries,
                                             std::vector<TaCurve*>& segments, SArray<int>& loopCounts) const {
  LtDescriptor* descriptor = m_obj ? LibCECoreFunc::GetObjectDescriptor(m_obj) : nullptr;
  MdViewEditor* editor = descriptor ? descriptor->GetView() : nullptr;
  if (const ObjectsBreaker* breaker = editor ? GetObjectsBreakerIfBrokenView(editor) : nullptr) {
    // Stays the identity for an inner item, whose points are not taken to the sheet here.
    GkMatrix matrix;
    matrix.SetIdentity();
    if (!m_bInner)
      if (MdAbstractView* view = editor->GetDocView())
        view->GeomToSheet(matrix);
    const auto* hatch = dynamic_cast<const MdHatch*>(descriptor->GetMdViewObj());
    std::unique_ptr<MdHatch> cut(hatch ? breaker->CutHatch(*hatch) : nullptr);
    if (!cut)
      return false;
    std::vector<TaCurve*> copies;
    cut->LtDuplicateBoundaries(copies);
    // Null is passed as the view so that the points go through the matrix; the cut has already
    // dealt with the breaks.
    for (TaCurve* copy : copies)
      if (const auto* contour = dynamic_cast<MdGeoContour*>(copy); contour && contour->GetContour())
        decompose(*contour->GetContour(), matrix, nullptr, segments, loopCounts);
    // The duplicated contours belong to this method, while the pieces made from them are separate
    // objects and stay valid.
    deleteAll(copies);
    return !segments.empty();
  }
  // May be null; decompose then uses the identity matrix and keeps the points as they are.
  const tvapi::IViewPtr view = editor ? editor->GetApiView() : nullptr;
  GkMatrix identity;
  identity.SetIdentity();
  for (const tvapi::IDrawingObjectPtr& boundary :
       boundaries ? boundaries->GetBoundaries() : std::vector<tvapi::IDrawingObjectPtr>()) {
    const auto* contour = TarvenObject_cast<MdGeoContour>(tvapi::ITarvenAPIObjectPtr(boundary));
    if (contour && contour->GetContour())
      decompose(*contour->GetContour(), identity, view, segments, loopCounts);
  }
  return !segments.empty();
}

bool ExpSampleItemHatch::Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  const tvapi::IHatchParamPtr param{m_obj};
  const tvapi::IHatchPtr host{m_obj};
  if (!m_obj || !param || !host || !pDb || !pOuterBlock)
    return false;
  const tvapi::IHatchStylePtr style = LibFunc::GetHatchStyle(param->GetStyle());
  // Checked before either route is chosen, so a hatch without a style is reported and not written
  // as a block either.
  if (!style) {
    // The drawing cannot tell what the hatch's pattern was: the user is told
    // which hatch is not in it.
    const GkRect extent = LibCECoreFunc::GetObjGabaritRect(tvapi::IAPIObjectPtr(m_obj));
    const std::string layer = WrittenLayerName();
    const std::wstring pattern = LibFunc::GetHatchPatternName(tvapi::ITarvenAPIObjectPtr(m_obj));
    if (!pattern.empty())
      Log::Get(expmsg::kChannel)
          ->warn(expmsg::kHatchLeftOut, layer.c_str(), extent.left, extent.bottom, Log::wconv(pattern).c_str());
    else
      Log::Get(expmsg::kChannel)
          ->warn(expmsg::kHatchStyleLeftOut, layer.c_str(), extent.left, extent.bottom, int(param->GetStyle()));
    return false;
  }
  if (param->GetWidth() > Math::region || param->GetStyle() == 2)
    return WriteAsBlock(pDb, pOuterBlock, param);
  std::vector<TaCurve*> segments;
  SArray<int> counts;
  if (!DecomposeBoundaries(tvapi::IBoundariesObjectPtr(m_obj), segments, counts)) {
    deleteAll(segments);
    return WriteAsBlock(pDb, pOuterBlock, param);
  }
  // The layer first: a hatch never appended would stay behind in the engine.
  const OdDbObjectId layer = m_pLayerContainer ? m_pLayerContainer->GetLayer(m_pairViewLayer, m_objType) : OdDbObjectId();
  OdDbHatchPtr hatch = layer.isValid() ? OdDbHatch::createObject() : OdDbHatchPtr();
  if (!hatch) {
    deleteAll(segments);
    return false;
  }
  hatch->setLayer(layer, true, false);
  SetBoundaries(segments, counts, hatch);
  // The pieces are freed here, so SetBoundaries must not leave the hatch holding pointers to them.
  deleteAll(segments);
  // Normal style alternates filled and empty areas from the outside in, so a loop inside another
  // one is a hole.
  hatch->setHatchStyle(OdDbHatch::kNormal);
  // The loops come from temporary pieces, so there are no drawing entities the hatch could follow.
  hatch->setAssociative(false);
  hatch->setElevation(0);
  OdDbEntityPtr entity(hatch.get());
  JustSetEntityColor(entity, int32_t(param->GetColor()), true);
  SetPattern(hatch, style, param);
  return pOuterBlock->appendOdDbEntity(hatch.get()).isValid();
}

// The reference is appended before the block has any contents. If the decomposition then yields no
// group, the result is still true and the block stays empty.
bool ExpSampleItemHatch::WriteAsBlock(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock,
                                      const tvapi::IHatchParamPtr& param) {
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  if (!block || !param)
    return false;
  // The counter is shared with the point symbols' blocks, so the two kinds do not take each
  // other's names: at 7 the name is U7 and the next block gets U8.
  const std::wstring name = L"U" + std::to_wstring(counters::macro::value++);
  block->setName(OdString(name.c_str()));
  OdDbBlockTablePtr table = OdDbBlockTable::cast(pDb->getBlockTableId().safeOpenObject(OdDb::kForWrite));
  // The block must be in the table before the reference is made, since the reference finds it by
  // its object id.
  if (!table || !table->add(block.get()).isValid())
    return false;
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  if (!reference)
    return false;
  reference->setBlockTableRecord(block->objectId());
  const OdDbObjectId layer = m_pLayerContainer ? m_pLayerContainer->GetLayer(m_pairViewLayer, m_objType) : OdDbObjectId();
  if (layer.isValid())
    reference->setLayer(layer, true, false);
  if (!pOuterBlock->appendOdDbEntity(reference.get()).isValid())
    return false;
  tvapi::IDrawingGroupPtr group = ExpObjectTool::DecomposeObj(tvapi::ITarvenAPIObjectPtr(m_obj), 5, Math::visualSag,
                                                              ExpObjectTool::view_coord);
  if (!group)
    return true;
  bool result = true;
  // The parts are given the hatch's own colour.
  const ExpColor color(int(param->GetColor()));
  for (const tvapi::IDrawingObjectPtr& object : group->GetObjects({tvapi::tvAllObj})) {
    std::unique_ptr<ExpEntityItemBase> item = CreateInstance(tvapi::IAPIObjectPtr(object), m_pStyleContainer,
                                                             m_pLayerContainer, m_pSymbolContainer,
                                                             m_pSettingsContainer, m_bInner, m_objType, color, 1.0);
    // Parts that no sample item can write are passed over.
    if (!item || !item->IsValid())
      continue;
    TVAPIPtrCSWarper sheet(tvapi::IAPIObjectPtr(object), tvapi::tvSheetAllParam);
    // Has to be set before WriteItem, so that the item is written as a part of a decomposition.
    item->SetExpObjState(ExpEntityItemBase::st_decompResult);
    result = item->WriteItem(pDb, block);
  }
  // The group was made for this export alone and is removed from the host once its parts are
  // written.
  group->Clear(true);
  LibFunc::DeleteObj(tvapi::IAPIObjectPtr(group));
  return result;
}
