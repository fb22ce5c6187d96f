// QVGeHatchStrokes: names the x positions of a family of parallel hatch lines
// x = constant, for the hatch fill.
#pragma once

class QVGeHatchStrokes {
 public:
  explicit QVGeHatchStrokes(double base) : m_base(base) {}
  virtual ~QVGeHatchStrokes();

  // The first position at or after x; +infinity when there is none.
  virtual double getNearestStroke(double x) const = 0;
  // The position after x; +infinity when there is none.
  virtual double getNextStroke(double x) const = 0;

 protected:
  double m_base;
};
