// The value types of an xrecord's packed data, as its layouts and iterators
// tell them apart.
#pragma once

#include <QV/Base/DxfCode.h>
#include <QV/Base/String.h>

#include <cstddef>
#include <cstdint>

namespace xrecordvalues {

inline bool isText(int type) {
  return type == QVDxfCode::Name || type == QVDxfCode::String || type == QVDxfCode::LayerName ||
         type == QVDxfCode::Handle;
}

inline bool isId(int type) { return type >= QVDxfCode::ObjectId && type <= QVDxfCode::HardOwnershipId; }

// Bytes of the fixed-size values behind their code (an id's handle is 8);
// 0 for the others.
inline unsigned fixedSize(int type) {
  switch (type) {
    case QVDxfCode::Bool:
    case QVDxfCode::Integer8:
      return 1;
    case QVDxfCode::Integer16:
      return 2;
    case QVDxfCode::Integer32:
      return 4;
    case QVDxfCode::Point:
      return 24;
    case QVDxfCode::Double:
    case QVDxfCode::Angle:
    case QVDxfCode::Integer64:
      return 8;
    default:
      return isId(type) ? 8 : 0;
  }
}

// The UTF-16 units of the text, as String::toUtf16 counts them.
inline std::size_t utf16Units(const QVDB::String& text) {
  const wchar_t* chars = text.c_str();
  const std::size_t length = text.length();
  std::size_t units = length;
  for (std::size_t i = 0; i < length; ++i) {
    const auto c = static_cast<std::uint32_t>(chars[i]);
    if (c >= 0x10000 && c <= 0x10FFFF)
      ++units;
  }
  return units;
}

}  // namespace xrecordvalues
