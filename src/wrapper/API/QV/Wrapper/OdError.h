// OdError: every exception that leaves the facade. The converters catch only
// this type, so engine exceptions are turned into it at the facade boundary.
#pragma once

#include <QV/Wrapper/OdResult.h>

#include <stdexcept>
#include <string>

class OdString;

class OdError : public std::runtime_error {
 public:
  OdError(OdResult code, const std::string& text);
  explicit OdError(OdResult code);

  OdString description() const;
  OdResult code() const { return m_code; }

 private:
  OdResult m_code;
};
