// The 32-byte header of an R2004 data page; in the file its eight words are
// masked with a value taken from the page's file offset.
#pragma once

#include <cstdint>

class QVDbRWStream;

class PageHeader {
 public:
  static constexpr uint32_t kSize = 32;
  static constexpr uint32_t kDataPageType = 0x4163043B;
  // Byte offsets of the two checksums in the unmasked form.
  static constexpr uint32_t kHeaderChecksumOffset = 0x18;
  static constexpr uint32_t kDataChecksumOffset = 0x1C;

  // Seeks to offset, reads 32 bytes into raw, unmasks them there and parses
  // them. Throws logic_error "DWG needs recovery." when the seek fails.
  void Read(QVDbRWStream& stream, uint8_t* raw, uint64_t offset);
  // Parses 32 unmasked bytes. Throws logic_error "DWG needs recovery." for
  // another page type or a stored size larger than the page's file size.
  void Read(const uint8_t* raw);
  // Formats into raw, masks it and writes it at offset.
  void Write(QVDbRWStream& stream, uint8_t* raw, uint64_t offset) const;
  // Formats into 32 unmasked bytes.
  void Write(uint8_t* raw) const;
  // Masks or unmasks 32 bytes for a page at the file offset.
  static void Encode(uint8_t* raw, uint32_t offset);

  uint32_t m_pageType = kDataPageType;
  int32_t m_sectionId = 0;
  uint32_t m_comprSize = 0;
  uint32_t m_filePageSize = 0;
  int64_t m_startOffset = 0;
  uint32_t m_headerChecksum = 0;
  uint32_t m_dataChecksum = 0;
};
