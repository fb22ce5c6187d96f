/*
 * Stores a hatch pattern as an array of line definitions, each with an angle, a base point, an
 * offset and a dash list. Both public classes own an implementation object through m_impl:
 * constructors allocate it, copies clone it and destructors delete it, so no two objects share
 * one.
 */
#include <QV/Gi/GiHatchPattern.h>

// The order of the members matters: the constructor with values fills them by position, as angle,
// base x, base y, offset x, offset y and dashes.
class QVGiHatchPatternDefinitionImpl {
 public:
  double m_angle = 0.0;
  double m_baseX = 0.0;
  double m_baseY = 0.0;
  double m_offsetX = 0.0;
  double m_offsetY = 0.0;
  QVGeDoubleArray m_dashList;
};

class QVGiHatchPatternImpl {
 public:
  QVArray<QVGiHatchPatternDefinition> m_lines;
};

QVGiHatchPatternDefinition::QVGiHatchPatternDefinition() : m_impl(new QVGiHatchPatternDefinitionImpl()) {}

QVGiHatchPatternDefinition::QVGiHatchPatternDefinition(double angle, double baseX, double baseY, double offsetX,
                                                       double offsetY, const QVGeDoubleArray& dashList)
    : m_impl(new QVGiHatchPatternDefinitionImpl{angle, baseX, baseY, offsetX, offsetY, dashList}) {}

QVGiHatchPatternDefinition::QVGiHatchPatternDefinition(const QVGiHatchPatternDefinition& other)
    : m_impl(new QVGiHatchPatternDefinitionImpl(*other.m_impl)) {}

QVGiHatchPatternDefinition& QVGiHatchPatternDefinition::operator=(const QVGiHatchPatternDefinition& other) {
  // The contents are overwritten in place and m_impl stays the same, so a reference obtained
  // earlier from dashList remains valid and shows the new list.
  if (this != &other)
    *m_impl = *other.m_impl;
  return *this;
}

QVGiHatchPatternDefinition::~QVGiHatchPatternDefinition() { delete m_impl; }

double QVGiHatchPatternDefinition::angle() const { return m_impl->m_angle; }
double QVGiHatchPatternDefinition::baseX() const { return m_impl->m_baseX; }
double QVGiHatchPatternDefinition::baseY() const { return m_impl->m_baseY; }
double QVGiHatchPatternDefinition::offsetX() const { return m_impl->m_offsetX; }
double QVGiHatchPatternDefinition::offsetY() const { return m_impl->m_offsetY; }
const QVGeDoubleArray& QVGiHatchPatternDefinition::dashList() const { return m_impl->m_dashList; }

QVGiHatchPattern::QVGiHatchPattern(const QVArray<QVGiHatchPatternDefinition>& lines)
    : m_impl(new QVGiHatchPatternImpl{lines}) {}

QVGiHatchPattern::QVGiHatchPattern(const QVGiHatchPattern& other)
    : QVRxObject(), m_impl(new QVGiHatchPatternImpl(*other.m_impl)) {}

QVGiHatchPattern& QVGiHatchPattern::operator=(const QVGiHatchPattern& other) {
  if (this != &other)
    *m_impl = *other.m_impl;
  return *this;
}

QVGiHatchPattern::~QVGiHatchPattern() { delete m_impl; }

// The reference points into m_impl and must not outlive this pattern.
const QVArray<QVGiHatchPatternDefinition>& QVGiHatchPattern::patternLines() const { return m_impl->m_lines; }
