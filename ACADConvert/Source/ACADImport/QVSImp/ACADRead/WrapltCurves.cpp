// The drawing-output wrapper's curves: curve styles, layers, colourings from
// boundary curves, 3D curves flattened into the sheet, contours chained end
// to start, and groups.
#include "ACADRead/Wraplt.h"

#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"
#include "TAPI/TAPILoader.h"

#include <tarven/ApiCore.h>

#include <gmk/GkCurves3D.h>
#include <gmk/Math.h>

#include <cmath>
#include <memory>

namespace {

// Turns curves, styles and layers into objects of the open Tarven drawing. Raw pointers carry the
// ownership here: a slot in a boundaries vector is set to null once its curve has been taken, so
// the caller frees just the entries still set. A colouring, hatch boundary or simple object is
// stored only after a check that a document exists. 3D curves go through GetMapCurve3D, with or
// without the accumulated matrix m_sumMtr3D, and are tested for length before they reach the
// drawing. Mirroring and rotation bring their points from view to sheet coordinates first.
constexpr std::size_t kStyleNameLength = 127;
// The colour a colouring given no colour of its own takes.
constexpr uint32_t kCurrentLayerColour = 0xFE000000;
constexpr double kSegmentTolerance = 1e-6;

double distance(const GkCartPoint& a, const GkCartPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Library style ids name user styles by their library definition.
WsStyleId styleFor(int32_t id, bool bLibtoolStyle) {
  // Only the low 16 bits of the id survive, so 65537 becomes 1. A value below 0x4000 passes
  // through unchanged even when bLibtoolStyle is set.
  const uint16_t value = uint16_t(id);
  if (bLibtoolStyle && value >= 0x4000)
    return api_core::ConvertCurveStyle(value, true);
  return WsStyleId(value);
}

// Storing a view object hands it to Tarven, stored or not, only when there
// is a document to store it in.
bool haveDocument() { return bool(TAPILoader::instance()->GetDocument()); }

// A boundary a colouring or a hatch can take.
bool usableBoundary(const TaCurve* boundary) {
  return boundary && boundary->IsClosed() && !SLWrapperLT::IsDegenerate(boundary->GetCurve());
}


}  // namespace

// Gives the style's number after the update, or -1 when there is no style to fill.
int32_t SLWrapperLT::SetCurveStyleParam(const tvapi::ICurveStylePtr& ptrCStyle, const CurveStyleProp& newStyle,
                                        bool needScale) {
  if (!ptrCStyle)
    return -1;
  ptrCStyle->SetName(newStyle.m_name);
  ptrCStyle->SetColor(newStyle.m_color);
  ptrCStyle->SetWidth(newStyle.m_paperWidth);
  ptrCStyle->SetScreenWidth(newStyle.m_screenWidth);
  ptrCStyle->SetKind(newStyle.m_curveType);
  ptrCStyle->SetEven(newStyle.m_even);
  // Each dash becomes two neighbouring numbers, visible then invisible, the order
  // GetCurveStyleParam reads back. With m_scaleX 2 and needScale set, the pairs (5, 2) and (1, 2)
  // become 10, 4, 2, 4. Other kinds of line get no strokes.
  if (newStyle.m_curveType == tvCSTBrokenLine) {
    const double s = needScale ? m_scaleX : 1.0;
    std::vector<double> strokes;
    for (const CrvPattern& dash : newStyle.m_pattern) {
      strokes.push_back(dash.m_visibleSeg * s);
      strokes.push_back(dash.m_invisibleSeg * s);
    }
    ptrCStyle->SetStrokes(strokes);
  }
  ptrCStyle->Update();
  return ptrCStyle->GetNumber();
}

// A style that cannot be created gives 0 here, while SetCurveStyleParam answers a null style with
// -1.
int32_t SLWrapperLT::AddCurveStyle(const CurveStyleProp& newStyle, bool needScale) {
  tvapi::ICurveStylePtr style = LibFunc::AddUserCurveStyle();
  if (!style)
    return 0;
  return SetCurveStyleParam(style, newStyle, needScale);
}

bool SLWrapperLT::GetCurveStyleParam(CurveStyleProp& prop, int32_t styleId) {
  tvapi::ICurveStylePtr style = LibFunc::GetCurveStyle(styleId);
  if (!style)
    return false;
  // Longer names are cut to 127 characters.
  prop.m_name = style->GetName().substr(0, kStyleNameLength);
  prop.m_color = style->GetColor();
  prop.m_paperWidth = style->GetWidth();
  prop.m_screenWidth = style->GetScreenWidth();
  prop.m_curveType = tvCurveStyleTypeEnum(style->GetKind());
  prop.m_even = style->GetEven();
  if (prop.m_curveType == tvCSTBrokenLine) {
    const std::vector<double> strokes = style->GetStrokes();
    // Testing i + 1 against the size drops an unpaired last stroke and copes with an empty list:
    // 5, 2, 1 yields the single pair (5, 2). Pairs are appended, so prop has to come in with an
    // empty pattern.
    for (std::size_t i = 0; i + 1 < strokes.size(); i += 2)
      prop.m_pattern.push_back({strokes[i], strokes[i + 1]});
  }
  return true;
}

void SLWrapperLT::SetLayerParam(const tvapi::ILayerPtr& ptrlay, const LayerParms& prop) {
  if (!ptrlay)
    return;
  ptrlay->SetName(prop.m_name);
  ptrlay->SetColor(prop.m_color);
  // A state other than these two leaves the layer's visibility and the current layer as they are.
  if (prop.m_state == LayerParms::st_INVISIBLE)
    ptrlay->SetVisible(false);
  else if (prop.m_state == LayerParms::st_CURRENT)
    ptrlay->SetCurrent();
  ptrlay->SetDescription(prop.m_description);
  ptrlay->SetPrintable(prop.m_isPrintable);
  ptrlay->Update();
}

// The caller owns the result, which may hold no boundary at all if none was usable;
// tvColoringExWLT tests for that before storing it.
MdHatch* SLWrapperLT::tvColoring(int32_t color, std::vector<TaCurve*>& boundaries) {
  if (boundaries.empty())
    return nullptr;
  MdViewEditor* view = CECore::CurrentViewEditor(static_cast<GrDocumentEditor*>(nullptr), true);
  if (!view)
    return nullptr;
  // A colour of -1 means none was given. Any other value is passed on with its bits reinterpreted
  // as unsigned.
  MdHatch* colouring = MdHatch::WgCreateObject(view, color == -1 ? kCurrentLayerColour : uint32_t(color));
  if (!colouring)
    return nullptr;
  for (TaCurve*& boundary : boundaries) {
    // A skipped boundary keeps its slot, so it still belongs to the caller.
    if (!usableBoundary(boundary))
      continue;
    // Taken: the colouring owns it from now on.
    if (colouring->AddBoundary(boundary, true))
      boundary = nullptr;
  }
  colouring->Rebuild();
  return colouring;
}

tvapi::IAPIObjectPtr SLWrapperLT::tvColoringExWLT(int32_t color, std::vector<TaCurve*>& boundaries) {
  // Until it is released, the colouring is deleted on an early return together with the boundaries
  // it took, whose slots in the vector are already null.
  std::unique_ptr<MdHatch> colouring(tvColoring(color, boundaries));
  if (!colouring || colouring->IsEmpty() || !haveDocument())
    return nullptr;
  colouring->SetState(0);
  tvapi::ITarvenAPIObjectPtr stored = LibCECoreFunc::AddViewObj(*colouring.release());
  if (!stored)
    return nullptr;
  if (tvapi::IDrawingObjectPtr drawn{stored})
    drawn->Update();
  return tvapi::IAPIObjectPtr(stored);
}

// A null or empty object, or a missing document, ends the call with pObj still the caller's. Past
// those checks Tarven has it, whatever the result.
tvapi::ITarvenAPIObjectPtr SLWrapperLT::StoreSimpleObject(MdViewObj* pObj) {
  if (!pObj || pObj->IsEmpty() || !haveDocument())
    return nullptr;
  pObj->SetState(0);
  return LibCECoreFunc::AddViewObj(*pObj);
}

tvapi::IHatchPtr SLWrapperLT::Hatch(const HatchProp& hpr, std::vector<TaCurve*>& boundaries) {
  tvapi::IHatchPtr hatch = LibFunc::Hatch();
  tvapi::IHatchParamPtr params{hatch};
  tvapi::IBoundariesObjectPtr bounded{hatch};
  // The hatch must offer its parameters and its boundaries as interfaces. Otherwise it is returned
  // as it stands and the boundaries stay with the caller.
  if (!hatch || !params || !bounded)
    return hatch;
  params->SetStyle(hpr.m_style);
  params->SetColor(hpr.m_color);
  params->SetStep(hpr.m_step);
  params->SetAngle(hpr.m_ang);
  params->SetWidth(hpr.m_width);
  params->SetSheetAngle(hpr.m_sheetAng);
  // The boundaries are stored between the opening of this group and EndGroup, and the hatch is
  // updated only after that, with its bounds in place.
  tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
  for (TaCurve*& boundary : boundaries) {
    if (!usableBoundary(boundary) || !haveDocument())
      continue;
    boundary->SetState(0);
    tvapi::IDrawingObjectPtr stored{LibCECoreFunc::AddViewObj(*boundary)};
    // Stored or not, Tarven has taken the curve.
    boundary = nullptr;
    if (!stored)
      continue;
    bounded->AddBoundaries({stored}, false);
    // The curve only bounds the hatch.
    LibFunc::Doc2DDispatcher::GetDocDisp().AddObjToDelete(tvapi::ITarvenAPIObjectPtr(stored));
  }
  LibCECoreFunc::EndGroup(group, true);
  hatch->Update();
  return hatch;
}

tvapi::ITarvenAPIObjectPtr SLWrapperLT::CreateCurve2D(GkCurve* crv, int32_t id, bool bLibtoolStyle) {
  if (!crv)
    return nullptr;
  return LibCECoreFunc::AddCurveByGkCurve(*crv, styleFor(id, bLibtoolStyle));
}

TaCurve* SLWrapperLT::CreateTaCurve(GkCurve* crv, int32_t id, bool bLibtoolStyle) {
  if (!crv)
    return nullptr;
  std::unique_ptr<TaCurve> curve(
      CreateCurveAndDeleteMathCurve(crv, styleFor(id, bLibtoolStyle), 0, true, 0, false, nullptr));
  // A curve that came out empty or too short is destroyed here, so the caller gets either null or
  // a curve it owns.
  if (!curve || curve->IsEmpty() || IsDegenerate(curve->GetCurve()))
    return nullptr;
  return curve.release();
}

tvapi::IAPIObjectPtr SLWrapperLT::GetMapAndSetToModel2DCurve(const GkCurve3D& curve3d, int32_t id, bool transform,
                                                             bool bLibtoolStyle) const {
  std::unique_ptr<GkCurve> image(GetMapCurve3D(curve3d, transform));
  if (!image || IsDegenerate(image.get()))
    return nullptr;
  return tvapi::IAPIObjectPtr(CreateCurve2D(image.release(), id, bLibtoolStyle));
}

GkCurve* SLWrapperLT::GetMapCurve3D(const GkCurve3D& curve3d, bool transform) const {
  // Without the transform an identity matrix is used, and the curve is flattened from its own
  // coordinates.
  return GetFlatCurve(curve3d, transform ? m_sumMtr3D : GkMatrix3D());
}

// A null curve, or one whose length cannot be computed, counts as not degenerate, so this does not
// replace a null check.
bool SLWrapperLT::IsDegenerate(const GkCurve* pCurve) {
  if (!pCurve)
    return false;
  double length = 0;
  return pCurve->GetLength(length) && length < Math::minLength;
}

GkCurve* SLWrapperLT::CreateLineSeg(const GkCartPoint3D& begin, const GkCartPoint3D& end, bool transform) const {
  const GkLineSegment3D segment(begin, end);
  // The ends are compared in space first, then the flattened result is tested again: a segment
  // from (0, 0, 0) to (0, 0, 5) has length, yet shrinks to a point when flattened along z.
  if (segment.IsDegenerate(kSegmentTolerance))
    return nullptr;
  GkCurve* flat = GetMapCurve3D(segment, transform);
  if (flat && flat->IsDegenerate(Math::LengthEps)) {
    delete flat;
    return nullptr;
  }
  return flat;
}

OdSmartPtr<OdDbEntity> SLWrapperLT::GetWCSCopy(const OdSmartPtr<OdDbEntity>& pEnt) const {
  OdSmartPtr<OdDbEntity> copy;
  if (pEnt)
    pEnt->getTransformedCopy(ConvertMatrix3D(m_sumMtr3D), copy);
  return copy;
}

// Appends a curve so that it starts where the contour's last segment ends, turning either one if
// needed. A null curve adds nothing and still counts as success.
bool SLWrapperLT::AddCurveWithCheck(GkContour& cont, GkCurve* newCur) {
  if (!newCur)
    return true;
  if (cont.GetSegmentsCount() != 0) {
    GkCurve* last = cont.GetSegment(cont.GetSegmentsCount() - 1);
    const GkCartPoint lastStart = last->StartPoint(), lastEnd = last->EndPoint();
    const GkCartPoint start = newCur->StartPoint(), end = newCur->EndPoint();
    const double dNS = distance(start, lastEnd);
    const double dEE = distance(end, lastEnd);
    const double dSS = distance(start, lastStart);
    const double dES = distance(end, lastStart);
    // The smallest of the four end distances decides what is reversed. After a last segment
    // (0,0)-(10,0), a new curve (20,0)-(10,0) has dEE 0 and is reversed to start at (10,0); a new
    // curve (0,0)-(0,5) has dSS 0, so the last segment is reversed instead. The comparisons are
    // strict, so on a tie, as with a closed new curve, nothing is turned.
    if (dEE < dNS && dEE < dSS && dEE < dES) {
      newCur->Inverse();
    } else if (dSS < dNS && dSS < dEE && dSS < dES) {
      last->Inverse();
    } else if (dES < dNS && dES < dEE && dES < dSS) {
      last->Inverse();
      newCur->Inverse();
    }
  }
  cont.AddSegment(newCur);
  cont.CheckClosed(Math::LengthEps);
  return true;
}

// The order matters: the local system's matrix is applied first, then the view's own placement on
// the sheet. Without a document view only the first applies.
GkCartPoint SLWrapperLT::viewToSheet(GkCartPoint point, MdViewEditor& view) {
  CECore::GetCurDocEnv().GetLocalSystem().GetPointMatrix().Transform(point);
  if (MdAbstractView* docView = view.GetDocView()) {
    GkMatrix geomToSheet;
    docView->GeomToSheet(geomToSheet);
    geomToSheet.Transform(point);
  }
  return point;
}

bool SLWrapperLT::SymmetryOrCopyObjs(const std::vector<TaCurve*>& objs, std::vector<TaCurve*>& symObjs,
                                     const GkCartPoint& pt1, const GkCartPoint& pt2) {
  MdViewEditor* view = CECore::CurrentViewEditor(static_cast<GrDocumentEditor*>(nullptr), true);
  if (view) {
    GkMatrix geom, param;
    view->CalcSymmetryMatrix(viewToSheet(pt1, *view), viewToSheet(pt2, *view), geom, param);
    // When both matrices are identities a mirror would just duplicate the objects in place, so
    // none are made. The curves themselves are transformed by geom alone.
    if (!geom.IsIdentity() || !param.IsIdentity()) {
      for (const TaCurve* obj : objs) {
        if (!obj || obj->IsEmpty())
          continue;
        // The mirroring is done on a duplicate, which leaves the source untouched. Style, type and
        // layer are carried over, and the caller owns the new curves.
        GkCurve* copy = obj->GetCurve()->Duplicate();
        copy->Transform(geom);
        auto* mirrored = new TaCurve(copy, obj->GetStyle(), obj->GetType());
        mirrored->SetLayer(obj->GetLayer());
        symObjs.push_back(mirrored);
      }
    }
  }
  // Entries that were in symObjs on entry count as well.
  return !symObjs.empty();
}

// The angle is in degrees and the centre in the current view's coordinates; if there is no such
// view, the centre is used as a sheet point.
void SLWrapperLT::Rotate(const tvapi::IAPIObjectPtr& ptrMacro, double x, double y, double ang) {
  LtDescriptor* descriptor = LibCECoreFunc::GetObjectDescriptor(ptrMacro);
  if (!descriptor)
    return;
  GkCartPoint centre(x, y);
  if (MdViewEditor* current = CECore::CurrentViewEditor(static_cast<GrDocumentEditor*>(nullptr), true))
    if (MdAbstractView* docView = current->GetDocView()) {
      GkMatrix geomToSheet;
      docView->GeomToSheet(geomToSheet);
      geomToSheet.Transform(centre);
    }
  const double radians = ang * Math::DEGRAD;
  // A view is turned through its own document view, which needs the centre in that view's
  // geometry. The sheet point therefore goes back through the inverse of the view's matrix, and a
  // matrix that cannot be inverted leaves the view unrotated.
  if (descriptor->GetDescrType() == dtView) {
    MdViewEditor* own = descriptor->GetView();
    MdAbstractView* ownView = own ? own->GetDocView() : nullptr;
    if (!ownView)
      return;
    GkMatrix geomToSheet, sheetToGeom;
    ownView->GeomToSheet(geomToSheet);
    if (!geomToSheet.Div(sheetToGeom, 1e-12))
      return;
    sheetToGeom.Transform(centre);
    ownView->Rotate(centre, GkDirection(std::cos(radians), std::sin(radians)));
    return;
  }
  GrDocumentEditor* editor = CECore::GetLtDocEditor();
  if (!editor)
    return;
  // The earlier setting is kept and put back, so a prohibition already in force outlasts this
  // call.
  const bool previous = SetMacroInterfaceProhibition(true);
  editor->RotateGroup(centre, radians, {descriptor}, true);
  SetMacroInterfaceProhibition(previous);
}

void SLWrapperLT::EndGroupWLT(const tvapi::IDrawingGroupPtr& ptrGroup) {
  if (ptrGroup)
    ptrGroup->Close();
}

bool SLWrapperLT::ClearGroupWLT(const tvapi::IDrawingGroupPtr& ptrGroup) {
  return ptrGroup && ptrGroup->Clear(true);
}

bool SLWrapperLT::ExistObjWLT(const tvapi::IDrawingGroupPtr& ptrGroup) {
  // The search works on a local copy of the pointer, so the caller's stays as it was.
  tvapi::IDrawingGroupPtr group = ptrGroup;
  return bool(LibFunc::FindGroup(group));
}
