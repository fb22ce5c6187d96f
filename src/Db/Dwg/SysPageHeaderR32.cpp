/*
 * Converts a page header between 32-bit little-endian words in a raw block and the object's
 * fields; raw must hold kSize bytes for Read.
 */
#include <QV/Db/SysPageHeaderR32.h>

#include <QV/Db/DbMessages.h>

#include <stdexcept>

#include "Dwg/LittleEndian.h"

using QVDB::LittleEndian::read32;
using QVDB::LittleEndian::write32;

void SysPageHeaderR32::Clear() {
  m_decomprSize = 0;
  m_comprSize = 0;
  m_checksum = 0;
}

void SysPageHeaderR32::Read(IQVDbRWFileBuf& buf, uint8_t* raw) {
  buf.GetBytes(raw, kSize);
  // Checked before the fields are set, so a wrong page type leaves them unchanged.
  if (read32(raw) != m_pageType)
    throw std::logic_error(QVDB::DbMessages::kFileNeedsRecovery);
  m_decomprSize = read32(raw + 4);
  m_comprSize = read32(raw + 8);
  m_checksum = read32(raw + 16);
}

void SysPageHeaderR32::Write(uint8_t* raw) const {
  write32(raw, m_pageType);
  write32(raw + 4, m_decomprSize);
  write32(raw + 8, m_comprSize);
  write32(raw + 12, m_comprType);
  write32(raw + 16, m_checksum);
}
