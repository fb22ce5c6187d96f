/*
 * Walks a stored list of stroke positions: getNearestStroke puts the cursor on the first entry not
 * below x, and getNextStroke moves on from there. Infinity means that no entry was found.
 */
#include <QV/Ge/GeNonEqualStepHatchStrokes.h>

#include <limits>

QVGeNonEqualStepHatchStrokes::QVGeNonEqualStepHatchStrokes(double base, const QVGeDoubleArray& positions)
    : QVGeHatchStrokes(base), m_positions(positions), m_cursor(-1) {}

double QVGeNonEqualStepHatchStrokes::getNearestStroke(double x) const {
  for (unsigned i = 0; i < m_positions.size(); ++i) {
    if (x <= m_positions[i]) {
      m_cursor = static_cast<int>(i);
      return m_positions[i];
    }
  }
  m_cursor = -1;
  return std::numeric_limits<double>::infinity();
}

// The argument is ignored; the cursor alone decides.
double QVGeNonEqualStepHatchStrokes::getNextStroke(double) const {
  const unsigned next = static_cast<unsigned>(m_cursor + 1);
  if (next < m_positions.size()) {
    m_cursor = static_cast<int>(next);
    return m_positions[next];
  }
  return std::numeric_limits<double>::infinity();
}
