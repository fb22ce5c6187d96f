/*
 * Public side of a dictionary variable: the accessors go through implOf() to an implementation
 * object that holds a schema number and the value as text. Numbers become text on the way in and
 * are parsed on the way out, so both setValue() overloads fill the same field. The class must be
 * registered with rxInit() before desc(), isA() and queryX() can find it.
 */
#include <QV/Db/DbDictionaryVar.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Dictionaries/DbDictionaryVarImpl.h"

#include <cstdint>
#include <cwchar>

namespace {

constexpr wchar_t kClassName[] = L"AcDbDictionaryVar";
constexpr wchar_t kDxfName[] = L"DICTIONARYVAR";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";

QVDbDictionaryVarImpl* implOf(const QVDbDictionaryVar* variable) { return QVDbDictionaryVarImpl::getImpl(variable); }

}  // namespace

QVDbDictionaryVar::QVDbDictionaryVar() : QVDbObject(new QVDbDictionaryVarImpl) {}

// The accessors cast the implementation without a check, so impl has to be a QVDbDictionaryVarImpl
// or derive from it.
QVDbDictionaryVar::QVDbDictionaryVar(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbDictionaryVar::~QVDbDictionaryVar() = default;

// Asks the class itself, then an extension attached to it, then the base; this order lets an
// extension on this class win over the base's answer.
QVRxObject* QVDbDictionaryVar::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbDictionaryVar*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbDictionaryVar::isA() const { return desc(); }

QVDB::ErrorStatus QVDbDictionaryVar::dxfIn(QVDbDxfFiler* filer) { return QVDbObject::dxfIn(filer); }

QVDB::ErrorStatus QVDbDictionaryVar::dxfInFields(QVDbDxfFiler* filer) { return implOf(this)->dxfInFields(filer); }

short QVDbDictionaryVar::getSchema() const { return implOf(this)->m_schema; }

void QVDbDictionaryVar::setSchema(short schema) { implOf(this)->m_schema = schema; }

QVDB::String QVDbDictionaryVar::value() const { return implOf(this)->m_value; }

void QVDbDictionaryVar::setValue(const QVDB::String& value) { implOf(this)->m_value = value; }

void QVDbDictionaryVar::setValue(int value) { implOf(this)->m_value = QVDB::String::to_string(value); }

// False, with value untouched, only for empty text. Parsing stops at the first character that does
// not fit, so "12abc" gives 12 and "abc" gives 0, both with true.
bool QVDbDictionaryVar::valueAs(int& value) const {
  const QVDB::String& text = implOf(this)->m_value;
  if (text.isEmpty())
    return false;
  const long number = std::wcstol(text.c_str(), nullptr, 10);
  // Keeps the low 32 bits: where long has 64 bits, 4294967297 becomes 1.
  value = static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(number)));
  return true;
}

QVRxClass* QVDbDictionaryVar::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbDictionaryVar::pseudoConstructor() { return new QVDbDictionaryVar; }

void QVDbDictionaryVar::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbDictionaryVar::pseudoConstructor, QVDB::kDHL_1013,
               QVDB::kMRelease0, 0, kDxfName, kAppName, 0);
}

void QVDbDictionaryVar::rxInit(void (*)()) { rxInit(); }

void QVDbDictionaryVar::rxUninit() { deleteQVRxClass(desc()); }
