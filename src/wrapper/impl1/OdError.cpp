/*
 * Pairs a result code with an exception text; code 5 without a text reads "Error 5".
 */
#include <QV/Wrapper/OdError.h>

#include <QV/Wrapper/OdString.h>

#include <QV/Base/AnsiString.h>

#include <string>

OdError::OdError(OdResult code, const std::string& text) : std::runtime_error(text), m_code(code) {}

OdError::OdError(OdResult code) : OdError(code, "Error " + std::to_string(static_cast<int>(code))) {}

OdString OdError::description() const {
  // what() is decoded as UTF-8, so constructor texts must use that encoding.
  AnsiString text(what());
  text.setCodepage(QVDB::CODE_PAGE_UTF_8);
  return OdString(QVDB::String::CreateFromUtf8(text));
}
