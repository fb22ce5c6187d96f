// The bodies of the side sections: class records, header variables,
// auxiliary header, summary information, preview, object free space and
// template. The caller frames them and decides their order.
#include <QV/Db/FileRWManager.h>

#include <QV/Base/ThumbnailImage.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDatabaseSummaryInfo.h>
#include <QV/Db/DbDate.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DwgStreams.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/RWStream.h>

#include "Database/DatabaseImpl.h"
#include "Dwg/LittleEndian.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;

constexpr int kFirstClassNumber = 500;
// Written as the highest class number when no class is listed: one less than the first number, so
// the range 500 to 499 is empty.
constexpr std::int32_t kNoClassNumber = 499;
// From this version the classes section starts with its highest number and
// every record carries its object count and class version.
constexpr int kClassCountsFrom = 24;
// From this version the side sections are written through the 2007 split
// stream with its text stream.
constexpr int kSplitStreamFrom = 27;
constexpr int kAuxHeaderFrom = 20;
// From this version three version words of the auxiliary header are 32-bit.
constexpr int kLongAuxVersionsFrom = 32;
// The one version whose summary strings go out in the locale's character set; versions below and
// above it get wide strings.
constexpr int kAnsiSummaryVersion = 25;
constexpr int kWideFreeSpaceFrom = 28;
constexpr unsigned kSummaryPropertyLimit = 0x7FFF;
// A preview names at most a header, a BMP and a WMF (or a PNG), each by an
// entry of a kind byte, a start and a size.
constexpr unsigned kMaxPreviewEntries = 3;
// One kind byte, a 4-byte start and a 4-byte size: 1 + 4 + 4 = 9.
constexpr unsigned kPreviewEntrySize = 9;

constexpr unsigned char kPreviewStart[16] = {0x1F, 0x25, 0x6D, 0x07, 0xD4, 0x36, 0x28, 0x28,
                                             0x9D, 0x57, 0xCA, 0x3F, 0x9D, 0x44, 0x10, 0x2B};
constexpr unsigned char kPreviewEnd[16] = {0xE0, 0xDA, 0x92, 0xF8, 0x2B, 0xC9, 0xD7, 0xD7,
                                           0x62, 0xA8, 0x35, 0xC0, 0x62, 0xBB, 0xEF, 0xD4};

QVDbDatabaseImpl* implOf(QVDbDatabase* db) { return QVDbDatabaseImpl::getImpl(db); }

void writeDate(QVDbRWStream& out, const QVDbDate& date) {
  out.WriteInt32(static_cast<std::int32_t>(date.julianDay()));
  out.WriteInt32(static_cast<std::int32_t>(date.msecsPastMidnight()));
}

// The stream of the classes or header section of `version`: below 2007 one
// array (`inlineRefs` for the header, whose references stay in the data);
// from 2007 the three arrays and the reserved data size.
std::unique_ptr<QVDwgFileStream> openSideStream(int version, bool header, QVDB::BinaryData& data,
                                                QVDB::BinaryData& handles, QVDB::BinaryData& strings,
                                                QVDbFilerController& controller) {
  // The arrays are handed over by address, so they must outlive the returned stream. Below this
  // version, handles and strings stay untouched.
  if (version >= kSplitStreamFrom) {
    auto s = std::make_unique<QVDwgR21FileSplitStream>();
    s->OpenW(&data, &handles, &strings, &controller);
    s->reserveDataSizePos();
    return s;
  }
  if (header) {
    auto s = std::make_unique<QVDwgFileSplitStream>();
    s->OpenW(&data, &controller);
    return s;
  }
  auto s = std::make_unique<QVDwgFileStream>();
  s->OpenW(&data, &controller);
  return s;
}

}  // namespace

// ============================================================ classes

void FileRWManager::writeClasses(QVDwgStream** result, QVDB::BinaryData& data, QVDB::BinaryData& handles,
                                 QVDB::BinaryData& strings, QVDbFilerController& controller) {
  // Cleared first, so a caller that gets no stream sees null and not an old pointer.
  if (result != nullptr)
    *result = nullptr;
  if (m_pDb == nullptr)
    return;
  QVDbDatabaseImpl* db = implOf(m_pDb);
  const int v = fileVersion();
  std::unique_ptr<QVDwgFileStream> s = openSideStream(v, false, data, handles, strings, controller);

  // The list may have gaps: every listed number is written, up to the
  // highest one.
  std::vector<std::pair<short, QVProxyClass*>> listed;
  // The highest number is later read from the last entry, so this relies on classes() running in
  // ascending order. Entries below 500 or without a class are dropped.
  for (const auto& entry : db->classes())
    if (entry.first >= kFirstClassNumber && entry.second != nullptr)
      listed.emplace_back(entry.first, entry.second);
  if (v >= kClassCountsFrom) {
    // With classes 500 and 503 listed this writes 503, and two records follow; a reader must not
    // take 503 - 499 as the record count.
    s->WriteInt32(listed.empty() ? kNoClassNumber : listed.back().first);
    s->WriteBool(true);
  }
  for (const auto& [number, cls] : listed) {
    s->WriteInt16(number);
    // From version 21 on, bit 0x8000 is masked out of the flags: 0x8401 is written as 0x0401.
    // Older versions get the flags unchanged.
    const unsigned flags = v < 21 ? cls->proxyFlags() : cls->proxyFlags() & ~0x8000u;
    s->WriteInt16(static_cast<short>(flags));
    s->WriteString(cls->appName());
    s->WriteString(cls->name());
    s->WriteString(cls->dxfName());
    s->WriteBool(cls->wasAProxy());
    s->WriteInt16(static_cast<short>(cls->getItemClassId()));
    if (v >= kClassCountsFrom) {
      QVDB::MaintenanceReleaseVersion maintenance = QVDB::kMRelease0;
      // The call also fills maintenance, so it has to come before both version words are written.
      const QVDB::AcDbDwgVersion version = cls->getClassVersion(&maintenance);
      s->WriteInt32(static_cast<int>(cls->numObjects()));
      s->WriteInt32(static_cast<int>(version));
      s->WriteInt32(static_cast<int>(maintenance));
      s->WriteInt32(0);
      s->WriteInt32(0);
    }
  }
  // Closed before the stream is handed over, so the caller gets it finished and only reads its
  // position. From here the caller owns it; with no result pointer it is destroyed on return, and
  // the output remains in the arrays.
  s->Close();
  if (result != nullptr)
    *result = s.release();
}

// ============================================================ header

void FileRWManager::writeHeader(QVDwgStream** result, QVDB::BinaryData& data, QVDB::BinaryData& handles,
                                QVDB::BinaryData& strings, QVDbFilerController& controller) {
  if (result != nullptr)
    *result = nullptr;
  if (m_pDb == nullptr)
    return;
  std::unique_ptr<QVDwgFileStream> s = openSideStream(fileVersion(), true, data, handles, strings, controller);
  // The database writes its own variables; the version differences in where references and strings
  // go are settled by the kind of stream opened above.
  implOf(m_pDb)->dwgOutFields(s.get());
  s->Close();
  if (result != nullptr)
    *result = s.release();
}

// Runs one of the two stream writers, classes or header, through a member pointer and returns the
// final stream position. Only data and that position reach the caller; the handle and string
// arrays are local and end with the call. Without a database the writer leaves the stream null and
// the result is 0.
std::uint64_t FileRWManager::sideSectionData(SideSectionWriter write, QVDB::BinaryData& data) {
  QVDbFilerController controller;
  controller.SetDatabase(m_pDb);
  controller.setDwgVersion(m_dwgVersion);
  QVDB::BinaryData handles;
  QVDB::BinaryData strings;
  QVDwgStream* written = nullptr;
  (this->*write)(&written, data, handles, strings, controller);
  // Takes ownership of the raw pointer. Being declared last it is destroyed first, while the
  // arrays and the controller it was opened on still exist.
  std::unique_ptr<QVDwgStream> stream(written);
  controller.SetDatabase(nullptr);
  return stream != nullptr ? stream->InternalTell() : 0;
}

// ============================================================ auxiliary header

void FileRWManager::writeAuxHeader(QVDbRWStream& out, unsigned int) {
  if (m_pDb == nullptr)
    return;
  QVDbDatabaseImpl* db = implOf(m_pDb);
  const int v = fileVersion();
  if (v < kAuxHeaderFrom)
    return;
  const auto version = static_cast<std::int16_t>(v);
  // Used three times, so the choice changes the body length by 6 bytes: 123 bytes below version
  // 32, 129 from there on.
  auto versionWord = [&]() {
    if (v >= kLongAuxVersionsFrom)
      out.WriteInt32(v);
    else
      out.WriteInt16(version);
  };
  out.WriteUInt8(0xFF);
  out.WriteUInt8(0x77);
  out.WriteUInt8(0x01);
  out.WriteInt16(version);
  versionWord();
  out.WriteInt32(1);
  out.WriteInt32(-1);
  out.WriteInt16(1);
  out.WriteInt16(0);
  out.WriteInt32(0);
  out.WriteInt16(version);
  versionWord();
  out.WriteInt16(version);
  versionWord();
  for (std::int16_t value : {5, 2195, 5, 2195, 0, 1})
    out.WriteInt16(value);
  for (int i = 0; i < 5; ++i)
    out.WriteInt32(0);
  writeDate(out, m_pDb->tdcreate());
  writeDate(out, m_pDb->tdupdate());
  // Never below a handle in use, whatever the seed says.
  const std::uint64_t seed = static_cast<std::uint64_t>(db->getNextAvailableHandle());
  // The field is a signed 32-bit word. A seed of 0x2A0 is written as it is; 0x7FFFFFFF and
  // anything above it become -1.
  out.WriteInt32(seed < 0x7FFFFFFF ? static_cast<std::int32_t>(seed & 0x7FFFFFFF) : -1);
  out.WriteInt32(0);
  out.WriteInt16(0);
  out.WriteInt16(1);
  for (int i = 0; i < 3; ++i)
    out.WriteInt32(0);
  out.WriteInt32(1);
  for (int i = 0; i < 4; ++i)
    out.WriteInt32(0);
}

// ============================================================ summary information

void FileRWManager::writeSummaryInfo(QVDbRWStream& out) {
  QVDbDatabaseSummaryInfo* info = nullptr;
  if (m_pDb == nullptr || qvdbGetSummaryInfo(m_pDb, info) != QVDB::eOk || info == nullptr)
    return;
  // Read once, so the checked number, the number written and the number of loop passes are the
  // same.
  const int count = info->numCustomInfo();
  // The count is a 16-bit field: more properties cannot be written whole.
  if (count < 0 || static_cast<unsigned>(count) > kSummaryPropertyLimit)
    throw std::logic_error(Msg::kDataTooLarge);
  const bool ansi = fileVersion() == kAnsiSummaryVersion;
  // A property the locale's character set cannot hold whole is written
  // with "?" for what it lacks, and named with what the save kept with
  // less.
  bool changed = false;
  auto text = [&](const QVDB::String& value) {
    // The write stands left of the "||" on purpose. With changed first, a lossy key would
    // short-circuit the test and its value would never be written. A lossy key followed by a clean
    // value still leaves changed true.
    if (ansi)
      changed = QVDbRWStream::WriteAnsiString(&out, value) != 0 || changed;
    else
      QVDbRWStream::WriteWideString(&out, value);
  };
  // Call it after the last text of a property. It reports at most one loss for the property and
  // clears the flag, so that the loss is not charged to the next one as well.
  auto name = [&](const std::string& property) {
    if (changed)
      m_saveLosses.add(QVDB::eOk, std::string(Msg::kDrawingPropertyLoss) + property);
    changed = false;
  };
  QVDB::String value;
  // The table's order is the order in the file; each row supplies the getter to call and the name
  // to report.
  for (const auto& property : QVDbDatabaseSummaryInfoImpl::kTexts) {
    // Emptied on every pass, so a getter that sets nothing cannot repeat the previous property's
    // text.
    value = QVDB::String();
    (info->*property.get)(value);
    text(value);
    name(property.name);
  }
  out.WriteInt32(0);
  out.WriteInt32(0);
  writeDate(out, m_pDb->tdcreate());
  writeDate(out, m_pDb->tdupdate());
  out.WriteInt16(static_cast<std::int16_t>(count));
  for (int i = 0; i < count; ++i) {
    QVDB::String key;
    QVDB::String custom;
    info->getCustomSummaryInfo(i, key, custom);
    text(key);
    text(custom);
    name(key.ToUtf8().c_str());
  }
  out.WriteInt32(0);
  out.WriteInt32(0);
}

// ============================================================ preview

void FileRWManager::writePreviewImage(QVDbRWStream& out, unsigned int base) {
  // Stream positions are relative to this stream; adding base turns them into the file addresses
  // that are stored.
  const long start = out.Tell();
  // Every position is a 32-bit file address: a preview that would end past
  // 4 GiB cannot be addressed.
  std::uint64_t total = sizeof kPreviewStart + 4 + 1 + sizeof kPreviewEnd;
  if (m_pDb != nullptr) {
    const QVDB::QVThumbnailImage& image = implOf(m_pDb)->thumbnailImage();
    for (const QVDB::BinaryData* bytes : {&image.header(), &image.bmp(), &image.wmf(), &image.png()})
      if (!bytes->empty())
        total += 9 + bytes->size();
  }
  if (start < 0 || static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(start) + total > 0xFFFFFFFFull)
    throw std::logic_error(Msg::kDataTooLarge);
  out.PutBytes(kPreviewStart, sizeof kPreviewStart);
  const long sizeAt = out.Tell();
  // Holds the place of the size, which is filled in once the end of the images is known.
  out.WriteUInt32(0xFFFFFFFF);
  if (m_pDb != nullptr) {
    QVDbDatabaseImpl* db = implOf(m_pDb);
    db->setPreviewOffset(base + static_cast<std::uint32_t>(start));
    const QVDB::QVThumbnailImage& image = db->thumbnailImage();
    // The bytes belong to the database's thumbnail and are only pointed at, so that image must not
    // change until the entries are written out. startAt is the stream position of the address word
    // to fill in later.
    struct Entry {
      unsigned char code;
      const QVDB::BinaryData* bytes;
      long startAt;
    };
    std::vector<Entry> entries;
    if (image.hasHeader())
      entries.push_back({1, &image.header(), 0});
    if (image.hasBmp())
      entries.push_back({2, &image.bmp(), 0});
    if (image.hasWmf())
      entries.push_back({3, &image.wmf(), 0});
    if (image.hasPng())
      entries.push_back({6, &image.png(), 0});
    out.WriteUInt8(static_cast<std::uint8_t>(entries.size()));
    // The whole entry table goes out before any image, with each address left open. With base
    // 0x1000, start 0 and one BMP, the address word is at 22 and the image begins at 30, so 0x101E
    // is stored there.
    for (Entry& entry : entries) {
      out.WriteUInt8(entry.code);
      entry.startAt = out.Tell();
      out.WriteUInt32(0xFFFFFFFF);
      out.WriteUInt32(entry.bytes->size());
    }
    for (const Entry& entry : entries) {
      const long here = out.Tell();
      out.Seek(entry.startAt, QVDB::kSeekFromStart);
      out.WriteUInt32(base + static_cast<std::uint32_t>(here));
      // Back to the end of what is written; otherwise the image would overwrite the entry table.
      out.Seek(here, QVDB::kSeekFromStart);
      if (!entry.bytes->empty())
        out.PutBytes(entry.bytes->data(), entry.bytes->size());
    }
  }
  const long end = out.Tell();
  out.Seek(sizeAt, QVDB::kSeekFromStart);
  // Counts what lies between the size word and the end marker, without either of them. The lone
  // 1000-byte BMP gives 1 + 9 + 1000 = 1010.
  out.WriteUInt32(static_cast<std::uint32_t>(end - sizeAt - 4));
  out.Seek(end, QVDB::kSeekFromStart);
  out.PutBytes(kPreviewEnd, sizeof kPreviewEnd);
}

// Reads the entry table back. Here data begins at the count byte, and base is the file address of
// that byte: the address 0x101E with base 0x1014 gives index 10, right behind one entry. False
// means a malformed table; true also covers having nothing to take. The database is changed only
// at the very end, so a failure keeps its old thumbnail.
bool FileRWManager::takePreviewImages(const QVDB::BinaryData& data, std::int64_t base) {
  const std::uint64_t size = data.size();
  if (m_pDb == nullptr || size == 0)
    return true;
  const unsigned count = data[0];
  if (count == 0 || count > kMaxPreviewEntries)
    return true;
  // The whole table must be present before it is walked: two entries need 1 + 2 * 9 = 19 bytes.
  if (size < 1 + static_cast<std::uint64_t>(count) * kPreviewEntrySize)
    return false;
  QVDB::QVThumbnailImage image;
  // By kind code: 1 the header data, 2 a BMP, 3 a WMF, 6 a PNG; a kind
  // named twice keeps its first image.
  QVDB::BinaryData* const byKind[] = {nullptr, &image.header(), &image.bmp(), &image.wmf(),
                                      nullptr, nullptr,         &image.png()};
  bool seen[sizeof byKind / sizeof byKind[0]] = {};
  const unsigned char* entry = data.data() + 1;
  for (unsigned i = 0; i < count; ++i, entry += kPreviewEntrySize) {
    const unsigned code = entry[0];
    // Codes 0, 4, 5 and those above 6 have no target, and a single one of them rejects the whole
    // preview.
    QVDB::BinaryData* target = code < sizeof byKind / sizeof byKind[0] ? byKind[code] : nullptr;
    if (target == nullptr)
      return false;
    // A repeated kind is skipped before its start and size are looked at, so bad values there do
    // not fail the read.
    if (seen[code])
      continue;
    seen[code] = true;
    // Signed 64-bit arithmetic makes an address below base come out negative, where 32-bit
    // unsigned would wrap to a large index.
    const std::int64_t start = static_cast<std::int64_t>(QVDB::LittleEndian::read32(entry + 1)) - base;
    const std::uint32_t length = QVDB::LittleEndian::read32(entry + 5);
    // The order matters: once start is known not to exceed size, size - start cannot wrap. With
    // size 100 and start 90, a length of 10 passes and 11 fails. An empty image may start exactly
    // at the end.
    if (start < 0 || static_cast<std::uint64_t>(start) > size || length > size - static_cast<std::uint64_t>(start))
      return false;
    target->resize(length);
    if (length != 0)
      std::memcpy(target->data(), data.data() + start, length);
  }
  // Replaces the thumbnail as a whole: kinds missing from the table are empty in the new one.
  implOf(m_pDb)->setThumbnailImage(std::move(image));
  return true;
}

// ============================================================ object free space

void FileRWManager::writeObjFreeSpace(QVDbRWStream& out, unsigned int, unsigned long n) {
  if (m_pDb == nullptr)
    return;
  const QVDbDate update = m_pDb->tdupdate();
  // Shared by both layouts. Being unsigned, 0xFFFFFFFF widens to 64 bits with a zero upper half; a
  // signed -1 would fill all eight bytes.
  static constexpr std::uint32_t kValues[8] = {50, 0, 100, 0, 512, 0, 0xFFFFFFFF, 0};
  if (fileVersion() >= kWideFreeSpaceFrom) {
    // This layout takes 89 bytes and has no objects section offset; the older one below takes 53.
    out.WriteInt64(static_cast<std::int64_t>(n));
    out.WriteUnt64(0);
    out.WriteUInt32(update.julianDay());
    out.WriteUInt32(update.msecsPastMidnight());
    out.WriteUInt8(4);
    for (std::uint32_t value : kValues)
      out.WriteUnt64(value);
    return;
  }
  // The count is a 32-bit field below 2010.
  if (n > 0x7FFFFFFFul)
    throw std::logic_error(Msg::kDataTooLarge);
  out.WriteInt32(static_cast<std::int32_t>(n));
  out.WriteInt32(0);
  out.WriteInt32(static_cast<std::int32_t>(update.julianDay()));
  out.WriteInt32(static_cast<std::int32_t>(update.msecsPastMidnight()));
  // Written as it stands now, so the offset has to be set before this call.
  out.WriteUInt32(m_objectsSectionOffset);
  out.WriteUInt8(4);
  for (std::uint32_t value : kValues)
    out.WriteUInt32(value);
}

// ============================================================ template

void FileRWManager::writeTemplate(QVDbRWStream& out, unsigned int) {
  if (m_pDb == nullptr)
    return;
  out.WriteInt16(0);
  out.WriteUInt16(static_cast<std::uint16_t>(m_pDb->getMEASUREMENT()));
}

// The engine keeps no file dependencies to write.
void FileRWManager::writeFileDepList(QVDbRWStream&, unsigned int) {}

// Overwrites one 32-bit word at pos and returns the stream to where it was. pos moves past the
// word, from 100 to 104, so repeated calls with the same variable fill consecutive words.
void FileRWManager::UpdateUInt32(QVDbRWStream& s, long& pos, unsigned int value) {
  const long back = s.Tell();
  s.Seek(pos, QVDB::kSeekFromStart);
  s.WriteUInt32(value);
  pos = s.Tell();
  s.Seek(back, QVDB::kSeekFromStart);
}
