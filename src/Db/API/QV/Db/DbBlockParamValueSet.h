// QVDbBlockParamValueSet: the values a dynamic-block parameter may take: a
// range with an optional minimum and maximum, an optional increment, or a
// list of values. It snaps a requested value to the nearest legal one and
// files itself inside its parameter.
#pragma once

#include <QV/Base/ErrorStatus.h>
#include <QV/Ge/GeDoubleArray.h>

#include <cstdint>

class QVDbDwgFiler;
class QVDbDxfFiler;

class QVDbBlockParamValueSet {
 public:
  enum Flags : std::uint32_t {
    kUseMinimum = 0x1,
    kUseMaximum = 0x2,
    kUseIncrement = 0x4,
    kUseValueList = 0x8,
  };
  // The files count the list in 16 bits.
  static constexpr unsigned kMaxValues = 32767;

  QVDbBlockParamValueSet() = default;

  // The legal value nearest to `value`; `reference` (the parameter's
  // current value) wins a tie with the list and is the origin of the
  // increment's grid.
  virtual double closestLegalValue(double value, double reference) const;
  // Bounded by the record's data: a damaged count fails the read.
  virtual QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer);
  virtual QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const;
  // The codes of the flags, the first of the four doubles, the count and a
  // leading empty string. A group of the owner's is handed back to it.
  virtual QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer, short flagsCode, short doubleCode, short countCode,
                                        short stringCode);
  virtual QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer, short flagsCode, short doubleCode, short countCode,
                                         short stringCode) const;
  virtual bool valueIsLegal(double value, double tolerance) const;

  // The list with `value` added when no entry equals it, sorted.
  QVGeDoubleArray sortedValueListIncluding(double value) const;
  QVGeDoubleArray valueList() const { return m_values; }
  // False, the list unchanged, for a list longer than kMaxValues.
  bool setValueList(const QVGeDoubleArray& values);
  bool setValueList(const QVGeDoubleArray& values, bool use);

  double minimum() const { return m_minimum; }
  double maximum() const { return m_maximum; }
  double increment() const { return m_increment; }
  void setMinimum(double value) { m_minimum = value; }
  void setMaximum(double value) { m_maximum = value; }
  void setIncrement(double value) { m_increment = value; }
  void setMinimum(double value, bool use);
  void setMaximum(double value, bool use);
  void setIncrement(double value, bool use);

  bool useMinimum() const { return (m_flags & kUseMinimum) != 0; }
  bool useMaximum() const { return (m_flags & kUseMaximum) != 0; }
  bool useIncrement() const { return (m_flags & kUseIncrement) != 0; }
  bool useValueList() const { return (m_flags & kUseValueList) != 0; }
  void setUseMinimum(bool use) { setFlag(kUseMinimum, use); }
  void setUseMaximum(bool use) { setFlag(kUseMaximum, use); }
  void setUseIncrement(bool use) { setFlag(kUseIncrement, use); }
  void setUseValueList(bool use) { setFlag(kUseValueList, use); }

  bool angular() const { return m_angular; }
  void setAngular(bool angular) { m_angular = angular; }
  bool angDir() const { return m_angDir; }
  void setAngDir(bool direction) { m_angDir = direction; }

  double updateValue(double value) const { return value; }

  std::uint32_t flags() const { return m_flags; }
  void setFlags(std::uint32_t flags) { m_flags = flags; }

 private:
  void setFlag(std::uint32_t flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }

  std::uint32_t m_flags = 0;
  double m_minimum = 0.0;
  double m_maximum = 0.0;
  double m_increment = 0.0;
  QVGeDoubleArray m_values;
  bool m_angular = false;
  bool m_angDir = true;
};
