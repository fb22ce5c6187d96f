// QVGiVariant: the typed value of the graphics interface: a boolean, an
// integer, a double, a colour, a string or a table of named variants. The
// material filing reads and writes the type numbers below.
#pragma once

#include <QV/Base/CmEntityColor.h>
#include <QV/Base/RxObject.h>
#include <QV/Base/String.h>

#include <memory>

class QVGiVariant : public QVRxObject {
 public:
  enum VariantType : int {
    // Holds nothing; skipped when a table is filed.
    kUndefined = 0,
    kBoolean = 1,
    // Filed as a 16-bit value.
    kInt = 2,
    kDouble = 3,
    kColor = 4,
    kString = 5,
    kTable = 6,
  };

  QVGiVariant();
  QVGiVariant(const QVGiVariant& other);
  explicit QVGiVariant(bool value);
  explicit QVGiVariant(int value);
  explicit QVGiVariant(double value);
  explicit QVGiVariant(const QVCmEntityColor& value);
  explicit QVGiVariant(const wchar_t* value);
  QVGiVariant& operator=(const QVGiVariant& other);
  ~QVGiVariant() override;

  // Same type and value; tables element by element, in order.
  virtual bool operator==(const QVGiVariant& other) const;
  bool operator!=(const QVGiVariant& other) const { return !(*this == other); }
  // Two nulls are equivalent; one null is not.
  static bool isEquivalent(const QVGiVariant* first, const QVGiVariant* second);

  VariantType type() const { return m_type; }

  // Each setter makes the variant of that type; a table's elements go.
  void set(bool value);
  void set(int value);
  void set(double value);
  void set(const QVCmEntityColor& value);
  void set(const wchar_t* value);

  // Numbers convert among boolean, integer and double; any other type reads
  // as zero, false, an empty string or a by-colour black.
  bool asBoolean() const;
  int asInt() const;
  double asDouble() const;
  QVCmEntityColor asColor() const;
  QVDB::String asString() const;
  float asFloat() const { return static_cast<float>(asDouble()); }
  char asChar() const { return static_cast<char>(asInt()); }
  unsigned char asUchar() const { return static_cast<unsigned char>(asInt()); }
  short asShort() const { return static_cast<short>(asInt()); }
  unsigned short asUshort() const { return static_cast<unsigned short>(asInt()); }
  unsigned int asUint() const { return static_cast<unsigned int>(asInt()); }
  long asLong() const { return asInt(); }
  unsigned long asUlong() const { return static_cast<unsigned long>(asInt()); }
  int asEnum() const { return asInt(); }

  // Tables. Names compare exactly; elements keep the order they were added in.
  bool getElem(const wchar_t* name, QVGiVariant& value) const;
  // Null when there is no element of that name.
  const QVGiVariant* getElem(const wchar_t* name) const;
  // Makes the variant a table when it is not one; replaces an element of the same name.
  void setElem(const wchar_t* name, const QVGiVariant& value);
  void deleteElem(const wchar_t* name);
  int getElemCount() const;
  // False (and nothing set) for an index outside the table.
  bool getElemAt(int index, QVDB::String& name, QVGiVariant& value) const;
  bool getElemAt(int index, const wchar_t*& name, QVGiVariant& value) const;
  // The element, or null outside the table.
  QVGiVariant* getElemAt(int index, QVDB::String& name);
  QVGiVariant* getElemAt(int index, const wchar_t*& name);

 private:
  struct Table;

  void reset(VariantType type);

  VariantType m_type = kUndefined;
  bool m_bool = false;
  int m_int = 0;
  double m_double = 0.0;
  QVCmEntityColor m_color = QVCmEntityColor(QVCmEntityColor::kByColor);
  QVDB::String m_string;
  std::unique_ptr<Table> m_table;
};
