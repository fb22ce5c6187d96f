// QVGeTol: the two absolute tolerances of geometric comparisons.
#pragma once

class QVGeTol {
 public:
  constexpr QVGeTol() : QVGeTol(1e-10) {}
  // Both tolerances take the value.
  constexpr explicit QVGeTol(double tol) : m_vector(tol), m_point(tol) {}
  constexpr QVGeTol(double pointTol, double vectorTol) : m_vector(vectorTol), m_point(pointTol) {}

  // Points are equal when their distance is at most this.
  constexpr double equalPoint() const { return m_point; }
  // Vectors are equal (or zero) within this.
  constexpr double equalVector() const { return m_vector; }
  void setEqualPoint(double tol) { m_point = tol; }
  void setEqualVector(double tol) { m_vector = tol; }

 private:
  // Stored vector tolerance first.
  double m_vector;
  double m_point;
};
