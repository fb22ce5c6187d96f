// Wide polylines on Tarven's sheet: the outline of a polyline, one contour
// segment per polyline segment, with each segment's widths becomes either
// thin curves whose line style carries the width, or one filled band per
// segment (hatched or coloured), as the import's polyline setting asks.
#pragma once

#include <gmk/GkArrays.h>
#include <gmk/GkContour.h>
#include <gmk/GkPoint.h>

#include <tarven/Core2D.h>
#include <tvapi/tvapi.h>

#include <cstdint>
#include <string>

class ACADIFC_Tuning;
class OdDbEntity;
class SLWrapperLT;

class ColoringBuilderFromPolyline {
 public:
  struct SegmentParam {
    double m_startWidth = 0;
    double m_endWidth = 0;
    // An arc that runs clockwise on the sheet.
    bool m_CW = false;
    // Compares the widths only.
    bool operator!=(const SegmentParam& other) const;
  };
  // The side curves of one widened segment (index 0 to the left of the
  // segment, 1 to its right), then its caps.
  using Band = PArray<GkCurve>;

  // The contour stays the caller's, who deletes it after SetPolyToModel;
  // segments may be detached from it meanwhile.
  ColoringBuilderFromPolyline(GkContour& cntr, int32_t entityColor, WsStyleId id, bool bLibtoolStyle,
                              ACADIFC_Tuning& tuning, SLWrapperLT& libtool);
  ColoringBuilderFromPolyline(const ColoringBuilderFromPolyline&) = delete;
  ColoringBuilderFromPolyline& operator=(const ColoringBuilderFromPolyline&) = delete;

  // Once per contour segment, in contour order; widths in drawing units.
  void AddSegmentParam(double startWidth, double endWidth, bool cw);
  // The curve, contour curve or macro made; null when nothing was made.
  tvapi::IAPIObjectPtr SetPolyToModel();

  // -1 for the mean over all segments; never below the thinnest line.
  double GetMiddleSegmentWidth(int i) const;
  tvapi::IAPIObjectPtr BuildEnvelopeOverContour();
  bool IsFilling(const GkCurve& segment, const SegmentParam& p) const;
  void CreateContour(Band& band, const GkCurve& crv, double startThick, double endThick, bool cw) const;
  void MakeCurvesPolyline(PArray<Band>& bands) const;
  void Create2DCurve(const SArray<GkCartPoint>& points, Band& band) const;
  // A new curve: the offset, or the point at the centre of curvature when
  // the offset swallows the curve.
  GkCurve* Offset(const GkCurve& crv, double offset) const;
  bool IsLibtoolStyle() const { return m_bLibtoolStyle; }

  const SArray<SegmentParam>& GetSegmentParams() const { return segmentParamArr; }
  bool HasDifferentWidth() const { return hasDifferentWidth; }

 private:
  GkContour& cntr;
  SArray<SegmentParam> segmentParamArr;
  ACADIFC_Tuning& tuning;
  SLWrapperLT& libtool;
  int32_t entityColor;
  WsStyleId id;
  bool hasDifferentWidth = false;
  bool m_bLibtoolStyle;
};

// Appends to the band the segment joining crv1 and crv2 at their starts
// (`min`) or at their ends.
void AddSegment(const GkCurve& crv1, const GkCurve& crv2, bool min, ColoringBuilderFromPolyline::Band& band);

// The line style of a polyline of that mean width (millimetres) made from
// the style id, or id itself when no such style can be made.
WsStyleId RU_GetIdStyleOfPolyLine(SLWrapperLT& wrapLT, double midleWidthLine, WsStyleId id, bool& bLibtoolStyle);

namespace rdxfutil {

// Appends 0 and the running lengths along the points to params (one more,
// back to the first point, when cls); false, nothing appended, for fewer
// than two points. The kernel's function of that name starts afresh.
bool CreateChordParams(const SArray<GkCartPoint>& points, bool cls, SArray<double>& params);

// Takes what the open group made into the macro and closes the group; the
// macro, updated, or empty without one.
tvapi::IAPIObjectPtr CloseMacroGroup(tvapi::IMacroObjectPtr macro, tvapi::IDrawingGroupPtr group,
                                     const OdDbEntity* ent = nullptr);

// An entity as the import's log names it: its class and handle.
std::string EntityClassName(const OdDbEntity* ent);
unsigned long long EntityHandle(const OdDbEntity* ent);

// Moves what the group holds into the macro; a refusal is logged as an
// error of the entity (when one is named). False when refused.
bool FillMacro(tvapi::IMacroObjectPtr& macro, tvapi::IDrawingGroupPtr& group, const OdDbEntity* ent);

}  // namespace rdxfutil
