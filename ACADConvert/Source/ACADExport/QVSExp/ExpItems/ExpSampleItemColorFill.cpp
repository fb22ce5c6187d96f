/*
 * Exports a colour fill either as a hatch, solid or gradient, or as wipeouts when it uses the
 * background colour and the settings ask for that. Both ways start from the same step: boundaries
 * are duplicated, cut by the view's breaks if needed, and flattened into straight segments in one
 * list, with a parallel list of counts telling where each loop ends. The hatch turns these into 2D
 * edges; the wipeout way rebuilds contours, sorts them into plain ones and regions with holes, and
 * covers the regions with triangles. Curves in the segment lists are raw pointers that the code
 * here must delete on each way out.
 */
#include "ExpSampleItemColorFill.h"

#include "ExpParam/ExpDXFDWGSettingsBase.h"
#include "ExpParam/ExpSettingsBase.h"
#include "ExpMessages.h"
#include "ExpTarvenConverter.h"
#include "LibFunc/LibCECoreFunc.h"

#include <QV/Db/CmColor.h>
#include <QV/Ge/GeCalculatePlane.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Logger/Log.h>
#include <QV/Wrapper/OdDbBlockReference.h>
#include <QV/Wrapper/OdDbBlockTable.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbWipeout.h>
#include <QV/Wrapper/OdDbWipeoutVariables.h>
#include <QV/Wrapper/OdResBuf.h>
#include <gmk/GkContour.h>
#include <gmk/GkRegion.h>
#include <gmk/Math.h>
#include <tarven/Core2D.h>
#include <tarven/MdFilling.h>
#include <tarven/MdGeoContour.h>
#include <tarven/MdGeoLineSeg.h>
#include <tarven/SysVars.h>

#include <cmath>
#include <exception>
#include <memory>
#include <string>

namespace {

// Returns null without a container or settings, so callers have to test it. The result points into
// the container's settings and is not theirs to delete.
ExpDXFDWGSettingsBase* paramsOf(ISettingsContainer* container) {
  ExpSettingsBase* settings = container ? container->GetSettings() : nullptr;
  return settings ? &settings->GetSettingsDXFDWG() : nullptr;
}

// Either of the two colours is enough, so a gradient with one background end counts as background
// too.
bool isBackground(const tvapi::IColouringPtr& colouring) {
  return colouring && (colouring->GetColor() == ExpSampleItemColorFill::kBackgroundColor ||
                       colouring->GetSecondColor() == ExpSampleItemColorFill::kBackgroundColor);
}

// Clearing the list as well keeps deleted pointers from being reached or deleted again.
void deleteAll(std::vector<TaCurve*>& curves) {
  for (TaCurve* curve : curves)
    delete curve;
  curves.clear();
}

// The tolerance applies to x and y separately, not to the distance.
bool samePoint(const GkCartPoint& a, const GkCartPoint& b) {
  return std::fabs(a.x - b.x) < Math::LengthEps && std::fabs(a.y - b.y) < Math::LengthEps;
}

// The same segments in the same order, each running the same way.
bool sameCurves(const GkContour& a, const GkContour& b) {
  if (a.GetSegmentsCount() != b.GetSegmentsCount())
    return false;
  for (std::size_t i = 0; i < a.GetSegmentsCount(); ++i) {
    const GkCurve* s = a.GetSegment(i);
    const GkCurve* t = b.GetSegment(i);
    // Matching ends are not enough: two arcs between the same points may bulge to opposite sides,
    // so the points at mid-parameter are compared as well.
    if (!s || !t || s->Type() != t->Type() || !samePoint(s->StartPoint(), t->StartPoint()) ||
        !samePoint(s->EndPoint(), t->EndPoint()) ||
        !samePoint(s->PointOn((s->GetTMin() + s->GetTMax()) / 2), t->PointOn((t->GetTMin() + t->GetTMax()) / 2)))
      return false;
  }
  return true;
}

// Works on copies, because both replacing nested contours and reversing would change the caller's
// contours. The second comparison finds contours that run the opposite way round. Segments are
// matched index by index, so the same outline begun at another corner does not count as
// coinciding.
bool coincide(const GkContour& a, const GkContour& b) {
  GkContour first(a), second(b);
  first.ReplaceContoursAndPolylines();
  second.ReplaceContoursAndPolylines();
  if (sameCurves(first, second))
    return true;
  first.Inverse();
  return sameCurves(first, second);
}

// Open contours and pairs of closed contours lying on each other (which
// would cancel out as outer contour and hole) leave the list.
void RemoveBadBoundaries(PArray<GkContour>& contours, int start) {
  // The empty test has to come before Count() - 1, which for an empty list would become a huge
  // unsigned value.
  if (start < 0 || contours.IsEmpty() || std::size_t(start) >= contours.Count() - 1)
    return;
  std::size_t i = std::size_t(start);
  while (i < contours.Count()) {
    GkContour* contour = contours[i];
    if (!contour || !contour->IsClosed()) {
      contours.RemoveAt(i);
      // The next contour has moved into position i, so the index stays.
      continue;
    }
    bool dropped = false;
    for (std::size_t j = i + 1; j < contours.Count() && !dropped; ++j) {
      GkContour* other = contours[j];
      if (other && other->IsClosed() && coincide(*contour, *other)) {
        // The higher index goes first, so that i still names the right contour. Contours leave in
        // pairs: of three identical ones the first two go and the third stays.
        contours.RemoveAt(j);
        contours.RemoveAt(i);
        dropped = true;
      }
    }
    if (!dropped)
      ++i;
  }
}

}  // namespace

ExpSampleItemColorFill::ExpSampleItemColorFill(const tvapi::IAPIObjectPtr& ptrObj, IStyleContainer* pStyleContainer,
                                               ILayerContainer* pLayerContainer, ISymbolContainer* pSymbolContainer,
                                               ISettingsContainer* pSettingsContainer, bool bInner,
                                               ExpLACParam::ObjLAC objType, const ExpColor& colorForce)
    : ExpSampleItemCurve(ptrObj, pStyleContainer, pLayerContainer, pSymbolContainer, pSettingsContainer, bInner,
                         objType == ExpLACParam::olc_End ? ExpLACParam::olc_Hatch : objType, colorForce) {}

// The caller owns the returned curves and must delete them. The uncut boundaries are used when
// view breaking is off, the object has no view, or the view has no breaks.
std::vector<TaCurve*> ExpSampleItemColorFill::BoundariesOf(const MdHatch& source) const {
  std::vector<TaCurve*> boundaries;
  LtDescriptor* descriptor = m_bUseViewBreaker ? LibCECoreFunc::GetObjectDescriptor(m_obj) : nullptr;
  MdViewEditor* view = descriptor ? descriptor->GetView() : nullptr;
  if (const ObjectsBreaker* breaker = view ? GetObjectsBreakerIfBrokenView(view) : nullptr) {
    // What the breaks leave of the fill; nothing when they leave no copy.
    if (std::unique_ptr<MdHatch> cut{breaker->CutHatch(source)})
      cut->LtDuplicateBoundaries(boundaries);
    return boundaries;
  }
  source.LtDuplicateBoundaries(boundaries);
  return boundaries;
}

// On true the caller owns the segments and must delete them; on false the list is already empty.
// Boundaries without usable segments are reported in the log, unlike a fill that the breaks cut
// away entirely.
bool ExpSampleItemColorFill::WritableBoundaries(const MdHatch& source, std::vector<TaCurve*>& segments,
                                                SArray<int>& loopCounts) const {
  std::vector<TaCurve*> boundaries = BoundariesOf(source);
  const bool decomposed = DecomposeBoundaries(boundaries, segments, loopCounts);
  const bool shown = !boundaries.empty();
  deleteAll(boundaries);
  if (decomposed)
    return true;
  deleteAll(segments);
  // What a view's breaks leave nothing of is not shown; a fill whose
  // boundaries are all open or cross themselves is named.
  if (shown) {
    const GkRect extent = LibCECoreFunc::GetObjGabaritRect(m_obj);
    Log::Get(expmsg::kChannel)->warn(expmsg::kFillLeftOut, WrittenLayerName().c_str(), extent.left, extent.bottom);
  }
  return false;
}

bool ExpSampleItemColorFill::Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) {
  const tvapi::IColouringPtr colouring{m_obj};
  ExpDXFDWGSettingsBase* params = paramsOf(m_pSettingsContainer);
  if (!pDb || !pOuterBlock)
    return false;
  // A missing settings object or a failed cast to a colouring leads to the hatch way.
  const bool wipeouts = colouring && params && isBackground(colouring) && params->GetExpBckgrColorFillingAsWipeout();
  if (!wipeouts) {
    // Layer and fill are read before the hatch is made: one never appended
    // would stay behind in the engine.
    const OdDbObjectId layer =
        m_pLayerContainer ? m_pLayerContainer->GetLayer(m_pairViewLayer, m_objType) : OdDbObjectId();
    if (!layer.isValid())
      return false;
    MdHatch* source = TarvenObject_cast<MdHatch>(tvapi::ITarvenAPIObjectPtr(m_obj));
    if (!source)
      return false;
    std::vector<TaCurve*> segments;
    SArray<int> counts;
    if (!WritableBoundaries(*source, segments, counts))
      return false;
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    if (!hatch) {
      deleteAll(segments);
      return false;
    }
    hatch->setLayer(layer, true, false);
    hatch->setPattern(OdDbHatch::kPreDefined, OdString(L"SOLID"));
    hatch->setHatchStyle(OdDbHatch::kNormal);
    hatch->setAssociative(false);
    hatch->setElevation(0);
    SetBoundaries(segments, counts, hatch);
    // SetBoundaries has built its own 2D edges from the coordinates, so the segments can go now.
    deleteAll(segments);
    MdGradientColouringData* gradient = nullptr;
    // A gradient of kind 0 is written as a solid fill.
    if (source->GetFilling().GetGradient(gradient) && gradient && gradient->m_kind != 0)
      SetGradientFilling(hatch, *gradient);
    else
      SetSolidFilling(hatch);
    return pOuterBlock->appendOdDbEntity(hatch.get()).isValid();
  }
  const MdHatch* source = TarvenObject_cast<MdHatch>(tvapi::ITarvenAPIObjectPtr(m_obj));
  if (!source)
    return false;
  std::vector<TaCurve*> segments;
  SArray<int> counts;
  if (!WritableBoundaries(*source, segments, counts))
    return false;
  PArray<GkContour> loops;
  // Runs on across loops: with counts 4 and 3 the first contour takes segments 0 to 3 and the
  // second 4 to 6.
  std::size_t next = 0;
  for (std::size_t loop = 0; loop < counts.Count(); ++loop) {
    GkContour working;
    for (int k = 0; k < counts[loop] && next < segments.size(); ++k, ++next)
      if (const GkCurve* curve = segments[next]->GetCurve())
        working.AddCurveWithRuledCheck(*curve, Math::metricEpsilon, false, true, Math::DefaultMathVersion());
    working.CheckClosed(Math::metricEpsilon);
    // The working contour ends with this pass, so a duplicate goes into the list.
    loops.Add(working.DuplicateContour());
  }
  deleteAll(segments);
  return !loops.IsEmpty() && BuildWriteWipeouts(loops, pDb, pOuterBlock);
}

// Closes small gaps by changing the contour in place, and fails on a null-length contour or on a
// curve whose start cannot be moved.
bool ExpSampleItemColorFill::CheckConnection(GkContour& contour, double tolerance) {
  const std::size_t n = contour.GetSegmentsCount();
  if (n == 0)
    return false;
  if (n == 1 && !contour.IsClosed())
    return true;
  // A closed contour also has its last segment checked against its first: four segments give four
  // pairs, an open contour of four only three.
  const std::size_t pairs = contour.IsClosed() ? n : n - 1;
  for (std::size_t i = 0; i < pairs; ++i) {
    GkCurve* earlier = contour.GetSegment(i);
    GkCurve* later = contour.GetSegment((i + 1) % n);
    const GkCartPoint p1 = earlier->EndPoint(), p2 = later->StartPoint();
    if (std::fabs(p1.x - p2.x) < tolerance && std::fabs(p1.y - p2.y) < tolerance)
      continue;
    // The later curve's start moves to the earlier curve's end, so the earlier one keeps its
    // shape.
    if (!later->ChangeFirstPoint(p1))
      return false;
  }
  return true;
}

// Appends to both output lists and leaves ownership of the new segments with the caller. A skipped
// boundary adds neither segments nor a count, which keeps the two lists in step. One good boundary
// is enough for true.
bool ExpSampleItemColorFill::DecomposeBoundaries(const std::vector<TaCurve*>& boundaries,
                                                 std::vector<TaCurve*>& segments, SArray<int>& loopCounts) const {
  GkMatrix matrix;
  matrix.SetIdentity();
  // Inner items keep their own coordinates; for the others the view's matrix carries the points to
  // the sheet.
  if (!m_bInner)
    if (MdAbstractView* view = GetObjectViewBase(tvapi::ITarvenAPIObjectPtr(m_obj)))
      view->GeomToSheet(matrix);
  for (TaCurve* boundary : boundaries) {
    auto* geo = dynamic_cast<MdGeoContour*>(boundary);
    GkContour* contour = geo ? geo->GetContour() : nullptr;
    if (!contour || !contour->IsClosed() || contour->IsSelfIntersect(Math::LengthEps, true) ||
        !CheckConnection(*contour, Math::LengthEps))
      continue;
    int count = 0;
    for (std::size_t i = 0; i < contour->GetSegmentsCount(); ++i) {
      std::unique_ptr<GkCurve> copy(contour->GetSegment(i)->Duplicate());
      SArray<GkCartPoint> points;
      // Curves become chords within the visual sag. This happens before the transformation, so the
      // sag is measured in the geometry's own coordinates.
      copy->GetPoints(points, Math::visualSag);
      for (std::size_t k = 0; k < points.Count(); ++k)
        matrix.Transform(points[k]);
      // Each neighbouring pair makes a segment, so five points give four, and adjoining segments
      // share their point exactly.
      for (std::size_t k = 1; k < points.Count(); ++k, ++count)
        segments.push_back(new MdGeoLineSeg(points[k - 1], points[k], WsStyleId(uint16_t(-1))));
    }
    loopCounts.Add(count);
  }
  return !segments.empty();
}

// Reads the counts in the order DecomposeBoundaries wrote them and creates separate 2D edges,
// leaving the segments to the caller.
void ExpSampleItemColorFill::SetBoundaries(const std::vector<TaCurve*>& segments, const SArray<int>& loopCounts,
                                           OdDbHatchPtr& hatch) {
  OdArray<QVGeCurve2d*> edges;
  std::size_t loop = 0;
  int inLoop = 0;
  for (TaCurve* curve : segments) {
    const auto* segment = dynamic_cast<const MdGeoLineSeg*>(curve);
    if (!segment)
      continue;
    const GkCartPoint &a = segment->GetStartPoint(), &b = segment->GetEndPoint();
    edges.push_back(new QVGeLineSeg2d(QVGePoint2d(a.x, a.y), QVGePoint2d(b.x, b.y)));
    // With counts 4 and 3 a loop is appended after the fourth edge and another after the seventh.
    if (loop < loopCounts.Count() && ++inLoop == loopCounts[loop]) {
      hatch->appendLoop(1, edges);
      // Starting a new array leaves the appended edges with the hatch; the cleanup at the end must
      // only meet edges that were never appended.
      edges = OdArray<QVGeCurve2d*>();
      inLoop = 0;
      ++loop;
    }
  }
  // Edges of no loop would be lost otherwise.
  for (QVGeCurve2d* edge : edges)
    delete edge;
}

// Without a colouring or settings the hatch keeps the colour it has.
void ExpSampleItemColorFill::SetSolidFilling(OdDbHatchPtr& hatch) const {
  const tvapi::IColouringPtr colouring{m_obj};
  ExpDXFDWGSettingsBase* params = paramsOf(m_pSettingsContainer);
  if (!colouring || !params)
    return;
  OdDbEntityPtr entity(hatch.get());
  if (isBackground(colouring)) {
    // The extended data begins with the application name, and the marker follows it in the chain,
    // so the hatch can be recognised as a background fill.
    OdResBufPtr app = OdResBuf::newRb(1001);
    app->setString(OdString(L"TARVEN"));
    OdResBufPtr marker = OdResBuf::newRb(1000);
    marker->setString(OdString(L"BACKGROUND_COLOR"));
    app->setNext(marker.get());
    hatch->setXData(app.get());
    // Colour by layer is switched off just for this call, so that the background colour is set on
    // the hatch itself. The settings are shared, so the earlier value has to be put back.
    const bool byLayer = params->GetColorByLayer();
    params->SetColorByLayer(false);
    JustSetEntityColor(entity, int32_t(params->GetBackgroundColor()), true);
    params->SetColorByLayer(byLayer);
    return;
  }
  JustSetEntityColor(entity, int32_t(colouring->GetColor()), true);
}

// The object type is set to gradient first, then name, angle and colours follow. Only the begin
// and end colours are written, at positions 0 and 1; colour items between them are not carried
// over.
void ExpSampleItemColorFill::SetGradientFilling(OdDbHatchPtr& hatch, const MdGradientColouringData& data) const {
  hatch->setHatchObjectType(OdDbHatch::kGradientObject);
  hatch->setGradient(OdDbHatch::kPreDefinedGradient, GetGradientType(data.m_kind));
  hatch->setGradientOneColorMode(false);
  hatch->setGradientAngle(data.m_angle);
  const double values[2] = {0.0, 1.0};
  if (data.GetColourItems().empty())
    return;
  QVCmColor colors[2];
  const uint32_t words[2] = {data.GetBegColor(), data.GetEndColor()};
  for (int i = 0; i < 2; ++i) {
    // The background marker is no real colour, so the work window's colour stands in for it.
    const uint32_t c = words[i] == kBackgroundColor ? uint32_t(GetWorkWindowColor()) : words[i];
    colors[i].setColorMethod(QVCmEntityColor::kByColor);
    // Red is in the lowest byte: 0xFF8040 gives red 64, green 128 and blue 255.
    colors[i].setRGB(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  }
  hatch->setGradientColors(2, colors, values);
}

// Several kinds share one predefined name, so the kind cannot be read back from the hatch. Any
// kind without a case of its own becomes linear.
OdString ExpSampleItemColorFill::GetGradientType(int type) {
  switch (type) {
    case 2: return OdString(L"INVSPHERICAL");
    case 3: return OdString(L"SPHERICAL");
    case 4: return OdString(L"INVSPHERICAL");
    case 5: return OdString(L"INVSPHERICAL");
    case 6: return OdString(L"INVCYLINDER");
    default: return OdString(L"LINEAR");
  }
}

// Leaves in regions just those with holes, while outlines without holes move to singles, where
// they can be written as one wipeout each.
bool ExpSampleItemColorFill::ClassifyContours(PArray<GkContour>& contours, PArray<GkRegion>& regions,
                                              PArray<GkContour>& singles) {
  RemoveBadBoundaries(contours, 0);
  MakeRegions(contours, false, true, regions);
  // Counting down lets a region be removed without shifting those still to be visited.
  for (std::size_t i = regions.Count(); i-- > 0;) {
    GkRegion* region = regions[i];
    if (region && region->GetContoursCount() == 1) {
      PArray<GkContour> own;
      // The contours are detached before their region is removed, so that they outlive it.
      region->DetachContours(own);
      while (!own.IsEmpty())
        singles.Add(own.DetachAt(0));
      regions.RemoveAt(i);
    }
  }
  return !regions.IsEmpty() || !singles.IsEmpty();
}

// Returns true when at least one wipeout was written, even if others failed.
bool ExpSampleItemColorFill::BuildWriteWipeouts(PArray<GkContour>& contours, OdDbDatabasePtr& pDb,
                                                OdDbBlockTableRecordPtr& pOuterBlock) {
  PArray<GkRegion> regions;
  PArray<GkContour> singles;
  ClassifyContours(contours, regions, singles);
  OdDbBlockTableRecordPtr target = pOuterBlock;
  // A single outline goes straight into the outer block. Several wipeouts, or a region that will
  // be split into triangles, are gathered in a block of their own so that the fill remains one
  // object in the drawing.
  if (!regions.IsEmpty() || singles.Count() > 1) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    // The shared counter gives each such block a different number in its name.
    const std::wstring name = L"WIPEOUTCOLORING" + std::to_wstring(counters::wipeout_coloring::value++);
    block->setName(OdString(name.c_str()));
    OdDbBlockTablePtr table = OdDbBlockTable::cast(pDb->getBlockTableId().safeOpenObject(OdDb::kForWrite));
    if (table && table->add(block.get()).isValid()) {
      OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
      reference->setBlockTableRecord(block->objectId());
      reference->setRotation(0);
      reference->setPosition(QVGePoint3d(0, 0, 0));
      reference->setScaleFactors(QVGeScale3d(1, 1, 1));
      const OdDbObjectId layer =
          m_pLayerContainer ? m_pLayerContainer->GetLayer(
                                  ExpObjectTool::GetObjectViewLayerPair(tvapi::IDrawingObjectPtr(m_obj)), m_objType)
                            : OdDbObjectId();
      if (layer.isValid())
        reference->setLayer(layer, true, false);
      // The target changes only once the reference is in place; otherwise the wipeouts go directly
      // into the outer block, where they are still shown.
      if (pOuterBlock->appendOdDbEntity(reference.get()).isValid())
        target = block;
    }
  }
  bool written = false;
  for (std::size_t i = 0; i < singles.Count(); ++i) {
    const GkContour* contour = singles[i];
    QVGePoint3dArray points;
    for (std::size_t k = 0; contour && k < contour->GetSegmentsCount(); ++k) {
      const GkCurve* segment = contour->GetSegment(k);
      double length = 0;
      if (!segment || (segment->GetLength(length) && length < Math::LengthEps))
        continue;
      const GkCartPoint a = segment->StartPoint(), b = segment->EndPoint();
      // Both ends of each segment are added, so inner corners appear twice and an outline of four
      // sides gives eight points.
      points.push_back(QVGePoint3d(a.x, a.y, 0));
      points.push_back(QVGePoint3d(b.x, b.y, 0));
    }
    // The call stands before the || so that it runs for every contour, even after one has
    // succeeded.
    written = CreateAndWriteWipeout(pDb, target, points) || written;
  }
  for (std::size_t i = 0; i < regions.Count(); ++i) {
    GkRegion* region = regions[i];
    GkPlanarGrid grid;
    // A region that cannot be corrected or triangulated is passed over, and the remaining ones are
    // still written.
    if (!region || !region->SetCorrect() || !TriangulateRegion(*region, grid, 0))
      continue;
    for (std::size_t t = 0; t < grid.GetTrianglesCount(); ++t) {
      GkCartPoint p1, p2, p3;
      if (!grid.GetTrianglePoints(t, p1, p2, p3))
        continue;
      auto near = [](const GkCartPoint& a, const GkCartPoint& b) {
        return std::fabs(a.x - b.x) < Math::metricRegion && std::fabs(a.y - b.y) < Math::metricRegion;
      };
      // Triangles with two corners in one place cover no area and are skipped.
      if (near(p1, p2) || near(p2, p3) || near(p1, p3))
        continue;
      QVGePoint3dArray points;
      // The first corner is repeated to close the outline, which also gives the four points
      // CreateAndWriteWipeout requires.
      for (const GkCartPoint& p : {p1, p2, p3, p1})
        points.push_back(QVGePoint3d(p.x, p.y, 0));
      written = CreateAndWriteWipeout(pDb, target, points) || written;
    }
  }
  return written;
}

bool ExpSampleItemColorFill::CreateAndWriteWipeout(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pBlock,
                                                   const QVGePoint3dArray& points) const {
  if (points.size() < 4 || !pBlock)
    return false;
  // The frame setting belongs to the whole database, so turning it off affects its other wipeouts
  // too. It is written only when frames are on.
  if (OdDbWipeoutVariablesPtr variables = OdDbWipeoutVariables::openWipeoutVariables(pDb.get(), OdDb::kForWrite))
    if (variables->showFrame())
      variables->setShowFrame(false, true);
  // Layer and plane are settled before the wipeout is made: one never
  // appended would stay behind in the engine.
  const OdDbObjectId layer = m_pLayerContainer ? m_pLayerContainer->GetLayer(m_pairViewLayer, m_objType) : OdDbObjectId();
  if (!layer.isValid())
    return false;
  QVGeVector3d normal;
  // Points all on one line define no plane, so they are turned away here.
  if (geCalculateNormal(points, &normal) != QVGe::kOk)
    return false;
  OdDbWipeoutPtr wipeout = OdDbWipeout::createObject();
  if (!wipeout)
    return false;
  try {
    wipeout->setBoundary(points);
  } catch (const std::exception&) {
    // Points without a plane make no wipeout: nothing was written.
    return false;
  }
  wipeout->setLayer(layer, true, false);
  wipeout->setDatabaseDefaults(pDb.get(), false);
  wipeout->setDisplayOpt(OdDbWipeout::kShow, true);
  wipeout->setDisplayOpt(OdDbWipeout::kClip, true);
  wipeout->setDisplayOpt(OdDbWipeout::kShowUnAligned, true);
  wipeout->setDisplayOpt(OdDbWipeout::kTransparent, false);
  return pBlock->appendOdDbEntity(wipeout.get()).isValid();
}
