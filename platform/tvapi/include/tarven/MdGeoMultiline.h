// A multiline of the core before it is stored: a base line of straight
// segments with element lines at fixed offsets (radii) from it, each in its
// own curve style, and a tip at either end. The host models straight base
// lines only; the element lines are rebuilt from the base line on request.
#pragma once

#include <tarven/Core2D.h>
#include <tarven/MdGeoContour.h>

#include <gmk/GkLine.h>

#include <cstddef>
#include <memory>
#include <vector>

enum EnMLTipType {
  mtt_UndefTip = 0,
  mtt_LinearTip = 1,
  mtt_ArcTip = 2,
  mtt_PolylineTip = 3,
  mtt_ObliqueTip = 4,
};

enum EnMLInnerTipType {
  mit_UndefTip = 0,
  mit_VerticesTip = 1,
  mit_LinearTip = 2,
  mit_ArcTip = 3,
};

enum EnMLVertexTracingType {
  mvt_ShearType = 0,
  mvt_FilletType = 1,
  mvt_SpecFilletType = 2,
};

// How the base line turns at the vertex a segment ends on.
struct StVertexOfMultilineInfo {
  StVertexOfMultilineInfo() = default;
  StVertexOfMultilineInfo(bool fillet, EnMLVertexTracingType tracing, double radius, EnMLInnerTipType innerTip,
                          bool visible)
      : m_fillet(fillet), m_tracing(tracing), m_radius(radius), m_innerTip(innerTip), m_visible(visible) {}
  bool m_fillet = false;
  EnMLVertexTracingType m_tracing = mvt_ShearType;
  double m_radius = 0;
  EnMLInnerTipType m_innerTip = mit_UndefTip;
  bool m_visible = true;
};

class MdViewEditor;

class MdGeoMultiline : public MdViewObj {
 public:
  // An empty multiline; null without a view.
  static MdGeoMultiline* WgCreateobject(MdViewEditor* view);
  // Deletes one never stored.
  static void WgReleaseObject(MdGeoMultiline* multiline);

  MdGeoMultiline() : MdViewObj(ot_multiline) {}
  bool IsEmpty() const override { return m_segments.empty(); }
  void GetGabarit(GkRect& rect) const override;

  // Radii, base line, closure and tips gone.
  void Clear();
  // The element lines gone (Rebuild makes them again).
  void ClearCurves() { m_elements.clear(); }

  // An element line at that signed distance (left of the base line's
  // direction positive).
  void AddRadius(double radius, WsStyleId style, bool visible);
  std::size_t GetRadiusCount() const { return m_radii.size(); }
  double GetRadius(std::size_t i) const { return i < m_radii.size() ? m_radii[i].radius : 0; }
  WsStyleId GetRadiusStyle(std::size_t i) const { return i < m_radii.size() ? m_radii[i].style : WsStyleId(); }

  // Takes the segment when it answers true: a straight segment of some
  // length that starts where the base line ends so far.
  bool AddBaseSegment(GkCurve* line, const StVertexOfMultilineInfo& info, WsStyleId style, bool fillet, bool visible);
  std::size_t GetBaseSegmentCount() const { return m_segments.size(); }
  const GkLineSegment* GetBaseSegment(std::size_t i) const {
    return i < m_segments.size() ? m_segments[i].line.get() : nullptr;
  }
  const StVertexOfMultilineInfo& GetVertexInfo(std::size_t i) const { return m_segments[i].info; }
  // Joins the last point back to the first; false for fewer than two
  // segments when closing.
  bool SetClosed(bool closed, WsStyleId style, const StVertexOfMultilineInfo* info);
  bool IsClosed() const { return m_closed; }

  void SetBegTipStyle(WsStyleId style) { m_tips[0].style = style; }
  void SetEndTipStyle(WsStyleId style) { m_tips[1].style = style; }
  WsStyleId GetTipStyle(bool isBegin) const { return m_tips[isBegin ? 0 : 1].style; }
  void SetBegEndTipType(EnMLTipType type, bool isBegin, double param) {
    m_tips[isBegin ? 0 : 1].type = type;
    m_tips[isBegin ? 0 : 1].param = param;
  }
  EnMLTipType GetTipType(bool isBegin) const { return m_tips[isBegin ? 0 : 1].type; }
  double GetTipParam(bool isBegin) const { return m_tips[isBegin ? 0 : 1].param; }

  // The element lines from the base line, one contour per radius in the
  // order of the radii; false without radii or segments.
  bool Rebuild();
  std::size_t GetElementContourCount() const { return m_elements.size(); }
  const MdGeoContour* GetElementContour(std::size_t i) const {
    return i < m_elements.size() ? m_elements[i].get() : nullptr;
  }
  // A copy of the element line's curve, the caller's; null for none.
  GkCurve* DuplicateElementCurve(std::size_t i) const;
  // The drawing curves it is drawn with, the caller's: the segments of every
  // element line and the linear or arc tips of an open multiline; false
  // when it has none (not rebuilt).
  bool Decompose(std::vector<TaCurve*>& curves) const;

 private:
  struct Radius {
    double radius;
    WsStyleId style;
    bool visible;
  };
  struct Segment {
    std::unique_ptr<GkLineSegment> line;
    StVertexOfMultilineInfo info;
    WsStyleId style;
  };
  struct Tip {
    EnMLTipType type = mtt_UndefTip;
    double param = 0;
    WsStyleId style;
  };
  // The base line's vertices, the first repeated at the end when closed.
  std::vector<GkCartPoint> vertices() const;

  std::vector<Radius> m_radii;
  std::vector<Segment> m_segments;
  bool m_closed = false;
  WsStyleId m_closingStyle;
  Tip m_tips[2];
  std::vector<std::unique_ptr<MdGeoContour>> m_elements;
};
