#include "Dwg/DsSegments.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/RWStream.h>

#include "Dwg/DsInput.h"

#include <cstring>

namespace {

long tell(QVDbRWStream* stream) { return stream->Tell(); }

}  // namespace

// Sixteen fill bytes of one letter.
#define QV_FILL16(c) c, c, c, c, c, c, c, c, c, c, c, c, c, c, c, c
const unsigned char QvDsFileSegment::m_hdrAlignBytes[48] = {QV_FILL16('U'), QV_FILL16('U'), QV_FILL16('U')};
const unsigned char QvDsFileSegment::m_segAlignBytes[64] = {QV_FILL16('p'), QV_FILL16('p'), QV_FILL16('p'),
                                                            QV_FILL16('p')};
const unsigned char QvDsFileSegment::m_segPartAlignBytes[16] = {QV_FILL16('s')};
const unsigned char QvDsFileSegment::m_segDataPartAlignBytes[16] = {QV_FILL16('b')};
#undef QV_FILL16

const char SegIdxSegment::Name[7] = "segidx";
const char QvDsDataIndexSegment::Name[7] = "datidx";

// ------------------------------------------------------- SegmentHeader

QvDsFileSegment::SegmentHeader::SegmentHeader(const char* name) { std::strncpy(m_name, name, 6); }

QVDB::ErrorStatus QvDsFileSegment::SegmentHeader::DsInFields(QVDbRWStream* stream) {
  return QvDsInput::guarded("QvDsFileSegment::SegmentHeader::DsInFields", [&] {
    m_signature = stream->ReadInt16();
    stream->GetBytes(m_name, 6);
    m_name[6] = 0;
    for (std::int32_t* field : {&m_segmentIndex, &m_isBlob01, &m_SegmentSize, &m_unknown1, &m_unknown2, &m_unknown3,
                                &m_sysDataOffset, &m_objDataOffset})
      *field = stream->ReadInt32();
    unsigned char padding[8];
    stream->GetBytes(padding, sizeof padding);
    return QVDB::eOk;
  });
}

QVDB::ErrorStatus QvDsFileSegment::SegmentHeader::DsOutFields(QVDbRWStream* stream) const {
  stream->WriteInt16(m_signature);
  stream->PutBytes(m_name, 6);
  stream->WriteInt32(m_segmentIndex);
  stream->WriteInt32(m_isBlob01);
  stream->WriteInt32(m_isBlob01 == 1 ? static_cast<std::int32_t>(SEGMENT_HEADER_SIZE) : m_SegmentSize);
  for (std::int32_t field : {m_unknown1, m_unknown2, m_unknown3, m_sysDataOffset, m_objDataOffset})
    stream->WriteInt32(field);
  stream->PutBytes(m_hdrAlignBytes, 8);
  return QVDB::eOk;
}

std::uint32_t QvDsFileSegment::SegmentHeader::hdrDataOffset() const {
  QV_NOT_IMPLEMENTED("QvDsFileSegment::SegmentHeader::hdrDataOffset");
}

// ------------------------------------------------------ QvDsFileSegment

QvDsFileSegment::QvDsFileSegment(const char* name) : m_SegHeader(name) {}

QvDsFileSegment::~QvDsFileSegment() = default;

QVDB::ErrorStatus QvDsFileSegment::DsIn(QVDbRWStream* stream) {
  m_startOffset = static_cast<std::uint64_t>(tell(stream));
  return m_SegHeader.DsInFields(stream);
}

QVDB::ErrorStatus QvDsFileSegment::DsOut(QVDbRWStream* stream) {
  m_startOffset = static_cast<std::uint64_t>(tell(stream));
  stream->PutBytes(m_hdrAlignBytes, SEGMENT_HEADER_SIZE);
  DsOutSegmentFields(stream);
  const std::uint64_t length = static_cast<std::uint64_t>(tell(stream)) - m_startOffset;
  const unsigned padding = alignSize(length, 64);
  stream->PutBytes(m_segAlignBytes, padding);
  m_SegHeader.m_SegmentSize = static_cast<std::int32_t>(length + padding);
  const long end = tell(stream);
  stream->Seek(static_cast<long>(m_startOffset), QVDB::kSeekFromStart);
  m_SegHeader.DsOutFields(stream);
  stream->Seek(end, QVDB::kSeekFromStart);
  return QVDB::eOk;
}

void QvDsFileSegment::endWriting() { QV_NOT_IMPLEMENTED("QvDsFileSegment::endWriting"); }

unsigned QvDsFileSegment::alignSize(std::uint64_t len, unsigned step) {
  const unsigned rest = static_cast<unsigned>(len % step);
  return rest == 0 ? 0 : step - rest;
}

void QvDsFileSegment::setSysDataOffset(std::uint64_t position) {
  m_SegHeader.setSysDataLocalOffset(static_cast<std::uint32_t>(position - m_startOffset));
}

void QvDsFileSegment::setObjDataOffset(std::uint64_t position) {
  m_SegHeader.setObjDataLocalOffset(static_cast<std::uint32_t>(position - m_startOffset));
}

void QvDsFileSegment::alignPart(QVDbRWStream* stream, const unsigned char* fill) const {
  const std::uint64_t length = static_cast<std::uint64_t>(tell(stream)) - m_startOffset;
  stream->PutBytes(fill, alignSize(length, 16));
}

// -------------------------------------------------------- SegIdxSegment

QVDB::ErrorStatus SegIdxSegment::DsIn(QVDbRWStream* stream) {
  return QvDsInput::guarded("SegIdxSegment::DsIn", [&] {
    const QVDB::ErrorStatus status = QvDsFileSegment::DsIn(stream);
    if (status != QVDB::eOk)
      return status;
    QvDsInput::need(stream, m_entries.size(), 12);
    for (Entry& entry : m_entries) {
      entry.m_offset = stream->ReadUnt64();
      entry.m_size = stream->ReadUInt32();
    }
    return QVDB::eOk;
  });
}

QVDB::ErrorStatus SegIdxSegment::DsOutSegmentFields(QVDbRWStream* stream) {
  for (const Entry& entry : m_entries) {
    stream->WriteUnt64(entry.m_offset);
    stream->WriteUInt32(entry.m_size);
  }
  return QVDB::eOk;
}

// ------------------------------------------------- QvDsDataIndexSegment

QVDB::ErrorStatus QvDsDataIndexSegment::DsIn(QVDbRWStream* stream) {
  return QvDsInput::guarded("QvDsDataIndexSegment::DsIn", [&] {
    const QVDB::ErrorStatus status = QvDsFileSegment::DsIn(stream);
    if (status != QVDB::eOk)
      return status;
    const std::uint32_t count = stream->ReadUInt32();
    stream->ReadInt32();
    QvDsInput::need(stream, count, 12);
    m_entries.clear();
    m_entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      Entry entry;
      entry.m_segment = stream->ReadUInt32();
      entry.m_headerOffset = stream->ReadUInt32();
      entry.m_schema = stream->ReadUInt32();
      m_entries.push_back(entry);
    }
    return QVDB::eOk;
  });
}

QVDB::ErrorStatus QvDsDataIndexSegment::DsOutSegmentFields(QVDbRWStream* stream) {
  stream->WriteUInt32(m_entries.size());
  stream->WriteInt32(0);
  for (const Entry& entry : m_entries) {
    stream->WriteUInt32(entry.m_segment);
    stream->WriteUInt32(entry.m_headerOffset);
    stream->WriteUInt32(entry.m_schema);
  }
  return QVDB::eOk;
}

void QvDsDataIndexSegment::InsertEntry(std::uint32_t segment, std::uint32_t headerOffset, std::uint32_t schema) {
  m_entries.push_back(Entry(segment, headerOffset, schema));
}

QvDsDataIndexSegment::Entry QvDsDataIndexSegment::GetEntry(unsigned) const {
  QV_NOT_IMPLEMENTED("QvDsDataIndexSegment::GetEntry");
}

unsigned QvDsDataIndexSegment::GetSegmentEntryMap(std::map<std::uint32_t, std::vector<unsigned>>& map) const {
  for (unsigned i = 0; i < m_entries.size(); ++i) {
    if (m_entries[i].m_segment != 0)
      map[m_entries[i].m_segment].push_back(i);
  }
  return m_entries.size();
}
