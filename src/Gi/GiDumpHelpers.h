// Small helpers shared by the XML dumps of the graphics interface.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <cstdint>
#include <string>

namespace QVGiDump {

// Properties of the graphics interface carry no group code.
inline constexpr short kNoCode = -1;

inline void writeHex(IQVXmlDBFiler& filer, std::uint64_t value, const wchar_t* name, bool inlineForm = false) {
  filer.WriteUInt64Hex(value, name, kNoCode, inlineForm);
}

inline void writeHandle(IQVXmlDBFiler& filer, const QVDbObjectId& id, const wchar_t* name) {
  writeHex(filer, static_cast<std::uint64_t>(id.handle()), name);
}

// A number in general notation with six significant digits, a point as the
// decimal separator whatever the locale.
std::string generalNumber(double value);
// The first three rows of a row-major 4 x 4 matrix, each entry followed by a blank.
std::wstring matrixText(const double (&entries)[4][4]);

}  // namespace QVGiDump

// Copies of count items into a fresh array; null for a null source.
template <class T>
T* qvGiCopyArray(const T* source, unsigned long count) {
  if (!source)
    return nullptr;
  T* copy = new T[count];
  for (unsigned long i = 0; i < count; ++i)
    copy[i] = source[i];
  return copy;
}
