/*
 * Gives callers a typed value and passes the storage, formatting and filing on to a QVValueImpl
 * that each object owns. A typed set() notes the held type, stores the new content and then lets
 * afterTypedSet drop the format, unit type or cached text that no longer fits. The typed get()
 * calls compare dataType() first and leave their output alone on a mismatch. Const methods can
 * still fill the text cache, since it lives behind m_pImpl. The runtime class functions find the
 * class by name, so rxInit must run before desc() can be of use.
 */
#include <QV/Db/Value.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Base/TimeStamp.h>
#include <QV/Db/CmColor.h>

#include "Objects/ValueImpl.h"

#include <utility>
#include <variant>

namespace {

constexpr wchar_t kClassName[] = L"QVValue";

QVValue::DataType typeOf(const QVValueImpl* impl) { return impl->dataType(); }

}  // namespace

// --- construction

QVValue::QVValue() : m_pImpl(new QVValueImpl) {}

QVValue::QVValue(DataType type) : m_pImpl(new QVValueImpl) { m_pImpl->setDeclaredType(type); }

// Copies the implementation itself, not the pointer: each value deletes its own m_pImpl, so two
// values must never share one.
QVValue::QVValue(const QVValue& other) : m_pImpl(new QVValueImpl(*other.m_pImpl)) {}

// Moves the contents into a new implementation and leaves the source its own, so the source still
// has a non-null m_pImpl to assign to or destroy.
QVValue::QVValue(QVValue&& other) : m_pImpl(new QVValueImpl(std::move(*other.m_pImpl))) {}

QVValue::QVValue(const QVDB::String& text) : QVValue() { set(text); }

QVValue::QVValue(const wchar_t* text) : QVValue() { set(text); }

QVValue::QVValue(double value) : QVValue() { set(value); }

QVValue::QVValue(const QVGePoint2d& point) : QVValue() { set(point); }

QVValue::QVValue(double x, double y) : QVValue() { set(x, y); }

QVValue::QVValue(const QVGePoint3d& point) : QVValue() { set(point); }

QVValue::QVValue(double x, double y, double z) : QVValue() { set(x, y, z); }

QVValue::QVValue(const QVDbObjectId& id) : QVValue() { set(id); }

QVValue::QVValue(const resbuf& chain) : QVValue() { set(chain); }

QVValue::QVValue(QVTimeStamp& date) : QVValue() { m_pImpl->setkDate(date); }

QVValue::QVValue(int value) : QVValue() { m_pImpl->setkLong(value); }

QVValue::QVValue(long) : QVValue() { QV_NOT_IMPLEMENTED("QVValue"); }

QVValue::QVValue(const QVCmColor&) : QVValue() { QV_NOT_IMPLEMENTED("QVValue"); }

QVValue::~QVValue() { delete m_pImpl; }

QVValue& QVValue::operator=(const QVValue& other) {
  if (this != &other)
    *m_pImpl = *other.m_pImpl;
  return *this;
}

// The self test keeps a value moved onto itself from being emptied by its own move. As with the
// move constructor, both sides keep their implementation objects.
QVValue& QVValue::operator=(QVValue&& other) {
  if (this != &other)
    *m_pImpl = std::move(*other.m_pImpl);
  return *this;
}

// Replaces content and m_dataType only. Unit type, format and flags stay as they were, because
// afterTypedSet is not called here as it is in set(). A null pointer is stored as an empty string.
QVValue& QVValue::operator=(const wchar_t* text) {
  m_pImpl->setkString(QVDB::String(text != nullptr ? text : L""));
  return *this;
}

QVValue& QVValue::operator=(int value) {
  m_pImpl->setkLong(value);
  return *this;
}

QVValue& QVValue::operator=(double value) {
  m_pImpl->setkDouble(value);
  return *this;
}

QVValue& QVValue::operator=(const QVGePoint2d&) { QV_NOT_IMPLEMENTED("operator="); }

QVValue& QVValue::operator=(const QVGePoint3d&) { QV_NOT_IMPLEMENTED("operator="); }

QVValue& QVValue::operator=(const QVDbObjectId&) { QV_NOT_IMPLEMENTED("operator="); }

QVValue& QVValue::operator=(const resbuf&) { QV_NOT_IMPLEMENTED("operator="); }

QVValue& QVValue::operator=(const QVCmColor&) { QV_NOT_IMPLEMENTED("operator="); }

bool QVValue::operator==(const QVValue&) const { QV_NOT_IMPLEMENTED("operator=="); }

bool QVValue::operator!=(const QVValue&) const { QV_NOT_IMPLEMENTED("operator!="); }

bool QVValue::isEqualTo(const QVValue&) const { QV_NOT_IMPLEMENTED("isEqualTo"); }

// --- content

QVValue::DataType QVValue::dataType() const { return m_pImpl->dataType(); }

// Judged by the content held, not by the declared type: a value that was only declared as some
// type still holds the unknown alternative and is not valid.
bool QVValue::isValid() const { return dataType() != kUnknown; }

bool QVValue::reset(DataType type) { return m_pImpl->reset(type); }

bool QVValue::resetValue() { QV_NOT_IMPLEMENTED("resetValue"); }

bool QVValue::set(const QVValue& other) {
  *this = other;
  return true;
}

bool QVValue::set(int value) {
  // Must be read before setkLong: afterTypedSet compares it with the new held type and clears the
  // format only when the two differ.
  const DataType before = typeOf(m_pImpl);
  m_pImpl->setkLong(value);
  // A number may carry a unit, so true keeps the unit type. Texts, points, ids and colours pass
  // false and fall back to kUnitNone.
  m_pImpl->afterTypedSet(before, true);
  return true;
}

bool QVValue::set(double value) {
  const DataType before = typeOf(m_pImpl);
  m_pImpl->setkDouble(value);
  m_pImpl->afterTypedSet(before, true);
  return true;
}

// Takes a date-time word, not a plain number: Julian day in the high 32 bits, milliseconds past
// midnight in the low 32. The value becomes a kDate.
bool QVValue::set(long dateTime) {
  const DataType before = typeOf(m_pImpl);
  m_pImpl->setkLongLong(dateTime);
  m_pImpl->afterTypedSet(before, true);
  return true;
}

bool QVValue::setDate(long packed) {
  const DataType before = typeOf(m_pImpl);
  // Noted before setkDate, which makes the value a date and would hide what it was declared as.
  const bool wasDate = m_pImpl->declaredType() == kDate;
  // The packed value differs in layout from the date-time word that set(long) takes, so it is
  // converted through a time stamp first.
  QVTimeStamp date;
  date.setPackedValue(packed);
  m_pImpl->setkDate(date);
  m_pImpl->afterTypedSet(before, false);
  if (!wasDate)
    m_pImpl->clearFormat();
  return true;
}

bool QVValue::set(const QVDB::String& text) {
  const DataType before = typeOf(m_pImpl);
  m_pImpl->setkString(text);
  m_pImpl->afterTypedSet(before, false);
  return true;
}

bool QVValue::set(const wchar_t* text) { return set(QVDB::String(text != nullptr ? text : L"")); }

bool QVValue::set(const QVGePoint2d& point) {
  const DataType before = typeOf(m_pImpl);
  m_pImpl->setkPoint(point);
  m_pImpl->afterTypedSet(before, false);
  return true;
}

bool QVValue::set(double x, double y) { return set(QVGePoint2d(x, y)); }

bool QVValue::set(const QVGePoint3d& point) {
  const DataType before = typeOf(m_pImpl);
  m_pImpl->setk3dPoint(point);
  m_pImpl->afterTypedSet(before, false);
  return true;
}

bool QVValue::set(double x, double y, double z) { return set(QVGePoint3d(x, y, z)); }

bool QVValue::set(const QVDbObjectId& id) {
  const DataType before = typeOf(m_pImpl);
  m_pImpl->setkObjectId(id);
  m_pImpl->afterTypedSet(before, false);
  // Dropped even when the value already held an id, a case in which afterTypedSet would have kept
  // the format.
  m_pImpl->clearFormat();
  return true;
}

bool QVValue::set(const QVCmColor& color) {
  const DataType before = typeOf(m_pImpl);
  // Stores the colour but leaves m_dataType alone, so after this call the held type and the
  // declared type can differ.
  m_pImpl->setColor(color);
  m_pImpl->afterTypedSet(before, false);
  return true;
}

bool QVValue::set(const resbuf& chain) { return m_pImpl->setFromResbuf(chain); }

bool QVValue::set(DataType, const wchar_t*) { QV_NOT_IMPLEMENTED("set"); }

// The match is exact and nothing is converted: a value holding 2.0 as a double makes this return
// false with the argument untouched.
bool QVValue::get(int& value) const {
  if (dataType() != kLong)
    return false;
  value = m_pImpl->getInt32();
  return true;
}

bool QVValue::get(double& value) const {
  if (dataType() != kDouble)
    return false;
  value = m_pImpl->getDouble();
  return true;
}

bool QVValue::get(QVDB::String& text) const {
  if (dataType() != kString)
    return false;
  text = m_pImpl->getString();
  return true;
}

bool QVValue::get(const wchar_t*& text) const {
  if (dataType() != kString)
    return false;
  // Points into the text held by this value. The caller must not free it, and it is good only
  // until the content is replaced or the value destroyed.
  text = m_pImpl->getString().c_str();
  return true;
}

bool QVValue::get(wchar_t*& text) const {
  if (dataType() != kString)
    return false;
  // The same buffer as the const overload gives, not a copy: writing through the pointer writes
  // the value's own text.
  text = const_cast<wchar_t*>(m_pImpl->getString().c_str());
  return true;
}

bool QVValue::get(QVGePoint2d& point) const {
  if (dataType() != kPoint)
    return false;
  point = m_pImpl->getPoint2d();
  return true;
}

bool QVValue::get(double& x, double& y) const {
  if (dataType() != kPoint)
    return false;
  const QVGePoint2d point = m_pImpl->getPoint2d();
  x = point.x;
  y = point.y;
  return true;
}

bool QVValue::get(QVGePoint3d& point) const {
  if (dataType() != k3dPoint)
    return false;
  point = m_pImpl->getPoint3d();
  return true;
}

bool QVValue::get(double& x, double& y, double& z) const {
  if (dataType() != k3dPoint)
    return false;
  const QVGePoint3d point = m_pImpl->getPoint3d();
  x = point.x;
  y = point.y;
  z = point.z;
  return true;
}

bool QVValue::get(QVDbObjectId& id) const {
  if (dataType() != kObjectId)
    return false;
  id = m_pImpl->getObjectId();
  return true;
}

bool QVValue::get(QVCmColor& color) const {
  if (dataType() != kColor)
    return false;
  color = m_pImpl->getColor();
  return true;
}

bool QVValue::get(resbuf**) const { QV_NOT_IMPLEMENTED("get"); }

// Gives 0 for content other than a long, so a caller that must tell a real 0 from a mismatch has
// to use get(int&).
QVValue::operator int() const { return dataType() == kLong ? m_pImpl->getInt32() : 0; }

QVValue::operator double() const { return dataType() == kDouble ? m_pImpl->getDouble() : 0.0; }

// Needs a value that holds a kPoint: there is no type test here, and std::get throws
// std::bad_variant_access for another alternative.
QVValue::operator QVGePoint2d() const { return m_pImpl->getPoint2d(); }

QVValue::operator QVDbObjectId() const { return m_pImpl->getObjectId(); }

QVValue::operator const wchar_t*() const { QV_NOT_IMPLEMENTED("operator const wchar_t *"); }

QVValue::operator QVGePoint3d() const { QV_NOT_IMPLEMENTED("operator QVGePoint3d"); }

// --- unit, format, flags

QVValue::UnitType QVValue::unitType() const { return m_pImpl->unitType(); }

bool QVValue::setUnitType(UnitType type) { return m_pImpl->setUnitType(type); }

const wchar_t* QVValue::getFormat() const { return m_pImpl->formatString().c_str(); }

bool QVValue::setFormat(const wchar_t* format) { return m_pImpl->setFormat(format); }

void QVValue::setFlags(int flags) { m_pImpl->setFlags(static_cast<std::uint32_t>(flags)); }

// --- display text

const wchar_t* QVValue::format() const { return m_pImpl->format(static_cast<QVDbDatabase*>(nullptr)).c_str(); }

QVDB::String QVValue::format(const wchar_t* format) const {
  const QVDB::String pattern(format != nullptr ? format : L"");
  // The cache holds the stored format's text: another format is formatted
  // anew, and the cache no longer answers for the stored one.
  const bool forStoredFormat = pattern == m_pImpl->formatString();
  if (m_pImpl->flag(QVValueImpl::kTextCached) && forStoredFormat)
    return m_pImpl->valueString();
  QVDB::String text;
  const bool ok = m_pImpl->format(pattern, text, kFormatDefault, nullptr);
  // The text is stored even when it belongs to another format. The next statement then decides
  // whether the cache flag may vouch for it, and both a failure and a foreign format switch the
  // flag off.
  m_pImpl->setValueString(text);
  m_pImpl->setFlag(QVValueImpl::kTextCached, ok && forStoredFormat);
  return text;
}

// Can answer from the cache when the format equals the stored one, but never fills it, so trying
// out a format leaves the stored display text alone.
bool QVValue::format(const wchar_t* format, QVDB::String& out) const {
  return m_pImpl->format(QVDB::String(format != nullptr ? format : L""), out, static_cast<QVDbDatabase*>(nullptr));
}

bool QVValue::format(const wchar_t*, wchar_t*&) const { QV_NOT_IMPLEMENTED("format"); }

QVDB::String QVValue::format(const wchar_t*, FormatOption) { QV_NOT_IMPLEMENTED("format"); }

bool QVValue::format(QVDB::String&) const { QV_NOT_IMPLEMENTED("format"); }

QVDB::String QVValue::format(FormatOption) { QV_NOT_IMPLEMENTED("format"); }

bool QVValue::format(wchar_t*&) const { QV_NOT_IMPLEMENTED("format"); }

bool QVValue::parse(const wchar_t*, DataType, UnitType, const wchar_t*, ParseOption, const QVDbObjectId*) {
  QV_NOT_IMPLEMENTED("parse");
}

bool QVValue::convertTo(DataType, UnitType) { QV_NOT_IMPLEMENTED("convertTo"); }

bool QVValue::convertTo(DataType, UnitType, bool) { QV_NOT_IMPLEMENTED("convertTo"); }

// --- filing

QVDB::ErrorStatus QVValue::dwgInFields(QVDbDwgFiler* filer) { return m_pImpl->dwgInFields(filer); }

QVDB::ErrorStatus QVValue::dwgOutFields(QVDbDwgFiler* filer) const { return m_pImpl->dwgOutFields(filer); }

QVDB::ErrorStatus QVValue::dxfInFields(QVDbDxfFiler* filer) { return m_pImpl->dxfInFields(filer); }

QVDB::ErrorStatus QVValue::dxfOutFields(QVDbDxfFiler* filer) const { return m_pImpl->dxfOutFields(filer); }

void QVValue::WriteXmlDump(IQVXmlDBFiler& filer) { m_pImpl->WriteXmlDump(filer); }

// --- runtime class

QVRxObject* QVValue::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // desc() looks the class up by name and gives null as long as rxInit has not registered it.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVValue*>(this);
  // Asked only after the class itself failed to match, and before the base class: an extension on
  // this class therefore wins over what QVRxObject would answer.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVRxObject::queryX(protocol);
}

QVRxClass* QVValue::isA() const { return desc(); }

// kClassName is what ties registration, lookup and removal together; rxInit and this function must
// use the same name.
QVRxClass* QVValue::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVValue::pseudoConstructor() { return new QVValue; }

// Registers the class below QVRxObject with pseudoConstructor as its factory. The base descriptor
// must exist by then, as it is passed as the parent.
void QVValue::rxInit() {
  newQVRxClass(kClassName, QVRxObject::desc(), &QVValue::pseudoConstructor, 0, 0, 0, QVDB::String(), QVDB::String(),
               0);
}

// The callback is ignored, and registration is the same as without one.
void QVValue::rxInit(void (*)()) { rxInit(); }

void QVValue::rxUninit() { deleteQVRxClass(desc()); }
