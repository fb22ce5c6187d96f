// The 20-byte header of an R2004 system page (the page map and the section
// map).
#pragma once

#include <QV/Db/IRWFileBuf.h>

#include <cstdint>

class SysPageHeaderR32 {
 public:
  static constexpr uint32_t kSize = 20;
  static constexpr uint32_t kPageMapType = 0x41630E3B;
  static constexpr uint32_t kSectionMapType = 0x4163003B;
  static constexpr uint32_t kCompressed = 2;

  // Sizes and checksum 0; type and compression type stay.
  void Clear();
  // Reads 20 bytes at the buffer's position into raw (kept by the caller for
  // the checksum) and parses them. The caller presets m_pageType (and
  // m_comprType); another stored type throws logic_error "File needs
  // recovery.", another compression type is accepted and not kept.
  void Read(IQVDbRWFileBuf& buf, uint8_t* raw);
  // The five values into 20 bytes.
  void Write(uint8_t* raw) const;

  uint32_t m_pageType = 0;
  uint32_t m_decomprSize = 0;
  uint32_t m_comprSize = 0;
  uint32_t m_comprType = kCompressed;
  uint32_t m_checksum = 0;
};
