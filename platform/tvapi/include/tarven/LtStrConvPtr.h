// Tarven's holder of a wide string handed to its core: it points at the
// caller's characters and copies nothing.
#pragma once

class LtStrConvPtr {
 public:
  explicit LtStrConvPtr(const wchar_t* text) : m_text(text ? text : L"") {}
  const wchar_t* c_str() const { return m_text; }
  operator const wchar_t*() const { return m_text; }

 private:
  const wchar_t* m_text;
};
