// A system call that failed while a program was started.
#pragma once

#include <QString>

#include <cstdint>

class MyAppException {
 public:
  MyAppException(std::uint32_t winApiErrorCode, const QString& what)
      : m_winApiErrorCode(winApiErrorCode), m_what(what) {}

  std::uint32_t GetWinApiErrorCode() const { return m_winApiErrorCode; }
  const QString& What() const { return m_what; }

 private:
  std::uint32_t m_winApiErrorCode;
  QString m_what;
};

// "[ <code> ]": the part of a message that names a system error code.
QString GetLastSysErrorMessageText(std::uint32_t errorCode);
