// A multileader's drawing: its content (a text with frame or underlines, or
// a block reference with its attributes), its leader lines with arrowheads,
// breaks and doglegs. What it makes goes to the caller's list, which owns
// it: a display draw frees it, an explode hands it on.
#include "Leaders/DbMLeaderImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbSolid.h>
#include <QV/Db/DbSpline.h>
#include <QV/Db/DimUtil.h>
#include <QV/Db/GiContextForDb.h>
#include <QV/Ge/GeLine3d.h>
#include <QV/Ge/GeLineSeg3d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GeNurbCurve3d.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiSubEntityTraits.h>
#include <QV/Gi/GiWorldDraw.h>

#include "Entity/ExplodeHelper.h"

#include <cmath>
#include <memory>
#include <vector>

namespace QvDbMLeaderBreaks {

void getBreaks() { QV_NOT_IMPLEMENTED("getBreaks"); }
void setBreaks() { QV_NOT_IMPLEMENTED("setBreaks"); }
void getDoglegBreaks() { QV_NOT_IMPLEMENTED("getDoglegBreaks"); }
void setDoglegBreaks() { QV_NOT_IMPLEMENTED("setDoglegBreaks"); }

}  // namespace QvDbMLeaderBreaks

namespace {

constexpr long kTextMarker = 15001;
constexpr long kFrameMarker = 15002;
constexpr long kBlockMarker = 15004;
constexpr long kRootMarker = 10001;
// An arrow size no larger than this counts as zero, and drawArrowHead then draws nothing.
constexpr double kNear = 1e-10;
// The text box counts as present only when both edges from its first corner are longer than this,
// which in practice means any length but zero.
constexpr double kNoBox = 1e-100;
// Bounds for the ring that stands in for a circle. The lower one keeps small or coarsely drawn
// circles round enough to cut, the upper one limits the work when the deviation is tiny.
constexpr int kLeastCircleSamples = 64;
constexpr int kMostCircleSamples = 4096;

// A colour can say by layer through its method or through index 256 alone, so both are tested. The
// by-block test does the same with index 0.
bool isByLayerColor(const QVCmColor& c) { return c.isByLayer() || c.colorIndex() == 256; }
bool isByBlockColor(const QVCmColor& c) { return c.isByBlock() || c.colorIndex() == 0; }

// Adds a polyline entity for points that were drawn through the geometry, so that the caller's
// list holds what the display shows. It adds nothing when there are fewer than two points or when
// the helper returns null.
void appendPolyline(ExplodeHepler& helper, const QVGePoint3dArray& points, const QVGeVector3d& normal,
                    QVArray<QVRxObject*>& out) {
  if (points.size() < 2)
    return;
  // The caller owns what it gets: nothing goes to the database's loose
  // objects.
  if (QVDbEntity* line = helper.makePolyline(static_cast<int>(points.size()), points.data(), &normal, nullptr))
    out.push_back(line);
}

}  // namespace

// Starts and ends pair up to the shorter list; a break without either
// leaves its line whole there.
void drawLineWithBreaks(const QVGePoint3dArray& points, const QVArray<QvDbMLeaderBreaks::BreakInfo>& breaks,
                        QVGiGeometry& geometry, QVGeVector3d* normal) {
  // Points gathered for the piece now being built. A break's start point closes the piece, and its
  // last end point begins the next one.
  QVGePoint3dArray cur;
  // Index of the first vertex not yet taken. It only grows, so breaks have to come in order along
  // the line. For vertices P0, P1, P2 and a break in segment 0 from S0 to E0, the pieces are P0-S0
  // and E0-P1-P2.
  unsigned next = 0;
  auto flush = [&] {
    // A lone point makes no piece. It is dropped, but the list is cleared all the same so that it
    // can't join the next piece.
    if (cur.size() >= 2)
      geometry.polyline(cur.size(), cur.data(), normal, -1);
    cur.clear();
  };
  for (const QvDbMLeaderBreaks::BreakInfo& b : breaks) {
    const unsigned pairs = std::min(b.m_startPoints.size(), b.m_endPoints.size());
    if (pairs == 0)
      continue;
    // Takes the vertices up to the start of the broken segment. A second break in the same segment
    // finds them already taken, so its piece runs from the previous end point to the new start
    // point. A negative segment takes no vertex.
    if (b.m_segment >= 0 && static_cast<unsigned>(b.m_segment) >= next) {
      for (; next < points.size() && next <= static_cast<unsigned>(b.m_segment); ++next)
        cur.push_back(points[next]);
    }
    cur.push_back(b.m_startPoints[0]);
    flush();
    // The stretches between neighbouring gaps of one break: with starts S0, S1 and ends E0, E1
    // only E0-S1 is drawn here, and E1 is left to begin the next piece.
    for (unsigned j = 1; j < pairs; ++j) {
      const QVGePoint3d piece[2] = {b.m_endPoints[j - 1], b.m_startPoints[j]};
      geometry.polyline(2, piece, normal, -1);
    }
    cur.push_back(b.m_endPoints[pairs - 1]);
  }
  for (; next < points.size(); ++next)
    cur.push_back(points[next]);
  flush();
}

// ============================================================ intersection

QVGiDrawEntityForIntersection::QVGiDrawEntityForIntersection() = default;

QVGiDrawEntityForIntersection::~QVGiDrawEntityForIntersection() = default;

QVGiRegenType QVGiDrawEntityForIntersection::regenType() const { return kQVGiForExplode; }

// The drawable draws itself into this vectorizer, which brings its circles to circle(). A null
// drawable gives false and leaves the best point as it was set.
bool QVGiDrawEntityForIntersection::draw(QVGiDrawable* drawable) {
  return drawable != nullptr && drawable->worldDraw(this);
}

// Turns the circle into a closed ring of chords and hands it to polylineOut, which cuts the chords
// with the probe line. The cut therefore lies on a chord, within the deviation of the true circle.
bool QVGiDrawEntityForIntersection::circle(const QVGePoint3d& center, double radius, const QVGeVector3d& normal) {
  QVGeVector3d n = normal;
  // A zero normal can't be normalised or span a plane, so the Z axis takes its place.
  if (n.isZeroLength())
    n = QVGeVector3d::kZAxis;
  n.normalize();
  const QVGePoint3d c = m_transform * center;
  const double r = radius * m_transform.scale();
  // The ring at the circle deviation, closed on its first point.
  const double deviation = std::max(QVDbBaseVectorizer::deviation(kQVGiMaxDevForCircle, c), 0.0);
  int count = kLeastCircleSamples;
  // A chord spanning the angle step strays from the circle by r * (1 - cos(step / 2)), which is
  // solved here for step. With r = 1 a deviation of 0.0001 gives a step of about 0.0283 and 223
  // samples, while 0.01 would need only 23 and so stays at 64.
  if (deviation > 0.0 && deviation < r) {
    const double step = 2.0 * std::acos(1.0 - deviation / r);
    if (step > 0.0)
      count = std::max(count, std::min(kMostCircleSamples, static_cast<int>(std::ceil(2.0 * M_PI / step))));
  }
  const QVGeVector3d u = n.perpVector().normal();
  const QVGeVector3d v = n.crossProduct(u);
  std::vector<QVGePoint3d> ring;
  ring.reserve(static_cast<size_t>(count) + 1);
  for (int i = 0; i < count; ++i) {
    const double a = 2.0 * M_PI * i / count;
    ring.push_back(c + u * (r * std::cos(a)) + v * (r * std::sin(a)));
  }
  ring.push_back(ring.front());
  polylineOut(static_cast<int>(ring.size()), ring.data());
  return true;
}

// Left empty because only the shape of the geometry counts for the cut, not its traits.
void QVGiDrawEntityForIntersection::affectTraits(const QVGiSubEntityTraitsData*, QVGiSubEntityTraitsData&) const {}

bool QVGiDrawEntityForIntersection::setExtents(QVGePoint3d*) const { QV_NOT_IMPLEMENTED("setExtents"); }

// Keeps the cut with the largest parameter along the probe. The origin, direction, best point and
// a best parameter of 0 must be set beforehand. From origin (0,0) with direction (10,0), a circle
// of radius 2 is cut at about x = -2 and x = 2. The parameters are -20 and 20, so the second wins
// and the one behind the origin is never taken.
void QVGiDrawEntityForIntersection::polylineOut(int count, const QVGePoint3d* points) {
  auto take = [this](const QVGePoint3d& p) {
    const double t = m_direction.dotProduct(p - m_origin);
    if (t > m_bestParameter) {
      m_bestParameter = t;
      m_bestPoint = p;
    }
  };
  // A single point has no segment to cut. It is weighed by its projection on the direction, even
  // when it lies off the probe line.
  if (count == 1) {
    take(points[0]);
    return;
  }
  if (m_direction.isZeroLength())
    return;
  const QVGeLine3d probe(m_origin, m_direction);
  for (int i = 0; i + 1 < count; ++i) {
    // Equal neighbours would make a segment without a direction, so they are passed over.
    if (points[i].isEqualTo(points[i + 1]))
      continue;
    const QVGeLineSeg3d segment(points[i], points[i + 1]);
    QVGePoint3d cut;
    if (segment.intersectWith(probe, cut))
      take(cut);
  }
}

// A by-block leader colour gives the colour passed in from the traits. A by-layer one gives the
// style's leader colour, or the entity's own colour when the style says by layer too or there is
// no style. Any other leader colour is returned as it is.
QVCmEntityColor QVDbMLeaderImpl::getLeaderLineColor(QVDbMLeaderImpl*, const QVCmEntityColor& traitsColor,
                                                    QVDbMLeaderStyle* style, const ML_Leader*) const {
  QVCmEntityColor r = m_leaderColor.entityColor();
  if (m_leaderColor.isByBlock())
    return traitsColor;
  if (m_leaderColor.isByLayer()) {
    const QVCmColor fromStyle = style != nullptr ? style->leaderLineColor() : m_leaderColor;
    r = isByLayerColor(fromStyle) ? color().entityColor() : fromStyle.entityColor();
  }
  return r;
}

// Draws the arrowhead with its tip at points[0], pointing away from points[1], and adds the entity
// made for it to `out`. It also moves points[0] back to the arrowhead's base, so the caller must
// call it before drawing the line.
void QVDbMLeaderImpl::drawArrowHead(const QVDbMLeaderAnnotContextImpl* context, QVGiGeometry* geometry,
                                    QVGiSubEntityTraits* traits, QVGiContext*, QVGiRegenType, const double& size,
                                    QVGePoint3dArray& points, int, QVArray<QVRxObject*>& out,
                                    QVDbDatabaseImpl*) const {
  const double s = size;
  if (std::fabs(s) <= kNear || points.size() < 2 || context == nullptr)
    return;
  const QVGeVector3d n = context->m_plane.normal();
  QVGeVector3d dir = points[0] - points[1];
  // A first segment shorter than twice the arrowhead gets none, and points[0] stays put. At size 3
  // a segment of length 5 is too short and one of length 6 is enough.
  if (dir.length() < 2.0 * s)
    return;
  dir.normalize();
  // A block reference's rotation is measured from the X axis that belongs to its normal. For a
  // normal other than Z that axis comes from the plane's own matrix rather than from the world X
  // axis.
  const QVGeVector3d xAxis = n.isEqualTo(QVGeVector3d::kZAxis) ? QVGeVector3d::kXAxis
                                                                : QVGeMatrix3d::planeToWorld(n).getCsXAxis();
  const double angle = xAxis.angleTo(dir, n);
  if (m_arrowHeadId.isNull()) {
    QVGeMatrix3d frame;
    frame.setCoordSystem(QVGePoint3d::kOrigin, dir, n.crossProduct(dir), n);
    const QVGeMatrix3d m = QVGeMatrix3d::translation(points[0].asVector()) * frame * QVGeMatrix3d::scaling(s);
    // A triangle of unit length with its tip at the origin, one third as wide as it is long. At
    // size 3, with the tip at (0,0) and pointing along X, the corners become (-3, 0.5), (0,0) and
    // (-3, -0.5), and the line then starts at (-3, 0).
    QVGePoint3d corners[3] = {QVGePoint3d(-1.0, 1.0 / 6.0, 0.0), QVGePoint3d(0.0, 0.0, 0.0),
                              QVGePoint3d(-1.0, -1.0 / 6.0, 0.0)};
    for (QVGePoint3d& corner : corners)
      corner.transformBy(m);
    if (traits != nullptr) {
      traits->setFillType(kQVGiFillAlways);
      traits->setDrawFlags(0x100010);
    }
    if (geometry != nullptr)
      geometry->polygon(3, corners);
    ExplodeHepler helper;
    if (QVDbSolid* solid = helper.makePolygon(3, corners, nullptr))
      out.push_back(solid);
    points[0] -= dir * s;
    return;
  }
  auto arrow = std::make_unique<QVDbBlockReference>();
  arrow->setBlockTableRecord(m_arrowHeadId);
  arrow->setLayer(layerId());
  // The arrow block takes over the colour, linetype and weight that stand in the traits, so the
  // caller has to set these before the call.
  if (traits != nullptr) {
    arrow->setColor(QVCmColor(traits->trueColor()));
    arrow->setLinetype(traits->lineTypeId());
    arrow->setLineWeight(traits->lineWeight());
  }
  arrow->setNormal(n);
  arrow->setPosition(points[0]);
  arrow->setScaleFactors(QVGeScale3d(s, s, s));
  arrow->setRotation(angle);
  if (geometry != nullptr)
    geometry->draw(arrow.get());
  points[0] = arrow->position();
  // An arrow block that counts as zero length covers none of the line, so the line keeps running
  // to the tip. For the others it is cut back by the arrow size.
  if (!QVDimUtil::isZeroLengthArrow(QVDimUtil::arrowName(m_arrowHeadId)))
    points[0] -= dir * s;
  out.push_back(arrow.release());
}

// Draws the lines at the sides of an unframed text where the attachment type asks for one and a
// leader root arrives on that side. The colour is whatever the caller left in the traits;
// linetype, weight and marker are set here.
void QVDbMLeaderImpl::drawUnderlines(const QVDbObject* object, QVGiGeometry& geometry, QVGiCommonDraw* draw,
                                     QVDbMText*, QVDbMLeaderAnnotContextImpl* context, MLContent_Text* content,
                                     QVDbMLeaderStyle* style, QVArray<QVRxObject*>& out, QVGiSubEntityTraits* traits) {
  if (context == nullptr || content == nullptr)
    return;
  const bool explode = draw != nullptr && draw->regenType() == kQVGiForExplode;
  QVDbDatabase* db = database();
  if (traits != nullptr) {
    const QVDbObjectId linetype = isOverride(kLeaderLineTypeIdBit) || style == nullptr ? m_leaderLineTypeId
                                                                                         : style->leaderLineTypeId();
    // A by-block linetype is left out so that the one already in the traits goes on, except in an
    // explode, which sets it outright.
    if (db == nullptr || linetype != db->getLinetypeByBlockId() || explode)
      traits->setLineType(linetype);
    // The weight -2, which is also the field's initial value, leaves the weight in the traits
    // alone unless this is an explode.
    if (m_leaderLineWeight != -2 || explode)
      traits->setLineWeight(static_cast<QVDB::LineWeight>(m_leaderLineWeight));
    traits->setSelectionMarker(kFrameMarker);
  }
  // One row for each side of the text: the test of its attachment type, whether the root's
  // direction must run along the text's base direction, whether the root must be a horizontal one,
  // and the side's number for getMTextCtxPointsByDirType.
  struct Side {
    bool (*attachment)(const QVDbMLeaderAnnotContextImpl&);
    bool along;
    bool horizontal;
    short type;
  };
  static const Side sides[] = {
      {[](const QVDbMLeaderAnnotContextImpl& c) { short a = c.m_textLeftAttachment; return a == 5 || a == 6 || a == 8; },
       true, true, 1},
      {[](const QVDbMLeaderAnnotContextImpl& c) { short a = c.m_textRightAttachment; return a == 5 || a == 6 || a == 8; },
       false, true, 2},
      {[](const QVDbMLeaderAnnotContextImpl& c) { return c.m_textBottomAttachment == 10; }, true, false, 4},
      {[](const QVDbMLeaderAnnotContextImpl& c) { return c.m_textTopAttachment == 10; }, false, false, 3},
  };
  ExplodeHepler helper;
  helper.setContext(draw);
  for (const Side& side : sides) {
    if (!side.attachment(*context))
      continue;
    for (const ML_LeaderRoot& root : context->m_leaderRoots) {
      const double dot = context->m_baseDirection.dotProduct(root.m_direction);
      // A horizontal root whose direction runs with the base direction reaches the text from the
      // left, one that runs against it from the right. A dot product of exactly 0 counts as not
      // along.
      if ((dot > 0.0) != side.along || (root.m_attachmentDirection == 0) != side.horizontal)
        continue;
      QVGePoint3dArray segment;
      if (getMTextCtxPointsByDirType(object, this, context, side.type, segment) && segment.size() == 2) {
        geometry.polyline(2, segment.data(), &content->m_normal, -1);
        appendPolyline(helper, segment, content->m_normal, out);
      }
      // One line is enough for a side, so the search ends at the first root that fits, whether or
      // not points were found for it.
      break;
    }
  }
}

void QVDbMLeaderImpl::drawMTextBox() { QV_NOT_IMPLEMENTED("drawMTextBox"); }

// Draws the content first and the leader lines after it, since lines without a dogleg may end on
// the block made for the content. It returns false only without a draw object; a missing context
// draws nothing and still returns true.
bool QVDbMLeaderImpl::draw(const QVDbObject* object, QVGiCommonDraw* draw, QVGiGeometry& geometry,
                           QVArray<QVRxObject*>& out) {
  if (draw == nullptr)
    return false;
  auto* opened = dynamic_cast<QVDbMLeaderStyle*>(m_leaderStyleId.openObject(QVDB::kForRead));
  // Holds the style built from the entity when the leader style can't be opened, and frees it at
  // the end. An opened style is not owned here.
  std::unique_ptr<QVDbMLeaderStyle> made;
  if (opened == nullptr)
    made.reset(MLeaderStyleForMLeaderOverrides(object));
  QVDbMLeaderStyle* style = opened != nullptr ? opened : made.get();
  // Only an annotative multileader asks for the context that suits the draw; any other uses its
  // own default context.
  QVDbMLeaderAnnotContextImpl* context = m_annotative ? getCurContextData(object, draw) : &m_defaultContext;
  if (context == nullptr)
    return true;
  const QVCmEntityColor word = entityColorWord();
  // An entity without a colour is made by layer. This writes to the entity itself, not to a copy
  // for the drawing.
  if (word.colorMethod() == QVCmEntityColor::kNone || word.colorIndex() == 257) {
    QVCmEntityColor byLayer;
    byLayer.setColorMethod(QVCmEntityColor::kByLayer);
    setEntityColorWord(byLayer);
  }
  QVGiSubEntityTraits& traits = draw->subEntityTraits();
  // Copied before anything is drawn, since the traits' colour is overwritten several times below
  // and by-block colours must still resolve to the one that came in.
  const QVCmEntityColor t = traits.trueColor();
  const QVGiRegenType regen = draw->regenType();
  const bool explode = regen == kQVGiForExplode;
  QVDbDatabase* db = database();
  ExplodeHepler helper;
  helper.setContext(draw);

  // Text content.
  MLContent_Text* textContent = context->textContent();
  if (context->m_contentType == 2 && textContent != nullptr) {
    std::unique_ptr<QVDbMText> text(mtext(explode ? nullptr : object, context, false, true));
    if (text != nullptr) {
      if (auto* entity = dynamic_cast<const QVDbEntity*>(object)) {
        text->setLinetype(entity->linetypeId(), true);
        text->setLineWeight(entity->lineWeight(), true);
        text->setLinetypeScale(entity->linetypeScale(), true);
        text->setTransparency(entity->transparency(), true);
      }
      QVCmColor c = text->color();
      const QVCmColor s = style->textColor();
      // The colour that governs the text: the content's own under the text colour override,
      // otherwise the style's. If it and the text's colour are both by block, the text takes the
      // incoming traits colour.
      const QVCmColor x = isOverride(kTextColorBit) ? textContent->m_textColor : s;
      if (isByBlockColor(x) && isByBlockColor(c))
        c = QVCmColor(t);
      if (isByLayerColor(c) || isByBlockColor(c) || c.isNone()) {
        QVCmColor y;
        // The mask 0x8002 holds bits 15 and 1, the overrides of text colour and leader line
        // colour. With neither set, the content's colour is used only where the style is by block
        // and the text by layer; otherwise the style's colour applies.
        if ((m_overrideFlags & 0x8002u) != 0)
          y = isOverride(kTextColorBit) ? textContent->m_textColor : s;
        else
          y = isByBlockColor(s) && isByLayerColor(c) ? textContent->m_textColor : s;
        // A by-block result would give no definite colour, so the text keeps the one it has.
        if (!isByBlockColor(y))
          c = y;
      }
      if (c != text->color())
        text->setColor(c, true);
      traits.setSelectionMarker(kTextMarker);
      // Puts the MText paragraph code for right (3) or centred (2) alignment before the contents.
      // This has to come before the text is drawn and measured, and the mtext call above passes
      // noAlignmentCode as true.
      if (textContent->m_alignment == 3)
        text->setContents((QVDB::String(L"\\pxqr; ") + text->contents()).c_str());
      else if (textContent->m_alignment == 2)
        text->setContents((QVDB::String(L"\\pxqc; ") + text->contents()).c_str());
      geometry.draw(text.get());
      // The colour for the frame or the underlines. By block, stated by method or as index 0,
      // falls back to the colour the traits held on entry.
      QVCmEntityColor l = getLeaderLineColor(this, t, style, nullptr);
      if (l.colorMethod() == QVCmEntityColor::kByBlock || (l.colorMethod() == QVCmEntityColor::kByACI && l.colorIndex() == 0))
        l = t;
      traits.setTrueColor(l);
      QVGePoint3dArray box;
      text->getActualBoundingPoints(box);
      const bool hasBox = box.size() == 4 && std::fabs(box[0].distanceTo(box[1])) > kNoBox &&
                          std::fabs(box[0].distanceTo(box[2])) > kNoBox;
      if (!text->contents().isEmpty() && hasBox) {
        if (m_textFrameEnabled) {
          if (explode) {
            traits.setColor(0);
            traits.setLineWeight(QVDB::kLnWtByBlock);
          }
          traits.setSelectionMarker(kFrameMarker);
          QVGePoint3d join;
          const bool joined = getJoinPoint(join) == QVDB::eOk;
          QVGePoint3dArray b;
          text->getActualBoundingPoints(b, context->m_landingGap, context->m_landingGap, joined ? &join : nullptr);
          if (b.size() == 4) {
            QVGePoint3dArray frame;
            // The corners come in rows, 0-1 and then 2-3. Going round as 0, 1, 3, 2, 0 gives a
            // closed rectangle, where plain order would cross itself.
            for (unsigned i : {0u, 1u, 3u, 2u, 0u})
              frame.push_back(b[i]);
            geometry.polyline(frame.size(), frame.data(), nullptr, -1);
            appendPolyline(helper, frame, text->normal(), out);
          }
        } else if (m_leaderLineType != 0) {
          drawUnderlines(object, geometry, draw, text.get(), context, textContent, style, out, &traits);
        }
      }
      // The text goes to the list even when it has no box; only the frame and underlines depend on
      // one.
      out.push_back(text.release());
    }
  }

  // Block content.
  std::unique_ptr<QVDbBlockReference> block;
  if (context->m_contentType == 1 && context->blockContent() != nullptr) {
    block.reset(createBlockReference(context, style));
    if (block != nullptr) {
      // Remembered before the block's colour is replaced, as the attributes' layer still depends
      // on it further down.
      const bool byBlock = block->color().isByBlock();
      if (byBlock)
        block->setColor(QVCmColor(t));
      if (explode)
        block->setTransparency(transparency());
      for (const ML_Label& label : m_labels) {
        // A label whose definition can't be opened, or is no attribute definition, gives no
        // attribute.
        auto* definition = dynamic_cast<QVDbAttributeDefinition*>(label.m_attributeDefinitionId.openObject(QVDB::kForRead));
        if (definition == nullptr)
          continue;
        auto attribute = std::make_unique<QVDbAttribute>();
        if (db != nullptr)
          attribute->setDatabaseDefaults(db);
        attribute->setAttributeFromBlock(definition, QVGeMatrix3d::kIdentity);
        attribute->setTextString(label.m_text.c_str());
        // The attribute is first set up in the definition's own coordinates. For display it is
        // moved into place by the block's transform; an explode leaves it as set up.
        if (!explode) {
          attribute->setPosition(definition->position());
          attribute->transformBy(block->blockTransform());
        }
        // A definite colour of the multileader goes onto the attribute. Otherwise, under a block
        // that was by block, the attribute moves to the multileader's layer.
        const QVCmColor own = color();
        if (!(isByLayerColor(own) || isByBlockColor(own)))
          attribute->setColor(own);
        else if (byBlock && attribute->layerId() != layerId())
          attribute->setLayer(layerId());
        // The block reference takes over the attribute, and all of them are appended before the
        // block is drawn.
        block->appendAttribute(attribute.release());
      }
      traits.setSelectionMarker(kBlockMarker);
      geometry.draw(block.get());
    }
  }

  // Leader lines.
  if (m_leaderLineType != 0) {
    const unsigned roots = context->m_leaderRoots.size();
    // These three lists run parallel to the roots, one entry for each, and are read by the root's
    // position below.
    QVArray<QVGePoint3d> doglegStart;
    QVArray<QVGePoint3d> doglegEnd;
    QVArray<bool> doglegDrawn;
    for (const ML_LeaderRoot& root : context->m_leaderRoots) {
      const QVGePoint3d c = root.m_connectionPoint;
      const QVGePoint3d far = c + root.m_direction * root.m_landingDistance;
      // A vertical root has no dogleg, so its lines end at the connection point. For a horizontal
      // one at (0,0) with direction (1,0) and landing distance 8, lines end at (0,0) and a dogleg
      // runs on to (8,0). With doglegs off, the lines run straight to (8,0).
      if (root.m_attachmentDirection == 1) {
        doglegStart.push_back(c);
        doglegEnd.push_back(c);
        doglegDrawn.push_back(false);
      } else if (m_doglegEnabled) {
        doglegStart.push_back(c);
        doglegEnd.push_back(far);
        doglegDrawn.push_back(true);
      } else {
        doglegStart.push_back(far);
        doglegEnd.push_back(far);
        doglegDrawn.push_back(false);
      }
    }
    traits.setTransparency(transparency());
    QVGeVector3d n = context->m_plane.normal();
    for (unsigned r = 0; r < roots; ++r) {
      const ML_LeaderRoot& root = context->m_leaderRoots[r];
      traits.setSelectionMarker(kRootMarker + root.m_leaderIndex);
      for (const ML_Leader& line : root.m_leaders) {
        const QVCmEntityColor l = getLeaderLineColor(this, t, style, &line);
        traits.setTrueColor(l);
        traits.setSelectionMarker(line.m_leaderLineIndex + 1);
        QVGePoint3dArray pts;
        for (const QVGePoint3d& p : line.m_points)
          pts.push_back(p);
        // Bit 0x1 of the line's own flags lets its type replace the multileader's. Type 1 is drawn
        // as a straight polyline, type 2 as a spline.
        const short k = (line.m_overrideFlags & 0x1) != 0 ? line.m_leaderType : m_leaderLineType;
        if (k == 1 || k == 2) {
          if (!m_doglegEnabled && context->m_contentType == 1 && block != nullptr) {
            // The probe below aims at the last vertex, so the list must not be empty.
            if (pts.isEmpty())
              pts.push_back(QVGePoint3d::kOrigin);
            const QVGePoint3d position = block->position();
            if (context->m_attachmentType == 0) {
              // Connected at the centre: the block's insertion point.
              pts.push_back(position);
            } else {
              // Looks from the insertion point towards the line's last vertex and ends the line at
              // the block's outermost circle cut in that direction. If nothing is cut, the best
              // point is still the insertion point and the line ends there.
              QVGiDrawEntityForIntersection probe;
              QVGiContextForDb probeContext;
              probeContext.setDatabase(block->database() != nullptr ? block->database() : db);
              probe.setContext(&probeContext);
              probe.m_origin = position;
              probe.m_bestPoint = position;
              probe.m_direction = pts[pts.size() - 1] - position;
              probe.m_bestParameter = 0.0;
              probe.m_transform = block->blockTransform();
              probe.draw(block.get());
              pts.push_back(probe.m_bestPoint);
            }
          } else {
            pts.push_back(doglegStart[r]);
          }
        }
        // A line needs two points, so one left with a single point is completed with the context's
        // base point.
        if (pts.size() == 1)
          pts.push_back(context->m_basePoint);
        // The line's own linetype comes first (bit 0x4 of its flags), then the multileader's
        // override, then the style.
        QVDbObjectId linetype;
        if ((line.m_overrideFlags & 0x4) != 0)
          linetype = line.m_linetypeId;
        else if (isOverride(kLeaderLineTypeIdBit))
          linetype = m_leaderLineTypeId;
        else
          linetype = style->leaderLineTypeId();
        if (regen != 7) {
          QVDbObjectId used = linetype;
          // In an explode the entity's own linetype goes before the leader's unless it is by
          // block. It reaches an arrow block through the traits; after the arrowhead the leader's
          // linetype is set again for the line.
          if (explode && object != nullptr && db != nullptr) {
            const QVDbObjectId own = static_cast<const QVDbEntity*>(object)->linetypeId();
            if (own != db->getLinetypeByBlockId())
              used = own;
          }
          if (db == nullptr || used != db->getLinetypeByBlockId())
            traits.setLineType(used);
          const int w = (line.m_overrideFlags & 0x8) != 0 ? line.m_lineWeight : -2;
          int weight = m_leaderLineWeight;
          if (explode && !isOverride(kLeaderLineWeightBit))
            weight = w != -2 ? w : m_leaderLineWeight;
          if (weight != -2)
            traits.setLineWeight(static_cast<QVDB::LineWeight>(weight));
        }
        double arrow = context->m_arrowHeadSize;
        if (isOverride(kEnableLandingBit) && (line.m_overrideFlags & 0x10) != 0)
          arrow = line.m_arrowSize;
        // Comes before the line is drawn because it shortens pts[0], the arrow end, by the
        // arrowhead's length.
        if (pts.size() >= 2)
          drawArrowHead(context, &geometry, &traits, draw->context(), regen, arrow, pts, 0, out, nullptr);
        traits.setTrueColor(l);
        if (explode) {
          traits.setLineType(linetype);
          traits.setLineWeight(static_cast<QVDB::LineWeight>(m_leaderLineWeight));
        }
        if (k == 1) {
          // Gaps are shown only for a multileader with an object id and in regen types above
          // kQVGiRenderCommand; in other cases the line is drawn whole.
          if (!line.m_breaks.isEmpty() && !objectId().isNull() && regen > kQVGiRenderCommand)
            drawLineWithBreaks(pts, line.m_breaks, geometry, &n);
          else
            geometry.polyline(pts.size(), pts.data(), &n, -1);
          appendPolyline(helper, pts, n, out);
        } else if (k == 2 && pts.size() >= 2) {
          // One pair of equal neighbouring points is enough to leave out the whole spline. The
          // check follows the arrowhead, which may have moved the first point.
          bool distinct = true;
          for (unsigned i = 1; i < pts.size(); ++i)
            if (pts[i].isEqualTo(pts[i - 1]))
              distinct = false;
          if (distinct) {
            // The spline leaves the arrow along its first segment. At a horizontal root it arrives
            // along the root's direction, so it runs smoothly into the dogleg; at a vertical one
            // it follows its last segment.
            QVGeVector3d start = pts[1] - pts[0];
            QVGeVector3d end = root.m_attachmentDirection != 0 ? pts[pts.size() - 1] - pts[pts.size() - 2]
                                                               : root.m_direction;
            const QVGeTol tol(1e-10, 1e-10);
            if (!start.isZeroLength())
              start.normalize(tol);
            if (!end.isZeroLength())
              end.normalize(tol);
            QVGeNurbCurve3d curve(pts, start, end, true, true);
            geometry.nurbs(curve);
            if (QVDbSpline* spline = helper.makeNurb(curve)) {
              // The spline entity gets its linetype, weight and colour from the multileader's
              // overrides or the style, not from the traits used for the display.
              spline->setLinetype(isOverride(kLeaderLineTypeIdBit) ? m_leaderLineTypeId : style->leaderLineTypeId());
              spline->setLineWeight(isOverride(kLeaderLineWeightBit)
                                        ? static_cast<QVDB::LineWeight>(m_leaderLineWeight)
                                        : style->leaderLineWeight());
              spline->setColor(isOverride(kLeaderLineColorBit) ? m_leaderColor : style->leaderLineColor());
              spline->setLayer(layerId());
              out.push_back(spline);
            }
          }
        }
      }
      if (m_doglegEnabled && doglegDrawn[r]) {
        // Set again because each line above has put its own marker into the traits.
        traits.setSelectionMarker(kRootMarker + root.m_leaderIndex);
        if (root.m_breakStartPoints.isEmpty()) {
          QVGePoint3dArray dogleg;
          dogleg.push_back(doglegStart[r]);
          dogleg.push_back(doglegEnd[r]);
          geometry.polyline(2, dogleg.data(), &n, -1);
          appendPolyline(helper, dogleg, n, out);
        } else {
          const unsigned pairs = std::min(root.m_breakStartPoints.size(), root.m_breakEndPoints.size());
          if (pairs != 0) {
            const QVGePoint3d first[2] = {doglegStart[r], root.m_breakEndPoints[0]};
            geometry.polyline(2, first, &n, -1);
            for (unsigned j = 1; j < pairs; ++j) {
              const QVGePoint3d piece[2] = {root.m_breakEndPoints[j - 1], root.m_breakStartPoints[j]};
              geometry.polyline(2, piece, &n, -1);
            }
          }
        }
      }
    }
  }
  // Released only now, after the last leader line that could end on it. If no block was made,
  // nothing is added.
  if (block != nullptr)
    out.push_back(block.release());
  return true;
}
