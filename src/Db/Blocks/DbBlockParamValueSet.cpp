/*
 * Holds the limits on a parameter's value (minimum, maximum, increment and a list of values, each
 * with a flag that says whether it applies), tests values against them and finds the nearest one
 * they allow. While the list is in use the other three are ignored; otherwise the maximum is
 * tested before the minimum and the increment comes last. In DWG and DXF all flags are filed as
 * one number, and the list follows its count.
 */
#include <QV/Db/DbBlockParamValueSet.h>

#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/DbDxfFiler.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// An increment this small or smaller is no grid.
constexpr double kSmallestIncrement = 1e-10;
// A value is a double of two bits at least.
constexpr std::uint64_t kMinValueBits = 2;

// The two grid points around `value` on the grid of `step` from `origin`.
// The quotient is floored, so that values below the origin are bracketed
// too; false when it is no finite number.
bool gridNeighbours(double value, double origin, double step, double& below, double& above) {
  // For a value of -3, an origin of 0 and a step of 5 the quotient is -0.6 and its floor -1, which
  // gives -5 and 0; cutting off the fraction would give 0 and 5. A step of 0 makes the quotient
  // infinite or NaN.
  const double quotient = (value - origin) / step;
  if (!std::isfinite(quotient))
    return false;
  const double n = std::floor(quotient);
  below = origin + n * step;
  above = origin + (n + 1.0) * step;
  return true;
}

}  // namespace

double QVDbBlockParamValueSet::closestLegalValue(double value, double reference) const {
  if (useValueList()) {
    double bestDistance = std::numeric_limits<double>::max();
    int best = -1;
    for (unsigned i = 0; i < m_values.size(); ++i) {
      const double distance = std::fabs(m_values[i] - value);
      // Strictly less, so of two entries equally near the earlier one wins.
      if (distance < bestDistance) {
        bestDistance = distance;
        best = static_cast<int>(i);
      }
    }
    // An empty list, or a request no entry is nearer to (NaN), keeps the
    // reference.
    if (best < 0 || std::fabs(reference - value) < bestDistance)
      return reference;
    // With entries 10, 20 and 30, a value of 24 finds 20 at a distance of 4. A reference of 22 is
    // nearer and would have been returned above; one of 28 is only as near, so 20 is the result.
    return m_values[static_cast<unsigned>(best)];
  }
  if (useMaximum() && value > m_maximum)
    return m_maximum;
  if (useMinimum() && value < m_minimum)
    return m_minimum;
  // The grid starts at the reference: from 10 with an increment of 4, the value 17 lies between 14
  // and 18 and gives 18. The size of the increment is tested without its sign, as -4 makes the
  // same grid with the two neighbours exchanged.
  if (useIncrement() && std::fabs(m_increment) > kSmallestIncrement) {
    double below = 0.0;
    double above = 0.0;
    if (!gridNeighbours(value, reference, m_increment, below, above))
      return value;
    // A tie goes to the second neighbour.
    return std::fabs(below - value) < std::fabs(above - value) ? below : above;
  }
  return value;
}

bool QVDbBlockParamValueSet::valueIsLegal(double value, double tolerance) const {
  if (useValueList()) {
    for (double entry : m_values)
      if (std::fabs(entry - value) <= tolerance)
        return true;
    return false;
  }
  // The tolerance does not widen the limits: with a maximum of 10, a value of 10.05 is refused at
  // any tolerance.
  if (useMaximum() && value > m_maximum)
    return false;
  if (useMinimum() && value < m_minimum)
    return false;
  if (useIncrement()) {
    double below = 0.0;
    double above = 0.0;
    // Without a grid (an increment of 0) only the minimum itself is legal.
    if (!gridNeighbours(value, m_minimum, m_increment, below, above))
      return std::fabs(m_minimum - value) <= tolerance;
    // The grid starts at m_minimum here, whether or not the minimum is in use. From 0 with a step
    // of 5, the value 9.9 lies between 5 and 10 and is legal at a tolerance of 0.2.
    return std::fabs(below - value) <= tolerance || std::fabs(above - value) <= tolerance;
  }
  return true;
}

QVGeDoubleArray QVDbBlockParamValueSet::sortedValueListIncluding(double value) const {
  // Works on a copy, so m_values keeps its order. Only an exactly equal entry counts as present; a
  // value that differs by rounding is added beside it.
  QVGeDoubleArray values = m_values;
  if (std::find(values.begin(), values.end(), value) == values.end())
    values.push_back(value);
  std::sort(values.begin(), values.end());
  return values;
}

bool QVDbBlockParamValueSet::setValueList(const QVGeDoubleArray& values) {
  // Refused before anything changes: the old list stays whole.
  if (values.size() > kMaxValues)
    return false;
  if (&values != &m_values)
    m_values = values;
  return true;
}

bool QVDbBlockParamValueSet::setValueList(const QVGeDoubleArray& values, bool use) {
  // On refusal the flag keeps its old state too.
  if (!setValueList(values))
    return false;
  setUseValueList(use);
  return true;
}

void QVDbBlockParamValueSet::setMinimum(double value, bool use) {
  // Stored even when the limit is not put to use, so it can be switched on later without giving
  // the value again.
  m_minimum = value;
  setUseMinimum(use);
}

void QVDbBlockParamValueSet::setMaximum(double value, bool use) {
  m_maximum = value;
  setUseMaximum(use);
}

void QVDbBlockParamValueSet::setIncrement(double value, bool use) {
  m_increment = value;
  setUseIncrement(use);
}

// --- DWG: the flags, minimum, maximum, increment, the count and the values.

QVDB::ErrorStatus QVDbBlockParamValueSet::dwgInFields(QVDbDwgFiler* filer) {
  m_flags = static_cast<std::uint32_t>(filer->ReadInt32());
  m_minimum = filer->ReadDouble();
  m_maximum = filer->ReadDouble();
  m_increment = filer->ReadDouble();
  m_values.clear();
  const short count = filer->ReadInt16();
  if (count <= 0)
    return QVDB::eOk;
  // At two bits a value, a count of 100 needs 200 bits. On failure the list is empty, but the
  // flags and the three numbers already hold what was read.
  if (!filer->bitsCover(static_cast<std::uint64_t>(count), kMinValueBits))
    return QVDB::eDwgObjectImproperlyRead;
  for (short i = 0; i < count; ++i)
    m_values.push_back(filer->ReadDouble());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockParamValueSet::dwgOutFields(QVDbDwgFiler* filer) const {
  filer->WriteInt32(static_cast<int>(m_flags));
  filer->WriteDouble(m_minimum);
  filer->WriteDouble(m_maximum);
  filer->WriteDouble(m_increment);
  filer->WriteInt16(static_cast<short>(m_values.size()));
  for (double value : m_values)
    filer->WriteDouble(value);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockParamValueSet::dxfInFields(QVDbDxfFiler* filer, short flagsCode, short doubleCode,
                                                      short countCode, short stringCode) {
  m_values.clear();
  while (!filer->atEOF()) {
    // doubleCode stands for four codes in a row: if it is 140, the minimum is 140, the maximum
    // 141, the increment 142 and the list values 143. The other codes have to differ from these
    // and from each other, as the first match wins.
    const int code = filer->nextItem();
    if (code == flagsCode) {
      m_flags = static_cast<std::uint32_t>(filer->ReadInt32());
    } else if (code == doubleCode) {
      m_minimum = filer->ReadDouble();
    } else if (code == doubleCode + 1) {
      m_maximum = filer->ReadDouble();
    } else if (code == doubleCode + 2) {
      m_increment = filer->ReadDouble();
    } else if (code == stringCode) {
      // Read only to get past it; the set keeps no string.
      filer->ReadString();
    } else if (code == countCode) {
      const short count = filer->ReadInt16();
      for (short i = 0; i < count && !filer->atEOF(); ++i) {
        // A list shorter than its count keeps the values read, and the group that ended it goes
        // back for the outer loop to match.
        if (filer->nextItem() != doubleCode + 3) {
          filer->pushBackItem();
          break;
        }
        m_values.push_back(filer->ReadDouble());
      }
    } else {
      // The first foreign group ends the set and is handed back, so the caller can go on reading
      // from it.
      filer->pushBackItem();
      break;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockParamValueSet::dxfOutFields(QVDbDxfFiler* filer, short flagsCode, short doubleCode,
                                                       short countCode, short stringCode) const {
  filer->WriteString(stringCode, QVDB::String());
  filer->WriteInt32(flagsCode, static_cast<int>(m_flags));
  filer->WriteDouble(doubleCode, m_minimum);
  filer->WriteDouble(doubleCode + 1, m_maximum);
  filer->WriteDouble(doubleCode + 2, m_increment);
  filer->WriteInt16(countCode, static_cast<short>(m_values.size()));
  for (double value : m_values)
    filer->WriteDouble(doubleCode + 3, value);
  return QVDB::eOk;
}
