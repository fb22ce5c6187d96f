#include <QV/Db/DwgFileSectionR21.h>

#include <QV/Base/Hooks.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/R21FileRWManager.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

[[noreturn]] void needsRecovery() {
  throw std::logic_error(QVDB::DbMessages::kR21FileNeedsRecovery);
}

// Bytes left in the stream after its position.
uint64_t bytesLeft(QVDbRWStream* stream) {
  const uint64_t size = stream->GetSize();
  const uint64_t at = static_cast<uint64_t>(stream->Tell());
  return at < size ? size - at : 0;
}

uint64_t readU64(QVDbRWStream* stream) { return QVDbRWStream::ReadUnt64(stream); }

}  // namespace

QVDwgFileSectionR21::QVDwgFileSectionR21(IQVDbRWFileBuf& file, R21FileRWManager* manager)
    : QVDbPagedStreamR21(file, manager) {}

QVDwgFileSectionR21::~QVDwgFileSectionR21() = default;

void QVDwgFileSectionR21::Read(QVDbRWStream* stream) {
  if (bytesLeft(stream) < kDescriptorSize)
    needsRecovery();
  m_size = readU64(stream);
  m_pageSize = readU64(stream);
  m_encrypted = static_cast<int64_t>(readU64(stream));
  m_hashCode = readU64(stream);
  const uint64_t nameLength = readU64(stream);
  m_further = readU64(stream);
  m_encoded = static_cast<int64_t>(readU64(stream));
  const uint64_t pageCount = readU64(stream);
  QV_ASSERT(m_encrypted >= 0 && m_encrypted <= 2);
  QV_ASSERT(m_encoded == kSerial || m_encoded == kInterleaved);

  if (nameLength > bytesLeft(stream))
    needsRecovery();
  m_name = QVDB::String();
  if (nameLength != 0)
    QVDbRWStream::ReadString(static_cast<int>(nameLength), stream, m_name);
  if (pageCount > bytesLeft(stream) / kPageEntrySize)
    needsRecovery();
  m_pageCount = static_cast<int64_t>(pageCount);
  m_compressed = R21FileRWManager::IsCompressedSection(m_name);

  // Zeros that fill a gap are held in memory: the gaps of a section add up
  // to no more than the file's length.
  const uint64_t fileSize =
      GetReader() != nullptr && GetReader()->File() != nullptr ? GetReader()->File()->GetSize() : 0;
  m_pages.reserve(static_cast<size_t>(pageCount));
  uint64_t end = 0;
  uint64_t gaps = 0;
  for (uint64_t i = 0; i < pageCount; ++i) {
    Page page;
    page.m_dataOffset = readU64(stream);
    page.m_pageSize = readU64(stream);
    page.pageId = readU64(stream);
    page.m_dataSize = readU64(stream);
    page.m_comprSize = readU64(stream);
    page.checksum = readU64(stream);
    page.m_crc = readU64(stream);
    if (page.m_dataSize > UINT32_MAX || page.m_dataOffset > UINT64_MAX - page.m_dataSize)
      needsRecovery();
    if (page.m_dataOffset > end) {
      const uint64_t gap = page.m_dataOffset - end;
      if (gap > fileSize - gaps)
        needsRecovery();
      gaps += gap;
      Page filler;
      filler.m_dataOffset = end;
      filler.m_pageSize = gap;
      filler.m_dataSize = gap;
      filler.AllocData(gap);
      std::memset(filler.m_data, 0, static_cast<size_t>(gap));
      m_pages.push_back(filler);
    }
    m_pages.push_back(page);
    end = page.m_dataOffset + page.m_dataSize;
  }
  Rewind();
}

void QVDwgFileSectionR21::Write(QVDbRWStream* stream) {
  // The name as UTF-16 units with a terminating zero.
  std::vector<unsigned short> units = m_name.toUtf16();
  const uint64_t nameLength = units.empty() ? 0 : 2 * units.size() + 2;
  QVDbRWStream::WriteUInt64(stream, m_size);
  QVDbRWStream::WriteUInt64(stream, m_pageSize);
  QVDbRWStream::WriteUInt64(stream, static_cast<uint64_t>(m_encrypted));
  QVDbRWStream::WriteUInt64(stream, m_hashCode);
  QVDbRWStream::WriteUInt64(stream, nameLength);
  QVDbRWStream::WriteUInt64(stream, m_further);
  QVDbRWStream::WriteUInt64(stream, static_cast<uint64_t>(m_encoded));
  QVDbRWStream::WriteUInt64(stream, m_pages.size());
  if (!units.empty()) {
    units.push_back(0);
    for (unsigned short unit : units)
      QVDbRWStream::WriteUInt16(stream, unit);
  }
  for (const Page& page : m_pages) {
    QVDbRWStream::WriteUInt64(stream, page.m_dataOffset);
    QVDbRWStream::WriteUInt64(stream, page.m_pageSize);
    QVDbRWStream::WriteUInt64(stream, page.pageId);
    QVDbRWStream::WriteUInt64(stream, page.m_dataSize);
    QVDbRWStream::WriteUInt64(stream, page.m_comprSize);
    QVDbRWStream::WriteUInt64(stream, page.checksum);
    QVDbRWStream::WriteUInt64(stream, page.m_crc);
  }
}
