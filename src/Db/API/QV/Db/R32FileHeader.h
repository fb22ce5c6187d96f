// The header page of R2004-layout files: 0x6C bytes at file offset 0x80,
// scrambled with the magic sequence and protected by a CRC-32.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/XmlIO/IXmlDump.h>

#include <cstdint>

class QVDbR32FileHeader : public IXmlDump {
 public:
  // Bytes of the header page record.
  static constexpr uint32_t kPageSize = 0x6C;
  // Bytes of the magic sequence kept in m_random.
  static constexpr uint32_t kRandomSize = 0x100;
  // "AcFssFcAJMB" and a zero byte.
  static const char m_fileR18Id[12];

  // Every field 0 except m_reserved = 1; fills m_random.
  QVDbR32FileHeader();
  ~QVDbR32FileHeader() override;

  // Writes nothing: the header page has no dump of its own.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  // Decodes the 0x6C raw bytes of page in place and fills the fields. Throws
  // logic_error "Wrong File ID." or "CRC Error.".
  void Read(uint8_t* page);
  // Formats the record into page (0x6C bytes) with its CRC and scrambles it.
  void Write(uint8_t* page) const;
  // XORs the first size bytes (rounded down to a multiple of 4, at most
  // 256) of data with the magic sequence.
  void EncodeDecode(uint8_t* data, uint32_t size) const;
  // Overwrites the whole content of data with the magic sequence.
  static void GenerateRandom(QVDB::BinaryData& data);

  int32_t m_rootGapId = 0;
  int32_t m_leftGapId = 0;
  int32_t m_rightGapId = 0;
  int32_t m_reserved = 1;
  int32_t m_lastPageId = 0;
  // Counted from file offset 0x100.
  int64_t m_lastPageEndAddress = 0;
  int64_t m_secondHeaderAddress = 0;
  int32_t m_gapCount = 0;
  int32_t m_pageCount = 0;
  int32_t m_pageMapId = 0;
  // Absolute; stored less 0x100.
  int64_t m_pageMapAddress = 0;
  int32_t m_sectionMapId = 0;
  int32_t m_pageArraySize = 0;
  int32_t m_gapArraySize = 0;
  // The first 256 bytes of the magic sequence.
  QVDB::BinaryData m_random;
};
