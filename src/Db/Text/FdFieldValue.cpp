/*
 * Gives field values their constructors, assignments and runtime class by handing the arguments on
 * to QVValue. A field value is therefore filled and copied as a QVValue is; what it adds here is
 * the class it reports and is created by. Queries it cannot answer itself go on to QVValue.
 */
#include <QV/Db/FdFieldValue.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Text/FdFieldImpl.h"

#include <utility>

namespace {

constexpr wchar_t kClassName[] = L"QVFdFieldValue";

}  // namespace

QVFdFieldValue::QVFdFieldValue() = default;

QVFdFieldValue::QVFdFieldValue(QVValue::DataType type) : QVValue(type) {}

QVFdFieldValue::QVFdFieldValue(const QVFdFieldValue& other) : QVValue(other) {}

QVFdFieldValue::QVFdFieldValue(QVFdFieldValue&& other) : QVValue(std::move(other)) {}

// Turns a plain value, such as a data item read from a field, into one that a result object
// accepts.
QVFdFieldValue::QVFdFieldValue(const QVValue& other) : QVValue(other) {}

QVFdFieldValue::QVFdFieldValue(const wchar_t* text) : QVValue(text) {}

QVFdFieldValue::QVFdFieldValue(const QVDB::String& text) : QVValue(text) {}

// An unsigned int or long long converts equally well to int, long and double, which is ambiguous,
// so callers cast to int first.
QVFdFieldValue::QVFdFieldValue(int value) : QVValue(value) {}

QVFdFieldValue::QVFdFieldValue(long value) : QVValue(value) {}

QVFdFieldValue::QVFdFieldValue(double value) : QVValue(value) {}

QVFdFieldValue::QVFdFieldValue(QVTimeStamp& date) : QVValue(date) {}

QVFdFieldValue::QVFdFieldValue(const QVGePoint2d& point) : QVValue(point) {}

QVFdFieldValue::QVFdFieldValue(double x, double y) : QVValue(x, y) {}

QVFdFieldValue::QVFdFieldValue(const QVGePoint3d& point) : QVValue(point) {}

QVFdFieldValue::QVFdFieldValue(double x, double y, double z) : QVValue(x, y, z) {}

QVFdFieldValue::QVFdFieldValue(const QVDbObjectId& id) : QVValue(id) {}

QVFdFieldValue::QVFdFieldValue(const resbuf& chain) : QVValue(chain) {}

QVFdFieldValue::~QVFdFieldValue() = default;

QVFdFieldValue& QVFdFieldValue::operator=(const QVFdFieldValue& other) {
  QVValue::operator=(other);
  return *this;
}

QVFdFieldValue& QVFdFieldValue::operator=(QVFdFieldValue&& other) {
  QVValue::operator=(std::move(other));
  return *this;
}

QV_FD_RUNTIME_CLASS(QVFdFieldValue, QVValue, kClassName, QVValue::desc())

QVRxObject* QVFdFieldValue::pseudoConstructor() { return new QVFdFieldValue; }
