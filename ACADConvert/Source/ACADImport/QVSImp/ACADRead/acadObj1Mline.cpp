// Multilines: a Tarven multiline over the base line with one radius per
// style element; the fill and the caps Tarven's multiline cannot draw are
// made beside it and gathered with it in a macro.
#include "ACADRead/acadObj1.h"

#include "ACADRead/COL_ACAD.h"
#include "ACADRead/ColoringBuilderFromPolyline.h"
#include "ACADRead/ImpMessages.h"
#include "ACADRead/Wraplt.h"
#include "ACADRead/ifc/IAcadReading.h"
#include "ImpParam.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Logger/Log.h>
#include <QV/Wrapper/OdDbLinetypeTableRecord.h>
#include <QV/Wrapper/OdDbMline.h>
#include <QV/Wrapper/OdDbMlineStyle.h>

#include <tarven/Core2D.h>
#include <tarven/MdGeoMultiline.h>

#include <gmk/GkContour.h>
#include <gmk/GkCurves3D.h>
#include <gmk/GkLine.h>
#include <gmk/Math.h>

#include <cmath>
#include <memory>

namespace {

// This exact value also means "no angled cap": capAngle returns it for an unusable angle and
// capBits compares against it without a tolerance.
constexpr double kRightAngle = Math::PI / 2;
constexpr double kWeightTolerance = 1e-10;
// Below it a cap angle's sine gives no usable miter point.
constexpr double kSineEps = 1e-9;
const WsStyleId kSystemLine(1, WsStyleId::cs_system);
// Each value is its own bit, so an end can carry several caps at once. A round cap with inner arcs
// is 2 + 1 = 3, which no longer equals kRoundCap alone.
enum CapBits { kInnerArcs = 1, kRoundCap = 2, kSquareCap = 4, kAngledCap = 8 };

// The style of the multiline, held open; null when it is none.
struct OpenStyle {
  // An invalid id, an open that throws and an object of another class all end with style null, so
  // callers have one pointer to test.
  explicit OpenStyle(const OdDbMline& mline) {
    const OdDbObjectId id = mline.style();
    if (!id.isValid())
      return;
    try {
      holder = id.openObject(OdDb::kForRead);
    } catch (const std::exception&) {
      holder = OdDbObjectPtr();
    }
    style = dynamic_cast<OdDbMlineStyle*>(holder.get());
  }
  // Must live as long as style is used: style is only a plain pointer into the object held here.
  OdDbObjectPtr holder;
  OdDbMlineStyle* style = nullptr;
};

// A cap angle of the file whose sine is 0 (or no number) would put the
// miter points at infinity: that end is taken as square, with no angled cap.
double capAngle(const OdDbMlineStyle& style, bool begin) {
  // A file angle of pi has a sine of about 1e-16, below kSineEps, so the end becomes square. The
  // finite test comes first because a NaN would pass the comparison with kSineEps as false.
  const double theta = begin ? style.startAngle() : style.endAngle();
  if (!std::isfinite(theta) || std::fabs(std::sin(theta)) < kSineEps)
    return kRightAngle;
  return theta;
}

int capBits(const OdDbMlineStyle& style, bool begin) {
  int bits = 0;
  if (begin ? style.startInnerArcs() : style.endInnerArcs())
    bits |= kInnerArcs;
  if (begin ? style.startRoundCap() : style.endRoundCap())
    bits |= kRoundCap;
  if (begin ? style.startSquareCap() : style.endSquareCap())
    bits |= kSquareCap;
  // The exact comparison works because capAngle hands back the same constant for every angle it
  // rejects.
  if (capAngle(style, begin) != kRightAngle)
    bits |= kAngledCap;
  return bits;
}

// One end of the multiline: its vertex, miter, axis and the axis's
// perpendicular, and the cap angle there.
struct EndFrame {
  // Without vertices valid stays false and the points and vectors mean nothing, so users test
  // valid before asking for a point. A null style is allowed and gives a right angle.
  EndFrame(const OdDbMline& mline, const OdDbMlineStyle* style, bool begin) {
    const int n = mline.numVertices();
    // With a single vertex both ends read vertex 0.
    const int i = begin ? 0 : n - 1;
    if (n <= 0)
      return;
    valid = true;
    p = mline.vertexAt(i);
    m = mline.miterAt(i);
    // miterPoint measures along this vector, so it needs length 1. A zero vector is left as it is,
    // and then each miter point falls on the vertex itself.
    if (!m.isZeroLength())
      m.normalize();
    a = mline.axisAt(i);
    perp = a.perpVector();
    theta = style ? capAngle(*style, begin) : kRightAngle;
  }
  // Dividing by the sine stretches the step along a slanted miter so that the point still lies
  // offset away from the axis: offset 1 steps 1 at 90 degrees and 2 at 30 degrees, where the sine
  // is 0.5. capAngle keeps the divisor away from 0.
  QVGePoint3d miterPoint(double offset) const { return p + m * (offset / std::sin(theta)); }
  // The same offset measured straight across the axis, whatever the cap angle. An angled cap is
  // the difference between this point and the miter point.
  QVGePoint3d squarePoint(double offset) const { return p + perp * offset; }

  bool valid = false;
  QVGePoint3d p;
  QVGeVector3d m, a, perp;
  double theta = kRightAngle;
};

// Takes the object over in every case: an empty one is deleted here, any other goes to the store.
// The caller must not delete it afterwards, and null is accepted.
tvapi::ITarvenAPIObjectPtr storeOwned(MdViewObj* object) {
  if (!object)
    return nullptr;
  if (object->IsEmpty()) {
    delete object;
    return nullptr;
  }
  return SLWrapperLT::StoreSimpleObject(object);
}

// Null, or an object without the Tarven interface, is dropped silently, so callers pass results in
// unchecked.
void add(std::vector<tvapi::ITarvenAPIObjectPtr>& into, const tvapi::IAPIObjectPtr& object) {
  if (tvapi::ITarvenAPIObjectPtr tarven{object})
    into.push_back(tarven);
}

// A macro of the objects, updated; empty for none.
tvapi::IAPIObjectPtr macroOf(const std::vector<tvapi::ITarvenAPIObjectPtr>& objects) {
  // Returning null here lets Create tell "no fill" or "no caps" from something drawn, and so avoid
  // a needless macro.
  if (objects.empty())
    return nullptr;
  tvapi::IMacroObjectPtr macro = LibFunc::Macro(false);
  if (!macro)
    return nullptr;
  macro->AddObjects(objects);
  if (tvapi::IDrawingObjectPtr drawn{macro})
    drawn->Update();
  return tvapi::IAPIObjectPtr(macro);
}

}  // namespace

// Chooses between two ways of drawing: the base class draws what a Tarven multiline cannot show,
// Create does the rest. The reason for a failure is collected in lost and reported once, after
// both ways have joined again.
tvapi::IAPIObjectPtr OdDbMline_Dumper::SetToModel(OdDbEntity& ent, bool transform) {
  tvapi::IAPIObjectPtr result;
  auto* mline = dynamic_cast<OdDbMline*>(&ent);
  if (!mline)
    return result;
  const char* lost = nullptr;
  // When the preparation refuses the entity, lost stays null: nothing is drawn and nothing is
  // warned about, but EndSetToModel still runs.
  if (PrepareSetToModel(ent, mline->normal())) {
    // Has to come before Create, because it fills m_elements, which the element, fill and cap
    // methods index.
    if (!SpadeWork(*mline)) {
      lost = impmsg::kNoMlineStyle;
    } else if (ShouldWeCreateMacro(*mline)) {
      // What the base draws is in world coordinates already: its plane
      // matrix stands in for the multiline's while it draws.
      libtool->DelMtrWLT();
      libtool->AddMtrWLT(GkMatrix3D());
      // The base's own prepare and end take and give back a text store of
      // their own: this conversion's is kept for its end.
      ACADIFC_StorePrimitive* store = storeEnt;
      result = OdDbEntity_Dumper::SetToModel(ent, transform);
      storeEnt = store;
    } else {
      record(ent, transform, false);
      result = Create(*mline, transform);
      if (!result)
        lost = impmsg::kNoBaseLine;
    }
  }
  // The walk names what comes to nothing at the top; inside a block the
  // multiline says so itself, as the base does of what draws nothing.
  if (lost && acadReading && acadReading->IsInsideBlock() && ent.visibility() != OdDb::kInvisible)
    Log::Get(impmsg::kChannel)
        ->warn(impmsg::kNotConverted, rdxfutil::EntityClassName(&ent).c_str(), rdxfutil::EntityHandle(&ent), lost);
  // Reached with a null result too, so the end step follows the prepare step on every path past
  // the class check.
  EndSetToModel(result, ent, true);
  return result;
}

// Rebuilds m_elements from the style, one entry per style element in the style's order. Later code
// takes the first and last entries as the two sides of the multiline.
bool OdDbMline_Dumper::SpadeWork(const OdDbMline& mline) {
  OpenStyle open(mline);
  if (!open.style)
    return false;
  const OdDbMlineStyle& style = *open.style;
  m_elements.clear();
  const int count = style.numElements();
  // Offsets are counted from the element that lies on the vertices: the first for justification 0,
  // the last for 2, and the style's own zero otherwise. With offsets 0.5 and -0.5, scale 20 and
  // justification 0, the results are (0.5 - 0.5) * 20 = 0 and (-0.5 - 0.5) * 20 = -20.
  double baseOffset = 0;
  if (count > 0) {
    QVCmColor color;
    OdDbObjectId linetype;
    if (mline.justification() == 0)
      style.getElementAt(0, baseOffset, color, linetype);
    else if (mline.justification() == 2)
      style.getElementAt(count - 1, baseOffset, color, linetype);
  }
  // Stays true when there is no ifcGetData to ask; the element then also keeps its default
  // styleId.
  bool libtoolStyle = true;
  for (int i = 0; i < count; ++i) {
    double offset = 0;
    QVCmColor color;
    OdDbObjectId linetype;
    style.getElementAt(i, offset, color, linetype);
    CElement element;
    uint32_t byLayer = 0, byBlock = 0;
    GetColors<QVCmColor>(color, mline.layerId(), element.rgbColor, byLayer, byBlock);
    if (ifcGetData)
      element.styleId = ifcGetData->GetId(linetype, int(element.rgbColor), mline.linetypeScale(),
                                          CalcLineWeight(mline), libtoolStyle);
    element.bLibtoolStyle = libtoolStyle;
    element.offset = (offset - baseOffset) * mline.scale();
    m_elements.push_back(element);
  }
  // A style with no elements succeeds with an empty list, so code that computes size() - 1 has to
  // rule out the empty case first.
  return int(m_elements.size()) == count;
}

// Decides whether the base class draws the entity: by the user's import setting, by a plane the
// flat multiline cannot lie in, or by cuts in its segments.
bool OdDbMline_Dumper::ShouldWeCreateMacro(const OdDbMline& mline) const {
  if (tuning && tuning->GetImportTypeObject(ot_mlineObj) == imp_asMacro)
    return true;
  if (libtool) {
    // Exact zeros are required: only a converted normal along the z axis passes, and the slightest
    // tilt sends the entity to the macro.
    const GkVector3D normal = libtool->ConvertVector3D(mline.normal(), true);
    if (normal.x != 0 || normal.y != 0)
      return true;
  }
  for (int i = 0; i < mline.numVertices(); ++i) {
    OdArray<OdMLSegment> segments;
    // Parameter lists longer than the limits below stand for cuts in an element line or in the
    // fill. Create never reads these parameters and would draw the segment whole.
    mline.getParametersAt(i, segments);
    for (const OdMLSegment& segment : segments)
      if (segment.m_AreaFillParams.size() > 2 || segment.m_SegParams.size() >= 3)
        return true;
  }
  return false;
}

// Owns the multiline until storeOwned takes it over. Each earlier return has to give it back
// through WgReleaseObject.
tvapi::IAPIObjectPtr OdDbMline_Dumper::Create(const OdDbMline& mline, bool transform) {
  MdGeoMultiline* multiline =
      MdGeoMultiline::WgCreateobject(CECore::CurrentViewEditor(static_cast<GrDocumentEditor*>(nullptr), true));
  if (!multiline)
    return nullptr;
  multiline->Clear();
  multiline->ClearCurves();
  const bool elements = SetElements(*multiline, mline);
  const bool baseLine = SetBaseLine(*multiline, mline, false);
  if (!elements || !baseLine) {
    MdGeoMultiline::WgReleaseObject(multiline);
    return nullptr;
  }
  (void)transform;
  // Needs the radii and the base line in place, and comes before CreateMacro and SetFill, which
  // read finished curves out of the multiline.
  multiline->Rebuild();
  // Here the multiline serves only as a calculator: its curves are copied into a macro and it is
  // released, with neither fill nor caps made.
  if (m_bIntersectViewportBoundary) {
    tvapi::IAPIObjectPtr macro = CreateMacro(*multiline);
    MdGeoMultiline::WgReleaseObject(multiline);
    return macro;
  }
  // Opened before the extra objects are made; each of the two branches below ends it once.
  tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
  tvapi::IAPIObjectPtr fill = SetFill(*multiline, mline);
  // Must run before the multiline is stored, since it writes the tip styles and types into it as
  // well as returning the caps made by hand.
  tvapi::IAPIObjectPtr caps = SetCaps(*multiline, mline);
  tvapi::IAPIObjectPtr result;
  // Stored, the multiline is Tarven's.
  tvapi::ITarvenAPIObjectPtr stored = storeOwned(multiline);
  if (fill || caps) {
    std::vector<tvapi::ITarvenAPIObjectPtr> objects;
    add(objects, tvapi::IAPIObjectPtr(stored));
    add(objects, fill);
    add(objects, caps);
    if (group)
      LibCECoreFunc::EndGroup(group, true);
    result = macroOf(objects);
  } else {
    result = tvapi::IAPIObjectPtr(stored);
    if (group)
      LibCECoreFunc::EndGroup(group, acadReading && acadReading->IsInsideBlock());
  }
  return result;
}

// A radius is a bare length that no point conversion touches, so the import scale is applied here:
// offset -20 at scale 0.1 becomes -2. The cap methods instead add the unscaled offset to a vertex
// and convert the resulting point.
bool OdDbMline_Dumper::SetElements(MdGeoMultiline& multiline, const OdDbMline& mline) const {
  OpenStyle open(mline);
  if (!open.style)
    return false;
  const double scale = tuning ? tuning->GetScale() : 1.0;
  for (const CElement& element : m_elements)
    multiline.AddRadius(element.offset * scale, element.styleId, true);
  // SetFill relies on this equality when it uses the last index of m_elements beside the radius
  // count.
  return m_elements.size() == multiline.GetRadiusCount();
}

bool OdDbMline_Dumper::SetBaseLine(MdGeoMultiline& multiline, const OdDbMline& mline, bool) const {
  const int n = mline.numVertices();
  if (n <= 0 || !libtool)
    return false;
  std::vector<GkCartPoint3D> points;
  // n vertices give n - 1 segments, so four points make three. The side that closes the figure is
  // not added here but left to SetClosed.
  for (int i = 0; i < n; ++i)
    points.push_back(libtool->ConvertPoint3D(mline.vertexAt(i), true));
  OpenStyle open(mline);
  // Without an open style the joints are drawn plain, as for a style that does not show miters.
  const bool joints = open.style && open.style->showMiters();
  if (n == 1)
    return true;
  for (int i = 0; i + 1 < n; ++i) {
    const StVertexOfMultilineInfo info(false, mvt_ShearType, 0.0, joints ? mit_VerticesTip : mit_UndefTip, true);
    GkCurve* line = libtool->CreateLineSeg(points[i], points[i + 1], false);
    if (!line)
      continue;
    // An accepted segment belongs to the multiline; a refused one is still ours and is deleted.
    // The false result makes Create give up the whole multiline, not just this segment.
    if (!multiline.AddBaseSegment(line, info, m_id, false, true)) {
      delete line;
      return false;
    }
  }
  if (mline.closedMline())
    multiline.SetClosed(true, m_id, nullptr);
  return true;
}

// Unlike macroOf, this returns a macro even when the decomposition yields no curves.
tvapi::IAPIObjectPtr OdDbMline_Dumper::CreateMacro(const MdGeoMultiline& multiline) const {
  tvapi::IMacroObjectPtr macro = LibFunc::Macro(false);
  if (!macro)
    return nullptr;
  std::vector<TaCurve*> curves;
  // The curves come out as plain pointers owned by this method; storeOwned then stores or deletes
  // each one.
  multiline.Decompose(curves);
  std::vector<tvapi::ITarvenAPIObjectPtr> objects;
  for (TaCurve* curve : curves)
    if (tvapi::ITarvenAPIObjectPtr stored = storeOwned(curve))
      objects.push_back(stored);
  macro->AddObjects(objects);
  if (tvapi::IDrawingObjectPtr drawn{macro})
    drawn->Update();
  return tvapi::IAPIObjectPtr(macro);
}

// Fills the band between the first and last elements with one hatch, squared off at both ends, and
// adds a separate hatch for whatever the caps enclose beyond that.
tvapi::IAPIObjectPtr OdDbMline_Dumper::SetFill(const MdGeoMultiline& multiline, const OdDbMline& mline) const {
  OpenStyle open(mline);
  // The test for two radii also protects last below: SetElements has made the counts equal, so
  // size() - 1 cannot wrap round.
  if (mline.closedMline() || !open.style || !open.style->filled() || multiline.GetRadiusCount() < 2 || !libtool)
    return nullptr;
  std::unique_ptr<MdHatch> begCap(SetFillCap(mline, true));
  std::unique_ptr<MdHatch> endCap(SetFillCap(mline, false));
  const std::size_t last = m_elements.size() - 1;
  auto contour = std::make_unique<GkContour>();
  // Takes the curve over: the contour keeps it if it is accepted, otherwise it is deleted here.
  auto addFlat = [&](GkCurve* curve) {
    if (!curve)
      return;
    if (SLWrapperLT::IsDegenerate(curve) || !SLWrapperLT::AddCurveWithCheck(*contour, curve))
      delete curve;
  };
  // The outline is walked in one direction: along the first element, across the far end, back
  // along the last element, across the beginning. Each piece has to start where the previous one
  // stopped, so neither the order nor the reversals can be changed alone.
  addFlat(multiline.DuplicateElementCurve(0));
  {
    std::unique_ptr<GkLineSegment3D> side(CreateShortOrtoDirectionLine(0, last, mline, false));
    // Only lent to the contour, unlike the curves given to addFlat: side still owns the line and
    // frees it.
    if (side)
      Add3DCurveWithCheckToContour(*contour, side.get(), true);
  }
  if (GkCurve* back = multiline.DuplicateElementCurve(multiline.GetRadiusCount() - 1)) {
    back->Inverse();
    addFlat(back);
  }
  {
    std::unique_ptr<GkLineSegment3D> side(CreateShortOrtoDirectionLine(0, last, mline, true));
    if (side) {
      // The helper always runs from the first element to the last, but here the walk is at the
      // last element and must return to the first.
      GkLineSegment3D reversed(side->GetP2(), side->GetP1());
      Add3DCurveWithCheckToContour(*contour, &reversed, true);
    }
  }
  contour->CheckClosed(Math::LengthEps);
  std::unique_ptr<MdHatch> main;
  if (TaCurve* curve = SLWrapperLT::CreateTaCurve(contour.release(), kSystemLine.value, false)) {
    std::vector<TaCurve*> boundaries{curve};
    // Curves still in the vector after the call remain ours, hence the deletion loop that follows.
    main.reset(libtool->tvColoring(int32_t(GetWinColor(open.style->fillColor().colorIndex(), 0, 0)), boundaries));
    for (TaCurve* left : boundaries)
      delete left;
  }
  // A macro is needed only when a cap has its own hatch. A missing hatch among the three passes
  // through storeOwned and add as null and is left out.
  if (begCap || endCap) {
    std::vector<tvapi::ITarvenAPIObjectPtr> objects;
    add(objects, tvapi::IAPIObjectPtr(storeOwned(begCap.release())));
    add(objects, tvapi::IAPIObjectPtr(storeOwned(endCap.release())));
    add(objects, tvapi::IAPIObjectPtr(storeOwned(main.release())));
    return macroOf(objects);
  }
  return tvapi::IAPIObjectPtr(storeOwned(main.release()));
}

// Splits the work on the caps: tips the multiline can draw are set on it, the others are built as
// separate objects by CreateCap.
tvapi::IAPIObjectPtr OdDbMline_Dumper::SetCaps(MdGeoMultiline& multiline, const OdDbMline& mline) const {
  multiline.SetBegTipStyle(m_id);
  multiline.SetEndTipStyle(m_id);
  // A closed multiline has no ends. The tip styles are set before this test, so it gets them as
  // well.
  if (mline.closedMline())
    return nullptr;
  // These values stand unless GetCapStyle finds a matching tip, so an end without a cap, or with
  // one the multiline cannot draw, gets the undefined tip.
  EnMLTipType begType = mtt_UndefTip, endType = mtt_UndefTip;
  double begParam = 0, endParam = 0;
  const bool begDrawn = GetCapStyle(mline, true, begType, begParam);
  const bool endDrawn = GetCapStyle(mline, false, endType, endParam);
  multiline.SetBegEndTipType(begType, true, begParam);
  multiline.SetBegEndTipType(endType, false, endParam);
  if (begDrawn && endDrawn)
    return nullptr;
  std::vector<tvapi::ITarvenAPIObjectPtr> objects;
  add(objects, CreateCap(mline, true));
  add(objects, CreateCap(mline, false));
  return macroOf(objects);
}

// True means that nothing is left to build by hand, which covers a missing style and an end
// without caps; the outputs are then untouched.
bool OdDbMline_Dumper::GetCapStyle(const OdDbMline& mline, bool begin, EnMLTipType& tipType, double& param) const {
  OpenStyle open(mline);
  if (!open.style)
    return true;
  // The whole mask is compared, not single bits: a round cap alone is 2 and becomes an arc tip,
  // while round with square is 6 and falls to the default, to be built by CreateCap.
  switch (capBits(*open.style, begin)) {
    case 0:
      return true;
    case kRoundCap:
      tipType = mtt_ArcTip;
      param = 25.0;
      return true;
    case kSquareCap:
      tipType = mtt_LinearTip;
      return true;
    default:
      return false;
  }
}

// The bits are handled independently, so an end with several kinds of cap gets all of them in one
// macro. An end with none gives null.
tvapi::IAPIObjectPtr OdDbMline_Dumper::CreateCap(const OdDbMline& mline, bool begin) const {
  OpenStyle open(mline);
  std::vector<tvapi::ITarvenAPIObjectPtr> objects;
  if (open.style && !m_elements.empty() && libtool) {
    const OdDbMlineStyle& style = *open.style;
    const int bits = capBits(style, begin);
    if (bits & kSquareCap)
      add(objects, CreateSquareCapPtr(mline, begin));
    if (bits & kAngledCap)
      for (const tvapi::IAPIObjectPtr& line : CreateAngleCapPtr(mline, begin))
        add(objects, line);
    auto arc = [&](std::size_t e1, std::size_t e2) {
      // CreateRoundCap hands over a new arc; it is freed here once the model curve has been made
      // from it.
      std::unique_ptr<GkArc3D> curve(CreateRoundCap(e1, e2, mline, begin));
      if (curve)
        add(objects, libtool->GetMapAndSetToModel2DCurve(*curve, m_id.value, true, m_bLibtoolStyle));
    };
    if (bits & kRoundCap)
      arc(0, m_elements.size() - 1);
    // Arcs join elements in pairs from the outside in, leaving out the outermost two. Six elements
    // give the pairs 1-4 and 2-3; five give 1-3, and the middle element stays without an arc.
    if ((bits & kInnerArcs) && m_elements.size() > 3)
      for (std::size_t low = 1, high = m_elements.size() - 2; low < high; ++low, --high)
        arc(low, high);
  }
  return macroOf(objects);
}

// Despite the name, the line follows the miter: at an end with an angled cap it is slanted like
// the cap.
tvapi::IAPIObjectPtr OdDbMline_Dumper::CreateSquareCapPtr(const OdDbMline& mline, bool begin) const {
  OpenStyle open(mline);
  if (m_elements.size() < 2 || !libtool)
    return nullptr;
  const EndFrame end(mline, open.style, begin);
  if (!end.valid)
    return nullptr;
  const QVGePoint3d first = end.miterPoint(m_elements.front().offset);
  const QVGePoint3d last = end.miterPoint(m_elements.back().offset);
  // Outer elements that meet in one point leave no length to draw.
  if (first.isEqualTo(last))
    return nullptr;
  GkCurve* line = libtool->CreateLineSeg(libtool->ConvertPoint3D(first, false), libtool->ConvertPoint3D(last, false),
                                         true);
  if (!line)
    return nullptr;
  tvapi::IAPIObjectPtr made(SLWrapperLT::CreateCurve2D(line, m_id.value, m_bLibtoolStyle));
  if (made && acadReading)
    acadReading->SetLayerForObject(made, mline.layer());
  return made;
}

// Gives one line per element that needs lengthening; elements refused by CreateShortLine are
// skipped, so positions in the result do not match element indices.
std::vector<tvapi::IAPIObjectPtr> OdDbMline_Dumper::CreateAngleCapPtr(const OdDbMline& mline, bool begin) const {
  std::vector<tvapi::IAPIObjectPtr> lines;
  if (m_elements.size() < 2)
    return lines;
  for (std::size_t e = 0; e < m_elements.size(); ++e)
    if (tvapi::IAPIObjectPtr line = CreateShortLine(e, mline, begin))
      lines.push_back(line);
  return lines;
}

tvapi::IAPIObjectPtr OdDbMline_Dumper::CreateShortLine(std::size_t e, const OdDbMline& mline, bool begin) const {
  OpenStyle open(mline);
  if (e >= m_elements.size() || !libtool)
    return nullptr;
  const EndFrame end(mline, open.style, begin);
  if (!end.valid)
    return nullptr;
  // Only elements on one side of the axis get a line, and the side swaps between the two ends and
  // when the angle passes 90 degrees. At the beginning with 45 degrees s is -1: offset 2 gives -2
  // and is refused, offset -2 gives 2 and is drawn.
  const double atBegin = end.theta <= kRightAngle ? -1 : 1;
  const double s = begin ? atBegin : -atBegin;
  const CElement& element = m_elements[e];
  if (s * element.offset < 0)
    return nullptr;
  // Runs from the slanted cap to the square end line at the same offset, in the element's own line
  // style rather than the caps' m_id.
  GkCurve* line = libtool->CreateLineSeg(libtool->ConvertPoint3D(end.miterPoint(element.offset), false),
                                         libtool->ConvertPoint3D(end.squarePoint(element.offset), false), true);
  if (!line)
    return nullptr;
  tvapi::IAPIObjectPtr made(SLWrapperLT::CreateCurve2D(line, element.styleId.value, element.bLibtoolStyle));
  if (made && acadReading)
    acadReading->SetLayerForObject(made, mline.layer());
  return made;
}

// Returns a half circle that the caller owns, or null. Both points are miter points, so at an
// angled end the arc spans the slanted line.
GkArc3D* OdDbMline_Dumper::CreateRoundCap(std::size_t e1, std::size_t e2, const OdDbMline& mline, bool begin) const {
  OpenStyle open(mline);
  if (e1 >= m_elements.size() || e2 >= m_elements.size() || !open.style || !libtool)
    return nullptr;
  const EndFrame end(mline, open.style, begin);
  if (!end.valid)
    return nullptr;
  const GkCartPoint3D p1 = libtool->ConvertPoint3D(end.miterPoint(m_elements[e1].offset), false);
  const GkCartPoint3D p2 = libtool->ConvertPoint3D(end.miterPoint(m_elements[e2].offset), false);
  // Coinciding points would give an arc of radius 0.
  if (p1.IsEqual(p2, Math::LengthEps))
    return nullptr;
  const GkCartPoint3D centre((p1.x + p2.x) / 2, (p1.y + p2.y) / 2, (p1.z + p2.z) / 2);
  // Seen from the other end, the same pair of elements runs the opposite way round, so the turning
  // direction changes sign with the end.
  return Create3DArc(centre, p1, p2, libtool->ConvertVector3D(mline.normal(), false), begin ? 1 : -1);
}

// A piece of the slanted end line between two elements, owned by the caller. SetFillCap uses it to
// bridge the gaps beside an inner arc.
GkLineSegment3D* OdDbMline_Dumper::CreateShortMiterLine(std::size_t e1, std::size_t e2, const OdDbMline& mline,
                                                        bool begin) const {
  OpenStyle open(mline);
  if (e1 >= m_elements.size() || e2 >= m_elements.size() || !libtool)
    return nullptr;
  const EndFrame end(mline, open.style, begin);
  if (!end.valid)
    return nullptr;
  return new GkLineSegment3D(libtool->ConvertPoint3D(end.miterPoint(m_elements[e1].offset), false),
                             libtool->ConvertPoint3D(end.miterPoint(m_elements[e2].offset), false));
}

// Uses the square points even when the cap is angled, so the main hatch always ends straight
// across; the triangle of an angled cap is added by SetFillCap.
GkLineSegment3D* OdDbMline_Dumper::CreateShortOrtoDirectionLine(std::size_t e1, std::size_t e2,
                                                                const OdDbMline& mline, bool begin) const {
  OpenStyle open(mline);
  if (e1 >= m_elements.size() || e2 >= m_elements.size() || !libtool)
    return nullptr;
  const EndFrame end(mline, open.style, begin);
  if (!end.valid)
    return nullptr;
  return new GkLineSegment3D(libtool->ConvertPoint3D(end.squarePoint(m_elements[e1].offset), false),
                             libtool->ConvertPoint3D(end.squarePoint(m_elements[e2].offset), false));
}

// Builds the outline of one end's cap from 3D pieces, closes it and hatches it. The caller owns
// the hatch; null means that the end encloses no extra area.
MdHatch* OdDbMline_Dumper::SetFillCap(const OdDbMline& mline, bool begin) const {
  OpenStyle open(mline);
  if (!open.style || !open.style->filled() || m_elements.empty() || !libtool)
    return nullptr;
  const OdDbMlineStyle& style = *open.style;
  const std::size_t last = m_elements.size() - 1;
  const int bits = capBits(style, begin);
  GkContour contour;
  // Frees the piece after lending it to the contour, and passes over the null that the Create
  // methods return when there is nothing to draw.
  auto take = [&](GkCurve3D* piece) {
    std::unique_ptr<GkCurve3D> owned(piece);
    if (owned)
      Add3DCurveWithCheckToContour(contour, owned.get(), true);
  };
  // A round cap spans all elements and so covers any inner arc; that is why inner arcs count only
  // without it.
  if (bits & kRoundCap) {
    take(CreateRoundCap(0, last, mline, begin));
  } else if (bits & kInnerArcs) {
    if (!(bits & kAngledCap)) {
      // Along the end line the pieces beside the arc would fold back over
      // the chord that closes the cap: its area is the inner arc's half
      // disk, and with fewer than four elements there is none.
      if (m_elements.size() >= 4)
        take(CreateRoundCap(1, last - 1, mline, begin));
    } else if (m_elements.size() < 4) {
      take(CreateShortMiterLine(0, last, mline, begin));
    } else {
      // Together the three pieces run from the first element to the last without a gap: a line
      // from 0 to 1, the arc over the inner elements, a line to the last.
      take(CreateShortMiterLine(0, 1, mline, begin));
      take(CreateRoundCap(1, last - 1, mline, begin));
      take(CreateShortMiterLine(last - 1, last, mline, begin));
    }
  }
  const EndFrame end(mline, open.style, begin);
  // Continues from the last element over a corner q back to the first, so the area becomes a
  // triangle on the slanted line, joined to the arc if there is one.
  if ((bits & kAngledCap) && end.valid) {
    const double d = m_elements[last].offset - m_elements[0].offset;
    const QVGePoint3d m0 = end.miterPoint(m_elements[0].offset);
    const QVGePoint3d mLast = end.miterPoint(m_elements[last].offset);
    // Example: vertex at the origin, axis along x, perp along y, miter (0.707, 0.707), 45 degrees,
    // offsets 1 and -1. Then m0 is (1, 1), mLast is (-1, -1) and d is -2. At the beginning q is
    // (1, -1), at the end (-1, 1).
    const QVGePoint3d q = (end.theta <= kRightAngle) == begin ? m0 + end.perp * d : mLast - end.perp * d;
    const GkCartPoint3D pLast = libtool->ConvertPoint3D(mLast, false);
    const GkCartPoint3D pQ = libtool->ConvertPoint3D(q, false);
    const GkCartPoint3D p0 = libtool->ConvertPoint3D(m0, false);
    take(new GkLineSegment3D(pLast, pQ));
    take(new GkLineSegment3D(pQ, p0));
  }
  // The usual result for an end with no cap or only a square one, since neither adds a piece
  // above.
  if (contour.GetSegmentsCount() == 0)
    return nullptr;
  // The cap's area is closed by the chord back to where it started.
  const GkCartPoint from = contour.PointOn(contour.GetTMax());
  const GkCartPoint to = contour.PointOn(contour.GetTMin());
  // A half circle needs this chord, while an outline that already meets itself would only gain a
  // segment of no length.
  if (from.DistanceTo(to) > Math::LengthEps)
    SLWrapperLT::AddCurveWithCheck(contour, new GkLineSegment(from, to));
  contour.CheckClosed(Math::LengthEps);
  // The contour is a local object, so the curve is given a duplicate that it can keep.
  TaCurve* curve = SLWrapperLT::CreateTaCurve(contour.DuplicateContour(), kSystemLine.value, false);
  if (!curve)
    return nullptr;
  std::vector<TaCurve*> boundaries{curve};
  MdHatch* fill = libtool->tvColoring(int32_t(GetWinColor(style.fillColor().colorIndex(), 0, 0)), boundaries);
  for (TaCurve* left : boundaries)
    delete left;
  return fill;
}

// Adds a row to the list for each combination of linetype, colour and weight that this multiline's
// elements bring in new. An entity of another class or without a usable style adds none and still
// returns true.
bool OdDbMline_Dumper::ScanLineTypes(const OdDbEntity& ent, std::vector<std::unique_ptr<LStylesAcadAndT5>>& list) {
  const auto* mline = dynamic_cast<const OdDbMline*>(&ent);
  if (!mline)
    return true;
  OpenStyle open(*mline);
  if (!open.style)
    return true;
  // The weight belongs to the entity, not to the elements, so one value serves all rows.
  const double weight = CalcLineWeight(ent);
  for (int i = 0; i < open.style->numElements(); ++i) {
    double offset = 0;
    QVCmColor color;
    OdDbObjectId linetype;
    open.style->getElementAt(i, offset, color, linetype);
    uint32_t rgb = 0, byLayer = 0, byBlock = 0;
    GetColors<QVCmColor>(color, ent.layerId(), rgb, byLayer, byBlock);
    // The all-ones value is replaced by 0 before the lookup, so it is never searched for as a
    // colour.
    const int aci = LookUpACI(rgb == 0xFFFFFFFF ? 0 : rgb);
    // Kept when the linetype is invalid, cannot be opened, has an empty name or is ByBlock.
    std::wstring name = L"\u0421ONTINUOUS";
    if (linetype.isValid()) {
      OdDbObjectPtr object;
      try {
        object = linetype.openObject(OdDb::kForRead);
      } catch (const std::exception&) {
        object = OdDbObjectPtr();
      }
      if (auto* record = dynamic_cast<OdDbLinetypeTableRecord*>(object.get())) {
        const std::wstring own = record->getName().c_str();
        if (!own.empty() && own != L"ByBlock")
          name = own;
      }
    }
    bool found = false;
    // The list may already hold rows from earlier entities, and these count as well. Three
    // elements alike in linetype and colour add at most one row; their offsets play no part.
    for (const auto& row : list)
      found = found || (row && row->lineTypeACAD == name && row->acadColor == aci &&
                        std::fabs(row->lineThick - weight) < kWeightTolerance);
    if (found)
      continue;
    auto row = std::make_unique<LStylesAcadAndT5>();
    row->acadColor = aci;
    row->lineTypeACAD = name;
    // Every new row starts with the system line as its Tarven style.
    row->lineStyleT5 = kSystemLine;
    row->lineThick = weight;
    list.push_back(std::move(row));
  }
  return true;
}
