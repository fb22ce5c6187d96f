// QVError: the exception that carries an engine status code; the database
// library throws it by value and catches it in its readers.
#pragma once

#include <QV/Base/ErrorStatus.h>

class QVError {
 public:
  explicit QVError(QVDB::ErrorStatus code) : m_code(code) {}
  QVDB::ErrorStatus code() const { return m_code; }

 private:
  QVDB::ErrorStatus m_code;
};
