// Hatch patterns as drawing receives them: each definition is one family of
// parallel dashed lines, the pattern the list of them. Both are values.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/RxObject.h>
#include <QV/Ge/GeDoubleArray.h>

class QVGiHatchPatternDefinitionImpl;
class QVGiHatchPatternImpl;

class QVGiHatchPatternDefinition {
 public:
  QVGiHatchPatternDefinition();
  QVGiHatchPatternDefinition(double angle, double baseX, double baseY, double offsetX, double offsetY,
                             const QVGeDoubleArray& dashList);
  QVGiHatchPatternDefinition(const QVGiHatchPatternDefinition& other);
  QVGiHatchPatternDefinition& operator=(const QVGiHatchPatternDefinition& other);
  ~QVGiHatchPatternDefinition();

  double angle() const;
  double baseX() const;
  double baseY() const;
  double offsetX() const;
  double offsetY() const;
  const QVGeDoubleArray& dashList() const;

 private:
  QVGiHatchPatternDefinitionImpl* m_impl;
};

class QVGiHatchPattern : public QVRxObject {
 public:
  explicit QVGiHatchPattern(const QVArray<QVGiHatchPatternDefinition>& lines);
  QVGiHatchPattern(const QVGiHatchPattern& other);
  QVGiHatchPattern& operator=(const QVGiHatchPattern& other);
  ~QVGiHatchPattern() override;

  const QVArray<QVGiHatchPatternDefinition>& patternLines() const;

 private:
  QVGiHatchPatternImpl* m_impl;
};
