#include "Entities/DbTextImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbObjectContextDataManager.h>
#include <QV/Db/DbText.h>
#include <QV/Db/DbTextObjectContextData.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/GiContextForDb.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GeVector2d.h>
#include <QV/Gi/Font.h>
#include <QV/Gi/GiContext.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>

#include "SymbolTables/DbTextStyleTableRecordImpl.h"

#include <cmath>

namespace {

// One absolute tolerance for lengths, angles and factors alike.
constexpr double kEpsilon = 1e-10;
constexpr wchar_t kAnnotationScales[] = L"ACDB_ANNOTATIONSCALES";
// Rotations beyond this are no angles: they are taken as 0.
constexpr double kNoRotation = 1e16;
// Bounding points are not rotated by angles beyond this.
constexpr double kNoBoundingRotation = 1e10;
// The steepest slant a text takes: 85 degrees.
constexpr double kMaxOblique = 1.4835298641951802;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
// The share of the height each character takes in the estimated bounds.
constexpr double kEstimatedAdvance = 0.8;
// The regeneration that only asks for extents.
constexpr auto kExtentsPass = static_cast<QVGiRegenType>(7);

const QVGeVector3d kXAxis(1.0, 0.0, 0.0);
const QVGeVector3d kYAxis(0.0, 1.0, 0.0);
const QVGeVector3d kZAxis(0.0, 0.0, 1.0);

// The box of the whole string in the style, measured through the
// database's drawing context (estimated without fonts).
struct TextBox {
  QVGePoint3d min;
  QVGePoint3d max;
  QVGePoint3d end;
};

TextBox measure(QVDbDatabase* db, const QVGiTextStyle& style, const QVDB::String& text) {
  QVGiContextForDb context;
  context.setDatabase(db);
  TextBox box;
  context.textExtentsBox(style, text.c_str(), static_cast<int>(text.length()), 0, box.min, box.max, &box.end);
  return box;
}

// A style without a font counts as not SHX, so its widths come from the end point.
bool hasShxFont(const QVGiTextStyle& style) { return style.getFont() != nullptr && style.getFont()->isShxFont(); }

// The test for an empty string comes first, as the index length - 1 would be out of range. Blanks
// other than L' ' do not count.
bool endsInBlank(const QVDB::String& text) { return !text.isEmpty() && text[text.length() - 1] == L' '; }

// (dx, dy) turned by the angle.
void rotate(double& dx, double& dy, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  // Kept in a local because the next line still needs the old dx.
  const double x = dx * c - dy * s;
  dy = dx * s + dy * c;
  dx = x;
}

QVGeVector3d rotated(const QVGeVector3d& v, double angle) {
  QVGeVector3d result = v;
  result.rotateBy(angle, kZAxis);
  return result;
}

// An angle of [0, 2pi) turned by half a turn for backward styles.
double withHalfTurn(double angle) {
  // 3pi/2 becomes 5pi/2 and comes back as pi/2. One subtraction is enough as the angle starts
  // below 2pi.
  const double turned = angle + kPi;
  return turned >= kTwoPi ? turned - kTwoPi : turned;
}

// The width a centred, middle or right text is moved by.
double alignedWidth(const TextBox& box, bool shx, const QVDB::String& text, bool centred) {
  // The caller halves the centred width, so the gap before the first stroke is added to put the
  // middle of the strokes on the point: strokes from 0.5 to 10 give 10.5, and half of that, 5.25,
  // is their middle. A trailing blank counts as width, which the end point includes and the box
  // does not.
  if (centred) {
    if (shx && !text.isEmpty()) {
      if (endsInBlank(text))
        return box.end.x;
      return box.min.x > 0.0 ? box.max.x + box.min.x : box.max.x;
    }
    // A first character reaching left of the start shifts the middle: from -0.5 to 10 gives 9.5,
    // half of which is 4.75.
    return box.min.x < 0.0 ? box.end.x + box.min.x : box.end.x;
  }
  return shx && !endsInBlank(text) ? box.max.x : box.end.x;
}

}  // namespace

QVDbTextImpl::QVDbTextImpl() { createContextDataManager(); }

QVDbTextImpl::~QVDbTextImpl() = default;

// Null for an object whose implementation is not a text.
QVDbTextImpl* QVDbTextImpl::getImpl(const QVDbText* text) {
  return dynamic_cast<QVDbTextImpl*>(QVDbObjectImpl::getImpl(text));
}

void QVDbTextImpl::deepCopy(const QVDbObjectImpl* source) {
  QVDbEntityImpl::deepCopy(source);
  // A source of another kind has given its entity part above; the text's values then stay.
  // m_styleStamp is not among the copied fields, so the copy goes by its own stamp at its next
  // drawing.
  if (const auto* text = dynamic_cast<const QVDbTextImpl*>(source)) {
    QVDb2dEntityImpl::deepCopy(text);
    m_textStyleId = text->m_textStyleId;
    m_elevation = text->m_elevation;
    m_height = text->m_height;
    m_rotation = text->m_rotation;
    m_widthFactor = text->m_widthFactor;
    m_oblique = text->m_oblique;
    m_position = text->m_position;
    m_alignment = text->m_alignment;
    m_text = text->m_text;
    m_generationFlags = text->m_generationFlags;
    m_horizontalMode = text->m_horizontalMode;
    m_verticalMode = text->m_verticalMode;
  }
}

bool QVDbTextImpl::bIsMLineAttribute() const { return false; }

QVDB::String QVDbTextImpl::getString() const { return m_text; }

// ============================================================ data

QVDB::ErrorStatus QVDbTextImpl::setThickness(double thickness) {
  m_thickness = thickness;
  return QVDB::eOk;
}

QVGePoint3d QVDbTextImpl::position() const { return planeToWorld(m_normal, ocsPosition()); }

QVGePoint3d QVDbTextImpl::alignmentPoint() const { return alignmentPoint(currentTextContextData()); }

void QVDbTextImpl::setPosition(const QVGePoint3d& point) { setOcsPosition(worldToPlane(m_normal, point)); }

void QVDbTextImpl::setAlignmentPoint(const QVGePoint3d& point) { setAlignmentPoint(point, currentTextContextData()); }

// ============================================================ annotation scales

QVDbTextObjectContextData* QVDbTextImpl::currentTextContextData() const {
  // Null when there are no current data or they are of another kind; the methods that take data
  // then use the text's own members.
  return dynamic_cast<QVDbTextObjectContextData*>(getCurrentContextDataImpl(publicObject()));
}

QVGePoint3d QVDbTextImpl::position(const QVDbTextObjectContextData* data) const {
  // For the default scale the text's own members count, which is why setPlanePoint writes them
  // along with the default data.
  if (data == nullptr || data->isDefaultContextData())
    return position();
  const QVGePoint2d inPlane = data->positionInEcs();
  // The data hold flat points; the elevation is the text's for every scale.
  return planeToWorld(m_normal, QVGePoint3d(inPlane.x, inPlane.y, m_elevation));
}

QVGePoint3d QVDbTextImpl::alignmentPoint(const QVDbTextObjectContextData* data) const {
  if (data == nullptr || data->isDefaultContextData())
    return planeToWorld(m_normal, ocsAlignmentPoint());
  const QVGePoint2d inPlane = data->alignmentPointInEcs();
  return planeToWorld(m_normal, QVGePoint3d(inPlane.x, inPlane.y, m_elevation));
}

void QVDbTextImpl::setPlanePoint(const QVGePoint3d& point, QVDbTextObjectContextData* data, QVGePoint2d& stored,
                                 void (QVDbTextObjectContextData::*toData)(const QVGePoint2d&)) {
  // Serves both points, with toData naming the matching setter. Without data the point goes to the
  // member, with default data to both, and with another scale's data to those alone. The elevation
  // changes in all three cases, so setting one point also moves the other along the normal.
  const QVGePoint3d inPlane = worldToPlane(m_normal, point);
  if (data != nullptr)
    (data->*toData)(QVGePoint2d(inPlane.x, inPlane.y));
  if (data == nullptr || data->isDefaultContextData())
    stored.set(inPlane.x, inPlane.y);
  m_elevation = inPlane.z;
}

// The flag has no effect here; both values lead to the same result.
void QVDbTextImpl::setPosition(const QVGePoint3d& point, QVDbTextObjectContextData* data, bool) {
  setPlanePoint(point, data, m_position, &QVDbTextObjectContextData::setPositionInEcs);
}

void QVDbTextImpl::setAlignmentPoint(const QVGePoint3d& point, QVDbTextObjectContextData* data) {
  setPlanePoint(point, data, m_alignment, &QVDbTextObjectContextData::setAlignmentPointInEcs);
}

// The stored height belongs to the default scale and is converted: with m_height 3, a default
// scale of 0.5 and a current scale of 0.25 the result is 3 * 0.5 / 0.25 = 6.
double QVDbTextImpl::height(const QVDbTextObjectContextData* data) const {
  double scale = 1.0;
  if (data == nullptr || data->isDefaultContextData() || data->getScale(scale) != QVDB::eOk)
    return m_height;
  // A scale of practically zero cannot be divided by, so the stored height is returned.
  if (std::fabs(scale) <= kEpsilon)
    return m_height;
  double byDefault = 1.0;
  const QVDbObjectContextDataManager* manager = contextDataManager();
  QVDbContextDataSubManager* scales =
      manager != nullptr ? const_cast<QVDbObjectContextDataManager*>(manager)->getSubManager(kAnnotationScales)
                         : nullptr;
  const auto* defaultData =
      scales != nullptr && scales->getDataCount() != 0
          ? dynamic_cast<const QVDbTextObjectContextData*>(scales->getDefaultContextData())
          : nullptr;
  // Without default data byDefault stays 1.
  if (defaultData != nullptr)
    defaultData->getScale(byDefault);
  return m_height * byDefault / scale;
}

double QVDbTextImpl::rotation(const QVDbTextObjectContextData* data) const {
  return data != nullptr && !data->isDefaultContextData() ? data->rotation() : m_rotation;
}

void QVDbTextImpl::setOcsPosition(const QVGePoint3d& point) {
  // Position and alignment point share m_elevation, so the one set last decides it.
  m_position.set(point.x, point.y);
  m_elevation = point.z;
}

void QVDbTextImpl::setOcsAlignmentPoint(const QVGePoint3d& point) {
  m_alignment.set(point.x, point.y);
  m_elevation = point.z;
}

// Angles are kept as given, negative ones and those over a turn included.
void QVDbTextImpl::setRotation(double rotation) { m_rotation = rotation > kNoRotation ? 0.0 : rotation; }

QVDB::ErrorStatus QVDbTextImpl::setOblique(double angle) {
  // Infinity and NaN are stopped before the reduction, which has no meaningful result for them. A
  // refused angle leaves m_oblique as it was.
  if (!std::isfinite(angle))
    return QVDB::eInvalidInput;
  // Whole turns only: a turn and ten degrees is ten degrees.
  double reduced = angle - kTwoPi * std::floor(angle / kTwoPi);
  // The reduction gave [0, 2pi); this makes it [-pi, pi), so that 350 degrees is stored as -10 and
  // passes the limit, while 90 degrees is refused.
  if (reduced >= kPi)
    reduced -= kTwoPi;
  if (std::fabs(reduced) > kMaxOblique)
    return QVDB::eInvalidInput;
  m_oblique = reduced;
  return QVDB::eOk;
}

void QVDbTextImpl::setGenerationFlags(unsigned flags) {
  // Replaces the bits of kFiledGenerationFlags and keeps the others as they are.
  m_generationFlags = static_cast<std::uint8_t>((m_generationFlags & ~kFiledGenerationFlags) |
                                                (flags & kFiledGenerationFlags));
}

void QVDbTextImpl::mirrorInX(bool mirrored) {
  m_generationFlags = static_cast<std::uint8_t>(mirrored ? m_generationFlags | kMirroredInX
                                                         : m_generationFlags & ~kMirroredInX);
}

void QVDbTextImpl::mirrorInY(bool mirrored) {
  m_generationFlags = static_cast<std::uint8_t>(mirrored ? m_generationFlags | kMirroredInY
                                                         : m_generationFlags & ~kMirroredInY);
}

// Left on the baseline, or middle whatever the vertical mode, since adjustAlignment ignores that
// mode for middle texts.
bool QVDbTextImpl::isDefaultAlignment() const {
  return (m_horizontalMode == QVDB::kTextLeft && m_verticalMode == QVDB::kTextBase) ||
         m_horizontalMode == QVDB::kTextMid;
}

// ============================================================ alignment

QVGiTextStyle QVDbTextImpl::measuringStyle(QVDbDatabase* db, double height) const {
  QVGiTextStyle style = giTextStyleFromDb(textStyleId());
  // The slant is left out, so widths are those of upright text.
  style.setObliquingAngle(0.0);
  // db is needed when the height is not positive; adjustAlignment has made sure of one before it
  // calls.
  style.setTextSize(height > 0.0 ? height : db->textsize());
  style.setXScale(m_widthFactor);
  // A style that is itself upside down or backward stays so; the text's own flags add to the
  // style's and do not cancel them.
  style.setUpsideDown(isMirroredInY() || style.isUpsideDown());
  style.setBackward(isMirroredInX() || style.isBackward());
  return style;
}

QVDB::ErrorStatus QVDbTextImpl::adjustAlignment(QVDbDatabase* db) {
  const int horizontal = m_horizontalMode;
  const int vertical = m_verticalMode;
  // Modes beyond the known ones are left alone and reported as success.
  if (vertical > QVDB::kTextTop || horizontal > QVDB::kTextFit)
    return QVDB::eOk;
  if (db == nullptr)
    db = database();
  if (db == nullptr)
    return QVDB::eNoDatabase;

  // The points, height and rotation of the current scale; the new position
  // goes to its data too.
  QVDbTextObjectContextData* context = currentTextContextData();
  const double height = this->height(context);
  QVGiTextStyle style = measuringStyle(db, height);
  const bool shx = hasShxFont(style);
  const bool backward = style.isBackward();
  const bool upsideDown = style.isUpsideDown();
  // Both points are taken in plane coordinates before anything moves, since placeAt and alignAt
  // write to the same members.
  const QVGePoint3d a = worldToPlane(m_normal, alignmentPoint(context));
  const QVGePoint3d q = worldToPlane(m_normal, position(context));
  double dx = 0.0;
  double dy = 0.0;
  const auto placeAt = [&](const QVGePoint3d& inPlane) {
    setPosition(planeToWorld(m_normal, inPlane), context, true);
  };
  const auto alignAt = [&](const QVGePoint3d& inPlane) { setAlignmentPoint(planeToWorld(m_normal, inPlane), context); };

  // The position at the alignment point moved by the offset, turned with
  // the text and mirrored with its style.
  auto placeByOffset = [&](bool turn) {
    // The offset is still in the text's own axes here, so mirroring has to come before the turn. A
    // right text 10 wide has dx = -10; backward makes it 10, and a rotation of 90 degrees then
    // puts the position at (a.x, a.y + 10).
    if (backward)
      dx = -dx;
    if (upsideDown)
      dy = -dy;
    if (turn)
      rotate(dx, dy, rotation(context));
    placeAt(QVGePoint3d(a.x + dx, a.y + dy, a.z));
  };

  if (style.isVertical()) {
    switch (horizontal) {
      case QVDB::kTextLeft:
        // Left on the baseline is placed by its position alone, so the alignment point is reset.
        // It keeps a.z because alignAt also writes the shared elevation, and a zero there would
        // move the text off its plane.
        if (vertical == QVDB::kTextBase)
          alignAt(QVGePoint3d(0.0, 0.0, a.z));
        else
          setPosition(planeToWorld(m_normal, a), context, false);
        return QVDB::eOk;
      case QVDB::kTextCenter:
      case QVDB::kTextMid: {
        const TextBox box = measure(db, style, m_text);
        // A column from 0 down to -10 gives dy = 5, which lifts the start by half its length so
        // that its middle lies on the point.
        dy = -(box.max.y + box.min.y) / 2.0;
        break;
      }
      case QVDB::kTextRight: {
        const TextBox box = measure(db, style, m_text);
        // The same column gives dy = 10 here, so its lower end lies on the point.
        dy = -(box.max.y + box.min.y);
        break;
      }
      case QVDB::kTextAlign: {
        // Coinciding points give no direction. The text stands upright at its present height from
        // the common point, and the alignment point moves to its lower end: with dy = 10 it lies
        // 10 below.
        if (a.isEqualTo(q, QVGeContext::gTol)) {
          m_rotation = 0.0;
          const TextBox box = measure(db, style, m_text);
          dy = -(box.max.y + box.min.y);
          alignAt(QVGePoint3d(a.x, a.y - dy, a.z));
          placeAt(a);
          return QVDB::eOk;
        }
        // Measured at size 1, the box gives the column's length per unit of height. Points 12
        // apart and a box of 4 make the height 3.
        style.setTextSize(1.0);
        const TextBox box = measure(db, style, m_text);
        const QVGeVector3d d = q - a;
        // Taken from the alignment point up to the position and against the Y axis, so a position
        // straight above gives rotation 0. A backward text gets a half turn on top.
        double angle = kYAxis.angleTo(d, kZAxis);
        setRotation(backward ? withHalfTurn(angle) : angle);
        m_widthFactor = 1.0;
        const double boxHeight = box.max.y - box.min.y;
        // A string without extent, such as an empty one, keeps its height.
        if (std::fabs(boxHeight) > kEpsilon)
          m_height = d.length() / std::fabs(boxHeight);
        placeAt(q);
        return QVDB::eOk;
      }
      // A fitted text in a vertical style keeps a zero offset, so its position lands on the
      // alignment point.
      default:
        break;
    }
    placeByOffset(true);
    return QVDB::eOk;
  }

  if (horizontal == QVDB::kTextLeft) {
    switch (vertical) {
      case QVDB::kTextBase:
        alignAt(QVGePoint3d(0.0, 0.0, a.z));
        return QVDB::eOk;
      case QVDB::kTextTop:
        // The baseline goes a full height below the point.
        dy = -height;
        break;
      case QVDB::kTextVertMid:
        dy = -height / 2.0;
        break;
      // Bottom is treated like the baseline: the position lands on the alignment point.
      default:
        break;
    }
    placeByOffset(true);
    return QVDB::eOk;
  }

  if (horizontal == QVDB::kTextAlign || horizontal == QVDB::kTextFit) {
    // Align solves for the height and so measures at size 1. Fit keeps the height and solves for
    // the width factor, so both measure with a factor of 1.
    if (horizontal == QVDB::kTextAlign)
      style.setTextSize(1.0);
    style.setXScale(1.0);
    // No direction can be taken from coinciding points: rotation and width factor go back to their
    // defaults, and the height stays.
    if (a.isEqualTo(q, QVGeContext::gTol)) {
      m_rotation = 0.0;
      m_widthFactor = 1.0;
      return QVDB::eOk;
    }
    // From the position to the alignment point, the baseline the text has to fill.
    const QVGeVector3d d = a - q;
    const TextBox box = measure(db, style, m_text);
    const double width = shx && !endsInBlank(m_text) ? box.max.x : box.end.x;
    const double angle = kXAxis.angleTo(d, kZAxis);
    setRotation(backward ? withHalfTurn(angle) : angle);
    // With points 12 apart, a width of 4 at size 1 gives height 3. For fit, a width of 8 at the
    // text's own height gives the factor 1.5. A string without width keeps its height in the first
    // case and takes the factor 1 in the second.
    if (horizontal == QVDB::kTextAlign) {
      m_widthFactor = 1.0;
      if (std::fabs(width) > kEpsilon)
        m_height = d.length() / std::fabs(width);
    } else {
      m_widthFactor = std::fabs(width) > kEpsilon ? d.length() / std::fabs(width) : 1.0;
    }
    return QVDB::eOk;
  }

  // Centred, middle and right texts.
  const TextBox box = measure(db, style, m_text);
  const bool middle = horizontal == QVDB::kTextMid;
  // A right text is moved by its full width, centred and middle texts by half.
  dx = -alignedWidth(box, shx, m_text, horizontal != QVDB::kTextRight) / (horizontal == QVDB::kTextRight ? 1.0 : 2.0);
  const int effectiveVertical = middle ? QVDB::kTextVertMid : vertical;
  switch (effectiveVertical) {
    case QVDB::kTextTop:
      dy -= height;
      break;
    case QVDB::kTextVertMid:
      // The SHX test and the test for strokes below the baseline together choose the first value.
      // Such a box from -2 to 8 gives dy = -3, which puts its middle on the point; the other boxes
      // are lowered by half their own height.
      if (middle)
        dy = shx || box.min.y < -kEpsilon ? -(box.max.y + box.min.y) / 2.0 : -(box.max.y - box.min.y) / 2.0;
      else
        dy -= height / 2.0;
      break;
    // Same as the baseline case: no shift across the text.
    case QVDB::kTextBottom:
      dy = 0.0;
      break;
    default:
      break;
  }
  placeByOffset(true);
  return QVDB::eOk;
}

void QVDbTextImpl::checkStyleModified(QVDbObject* owner) {
  auto* style = textStyleId().openObject<QVDbTextStyleTableRecord>(QVDB::kForRead);
  const QVDbTextStyleTableRecordImpl* record =
      style != nullptr ? QVDbTextStyleTableRecordImpl::getImpl(style) : nullptr;
  // The stamp is the style's change count at the last realignment, so an unchanged style costs no
  // measuring.
  if (record == nullptr || record->changeCount() == m_styleStamp)
    return;
  // Left baseline texts do not depend on the width. The stamp is not updated here, so once the
  // mode changes, the next drawing still realigns.
  if (m_horizontalMode > QVDB::kTextFit || m_verticalMode > QVDB::kTextTop || (m_horizontalMode == QVDB::kTextLeft && m_verticalMode == QVDB::kTextBase))
    return;
  auto* text = dynamic_cast<QVDbText*>(owner);
  if (text == nullptr)
    return;
  // Remembers whether this call raised the access, so that a text its caller had already opened
  // for writing is not downgraded below.
  const bool upgraded = !owner->isWriteEnabled() && owner->upgradeOpen() == QVDB::eOk;
  text->adjustAlignment(nullptr);
  if (upgraded)
    owner->downgradeOpen();
  // Without this each drawing would measure the string again.
  m_styleStamp = record->changeCount();
  // Realigning for display is not an edit, so the flag is cleared once the placement is done.
  if (QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(owner))
    impl->setFlag(QVDbObjectImpl::kGraphicsModified, false);
}

// ============================================================ drawing

bool QVDbTextImpl::subWorldDraw(QVGiWorldDraw* draw) {
  const bool annotative = isAnnotative();
  // False leaves the text to subViewportDraw. A pass for extents is answered here for annotative
  // texts too.
  if (annotative && draw->regenType() < kExtentsPass)
    return false;
  QVDbObject* owner = publicObject();
  // Has to come before the drawing, which reads the position that realigning may change.
  checkStyleModified(owner);
  draw1(draw->geometry(), draw, annotative, owner);
  return true;
}

// The world drawing leaves annotative texts to the viewports, which scale
// them; the entity base's viewport drawing would throw.
void QVDbTextImpl::subViewportDraw(QVGiViewportDraw* draw) {
  QVDbObject* owner = publicObject();
  checkStyleModified(owner);
  draw1(draw->geometry(), draw, isAnnotative(), owner);
}

void QVDbTextImpl::draw1(QVGiGeometry& geometry, QVGiCommonDraw* draw, bool annotative, QVDbObject* owner) {
  // No field text is passed, so draw skips processFieldDraw on this path.
  this->draw(geometry, draw, m_text, QVDB::String(), annotative, owner);
}

void QVDbTextImpl::draw(QVGiGeometry& geometry, QVGiCommonDraw* draw, const QVDB::String& text,
                        const QVDB::String& fieldText, bool annotative, QVDbObject* owner) {
  QVGiTextStyle style = giTextStyleFromDb(textStyleId());
  QVDbDatabase* db = nullptr;
  // The database being drawn comes before the text's own, which may be absent.
  if (draw != nullptr && draw->context() != nullptr)
    db = draw->context()->database();
  if (db == nullptr)
    db = database();
  // A shape style has symbols in place of letters, so the standard style stands in for it; without
  // a database there is none to fetch.
  if (db != nullptr && style.isShape())
    style = giTextStyleFromDb(db->getTextStyleStandardId());

  // Per-scale placement comes from the annotation context data, which keep
  // the stored height; a plain text draws at its size whatever the sign.
  style.setTextSize(annotative && isAnnotativeForRendering() ? m_height : std::fabs(m_height));
  style.setXScale(std::fabs(m_widthFactor));
  style.setObliquingAngle(m_oblique);
  style.setUpsideDown(style.isUpsideDown() || isMirroredInY());
  // The factor's sign was dropped above and returns here as a direction. A negative factor on a
  // backward text cancels out and the text runs forward.
  style.setBackward((m_widthFactor < -kEpsilon) != (style.isBackward() || isMirroredInX()));

  QVGeVector3d direction = kXAxis;
  // A rotation too large to be an angle draws along the X axis, as setRotation would have stored
  // 0.
  if (std::fabs(m_rotation) < kNoRotation)
    direction.rotateBy(m_rotation, kZAxis);
  // The direction was built in the text's plane; a tilted normal needs it in world coordinates.
  if (!isWorldNormal(m_normal))
    direction.transformBy(QVGeMatrix3d::planeToWorld(m_normal));
  const QVGePoint3d point = position();
  if (!fieldText.isEmpty())
    processFieldDraw(draw, owner, fieldText);
  geometry.text(point, m_normal, direction, text.c_str(), static_cast<int>(text.length()), false, &style);
}

// ============================================================ transformation

void QVDbTextImpl::getRawExts(double scale, QVGePoint3d& min, QVGePoint3d& max, double& boxHeight, double& boxWidth,
                              double& descent) const {
  QVGiTextStyle style = giTextStyleFromDb(textStyleId());
  style.setObliquingAngle(m_oblique);
  // The scale multiplies the stored height, so a caller can ask for the box after a transformation
  // before m_height is updated.
  style.setTextSize(scale * m_height);
  style.setXScale(m_widthFactor);
  style.setUpsideDown(isMirroredInY() || style.isUpsideDown());
  style.setBackward(isMirroredInX() || style.isBackward());
  QVGiContextForDb context;
  context.setDatabase(database());
  context.textExtentsBox(style, m_text.c_str(), -1, 0, min, max, nullptr);
  boxHeight = max.y - min.y;
  boxWidth = max.x - min.x;
  // The sizes carry a sign: an upside-down text gives a negative height and a backward one a
  // negative width, so shifts made with them point the other way.
  if (style.isUpsideDown()) {
    boxHeight = -boxHeight;
    min.y = -min.y;
  }
  if (style.isBackward()) {
    boxWidth = -boxWidth;
    min.x = -min.x;
  }
  descent = 0.0;
}

QVDB::ErrorStatus QVDbTextImpl::transformBy(const QVGeMatrix3d& transform, bool mirrorText, bool mirrorVertically,
                                            bool noHalfTurnWhenVertical) {
  // The base call below replaces m_normal, and the old plane is still needed to build t.
  const QVGeVector3d oldNormal = m_normal;
  QVDb2dEntityImpl::transformBy(transform);
  // Read from the right: old plane to world, the transformation, world to new plane. The stored
  // flat points can then be transformed directly.
  const QVGeMatrix3d t =
      QVGeMatrix3d::worldToPlane(m_normal) * transform * QVGeMatrix3d::planeToWorld(oldNormal);

  // setOcsPosition overwrites m_elevation, while the alignment point has to start from the old
  // one.
  const double oldElevation = m_elevation;
  QVGePoint3d moved(m_position.x, m_position.y, oldElevation);
  moved.transformBy(t);
  setOcsPosition(moved);
  // A left baseline text has no use for its alignment point, so it is not transformed.
  if (m_horizontalMode != QVDB::kTextLeft || m_verticalMode != QVDB::kTextBase) {
    QVGePoint3d second(m_alignment.x, m_alignment.y, oldElevation);
    second.transformBy(t);
    setOcsAlignmentPoint(second);
  }

  if (std::fabs(m_rotation) > kNoRotation)
    m_rotation = 0.0;
  // The text's shape is carried through the matrix as two vectors: x along the baseline with the
  // length height times width factor, y up the slanted side. Height, factor, slant and rotation
  // are read back from them.
  QVGeVector3d x = rotated(kXAxis, m_rotation);
  QVGeVector3d y = rotated(kYAxis * m_height, m_rotation);
  // A factor of practically zero counts as 1 here, which keeps x from vanishing.
  if (m_height > 0.0)
    x *= std::fabs(m_widthFactor) <= kEpsilon ? m_height : m_height * m_widthFactor;
  // Leaning y over and dividing by the cosine keeps its rise at the height: a height of 2 at 45
  // degrees gives a length of about 2.83 that still rises by 2.
  if (std::fabs(m_oblique) > kEpsilon) {
    y.rotateBy(-m_oblique, kZAxis);
    const double c = std::cos(m_oblique);
    if (std::fabs(c) > kEpsilon)
      y /= c;
  }
  // The old direction, needed below to see whether the mirroring reversed the text.
  const QVGeVector3d x0 = x;
  x.transformBy(t);
  y.transformBy(t);
  m_rotation = kXAxis.angleTo(x, kZAxis);

  if ((m_horizontalMode == QVDB::kTextAlign || m_horizontalMode == QVDB::kTextFit) &&
      m_position.isEqualTo(m_alignment, QVGeTol(kEpsilon, kEpsilon)))
    m_rotation = 0.0;

  // A negative determinant marks a reflection within the plane.
  const bool mirroring = t.det() < 0.0;
  if (mirroring) {
    if (mirrorText) {
      if (mirrorVertically) {
        // Toggled, not set, so that mirroring twice restores the text.
        m_generationFlags ^= kMirroredInY;
      } else {
        m_generationFlags ^= kMirroredInX;
        // The backward flag already reverses the run, so the angle is that of -x. A level text
        // mirrored left to right has x pointing to 180 degrees and ends with rotation 0 and the
        // flag set.
        m_rotation = kXAxis.angleTo(-x, kZAxis);
      }
    } else {
      QVGePoint3d min;
      QVGePoint3d max;
      double boxHeight = 0.0;
      double boxWidth = 0.0;
      double descent = 0.0;
      // m_height still holds the old value here, hence the matrix's scale. This has to stay ahead
      // of the height update at the end.
      getRawExts(transform.scale(), min, max, boxHeight, boxWidth, descent);
      const double e = kEpsilon;
      const bool f = noHalfTurnWhenVertical;
      // True when the text would now read in the opposite direction: x changed sides, or for
      // upright directions y decides. noHalfTurnWhenVertical switches off the cases where the old
      // or new direction is upright, except that of an upright text turned exactly over.
      const bool halfTurn =
          (x0.x > e && (x.x < -e || (std::fabs(x.x) <= e && x.y < -e && !f))) ||
          (x0.x < -e && (x.x > e || (std::fabs(x.x) <= e && x.y > e && !f))) ||
          (std::fabs(x0.x) <= e && ((x0.y > e && x.x < -e && !f) || (x0.y < -e && x.x > e && !f) ||
                                    (std::fabs(x.x) <= e && std::fabs(x0.y + x.y) <= e)));
      if (halfTurn) {
        const double turned = m_rotation + kPi;
        m_rotation = turned - kTwoPi * std::floor(turned / kTwoPi);
        // A level text 10 wide mirrored at its start ends at rotation 0 with its position moved to
        // -10, so it covers the mirrored place and still reads forward.
        const QVGeVector2d d = QVGeVector2d(std::cos(m_rotation), std::sin(m_rotation)) * boxWidth;
        m_position -= d;
        // The left text's alignment point moves along with the position. For right, aligned and
        // fitted texts it marks the other end and moves the opposite way; for centred and middle
        // ones it stays.
        if (m_horizontalMode == QVDB::kTextLeft)
          m_alignment -= d;
        else if (m_horizontalMode != QVDB::kTextCenter && m_horizontalMode != QVDB::kTextMid)
          m_alignment += d;
      } else {
        // The text still reads forward but lies on the other side of its baseline, so it is
        // shifted across it. A level baseline text from 0 to 8 mirrored in that line gets its
        // position at -8. Middle texts need no shift, which is why they count as kTextVertMid.
        const QVGeVector2d across(-std::sin(m_rotation), std::cos(m_rotation));
        const int k = m_horizontalMode == QVDB::kTextMid ? static_cast<int>(QVDB::kTextVertMid) : static_cast<int>(m_verticalMode);
        QVGeVector2d offset(0.0, 0.0);
        if (k == QVDB::kTextBase)
          offset = across * (max.y + min.y);
        else if (k == QVDB::kTextBottom)
          offset = across * -(max.y - min.y);
        else if (k == QVDB::kTextTop)
          offset = across * (max.y - min.y);
        if (isMirroredInY())
          offset = -offset;
        m_position -= offset;
        // Away from the baseline mode the alignment point takes the opposite shift to the
        // position's; on the baseline it moves along, except for a right text whose direction
        // changed.
        if (k != QVDB::kTextBase)
          m_alignment += offset;
        else if (m_horizontalMode == QVDB::kTextRight && !x0.isCodirectionalTo(x, QVGeContext::gTol))
          m_alignment += offset;
        else
          m_alignment -= offset;
      }
    }
  }

  if (m_height > 0.0) {
    const double xx = x.lengthSqrd();
    // The part of y at right angles to x, whose length is the new height however the text leans.
    // The test keeps a vanished x out of the division.
    const QVGeVector3d p = xx > 0.0 ? y - x * (y.dotProduct(x) / xx) : y;
    const double height = p.length();
    // A zero product means y stands upright on x, so there is no slant to measure.
    if (std::fabs(x.dotProduct(y)) > kEpsilon)
      m_oblique = mirroring ? y.angleTo(p) : y.angleTo(p, kZAxis);
    else
      m_oblique = 0.0;
    // A matrix that collapses the text leaves it as it was.
    if (height > 0.0) {
      m_height = height;
      // x has the length height times factor. Doubling a text of height 5 and factor 0.8 gives
      // lengths 8 and 10, so height 10 and factor 0.8; stretching it to twice the width alone
      // gives 8 / 5 = 1.6.
      m_widthFactor = x.length() / height;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbTextImpl::getBoundingPoints(QVGePoint3dArray& points) const {
  const double h = m_height;
  // An estimate from the character count, with no font involved: four characters of height 2 give
  // 0.8 * 4 * 2 = 6.4.
  const double w = kEstimatedAdvance * static_cast<double>(m_text.length()) * h;
  // Corners in ring order: start of the baseline, above it, the far top, end of the baseline.
  const double offsets[4][2] = {{0.0, 0.0}, {0.0, h}, {w, h}, {w, 0.0}};
  double angle = 0.0;
  if (std::fabs(m_rotation) > kEpsilon && std::fabs(m_rotation) <= kNoBoundingRotation)
    angle = m_rotation;
  // The caller's earlier points are dropped; the array ends with the four corners in world
  // coordinates.
  points.clear();
  for (const auto& offset : offsets) {
    double dx = offset[0];
    double dy = offset[1];
    rotate(dx, dy, angle);
    // The offsets are turned before the position is added, so the box turns about the text's
    // position.
    points.push_back(planeToWorld(m_normal, QVGePoint3d(m_position.x + dx, m_position.y + dy, m_elevation)));
  }
  return QVDB::eOk;
}
