/*
 * Cuts a curve into the visible pieces of a linetype. calcPatLen has to succeed first, because it
 * sets the repetitions, the dash scale and the length flag that generate walks by. generate moves
 * a curve parameter forward by arc length, element by element, and passes dashes to addDash and
 * text elements to addText. Both append new objects that the receiver of the output must take
 * over. The text style loaded for one element stays in the engine for later elements that name
 * none.
 */
#include "Entity/GiLinetypeEngineImpl.h"

#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbText.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePolyline3d.h>
#include <QV/Ge/GeVector2d.h>
#include <QV/Gi/GiLinetypeDash.h>

#include "Curves/DbPolylineImpl.h"
#include "SymbolTables/DbLinetypeTableRecordImpl.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Serves for lengths, curve parameters and the comparison of normals alike.
constexpr double kLengthTol = 1e-10;

// With a combined mask, one matching bit is enough.
bool hasFlag(const QVGiLinetypeDash& dash, std::uint16_t flag) { return (dash.flags & flag) != 0; }

bool isIdentityNormal(const QVGeVector3d& normal) {
  return normal.isEqualTo(QVGeVector3d::kZAxis, QVGeTol(kLengthTol, kLengthTol));
}

}  // namespace

QVGiLinetypeEngineImpl::QVGiLinetypeEngineImpl(QVDbLinetypeTableRecordImpl* pattern, const QVGePolyline3d* curve)
    : m_pattern(pattern), m_curve(curve) {}

bool QVGiLinetypeEngineImpl::calcPatLen(double linetypeScale) {
  QVGeInterval range;
  m_curve->getInterval(range);
  // Gaps have negative lengths, so absolute values are added: 0.5, -0.25, 0, -0.25 sum to 1.
  m_dashSum = 0.0;
  const unsigned count = m_pattern->numDashes();
  for (unsigned i = 0; i < count; ++i)
    m_dashSum += std::fabs(m_pattern->dashAt(i).length);
  m_patternLength = m_pattern->patternLength();
  // A stored length of about zero gives way to the dash sum. The negated comparison catches NaN as
  // well.
  if (!(std::fabs(m_patternLength) > kLengthTol))
    m_patternLength = m_dashSum;
  const double differs = m_patternLength - m_dashSum;
  m_lengthDiffers = differs > kLengthTol || differs < -kLengthTol;

  const double length = m_curve->length(range.lowerBound(), range.upperBound(), kLengthTol);
  // Rounds to the nearest whole number: a curve of 10 with a pattern of 1 at scale 3 gives 3.33,
  // so 3 repetitions.
  const double fits = std::floor(length / (m_patternLength * linetypeScale) + 0.5);
  m_repetitions = 0;
  m_dashScale = 0.0;
  // A curve shorter than half a scaled pattern, or a pattern or scale of no
  // length, fits no repetition.
  if (!std::isfinite(fits) || fits < 1.0)
    return false;
  // A single repetition of a two-element pattern is doubled. As n also divides the dash scale, the
  // elements become half as long and still fill the curve.
  double n = fits;
  if (n == 1.0 && count == 2)
    n = 2.0;
  // A pattern of dots alone never moves along the curve.
  if (!(m_dashSum > kLengthTol))
    return false;
  // Every pass covers n repetitions of the dash sum; a longer stored length
  // needs passes until the end is reached.
  const double passes = m_lengthDiffers ? std::max(1.0, std::ceil(m_patternLength / m_dashSum)) : 1.0;
  // The product is formed in double, so a huge repetition count is refused here before the cast to
  // int could overflow.
  if (n * count * passes > kMaxSteps)
    return false;
  m_repetitions = static_cast<int>(n);
  // For the curve of 10, pattern 1, scale 3 and n = 3 this gives 10 / 9 * 3 = 3.33, and three
  // repetitions of 3.33 cover exactly 10.
  m_dashScale = length / (m_patternLength * linetypeScale * n) * linetypeScale;
  return std::isfinite(m_dashScale) && m_dashScale > 0.0;
}

void QVGiLinetypeEngineImpl::generate(const QVGeVector3d& normal, QVArray<QVRxObject*>& output) {
  QVGeInterval range;
  m_curve->getInterval(range);
  const double end = range.upperBound();
  double t = range.lowerBound();
  const unsigned count = m_pattern->numDashes();
  bool running = true;
  while (running) {
    // When the stored length equals the dash sum, one pass fills the curve and the loop ends after
    // it.
    running = m_lengthDiffers;
    const double passStart = t;
    for (int r = 0; r < m_repetitions; ++r) {
      for (unsigned i = 0; i < count; ++i) {
        const QVGiLinetypeDash& element = m_pattern->dashAt(i);
        const double d = element.length * m_dashScale;
        if (d > 0.0) {
          // A dash that would run past the curve is cut at its end. One too short to move the
          // parameter is drawn to the end instead, which also finishes the walk.
          double next = std::min(end, m_curve->paramAtLength(t, d, true, 0.0));
          if (!(next > t + kLengthTol))
            next = end;
          if (next > t)
            addDash(t, next, normal, output);
          t = next;
        } else if (d < 0.0) {
          // A gap needs no cut at the end, since nothing is drawn for it and passing the end stops
          // the walk below.
          const double next = m_curve->paramAtLength(t, -d, true, 0.0);
          t = next > t + kLengthTol ? next : end;
        }
        // The text sits where the element's own dash or gap has ended. After a gap that passed the
        // end, none is placed.
        if (hasFlag(element, QVGiLinetypeDash::kShape | QVGiLinetypeDash::kText) && t <= end) {
          // A copy is stretched, because the pattern's element is needed unchanged for the next
          // repetition.
          QVGiLinetypeDash scaled = element;
          scaled.shapeOffset.x *= m_dashScale;
          scaled.shapeOffset.y *= m_dashScale;
          scaled.shapeScale *= m_dashScale;
          addText(t, scaled, normal, output);
        }
        if (t >= end)
          return;
      }
    }
    // A pass that does not move cannot reach the end by repeating.
    if (!(t > passStart + kLengthTol))
      return;
  }
}

void QVGiLinetypeEngineImpl::addDash(double from, double to, const QVGeVector3d& normal,
                                     QVArray<QVRxObject*>& output) const {
  QVGePoint3dArray points;
  QVGeDoubleArray params;
  m_curve->getSamplePoints(from, to, 0.0, points, params, false);
  // The vertices are in the plane system of the normal: exact for curves
  // that lie in a plane of that normal, as every drawn curve with a normal
  // does.
  const bool world = isIdentityNormal(normal);
  // In the plane system the points differ only in x and y, and their common z becomes the
  // elevation, taken from the first point.
  const QVGeMatrix3d toPlane = world ? QVGeMatrix3d::kIdentity : QVGeMatrix3d::worldToPlane(normal);
  std::unique_ptr<QVDbPolyline> dash(new QVDbPolyline);
  dash->setNormal(normal);
  for (unsigned i = 0; i < points.size(); ++i) {
    QVGePoint3d point = points[i];
    point.transformBy(toPlane);
    if (i == 0)
      QVDbPolylineImpl::getImpl(dash.get())->setElevation(point.z);
    dash->addVertexAt(i, QVGePoint2d(point.x, point.y));
  }
  output.push_back(dash.release());
}

void QVGiLinetypeEngineImpl::addText(double param, const QVGiLinetypeDash& element, const QVGeVector3d& normal,
                                     QVArray<QVRxObject*>& output) {
  QVGeVector3dArray derivatives;
  const QVGePoint3d point = m_curve->evalPoint(param, 1, derivatives);
  QVGeVector3d tangent = derivatives.empty() ? QVGeVector3d::kXAxis : derivatives[0];
  tangent.normalize();
  // The x offset runs along the curve and the y offset to its left, seen against the normal. With
  // tangent X and normal Z, an offset of (0.5, -0.1) moves 0.5 ahead and 0.1 to the right.
  const QVGePoint3d position =
      point + tangent * element.shapeOffset.x + normal.crossProduct(tangent) * element.shapeOffset.y;
  // A UCS-oriented element starts from the X axis and ignores the curve's direction. The element's
  // rotation is then added unless it is upright.
  QVGeVector3d direction = hasFlag(element, QVGiLinetypeDash::kUcsOriented) ? QVGeVector3d::kXAxis : tangent;
  if (!hasFlag(element, QVGiLinetypeDash::kUpright))
    direction.rotateBy(element.shapeRotation, normal);
  // Without a style id the style of an earlier element remains in use for the basis.
  if (!element.styleId.isNull()) {
    QVGiTextStyle loaded = m_textStyle;
    giFromDbTextStyle(element.styleId, loaded);
    m_textStyle = loaded;
  }
  QVGeVector3d xAxis;
  QVGeVector3d yAxis;
  formTextBasis(m_textStyle, xAxis, yAxis, direction, element.shapeScale, normal);
  // Shapes in linetypes are not drawn.
  if (!hasFlag(element, QVGiLinetypeDash::kText))
    return;
  // A text needs a height: the scale's size; a scale of 0 shows nothing.
  const double height = std::fabs(element.shapeScale);
  if (!(height > 0.0))
    return;
  std::unique_ptr<QVDbText> text(new QVDbText);
  text->setNormal(normal);
  text->setPosition(position);
  text->setTextString(element.textString.c_str());
  text->setTextStyle(element.styleId);
  text->setHeight(height);
  // The rotation is the text's in its own plane.
  QVGeVector3d inPlane = xAxis;
  if (!isIdentityNormal(normal))
    inPlane.transformBy(QVGeMatrix3d::worldToPlane(normal));
  // Only the direction of xAxis counts here. A negative scale has reversed it in formTextBasis, so
  // the sign shows as a half turn while the height stays positive.
  text->setRotation(QVGeVector2d(inPlane.x, inPlane.y).angle());
  output.push_back(text.release());
}

QVGiTextStyle formTextBasis(const QVGiTextStyle& style, QVGeVector3d& xAxis, QVGeVector3d& yAxis,
                            const QVGeVector3d& direction, double scale, const QVGeVector3d& normal) {
  QVGiTextStyle basis = style;
  basis.setTextSize(1.0);
  basis.setXScale(1.0);
  basis.setObliquingAngle(0.0);
  // Scale 0.2 with a style size of 2.5 gives axes of length 0.5. A product of 0 becomes 1, so the
  // axes keep a direction.
  if (!style.isShape() && style.textSize() != 0.0)
    scale *= style.textSize();
  const double factor = scale != 0.0 ? scale : 1.0;
  QVGeVector3d unit = direction;
  unit.normalize();
  xAxis = unit * factor;
  // A direction parallel to the normal makes this product zero and the normalizing fail; a
  // perpendicular of xAxis then takes its place.
  yAxis = normal.crossProduct(xAxis);
  QVGe::ErrorCondition condition = QVGe::kOk;
  yAxis.normalize(QVGeContext::gTol, condition);
  if (condition != QVGe::kOk)
    yAxis = xAxis.perpVector().normalize();
  yAxis *= factor;
  if (basis.isBackward()) {
    basis.setBackward(false);
    xAxis = -xAxis;
  }
  if (basis.isUpsideDown()) {
    basis.setUpsideDown(false);
    yAxis = -yAxis;
  }
  return basis;
}
