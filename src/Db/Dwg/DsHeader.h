// The 128-byte header area at the start of a data-storage section: fourteen
// 32-bit fields, then zeros.
#pragma once

#include <QV/Base/ErrorStatus.h>

#include <cstdint>

class QVDbRWStream;

class QvDsHeader {
 public:
  static constexpr unsigned kAreaSize = 128;

  // The fourteen fields (56 bytes); a failure of the stream ends the load.
  QVDB::ErrorStatus DsInFields(QVDbRWStream* stream);
  QVDB::ErrorStatus DsOutFields(QVDbRWStream* stream) const;

  std::int32_t m_signature = 0x6472616A;
  std::int32_t m_headerSize = 128;
  std::int32_t m_unknown1 = 2;
  std::int32_t m_unknown2 = 2;
  std::int32_t m_unknown3 = 0;
  std::int32_t m_unknown4 = 1;
  std::int32_t m_segIdxOffset = 128;
  std::int32_t m_unknown5 = 0;
  std::int32_t m_segIdxCount = 0;
  std::int32_t m_schIdxSegIndex = 0;
  std::int32_t m_datIdxSegIndex = 0;
  std::int32_t m_searchSegIndex = 0;
  std::int32_t m_unknown6 = 0;
  std::int32_t m_fileSize = 0;
};
