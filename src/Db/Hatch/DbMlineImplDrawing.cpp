// The drawing of a multiline: the fill band with its end sectors, the cap
// arcs, the lines across at miters and square caps, and the element lines
// with their dashes, all from the stored vertex data. Damaged data (a vertex
// with fewer segments than lines, an empty parameter list) draws what it
// holds: missing offsets count as 0 and empty lists are skipped.
#include "Hatch/DbMlineImpl.h"

#include <QV/Db/DbMlineStyle.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiSubEntityTraits.h>
#include <QV/Gi/GiWorldDraw.h>

#include "Hatch/DbMlineStyleImpl.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The sweep of a cap, half a turn in radians. The style's start and end angles are combined with
// it, so they are radians too.
constexpr double kPi = 3.141592653589793;
// A first dash starting closer to the vertex than this starts at it.
constexpr double kDashAtVertex = 1e-10;
// Compared with the regen type of the draw call: this value keeps the fill off and cuts polylines
// into two-point pieces.
constexpr int kExplodeRegen = 5;
constexpr int kExtentsRegen = 7;
constexpr long kFillMarker = -48;
// Arc markers count down from their base by segment index, so at the start the pair from segment 0
// gets -1 and the next -2. Markers for lines across and for elements count up from theirs.
constexpr long kStartArcMarker = -1;
constexpr long kEndArcMarker = -32;
constexpr long kAcrossMarkerBase = 33;
constexpr long kElementMarkerBase = 1;

using Element = QVDbMlineStyleImpl::Segment;
using Elements = QVArray<Element>;

// Elements that differ only in offset count as alike; a cap arc or line across that joins them is
// then drawn in one piece.
bool alike(const Element& a, const Element& b) { return a.m_color == b.m_color && a.m_linetypeId == b.m_linetypeId; }

// The per-element state while the vertices are walked.
struct ElementLine {
  // The run being built, empty while no dash is open.
  QVGePoint3dArray pending;
  std::vector<QVGePoint3dArray> finished;
  // True when the last dash list read closed its final dash, so the next vertex starts a new run.
  bool gap = false;

  void finish() {
    finished.push_back(std::move(pending));
    pending = QVGePoint3dArray();
  }
};

// Serves one subWorldDraw call and keeps references to the multiline, the element list, the
// geometry and the traits, so these must outlive it. Colour, linetype, fill type and marker stay
// in force on the traits until set again, which makes the order of the drawing steps part of the
// result.
class MlineDraw {
 public:
  MlineDraw(const QVDbMlineImpl& mline, const Elements& elements, QVGiWorldDraw* draw)
      : m_mline(mline),
        m_elements(elements),
        m_geometry(draw->geometry()),
        m_traits(draw->subEntityTraits()),
        m_regen(draw->regenType()) {}

  // The segments of a vertex the drawing walks: at most line-count.
  unsigned segmentCount(const MLVertex& v) const { return std::min<unsigned>(v.m_segments.size(), m_mline.m_lineCount); }

  // The static empty list lets an index past the segments still yield a valid reference; empty
  // means no offset and no dashes.
  const QVArray<double>& params(const MLVertex& v, unsigned k) const {
    static const QVArray<double> kNone;
    return k < segmentCount(v) ? v.m_segments[k].m_segParams : kNone;
  }

  // Also 0 for a vertex without segments; params then gives the empty list and elementPoint the
  // vertex position itself.
  unsigned lastSegment(const MLVertex& v) const {
    const unsigned count = segmentCount(v);
    return count == 0 ? 0 : count - 1;
  }

  QVGePoint3d elementPoint(const MLVertex& v, unsigned k) const {
    const QVArray<double>& p = params(v, k);
    return v.m_position + v.m_miterDirection * (p.isEmpty() ? 0.0 : p[0]);
  }

  // An index past the style's elements leaves the current colour in force.
  void setColor(unsigned element) {
    if (element < m_elements.size())
      m_traits.setTrueColor(m_elements[element].m_color.entityColor());
  }

  // One element polyline, in two-point pieces for explode; the element's
  // colour and linetype set first when asked.
  void drawPolyline(const QVGePoint3dArray& points, unsigned element, bool withColor, bool withLinetype) {
    if (points.isEmpty())
      return;
    // The linetype changes only together with the colour; withLinetype alone has no effect.
    if (withColor) {
      setColor(element);
      if (withLinetype && element < m_elements.size())
        m_traits.setLineType(m_elements[element].m_linetypeId);
    }
    // A run of four points becomes three pieces, a run of one point none.
    if (m_regen == kExplodeRegen) {
      for (unsigned i = 1; i < points.size(); ++i)
        m_geometry.polyline(2, &points[i - 1], &m_mline.m_normal, -1);
      return;
    }
    m_geometry.polyline(points.size(), points.data(), &m_mline.m_normal, -1);
  }

  void draw(const QVDbMlineStyle& style);

 private:
  void drawFill(const QVDbMlineStyle& style, bool startCaps, bool endCaps, bool oneVertexExtents);
  void drawArcs(bool roundCap, bool innerArcs, const MLVertex& v, const QVGeVector3d& normal,
                const QVGeVector3d& start, double angle, long base);
  void fillArc(bool roundCap, bool innerArcs, const MLVertex& v, double angle);
  void drawAcross(const MLVertex& v, unsigned k);

  const QVDbMlineImpl& m_mline;
  const Elements& m_elements;
  QVGiWorldGeometry& m_geometry;
  QVGiSubEntityTraits& m_traits;
  int m_regen;
};

// Needs at least one vertex and a line count already matched to the style; subWorldDraw sees to
// both. Cap arcs and lines across set a colour but no linetype, so they use the one the traits
// held on entry: the element loop, which changes it, comes last.
void MlineDraw::draw(const QVDbMlineStyle& style) {
  const QVArray<MLVertex>& vertices = m_mline.m_vertices;
  const unsigned n = vertices.size();
  const std::uint16_t flags = m_mline.m_flags;
  const bool closed = m_mline.isClosed();
  const unsigned lines = m_mline.m_lineCount;
  bool startCaps = (flags & QVDbMlineImpl::kSuppressStartCaps) == 0;
  bool endCaps = (flags & QVDbMlineImpl::kSuppressEndCaps) == 0;
  bool interiorMiters = true;

  bool fill = false;
  if (m_regen == kExplodeRegen) {
    if ((flags & QVDbMlineImpl::kExplodeBare) != 0)
      startCaps = endCaps = interiorMiters = false;
  } else {
    fill = style.filled() && lines >= 2;
  }
  const bool oneVertexExtents = n == 1 && m_regen == kExtentsRegen;
  // The fill type chosen here is not reset, so it also holds for the arcs and lines drawn
  // afterwards.
  if (fill || oneVertexExtents) {
    m_traits.setFillType(kQVGiFillAlways);
    m_traits.setTrueColor(style.fillColor().entityColor());
    m_traits.setSelectionMarker(kFillMarker);
    drawFill(style, startCaps, endCaps, oneVertexExtents);
  } else {
    m_traits.setFillType(kQVGiFillNever);
  }

  if (!closed) {
    const MLVertex& first = vertices[0];
    const MLVertex& last = vertices[n - 1];
    // Inner arcs without a round cap begin one line in from each side, so they need four lines to
    // have a pair left.
    if (startCaps &&
        ((style.startRoundCap() && lines >= 2) || (style.startInnerArcs() && lines >= 4)))
      drawArcs(style.startRoundCap(), style.startInnerArcs(), first, m_mline.m_normal, -first.m_direction,
               style.startAngle(), kStartArcMarker);
    // The end cap mirrors the start: the normal is reversed and the angle becomes pi minus the
    // style's, so a right angle stays a right angle.
    if (endCaps && ((style.endRoundCap() && lines >= 2) || (style.endInnerArcs() && lines >= 4)))
      drawArcs(style.endRoundCap(), style.endInnerArcs(), last, -m_mline.m_normal, last.m_direction,
               kPi - style.endAngle(), kEndArcMarker);
  }

  std::vector<ElementLine> records(lines);
  for (unsigned k = 0; k < n; ++k) {
    const MLVertex& v = vertices[k];
    bool across = false;
    // A sole vertex is both start and end, so either cap is enough for the line across.
    if (n == 1) {
      across = (closed ? style.showMiters() : style.startSquareCap()) && startCaps;
      across = across || ((closed ? style.showMiters() : style.endSquareCap()) && endCaps);
    } else if (k == 0) {
      // On a closed multiline this is a miter, yet the start cap bit still governs it: suppressing
      // start caps hides it too.
      across = (closed ? style.showMiters() : style.startSquareCap()) && startCaps;
    } else if (k == n - 1) {
      across = (closed ? style.showMiters() : style.endSquareCap()) && endCaps;
    } else {
      across = style.showMiters() && interiorMiters;
    }
    if (across)
      drawAcross(v, k);

    const unsigned count = segmentCount(v);
    for (unsigned j = 0; j < count; ++j) {
      const QVArray<double>& p = v.m_segments[j].m_segParams;
      if (p.isEmpty())
        continue;
      ElementLine& line = records[j];
      const QVGePoint3d e = v.m_position + v.m_miterDirection * p[0];
      // An offset without dash values: a run arriving from the previous vertex ends here and no
      // new one starts.
      if (p.size() == 1) {
        if (!line.gap && !line.pending.isEmpty()) {
          line.pending.push_back(e);
          line.finish();
        }
        continue;
      }
      // The next dash starts away from the vertex, so the arriving run must be ended at the vertex
      // or the two would be joined.
      if ((p[1] > kDashAtVertex || p[1] < -kDashAtVertex) && !line.gap && !line.pending.isEmpty()) {
        line.pending.push_back(e);
        line.finish();
      }
      // After the offset, odd positions start a dash and even ones end it. With {0.5, 0, 2, 3} a
      // run from 0 to 2 is finished and another stays open at 3 for the next vertex to continue.
      for (unsigned i = 1; i < p.size(); ++i) {
        line.pending.push_back(e + v.m_direction * p[i]);
        if (i % 2 == 0)
          line.finish();
      }
      // {0.5, 0, 2} ends in a gap, {0.5, 0} leaves its dash open.
      line.gap = (p.size() - 1) % 2 == 0;
    }
  }

  for (unsigned j = 0; j < lines; ++j) {
    ElementLine& line = records[j];
    if (!line.finished.empty()) {
      m_traits.setSelectionMarker(kElementMarkerBase + j);
      // Only the first piece sets colour and linetype; the later pieces of the element inherit
      // them.
      for (size_t i = 0; i < line.finished.size(); ++i)
        drawPolyline(line.finished[i], j, i == 0, i == 0);
    }
    if (!line.pending.isEmpty()) {
      // An open dash on the closing segment runs back to the first vertex: three vertices with
      // {0.5, 0} give three points, and this adds the fourth.
      if (closed)
        line.pending.push_back(elementPoint(vertices[0], j));
      const bool first = line.finished.empty();
      if (first)
        m_traits.setSelectionMarker(kElementMarkerBase + j);
      drawPolyline(line.pending, j, first, first);
    }
  }
}

// Fills the band between the first and last element with one polygon per segment, then adds the
// cap sectors of an open multiline. The colour set by draw holds throughout. A sole vertex has no
// band and gives at most the line for extents.
void MlineDraw::drawFill(const QVDbMlineStyle& style, bool startCaps, bool endCaps, bool oneVertexExtents) {
  const QVArray<MLVertex>& vertices = m_mline.m_vertices;
  const unsigned n = vertices.size();
  const bool closed = m_mline.isClosed();
  const MLVertex& v0 = vertices[0];
  const unsigned last0 = lastSegment(v0);
  QVGePoint3d p0 = elementPoint(v0, 0);
  QVGePoint3d p3 = elementPoint(v0, last0);
  if (!closed) {
    const QVArray<double>& first = params(v0, 0);
    // The band starts where the outer element's first dash does: {0.5, -0.2} moves the corner 0.2
    // back from the vertex.
    if (first.size() >= 2)
      p0 += v0.m_direction * std::min(first[1], first.last());
    const QVArray<double>& lastOne = params(v0, last0);
    if (lastOne.size() >= 2)
      p3 += v0.m_direction * std::min(lastOne[1], lastOne.last());
  }
  if (n == 1) {
    if (oneVertexExtents) {
      const QVGePoint3d line[2] = {p0, p3};
      m_geometry.polyline(2, line, nullptr, -1);
    }
    return;
  }
  // Reads p0 and p3 by reference, so moving them after a call makes the far edge of one polygon
  // the near edge of the next.
  const auto quad = [&](const QVGePoint3d& p1, const QVGePoint3d& p2) {
    const QVGePoint3d corners[4] = {p0, p1, p2, p3};
    m_geometry.polygon(4, corners);
  };
  for (unsigned w = 1; w + 1 < n; ++w) {
    const QVGePoint3d p1 = elementPoint(vertices[w], 0);
    const QVGePoint3d p2 = elementPoint(vertices[w], lastSegment(vertices[w]));
    quad(p1, p2);
    p0 = p1;
    p3 = p2;
  }
  const MLVertex& vl = vertices[n - 1];
  const MLVertex& vp = vertices[n - 2];
  // Three closed vertices give three polygons: one from the loop, one to the last vertex and one
  // back to the first.
  if (closed) {
    QVGePoint3d p1 = elementPoint(vl, 0);
    QVGePoint3d p2 = elementPoint(vl, lastSegment(vl));
    quad(p1, p2);
    p0 = p1;
    p3 = p2;
    quad(elementPoint(v0, 0), elementPoint(v0, last0));
    return;
  }
  // The band ends where the last dash of the outer elements ends.
  const auto endPoint = [&](unsigned atLast, unsigned atPrevious) {
    QVGePoint3d p = elementPoint(vl, atLast);
    const QVArray<double>& own = params(vl, atLast);
    const QVArray<double>& before = params(vp, atPrevious);
    // With no dash values at the last vertex, an even count at the previous one means its last
    // dash stopped there: {0.5, 0, 4} ends the band 4 along that segment. Otherwise the band
    // reaches the last vertex.
    if (own.size() >= 2)
      p += vl.m_direction * own.last();
    else if (before.size() >= 3 && before.size() % 2 == 1)
      p = elementPoint(vp, atPrevious) + vp.m_direction * before.last();
    return p;
  };
  quad(endPoint(0, 0), endPoint(lastSegment(vl), lastSegment(vp)));

  const unsigned lines = m_mline.m_lineCount;
  if (startCaps && (style.startRoundCap() || (style.startInnerArcs() && lines > 3))) {
    m_traits.setSelectionMarker(kFillMarker);
    fillArc(style.startRoundCap(), style.startInnerArcs(), v0, style.startAngle());
  }
  if (endCaps && (style.endRoundCap() || (style.endInnerArcs() && lines > 3))) {
    m_traits.setSelectionMarker(kFillMarker);
    fillArc(style.endRoundCap(), style.endInnerArcs(), vl, style.endAngle() + kPi);
  }
}

// Pairs lines from the outside in: four lines with both cap kinds give 0 with 3, then 1 with 2.
// Offsets 2 and 1 put the centre at 1.5 with radius 0.5. The indices i and j walk the vertex's
// segments, e and f the style's elements.
void MlineDraw::drawArcs(bool roundCap, bool innerArcs, const MLVertex& v, const QVGeVector3d& normal,
                         const QVGeVector3d& start, double angle, long base) {
  const int n = static_cast<int>(segmentCount(v));
  const int m = static_cast<int>(m_elements.size());
  int i = roundCap ? 0 : 1;
  int j = roundCap ? n - 1 : n - 2;
  int e = roundCap ? 0 : 1;
  int f = roundCap ? m - 1 : m - 2;
  while (i < j && e >= 0 && f >= 0 && e < m && f < m) {
    const QVArray<double>& pi = params(v, static_cast<unsigned>(i));
    const QVArray<double>& pj = params(v, static_cast<unsigned>(j));
    const double a = pi.isEmpty() ? 0.0 : pi[0];
    const double b = pj.isEmpty() ? 0.0 : pj[0];
    const QVGePoint3d centre = v.m_position + v.m_miterDirection * ((a + b) / 2.0);
    const double radius = std::fabs(a - b) / 2.0;
    m_traits.setSelectionMarker(base - i);
    setColor(static_cast<unsigned>(e));
    // One half turn covers the same curve as the two arcs below: it begins where the second of
    // them ends, and the two sweeps add up to pi.
    if (alike(m_elements[static_cast<unsigned>(e)], m_elements[static_cast<unsigned>(f)])) {
      QVGeVector3d turned = start;
      turned.rotateBy(angle, normal);
      m_geometry.circularArc(centre, radius, -normal, turned, kPi, kQVGiArcSimple);
    } else if (m_mline.m_scale >= 0.0) {
      m_geometry.circularArc(centre, radius, -normal, start, kPi - angle, kQVGiArcSimple);
      setColor(static_cast<unsigned>(f));
      m_geometry.circularArc(centre, radius, normal, start, angle, kQVGiArcSimple);
    } else {
      m_geometry.circularArc(centre, radius, normal, start, angle, kQVGiArcSimple);
      setColor(static_cast<unsigned>(f));
      m_geometry.circularArc(centre, radius, -normal, start, kPi - angle, kQVGiArcSimple);
    }
    // A round cap alone stops after the outermost pair.
    if (!innerArcs)
      break;
    ++i;
    ++e;
    --j;
    --f;
  }
}

// Fills one half disc over the outermost pair that has an arc. Measured from the segment
// direction, a right angle makes the start sector run from 90 to 270 degrees, behind the first
// vertex; the half turn added for the end makes it 270 to 450, beyond the last.
void MlineDraw::fillArc(bool roundCap, bool innerArcs, const MLVertex& v, double angle) {
  const int n = static_cast<int>(segmentCount(v));
  int i = 0;
  int j = n - 1;
  if (!roundCap) {
    if (!innerArcs || n < 4)
      return;
    i = 1;
    j = n - 2;
  }
  if (j < 0)
    return;
  const QVArray<double>& pi = params(v, static_cast<unsigned>(i));
  const QVArray<double>& pj = params(v, static_cast<unsigned>(j));
  const double a = pi.isEmpty() ? 0.0 : pi[0];
  const double b = pj.isEmpty() ? 0.0 : pj[0];
  const QVGePoint3d centre = v.m_position + v.m_miterDirection * ((a + b) / 2.0);
  QVGeVector3d start = v.m_direction;
  start.rotateBy(angle, m_mline.m_normal);
  m_geometry.circularArc(centre, std::fabs(a - b) / 2.0, m_mline.m_normal, start, kPi, kQVGiArcSector);
}

// Joins the first and last element at a vertex. If they differ, each colours its half up to the
// middle: offsets 0.5 and -0.5 meet at the vertex position.
void MlineDraw::drawAcross(const MLVertex& v, unsigned k) {
  if (m_elements.isEmpty() || segmentCount(v) == 0)
    return;
  const unsigned lastElement = m_elements.size() - 1;
  const unsigned last = lastSegment(v);
  const QVGePoint3d a = elementPoint(v, 0);
  const QVGePoint3d b = elementPoint(v, last);
  m_traits.setSelectionMarker(kAcrossMarkerBase + static_cast<long>(k));
  QVGePoint3dArray line;
  if (alike(m_elements[0], m_elements[lastElement])) {
    line.push_back(a);
    line.push_back(b);
    drawPolyline(line, 0, true, false);
    return;
  }
  const double pa = params(v, 0)[0];
  const double pb = params(v, last)[0];
  const QVGePoint3d middle = v.m_position + v.m_miterDirection * ((pa + pb) / 2.0);
  line.push_back(a);
  line.push_back(middle);
  drawPolyline(line, 0, true, false);
  QVGePoint3dArray other;
  other.push_back(b);
  other.push_back(middle);
  drawPolyline(other, lastElement, true, false);
}

}  // namespace

// Without vertices or an openable multiline style nothing is drawn, and the result is still true.
bool QVDbMlineImpl::subWorldDraw(QVGiWorldDraw* draw) {
  if (m_vertices.isEmpty())
    return true;
  auto* style = dynamic_cast<QVDbMlineStyle*>(m_styleId.openObject(QVDB::kForRead));
  if (style == nullptr)
    return true;
  // The line count follows the style's current element count before drawing, since it bounds how
  // many segments of a vertex are read. Only the low 8 bits fit: 256 elements count as 0.
  const auto elementCount = static_cast<std::uint8_t>(style->numElements() & 0xFF);
  if (m_lineCount != elementCount)
    m_lineCount = elementCount;
  // MlineDraw keeps a reference to this list, so it has to be a named local that lives through the
  // draw call.
  const Elements elements = QVDbMlineStyleImpl::getImpl(style)->m_segments;
  MlineDraw(*this, elements, draw).draw(*style);
  return true;
}
