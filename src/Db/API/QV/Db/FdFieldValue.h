// QVFdFieldValue: the value that fields, formulas and table cells hand each
// other. It is a QVValue with a runtime class of its own, so that a value of
// that kind is recognised where it is passed on; it adds no data.
#pragma once

#include <QV/Db/Value.h>

class QVTimeStamp;

class QVFdFieldValue : public QVValue {
 public:
  QVFdFieldValue();
  explicit QVFdFieldValue(QVValue::DataType type);
  QVFdFieldValue(const QVFdFieldValue& other);
  QVFdFieldValue(QVFdFieldValue&& other);
  // A copy of any value, taken into a field value.
  explicit QVFdFieldValue(const QVValue& other);
  QVFdFieldValue(const wchar_t* text);
  QVFdFieldValue(const QVDB::String& text);
  QVFdFieldValue(int value);
  // Not implemented: 64-bit integers are not held yet.
  QVFdFieldValue(long value);
  QVFdFieldValue(double value);
  QVFdFieldValue(QVTimeStamp& date);
  QVFdFieldValue(const QVGePoint2d& point);
  QVFdFieldValue(double x, double y);
  QVFdFieldValue(const QVGePoint3d& point);
  QVFdFieldValue(double x, double y, double z);
  QVFdFieldValue(const QVDbObjectId& id);
  QVFdFieldValue(const resbuf& chain);
  ~QVFdFieldValue() override;

  QVFdFieldValue& operator=(const QVFdFieldValue& other);
  QVFdFieldValue& operator=(QVFdFieldValue&& other);

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;

  // "QVFdFieldValue", a kind of "QVValue".
  static QVRxClass* desc();
  // An empty value.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};
