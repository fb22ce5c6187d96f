#include <QV/Db/DwgSecondFileHeader.h>

#include <QV/Db/DbMessages.h>
#include <QV/Db/DwgStream.h>

#include <stdexcept>

namespace {

namespace Msg = QVDB::DbMessages;

constexpr size_t kVersionSize = 6;
// The five zero bytes and the byte 1 around the maintenance release, as in
// the file header.
constexpr int kZeroBytes = 5;
constexpr unsigned char kFlagByte = 1;
// The fewest bits of a section record (an RC and two BL zeros) and of a
// handle record (two RC).
constexpr std::uint64_t kSectionBits = 8 + 2 + 2;
constexpr std::uint64_t kHandleBits = 8 + 8;
constexpr unsigned kMaxHandleBytes = 8;

[[noreturn]] void invalid() { throw std::logic_error(Msg::kR15InvalidSecondHeader); }

// The count of a record list, checked against what the data can still hold.
std::uint16_t recordCount(QVDwgStream& in, std::uint64_t bitsEach) {
  const short count = in.ReadInt16();
  if (count < 0 || !in.bitsCover(static_cast<std::uint64_t>(count), bitsEach))
    invalid();
  return static_cast<std::uint16_t>(count);
}

}  // namespace

QVDB::BinaryData QVDwgSecondFileHeader::write() const {
  QVDB::BinaryData data;
  QVDwgStream out;
  out.OpenW(&data);
  out.WriteInt32(address);
  for (size_t i = 0; i < kVersionSize; ++i)
    out.WriteUInt8(i < version.size() ? static_cast<unsigned char>(version[i]) : 0);
  for (int i = 0; i < kZeroBytes; ++i)
    out.WriteUInt8(0);
  out.WriteUInt8(maintenance);
  out.WriteUInt8(kFlagByte);
  out.WriteInt16(static_cast<short>(application));
  out.writeRawUInt16(codePage);
  out.WriteInt16(static_cast<short>(sections.size()));
  for (const Section& section : sections) {
    out.WriteUInt8(section.number);
    out.WriteInt32(section.address);
    out.WriteInt32(section.size);
  }
  out.WriteInt16(static_cast<short>(handles.size()));
  for (const Handle& handle : handles) {
    unsigned bytes = 0;
    while (bytes < kMaxHandleBytes && (handle.value >> (8 * bytes)) != 0)
      ++bytes;
    out.WriteUInt8(static_cast<unsigned char>(bytes));
    out.WriteUInt8(handle.index);
    while (bytes-- > 0)
      out.WriteUInt8(static_cast<unsigned char>(handle.value >> (8 * bytes)));
  }
  // Files of other programs fill the last byte with one bits.
  while (out.tell() % 8 != 0)
    out.WriteBool(true);
  out.Close();
  return data;
}

void QVDwgSecondFileHeader::read(const QVDB::BinaryData& data) {
  QVDwgStream in;
  in.OpenR(&data);
  address = in.ReadInt32();
  version.clear();
  for (size_t i = 0; i < kVersionSize; ++i)
    if (const unsigned char c = in.ReadUInt8())
      version.push_back(static_cast<char>(c));
  for (int i = 0; i < kZeroBytes; ++i)
    in.ReadUInt8();
  maintenance = in.ReadUInt8();
  in.ReadUInt8();
  application = static_cast<std::uint16_t>(in.ReadInt16());
  codePage = in.readRawUInt16();
  sections.assign(recordCount(in, kSectionBits), Section());
  for (Section& section : sections) {
    section.number = in.ReadUInt8();
    section.address = in.ReadInt32();
    section.size = in.ReadInt32();
  }
  handles.assign(recordCount(in, kHandleBits), Handle());
  for (Handle& handle : handles) {
    const unsigned bytes = in.ReadUInt8();
    if (bytes > kMaxHandleBytes)
      invalid();
    handle.index = in.ReadUInt8();
    handle.value = 0;
    for (unsigned i = 0; i < bytes; ++i)
      handle.value = handle.value << 8 | in.ReadUInt8();
  }
}
