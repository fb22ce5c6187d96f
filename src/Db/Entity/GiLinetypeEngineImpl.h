// QVGiLinetypeEngineImpl: walks a linetype's pattern along one curve (a
// polyline through sample points of what was drawn) and makes an entity per
// visible element: a lightweight polyline per dash, a single-line text per
// text element. The vectorizer draws the pieces in place of the curve. The
// pattern is stretched so that a whole number of repetitions fills the curve;
// the linetype scale only decides how many.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Gi/GiTextStyle.h>

class QVDbLinetypeTableRecordImpl;
class QVGePolyline3d;
class QVRxObject;
struct QVGiLinetypeDash;

class QVGiLinetypeEngineImpl {
 public:
  // Element steps one curve may take; a pattern that would need more (a
  // damaged record's tiny dashes on a long curve) draws the curve whole.
  static constexpr double kMaxSteps = 200000.0;

  // The record's pattern is read and gets its length cached; neither the
  // pattern nor the curve is owned.
  QVGiLinetypeEngineImpl(QVDbLinetypeTableRecordImpl* pattern, const QVGePolyline3d* curve);

  // Fits the pattern to the curve for the linetype scale: false when no
  // whole repetition fits (the curve is shorter than half a scaled pattern),
  // when the pattern has no length to walk by (dots only), or when the walk
  // would take more than kMaxSteps element steps. The curve is then drawn
  // continuous.
  bool calcPatLen(double linetypeScale);
  // The pieces of the walk, new and unowned, appended to `output`.
  void generate(const QVGeVector3d& normal, QVArray<QVRxObject*>& output);
  // A lightweight polyline through the curve's points between the two
  // parameters, in the plane system of the normal.
  void addDash(double from, double to, const QVGeVector3d& normal, QVArray<QVRxObject*>& output) const;
  // The text of a text element at the parameter; shapes give nothing.
  void addText(double param, const QVGiLinetypeDash& element, const QVGeVector3d& normal,
               QVArray<QVRxObject*>& output);

  int repetitions() const { return m_repetitions; }
  double dashScale() const { return m_dashScale; }
  bool lengthDiffers() const { return m_lengthDiffers; }

 private:
  QVDbLinetypeTableRecordImpl* m_pattern;
  int m_repetitions = 0;
  double m_dashScale = 0.0;
  const QVGePolyline3d* m_curve;
  QVGiTextStyle m_textStyle;
  double m_dashSum = 0.0;
  double m_patternLength = 0.0;
  bool m_lengthDiffers = false;
};

// A copy of `style` with text size 1, width factor 1 and no slant, with the
// axes of a text along `direction` at `scale` (times the style's size for a
// font style with one) in the plane of `normal`; a backward or upside-down
// style turns its axis round and loses the flag.
QVGiTextStyle formTextBasis(const QVGiTextStyle& style, QVGeVector3d& xAxis, QVGeVector3d& yAxis,
                            const QVGeVector3d& direction, double scale, const QVGeVector3d& normal);
