// The first 0x80 bytes of an R2007 file: the version string and the values
// that the database keeps of the file (addresses of the side data, code page,
// security flags).
#pragma once

#include <QV/Base/DwgVersion.h>

#include <cstdint>

class IQVDbRWFileBuf;

class QVDwgR21FirstBlock {
 public:
  static constexpr uint32_t SIZE = 0x80;
  // Bytes that the writer fills; the rest stays as it was written (zeros).
  static constexpr uint32_t WRITTEN_SIZE = 0x30;

  // Reads the block at offset 0 into the fields. A file shorter than the
  // block throws logic_error ".dwg file needs recovery".
  void Read(IQVDbRWFileBuf& file);
  // Writes the first WRITTEN_SIZE bytes at offset 0: the version string of
  // version, the writer's own release numbers and this block's database values.
  void Write(IQVDbRWFileBuf& file, QVDB::AcDbDwgVersion version) const;

  // Offset 0x0B.
  uint8_t m_maintenanceVersion = 0;
  // Offset 0x0C.
  uint8_t m_flagByte = 0;
  int32_t m_previewAddress = 0;
  // The release of the application that wrote the file (0x11, 0x12).
  uint8_t m_appDwgVersion = 0;
  uint8_t m_appMaintenanceVersion = 0;
  int16_t m_codepage = 0;
  int32_t m_securityFlags = 0;
  uint32_t m_summaryInfoAddress = 0;
  uint32_t m_vbaProjectAddress = 0;
  uint32_t m_appInfoAddress = 0;
};
