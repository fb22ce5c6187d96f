/*
 * Converts a file header between its encoded page and the object's fields. The constructor builds
 * an XOR key that reading and writing share, so a page encoded by one object decodes in another.
 * Reading removes the key, then parses through a checksum stream; writing serializes through the
 * same kind of stream and applies the key last. Both work directly in the caller's buffer.
 */
#include <QV/Db/R32FileHeader.h>

#include <QV/Db/DbMessages.h>
#include <QV/Db/MemoryStream.h>
#include <QV/Db/RWStream.h>
#include <QV/Db/StreamWith32Crc.h>

#include <cstring>
#include <stdexcept>

namespace {

constexpr uint32_t kCrcOffset = 0x68;

}  // namespace

const char QVDbR32FileHeader::m_fileR18Id[12] = {'A', 'c', 'F', 's', 's', 'F', 'c', 'A', 'J', 'M', 'B', 0};

QVDbR32FileHeader::QVDbR32FileHeader() {
  m_random.resize(kRandomSize, 0);
  GenerateRandom(m_random);
}

QVDbR32FileHeader::~QVDbR32FileHeader() = default;

void QVDbR32FileHeader::WriteXmlDump(IQVXmlDBFiler&) {}

// The start value is fixed, so the bytes are the same on every run. The first x is 0x29E2C0, which
// gives 0x29.
void QVDbR32FileHeader::GenerateRandom(QVDB::BinaryData& data) {
  uint32_t x = 1;
  for (unsigned i = 0; i < data.size(); ++i) {
    x = x * 0x343FDu + 0x269EC3u;
    data[i] = static_cast<unsigned char>(x >> 16);
  }
}

// XOR undoes itself, so one routine serves both directions. Only whole groups of four are changed,
// and bytes past the key's length stay as they are.
void QVDbR32FileHeader::EncodeDecode(uint8_t* data, uint32_t size) const {
  if (size > m_random.size())
    size = m_random.size();
  const uint8_t* key = m_random.data();
  for (uint32_t i = 0; i + 4 <= size; i += 4) {
    data[i] ^= key[i];
    data[i + 1] ^= key[i + 1];
    data[i + 2] ^= key[i + 2];
    data[i + 3] ^= key[i + 3];
  }
}

void QVDbR32FileHeader::Read(uint8_t* page) {
  EncodeDecode(page, kPageSize);
  uint32_t stored = 0;
  for (int i = 3; i >= 0; --i)
    stored = (stored << 8) | page[kCrcOffset + i];
  // The checksum was computed with its own field zero, so the field is cleared once its value is
  // saved.
  std::memset(page + kCrcOffset, 0, 4);

  QVDbMemoryStream memory(page, kPageSize);
  QVDBStreamWith32Crc crc(memory);
  QVDbRWStream in(crc);
  char id[sizeof m_fileR18Id];
  in.GetBytes(id, sizeof id);
  if (std::memcmp(id, m_fileR18Id, sizeof id) != 0)
    throw std::logic_error(QVDB::DbMessages::kWrongFileId);
  // 0, 0x6C, 4: not checked.
  in.ReadInt32();
  in.ReadInt32();
  in.ReadInt32();
  m_rootGapId = in.ReadInt32();
  m_leftGapId = in.ReadInt32();
  m_rightGapId = in.ReadInt32();
  m_reserved = in.ReadInt32();
  m_lastPageId = in.ReadInt32();
  m_lastPageEndAddress = in.ReadInt64();
  m_secondHeaderAddress = in.ReadInt64();
  m_gapCount = in.ReadInt32();
  m_pageCount = in.ReadInt32();
  // 0x20, 0x80, 0x40: not checked.
  in.ReadInt32();
  in.ReadInt32();
  in.ReadInt32();
  m_pageMapId = in.ReadInt32();
  // The page holds the address less 0x100: a stored 0x400 becomes 0x500. Unsigned arithmetic
  // avoids signed overflow.
  m_pageMapAddress = static_cast<int64_t>(static_cast<uint64_t>(in.ReadInt64()) + 0x100);
  m_sectionMapId = in.ReadInt32();
  m_pageArraySize = in.ReadInt32();
  m_gapArraySize = in.ReadInt32();
  // Consumes the cleared checksum field, matching the zero that Write puts there.
  in.ReadInt32();
  crc.CheckCRC(stored);
}

void QVDbR32FileHeader::Write(uint8_t* page) const {
  QVDbMemoryStream memory(page, kPageSize);
  QVDBStreamWith32Crc crc(memory);
  QVDbRWStream out(crc);
  out.PutBytes(m_fileR18Id, sizeof m_fileR18Id);
  out.WriteInt32(0);
  out.WriteInt32(static_cast<int32_t>(kPageSize));
  out.WriteInt32(4);
  out.WriteInt32(m_rootGapId);
  out.WriteInt32(m_leftGapId);
  out.WriteInt32(m_rightGapId);
  out.WriteInt32(m_reserved);
  out.WriteInt32(m_lastPageId);
  out.WriteInt64(m_lastPageEndAddress);
  out.WriteInt64(m_secondHeaderAddress);
  out.WriteInt32(m_gapCount);
  out.WriteInt32(m_pageCount);
  out.WriteInt32(0x20);
  out.WriteInt32(0x80);
  out.WriteInt32(0x40);
  out.WriteInt32(m_pageMapId);
  out.WriteInt64(static_cast<int64_t>(static_cast<uint64_t>(m_pageMapAddress) - 0x100));
  out.WriteInt32(m_sectionMapId);
  out.WriteInt32(m_pageArraySize);
  out.WriteInt32(m_gapArraySize);
  out.WriteInt32(0);
  const uint32_t value = crc.GetCRC();
  // Steps back over the zero placeholder. The value is taken beforehand, so it does not count
  // itself.
  out.Seek(-4, QVDB::kSeekFromCurrent);
  out.WriteUInt32(value);
  EncodeDecode(page, kPageSize);
}
