/*
 * Holds one value of a changing type: nothing, a boolean, an integer, a double, a colour, a string
 * or a table of named variants. Each set() clears the payloads through reset() before storing its
 * own, so just the member that m_type selects carries meaning. The readers test m_type first and
 * fall back to a default when the type does not fit. Tables nest by value, so copying a variant
 * copies the whole tree below it.
 */
#include <QV/Gi/GiVariant.h>

#include <utility>
#include <vector>

// Elements stay in insertion order, which getElemAt() indexes and operator== compares. Names are
// unique because setElem() replaces an element that already has the name.
struct QVGiVariant::Table {
  std::vector<std::pair<QVDB::String, QVGiVariant>> elements;

  const std::pair<QVDB::String, QVGiVariant>* find(const wchar_t* name) const {
    if (!name)
      return nullptr;
    for (const auto& element : elements)
      if (element.first == name)
        return &element;
    return nullptr;
  }
};

QVGiVariant::QVGiVariant() = default;

QVGiVariant::QVGiVariant(const QVGiVariant& other)
    : QVRxObject(),
      m_type(other.m_type),
      m_bool(other.m_bool),
      m_int(other.m_int),
      m_double(other.m_double),
      m_color(other.m_color),
      m_string(other.m_string),
      m_table(other.m_table ? std::make_unique<Table>(*other.m_table) : nullptr) {}

QVGiVariant::QVGiVariant(bool value) { set(value); }
QVGiVariant::QVGiVariant(int value) { set(value); }
QVGiVariant::QVGiVariant(double value) { set(value); }
QVGiVariant::QVGiVariant(const QVCmEntityColor& value) { set(value); }
QVGiVariant::QVGiVariant(const wchar_t* value) { set(value); }

QVGiVariant& QVGiVariant::operator=(const QVGiVariant& other) {
  if (this != &other) {
    // Copy first, so that assigning an element of this table stays sound.
    QVGiVariant copy(other);
    m_type = copy.m_type;
    m_bool = copy.m_bool;
    m_int = copy.m_int;
    m_double = copy.m_double;
    m_color = copy.m_color;
    m_string = copy.m_string;
    // This frees the old table, and other with it when other was one of its elements, so other
    // must not be read from here on.
    m_table = std::move(copy.m_table);
  }
  return *this;
}

QVGiVariant::~QVGiVariant() = default;

// A caller that passes kTable has to create the table right afterwards, as setElem() does, because
// the table readers dereference m_table without a check.
void QVGiVariant::reset(VariantType type) {
  m_type = type;
  m_bool = false;
  m_int = 0;
  m_double = 0.0;
  m_color = QVCmEntityColor(QVCmEntityColor::kByColor);
  m_string = QVDB::String();
  m_table.reset();
}

// Types must match before values count, so an integer 1 differs from a double 1.0.
bool QVGiVariant::operator==(const QVGiVariant& other) const {
  if (m_type != other.m_type)
    return false;
  switch (m_type) {
    case kUndefined:
      return true;
    case kBoolean:
      return m_bool == other.m_bool;
    case kInt:
      return m_int == other.m_int;
    case kDouble:
      return m_double == other.m_double;
    case kColor:
      return m_color == other.m_color;
    case kString:
      return m_string == other.m_string;
    case kTable: {
      const auto& mine = m_table->elements;
      const auto& theirs = other.m_table->elements;
      if (mine.size() != theirs.size())
        return false;
      // Position matters as well as content: a table filled with a then b differs from one filled
      // with b then a.
      for (std::size_t i = 0; i < mine.size(); ++i)
        if (mine[i].first != theirs[i].first || !(mine[i].second == theirs[i].second))
          return false;
      return true;
    }
  }
  return false;
}

bool QVGiVariant::isEquivalent(const QVGiVariant* first, const QVGiVariant* second) {
  if (!first || !second)
    return first == second;
  return *first == *second;
}

void QVGiVariant::set(bool value) {
  reset(kBoolean);
  m_bool = value;
}
void QVGiVariant::set(int value) {
  reset(kInt);
  m_int = value;
}
void QVGiVariant::set(double value) {
  reset(kDouble);
  m_double = value;
}
void QVGiVariant::set(const QVCmEntityColor& value) {
  reset(kColor);
  m_color = value;
}
void QVGiVariant::set(const wchar_t* value) {
  reset(kString);
  if (value)
    m_string = value;
}

bool QVGiVariant::asBoolean() const {
  switch (m_type) {
    case kBoolean:
      return m_bool;
    case kInt:
      return m_int != 0;
    case kDouble:
      return m_double != 0.0;
    default:
      return false;
  }
}

int QVGiVariant::asInt() const {
  switch (m_type) {
    case kBoolean:
      return m_bool ? 1 : 0;
    case kInt:
      return m_int;
    case kDouble:
      // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
      return static_cast<int>(m_double);
    default:
      return 0;
  }
}

double QVGiVariant::asDouble() const {
  switch (m_type) {
    case kBoolean:
      return m_bool ? 1.0 : 0.0;
    case kInt:
      return m_int;
    case kDouble:
      return m_double;
    default:
      return 0.0;
  }
}

QVCmEntityColor QVGiVariant::asColor() const {
  return m_type == kColor ? m_color : QVCmEntityColor(QVCmEntityColor::kByColor);
}

QVDB::String QVGiVariant::asString() const { return m_type == kString ? m_string : QVDB::String(); }

bool QVGiVariant::getElem(const wchar_t* name, QVGiVariant& value) const {
  const QVGiVariant* element = getElem(name);
  if (!element)
    return false;
  value = *element;
  return true;
}

// The pointer leads into the table's vector, so adding or deleting elements, or giving this
// variant another value, can leave it dangling.
const QVGiVariant* QVGiVariant::getElem(const wchar_t* name) const {
  if (m_type != kTable)
    return nullptr;
  const auto* element = m_table->find(name);
  return element ? &element->second : nullptr;
}

void QVGiVariant::setElem(const wchar_t* name, const QVGiVariant& value) {
  if (!name)
    return;
  // The value may be this variant or one of its own elements, which the reset or the growing
  // vector below would destroy, hence the copy first.
  QVGiVariant copy(value);
  // A variant of another type loses its value here and becomes an empty table.
  if (m_type != kTable) {
    reset(kTable);
    m_table = std::make_unique<Table>();
  }
  if (const auto* element = m_table->find(name)) {
    const_cast<QVGiVariant&>(element->second) = copy;
    return;
  }
  m_table->elements.emplace_back(QVDB::String(name), std::move(copy));
}

void QVGiVariant::deleteElem(const wchar_t* name) {
  if (m_type != kTable || !name)
    return;
  auto& elements = m_table->elements;
  for (auto it = elements.begin(); it != elements.end(); ++it)
    if (it->first == name) {
      // Erasing invalidates the iterator, so the loop ends here; unique names mean there is no
      // second match.
      elements.erase(it);
      return;
    }
}

int QVGiVariant::getElemCount() const { return m_type == kTable ? static_cast<int>(m_table->elements.size()) : 0; }

bool QVGiVariant::getElemAt(int index, QVDB::String& name, QVGiVariant& value) const {
  // getElemCount() is 0 for anything but a table, so this check also keeps m_table from being
  // dereferenced when there is none.
  if (index < 0 || index >= getElemCount())
    return false;
  const auto& element = m_table->elements[static_cast<std::size_t>(index)];
  name = element.first;
  value = element.second;
  return true;
}

bool QVGiVariant::getElemAt(int index, const wchar_t*& name, QVGiVariant& value) const {
  if (index < 0 || index >= getElemCount())
    return false;
  const auto& element = m_table->elements[static_cast<std::size_t>(index)];
  // Points at the stored name instead of copying it, so it lasts no longer than the element.
  name = element.first.c_str();
  value = element.second;
  return true;
}

QVGiVariant* QVGiVariant::getElemAt(int index, QVDB::String& name) {
  if (index < 0 || index >= getElemCount())
    return nullptr;
  auto& element = m_table->elements[static_cast<std::size_t>(index)];
  name = element.first;
  return &element.second;
}

QVGiVariant* QVGiVariant::getElemAt(int index, const wchar_t*& name) {
  if (index < 0 || index >= getElemCount())
    return nullptr;
  auto& element = m_table->elements[static_cast<std::size_t>(index)];
  name = element.first.c_str();
  return &element.second;
}
