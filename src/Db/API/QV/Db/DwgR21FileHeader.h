// The file header record of an R2007 file: where the pages map and the
// sections map lie, their sizes and CRCs, the CRC seeds and the random seed.
// It is stored, compressed or raw, in the header page at file offset 0x80.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/XmlIO/IXmlDump.h>

#include <cstdint>

class QVDwgR21FileHeader : public IXmlDump {
 public:
  // Bytes of the record of an AC1021 file.
  static constexpr uint32_t SIZE = 272;
  // Bytes of the record of an AC701a file.
  static constexpr uint32_t BETA_SIZE = 232;
  // Record offsets of headerCrc64.
  static constexpr uint32_t CRC_OFFSET = 0x108;
  static constexpr uint32_t BETA_CRC_OFFSET = 0x30;

  // The constants of the format set, every other field 0.
  QVDwgR21FileHeader();
  ~QVDwgR21FileHeader() override;

  // The 272-byte record. Fewer bytes throw logic_error ".dwg file needs
  // recovery".
  void Read(QVDB::BinaryData& record);
  // The 232-byte record; the fields that it lacks keep their values.
  void ReadBeta(QVDB::BinaryData& record);
  // Resizes record to 272 bytes and fills it, headerCrc64 written as 0.
  void Write(QVDB::BinaryData& record) const;

  // An element "QVDwgR21FileHeader" with one 64-bit item per field.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  uint64_t headerSize = 0x70;
  uint64_t fileSize = 0;
  uint64_t pagesMapCrcCompr = 0;
  uint64_t pagesMapFactor = 0;
  // Stored scattered into a random value.
  uint64_t pagesMapCrcSeed = 0;
  uint64_t pagesMap2Offset = 0;
  uint64_t pagesMap2Id = 0;
  // Page offsets count from file offset 0x480.
  uint64_t pagesMapOffset = 0;
  uint64_t pagesMapId = 0;
  uint64_t header2Offset = 0;
  uint64_t pagesMapSizeCompr = 0;
  uint64_t pagesMapSizeSrc = 0;
  uint64_t pagesAmount = 0;
  uint64_t pagesMaxId = 0;
  uint64_t Unknown15 = 0x20;
  uint64_t Unknown16 = 0x40;
  uint64_t pagesMapCrcSrc = 0;
  uint64_t Unknown18 = 0xF800;
  uint64_t Unknown19 = 4;
  uint64_t Unknown20 = 1;
  // The terminating descriptor included.
  uint64_t sectionsAmount = 0;
  uint64_t sectionsMapCrcSrc = 0;
  uint64_t sectionsMapSizeCompr = 0;
  uint64_t sectionsMap2Id = 0;
  uint64_t sectionsMapId = 0;
  uint64_t sectionsMapSizeSrc = 0;
  uint64_t sectionsMapCrcCompr = 0;
  uint64_t sectionsMapFactor = 0;
  // Stored scattered into a random value.
  uint64_t sectionsMapCrcSeed = 0;
  uint64_t streamVersion = 0x60100;
  // Seed of the data page CRCs (10 bits).
  uint64_t crcSeed = 0;
  uint64_t crcSeedEncoded = 0;
  uint64_t randomSeed = 0;
  // Computed over the record with this field 0.
  uint64_t headerCrc64 = 0;
};
