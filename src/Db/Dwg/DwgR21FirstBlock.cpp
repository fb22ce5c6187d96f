/*
 * Reads and writes the uncoded block at the start of the file, which holds the version string and
 * the addresses of the preview, summary info, VBA project and app info. Both directions pass
 * through a local buffer and a memory stream, so the file sees one seek and one transfer.
 */
#include <QV/Db/DwgR21FirstBlock.h>

#include <QV/Base/Hooks.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/MemoryStream.h>
#include <QV/Db/RWStream.h>

#include <cstring>
#include <stdexcept>

namespace {

// Write stores these constants, so the maintenance, flag and application version bytes that Read
// took from a file are not carried over.
constexpr uint8_t kWrittenMaintenanceVersion = 0x19;
constexpr uint8_t kWrittenFlagByte = 3;
constexpr uint8_t kWriterDwgVersion = 0x21;
constexpr uint8_t kWriterMaintenanceVersion = 0x37;
constexpr unsigned char kZeros[5] = {};

}  // namespace

void QVDwgR21FirstBlock::Read(IQVDbRWFileBuf& file) {
  // Checked first, so a short file throws before any member changes.
  if (file.GetSize() < SIZE)
    throw std::logic_error(QVDB::DbMessages::kR21FileNeedsRecovery);
  unsigned char bytes[SIZE];
  file.Seek(0, QVDB::kSeekFromStart);
  file.GetBytes(bytes, SIZE);

  QVDbMemoryStream memory(bytes, SIZE);
  QVDbRWStream in(memory);
  // The members start at byte 11.
  in.Seek(6 + 5, QVDB::kSeekFromStart);  // version string, zeros
  m_maintenanceVersion = in.ReadUInt8();
  m_flagByte = in.ReadUInt8();
  m_previewAddress = in.ReadInt32();
  m_appDwgVersion = in.ReadUInt8();
  m_appMaintenanceVersion = in.ReadUInt8();
  m_codepage = in.ReadInt16();
  QV_ASSERT(in.ReadUInt8() == 0);
  in.Seek(2, QVDB::kSeekFromCurrent);
  m_securityFlags = in.ReadInt32();
  QV_ASSERT(in.ReadUInt32() == 0);
  m_summaryInfoAddress = in.ReadUInt32();
  m_vbaProjectAddress = in.ReadUInt32();
  QV_ASSERT(in.ReadUInt32() == 0x80);
  m_appInfoAddress = in.ReadUInt32();
}

void QVDwgR21FirstBlock::Write(IQVDbRWFileBuf& file, QVDB::AcDbDwgVersion version) const {
  // Zero-filled, so any bytes after the last field, at 44 to 47, are written as zeros.
  unsigned char bytes[WRITTEN_SIZE] = {};
  QVDbMemoryStream memory(bytes, WRITTEN_SIZE);
  QVDbRWStream out(memory);
  out.PutBytes(QVDB::GetFileFormatVersionAsString(version), 6);
  out.PutBytes(kZeros, 5);
  out.WriteUInt8(kWrittenMaintenanceVersion);
  out.WriteUInt8(kWrittenFlagByte);
  out.WriteInt32(m_previewAddress);
  out.WriteUInt8(kWriterDwgVersion);
  out.WriteUInt8(kWriterMaintenanceVersion);
  out.WriteInt16(m_codepage);
  out.PutBytes(kZeros, 3);
  out.WriteInt32(m_securityFlags);
  out.WriteUInt32(0);
  out.WriteUInt32(m_summaryInfoAddress);
  out.WriteUInt32(m_vbaProjectAddress);
  out.WriteUInt32(0x80);
  out.WriteUInt32(m_appInfoAddress);

  file.Seek(0, QVDB::kSeekFromStart);
  file.PutBytes(bytes, WRITTEN_SIZE);
}
