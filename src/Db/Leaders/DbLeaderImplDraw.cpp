// Leader drawing: a working copy of the chosen context's vertices gets the
// hook or underline point, the arrowhead (the style's leader block or a
// closed filled triangle) and the start moved back behind it, then draws
// as straight segments or a spline through the vertices.
#include "Leaders/DbLeaderImpl.h"

#include <QV/Db/CmColor.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbLeader.h>
#include <QV/Db/DbLeaderObjectContextData.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbObjectContextPE.h>
#include <QV/Db/DbText.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DimUtil.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GeScale3d.h>
#include <QV/Gi/GiContext.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiSubEntityTraits.h>
#include <QV/Gi/GiWorldDraw.h>

#include "Text/DbMTextImpl.h"

#include <cmath>
#include <memory>

namespace {

// subWorldDraw compares the draw's regenType with this value; on a match it hands over the extents
// and draws nothing.
constexpr int kExtentsPass = 7;
constexpr double kNoSize = 1e-10;
// With no vertices the box keeps its minimum at +1e20 and its maximum at -1e20, so it reads as
// empty and not as a point at the origin.
constexpr double kEmptyBox = 1e20;
constexpr long kArrowMarker = 3;
// Segment i of a straight leader is marked 4 + i, so three vertices and a hook give 4, 5 and 6. A
// splined leader marks its whole curve 4 and its hook 5.
constexpr long kFirstSegmentMarker = 4;
constexpr long kHookMarker = 5;
constexpr unsigned kArrowDrawFlags = 0x100010;

bool isZero(double value) { return std::fabs(value) <= kNoSize; }

// The leader's own database wins; the draw context's serves a leader outside any database. The
// result can be null, and draw then leaves out the spline frame.
QVDbDatabase* databaseOf(QVGiCommonDraw* draw, QVDbDatabase* own) {
  if (own != nullptr)
    return own;
  if (draw != nullptr && draw->context() != nullptr)
    return draw->context()->database();
  return nullptr;
}

}  // namespace

// ============================================================ context

const QVDbLeaderObjectContextDataImpl* QVDbLeaderImpl::getCurContextData(QVGiCommonDraw* draw, double& scale,
                                                                         bool annotative) const {
  // Set before any return, so that the caller can divide by scale on every path; a scale that
  // cannot be read or is near zero leaves it at 1.0.
  scale = 1.0;
  if (!annotative)
    return &m_defaultContext;
  QVDbAnnotScaleObjectContextData* found = nullptr;
  qvdbGetContextDataAndScale(draw, getObject(), found, nullptr, false);
  const auto* data = dynamic_cast<const QVDbLeaderObjectContextData*>(found);
  // Without data of the draw's scale the leader draws its own geometry, as
  // its extents do.
  if (data == nullptr || data->isDefaultContextData())
    return &m_defaultContext;
  double s = 1.0;
  if (data->getScale(s) == QVDB::eOk && !isZero(s))
    scale = s;
  const QVDbLeaderObjectContextDataImpl* impl = QVDbLeaderObjectContextDataImpl::getImpl(data);
  return impl != nullptr ? impl : &m_defaultContext;
}

// ============================================================ extents

void QVDbLeaderImpl::getExtents(const QVDbLeaderObjectContextDataImpl& context, QVGeExtents3d& extents) {
  for (const QVGePoint3d& vertex : context.m_vertices) {
    if (!extents.isValidExtents())
      extents.set(vertex, vertex);
    else
      extents.addPoint(vertex);
  }
}

void QVDbLeaderImpl::drawForExtents(const QVDbLeaderObjectContextDataImpl& context, QVGiWorldDraw* draw) const {
  QVGePoint3d box[2] = {QVGePoint3d(kEmptyBox, kEmptyBox, kEmptyBox),
                        QVGePoint3d(-kEmptyBox, -kEmptyBox, -kEmptyBox)};
  if (!context.m_vertices.isEmpty()) {
    QVGeExtents3d extents;
    getExtents(context, extents);
    box[0] = extents.minPoint();
    box[1] = extents.maxPoint();
  }
  const QVGePoint3d corners[2] = {box[0], box[1]};
  draw->geometry().setExtents(corners);
}

// ============================================================ entry points

bool QVDbLeaderImpl::subWorldDraw(QVGiWorldDraw* draw) {
  const bool annotative = isAnnotative();
  // The extents pass is answered for annotative leaders too, with the context of the draw's scale,
  // so it has to come before the annotative exit below.
  if (static_cast<int>(draw->regenType()) == kExtentsPass) {
    double scale = 1.0;
    drawForExtents(*getCurContextData(draw, scale, annotative), draw);
    return true;
  }
  // Returning false asks for a draw per viewport, where subViewportDraw picks the vertices by that
  // viewport's scale.
  if (annotative)
    return false;
  this->draw(draw, draw->geometry());
  return true;
}

void QVDbLeaderImpl::subViewportDraw(QVGiViewportDraw* draw) { this->draw(draw, draw->geometry()); }

// ============================================================ drawing

bool QVDbLeaderImpl::draw(QVGiCommonDraw* draw, QVGiGeometry& geometry) {
  const bool annotative = isAnnotative();
  double scale = 1.0;
  const QVDbLeaderObjectContextDataImpl* context = getCurContextData(draw, scale, annotative);
  QVGiSubEntityTraits& traits = draw->subEntityTraits();
  // A copy, because the hook, the arrow setback and the removal of duplicates change the points
  // while the context keeps the stored vertices.
  QVArray<QVGePoint3d> points = context->m_vertices;
  if (points.size() < 2)
    return false;
  const auto* leader = dynamic_cast<const QVDbLeader*>(getObject());
  if (leader == nullptr)
    return false;
  QVDbDimStyleTableRecord record;
  leader->getDimstyleData(&record);

  QVCmColor color = setLeaderColor(record, traits);
  // Annotative leaders divide by the scale and leave dimscale out: dimasz 2.5 at scale 0.02 gives
  // 125. Others multiply by dimscale in getDimSize.
  const double arrowSize = annotative ? record.dimasz() / scale : getDimSize(record);
  // The hook comes before the arrowhead because on a two-vertex leader it moves points[1], which
  // gives the arrowhead its direction and its length test.
  updatePointArrayForHook(draw, *context, record, arrowSize, points, annotative);
  // The arrowhead's block reference is given an explicit colour, so a ByBlock style colour is
  // replaced here by the leader's own.
  if (color.isByBlock())
    color.setColor(entityColorWord().getRGBM());
  drawArrowHead(geometry, traits, draw->context(), record, arrowSize, color, points);
  // Only after the arrowhead, whose tip sits at the unmoved points[0]. The line weight follows, so
  // that dimlwd reaches the line and not the arrowhead.
  adjustStartPointByArrow(record, arrowSize, points);
  setLeaderLineWidht(record, traits);

  if (!m_isSplined) {
    for (unsigned i = 0; i + 1 < points.size(); ++i) {
      traits.setSelectionMarker(kFirstSegmentMarker + static_cast<long>(i));
      geometry.polyline(2, &points[i], &m_normal, -1);
    }
  } else {
    const unsigned stored = context->m_vertices.size();
    // More points than stored vertices means that a hook was appended. With 3 stored and 4 now,
    // the polyline takes 2 points from index 2, and the array is cut back to 3 so that the spline
    // ends where the hook begins.
    if (points.size() > stored) {
      traits.setSelectionMarker(kHookMarker);
      geometry.polyline(points.size() - (stored - 1), &points[stored - 1], &m_normal, -1);
      points.resize(stored);
    }
    if (createNurbs(*context, points, m_spline)) {
      traits.setSelectionMarker(kFirstSegmentMarker);
      geometry.nurbs(m_spline);
      // The control polygon shows only when the database has splframe on, and not for explode,
      // where it would become a piece of its own.
      QVDbDatabase* db = static_cast<int>(draw->regenType()) != kQVGiForExplode ? databaseOf(draw, database())
                                                                                   : nullptr;
      if (db != nullptr && db->splframe()) {
        int degree = 0;
        bool rational = false;
        bool periodic = false;
        QVGeKnotVector knots(1e-9);
        QVGePoint3dArray controlPoints;
        QVGeDoubleArray weights;
        m_spline.getDefinitionData(degree, rational, periodic, knots, controlPoints, weights);
        if (!controlPoints.isEmpty()) {
          traits.setLineType(db->getLinetypeContinuousId());
          geometry.polyline(controlPoints.size(), controlPoints.data(), nullptr, -1);
        }
      }
    }
  }
  drawMTextBox(*context, geometry, record);
  return true;
}

QVCmColor QVDbLeaderImpl::setLeaderColor(const QVDbDimStyleTableRecord& record, QVGiSubEntityTraits& traits) const {
  // A ByBlock style colour leaves the traits as they are unless m_byBlockColor holds a colour. The
  // colour is returned as read, so that draw can still tell that it is ByBlock.
  const QVCmColor color = record.dimclrd();
  if (color.isByBlock()) {
    if (m_byBlockColor != kNoByBlockColor)
      traits.setColor(m_byBlockColor);
  } else {
    traits.setTrueColor(color.entityColor());
  }
  return color;
}

QVDB::LineWeight QVDbLeaderImpl::setLeaderLineWidht(const QVDbDimStyleTableRecord& record,
                                                    QVGiSubEntityTraits& traits) const {
  const QVDB::LineWeight weight = record.dimlwd();
  if (weight != QVDB::kLnWtByBlock)
    traits.setLineWeight(weight);
  return weight;
}

double QVDbLeaderImpl::getDimSize(const QVDbDimStyleTableRecord& record) {
  // A dimscale of zero counts as 1, or the arrow would vanish: dimasz 0.18 gives 0.18 at scale 0
  // and 0.36 at scale 2.
  double scale = record.dimscale();
  if (isZero(scale))
    scale = 1.0;
  return record.dimasz() * scale;
}

void QVDbLeaderImpl::updatePointArrayForHook(QVGiCommonDraw* draw, const QVDbLeaderObjectContextDataImpl& context,
                                             const QVDbDimStyleTableRecord& record, double arrowSize,
                                             QVArray<QVGePoint3d>& points, bool annotative) {
  // At most one point is appended: for a hook line, for a line along text of annotation type 0
  // when dimtad is not 0, or for both together.
  const int textAbove = record.dimtad();
  if (!m_hasHookLine && (textAbove == 0 || m_annoType != 0))
    return;
  double scale = record.dimscale();
  if (isZero(scale))
    scale = 1.0;
  double width = m_annoWidth;
  double k = 1.0;
  // The stored width serves only when it is set and the leader is not annotative. Otherwise the
  // text is laid out and measured; if it cannot be opened, the stored width stays.
  if (isZero(width) || annotative) {
    if (auto* text = m_annotation.openObject<QVDbMText>(QVDB::kForWrite)) {
      if (auto* textImpl = dynamic_cast<QVDbMTextImpl*>(QVDbObjectImpl::getImpl(text))) {
        textImpl->makeFragments(nullptr);
        width = text->actualWidth();
        if (annotative) {
          QVDbAnnotScaleObjectContextData* found = nullptr;
          qvdbGetContextDataAndScale(draw, text, found, &k, true);
          width *= k;
        }
      }
    }
  }
  const unsigned n = points.size();
  // The old end is doubled: points[n - 1] becomes the hook's start and points[n] its far end.
  // Vertices (0,0) and (10,5) with x direction (1,0), flag false and arrow size 2 end in (8,5) and
  // (10,5).
  points.push_back(points[n - 1]);
  const QVGeVector3d& x = context.m_xDirection;
  const bool onX = context.m_hookLineOnXDirection;
  if (m_hasHookLine)
    points[n - 1] += x * (onX ? arrowSize : -arrowSize);
  if (textAbove == 0 || m_annoType != 0)
    return;
  const double gap = record.dimgap();
  if (gap < 0.0)
    return;
  // In that example gap 0.5, scale 1, k 1 and width 6 shift the far end by 6.5 to (16.5,5). The
  // sign is opposite to the one for the hook's start, so the two points move apart.
  const double shift = gap * scale * k + width;
  points[n] += x * (onX ? -shift : shift);
}

void QVDbLeaderImpl::drawArrowHead(QVGiGeometry& geometry, QVGiSubEntityTraits& traits, QVGiContext* context,
                                   const QVDbDimStyleTableRecord& record, double arrowSize, const QVCmColor& color,
                                   const QVArray<QVGePoint3d>& points) const {
  if (!m_hasArrowHead || isZero(arrowSize) || points.size() < 2)
    return;
  const QVGePoint3d& p0 = points[0];
  const QVGePoint3d& p1 = points[1];
  // A first segment shorter than two arrow sizes gets no arrowhead: size 2.5 needs at least 5.
  // adjustStartPointByArrow repeats this test and the two must agree, or the line would stop short
  // of a missing arrowhead.
  if (p0.distanceTo(p1) < 2.0 * arrowSize)
    return;
  // v points from the second vertex to the tip. When the leader's normal is not perpendicular to
  // v, m becomes the part of it that is, so that the arrowhead lies along the segment.
  const QVGeVector3d v = p0 - p1;
  QVGeVector3d m = m_normal;
  if (std::fabs(v.dotProduct(m_normal)) > kNoSize)
    m = v.crossProduct(m_normal.crossProduct(v)).normal(QVGeContext::gTol);
  const QVGeVector3d axis = m.isEqualTo(QVGeVector3d::kZAxis, QVGeContext::gTol)
                                ? QVGeVector3d::kXAxis
                                : QVGeMatrix3d::planeToWorld(m).getCsXAxis();
  const double rotation = axis.angleTo(v, m);
  const QVDbObjectId blockId = record.dimldrblk();
  const auto* block = blockId.isNull() ? nullptr : blockId.openObject<QVDbBlockTableRecord>(QVDB::kForRead);
  traits.setSelectionMarker(kArrowMarker);
  if (block != nullptr) {
    // This reference lives only for the draw call and is freed on return. The leader's properties
    // are copied first, because the colour set after them has to win.
    auto reference = std::make_unique<QVDbBlockReference>();
    auto* referenceImpl = dynamic_cast<QVDbEntityImpl*>(QVDbObjectImpl::getImpl(reference.get()));
    if (referenceImpl != nullptr)
      referenceImpl->setPropertiesFrom(this, false);
    reference->setColor(color, true);
    reference->setBlockTableRecord(blockId);
    reference->setNormal(m);
    reference->setPosition(p0);
    reference->setScaleFactors(QVGeScale3d(arrowSize, arrowSize, arrowSize));
    reference->setRotation(rotation);
    geometry.draw(reference.get());
    return;
  }
  // Tip at the origin, base one unit behind on -X and a third of a unit wide: size 3 gives an
  // arrowhead 3 long and 1 wide.
  QVGePoint3d triangle[3] = {QVGePoint3d(-1.0, 1.0 / 6.0, 0.0), QVGePoint3d(0.0, 0.0, 0.0),
                             QVGePoint3d(-1.0, -1.0 / 6.0, 0.0)};
  QVGeMatrix3d scaling;
  scaling.setToScaling(arrowSize);
  // Applied from right to left: turn about Z, into the plane of m, scale, then move to the tip.
  // The translation has to stay leftmost, or the tip's position would be scaled too.
  const QVGeMatrix3d transform = QVGeMatrix3d::translation(p0.asVector()) * scaling * QVGeMatrix3d::planeToWorld(m) *
                                 QVGeMatrix3d::rotation(rotation, QVGeVector3d::kZAxis);
  for (QVGePoint3d& corner : triangle)
    corner.transformBy(transform);
  QVDbDatabase* db = context != nullptr ? context->database() : nullptr;
  traits.setFillType(db != nullptr && db->fillmode() ? kQVGiFillAlways : kQVGiFillNever);
  traits.setDrawFlags(kArrowDrawFlags);
  geometry.polygon(3, triangle);
}

void QVDbLeaderImpl::adjustStartPointByArrow(const QVDbDimStyleTableRecord& record, double arrowSize,
                                             QVArray<QVGePoint3d>& points) const {
  if (!m_hasArrowHead || isZero(arrowSize) || points.size() < 2)
    return;
  const QVGePoint3d p1 = points[1];
  QVGePoint3d& p0 = points[0];
  if (p0.distanceTo(p1) < 2.0 * arrowSize)
    return;
  const QVDbObjectId block = record.dimldrblk();
  if (!block.isNull() && QVDimUtil::isZeroLengthArrow(QVDimUtil::arrowName(block)))
    return;
  // Moves the start toward the second vertex by the arrow's length: (0,0) and (10,0) with size 3
  // give (3,0).
  p0 -= (p0 - p1).normal() * arrowSize;
}

bool QVDbLeaderImpl::excludeDuplicatePoints(QVArray<QVGePoint3d>& points) {
  bool removed = false;
  for (unsigned i = 0; i + 1 < points.size(); ++i) {
    if (points[i].isEqualTo(points[i + 1], QVGeContext::gTol)) {
      points.erase(points.begin() + i + 1, points.begin() + i + 2);
      removed = true;
    }
  }
  return removed;
}

bool QVDbLeaderImpl::createNurbs(const QVDbLeaderObjectContextDataImpl& context, QVArray<QVGePoint3d>& points,
                                 QVGeNurbCurve3d& curve) const {
  const unsigned n = points.size();
  if (n <= 1)
    return false;
  // Without a live annotation the curve ends along its last segment. With one it ends along the x
  // direction, reversed when the hook flag is set, which is the way the hook itself runs.
  QVGeVector3d endTangent;
  if (m_annotation.isNull() || m_annotation.isErased())
    endTangent = points[n - 1] - points[n - 2];
  else
    endTangent = context.m_hookLineOnXDirection ? -context.m_xDirection : context.m_xDirection;
  excludeDuplicatePoints(points);
  if (points.size() <= 1)
    return false;
  QVGeVector3d startTangent = points[1] - points[0];
  startTangent.normalize(QVGeContext::gTol);
  endTangent.normalize(QVGeContext::gTol);
  QVGePoint3dArray fitPoints;
  for (const QVGePoint3d& point : points)
    fitPoints.push_back(point);
  curve.setFitData(fitPoints, startTangent, endTangent, QVGeContext::gTol);
  return true;
}

void QVDbLeaderImpl::drawMTextBox(const QVDbLeaderObjectContextDataImpl&, QVGiGeometry&,
                                  const QVDbDimStyleTableRecord&) const {
  // The frame needs the text's bounding points, which multi-line texts do
  // not answer: no frame is drawn.
}
