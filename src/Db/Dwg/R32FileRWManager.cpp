/*
 * Reads and writes drawing files made of 32-byte aligned pages: a header page leads to a packed
 * page map, which locates the section map, which lists the named sections holding the data. On
 * reading, ReadMetaData follows that chain, then ForcePageDataLoading runs a loader for each
 * section it knows. On writing, WriteMetaDataEx creates the sections in a fixed order; WriteMaps
 * then adds both maps, the header page and the leading bytes, which need the page ids, sizes and
 * addresses gathered before. Both directions share m_pInfo (header, pages, sections) and the two
 * pack buffers; m_objectMap links the object records to the handles section.
 */
#include <QV/Db/R32FileRWManager.h>

#include <QV/Base/Hooks.h>
#include <QV/Base/BitIterator.h>
#include <QV/Base/DwgVersion.h>
#include <QV/Db/DwgStream.h>
#include <QV/Db/StreamWith16Crc.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DwgStreams.h>
#include <QV/Db/FileSectionR32.h>
#include <QV/Db/GapsMapItem.h>
#include <QV/Db/GapsTreeNode.h>
#include <QV/Db/MemoryStream.h>
#include <QV/Db/PageHeader.h>
#include <QV/Db/DsRecordsSet.h>
#include <QV/Db/PagedMemoryStream.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/R32Checksum.h>
#include <QV/Db/RWBinaryRamBuf.h>
#include <QV/Db/RWStream.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/DwgXmlDump.h>
#include <QV/XmlIO/FS.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "Dwg/DwgSentinels.h"
#include "Solids/ModelerGeometryImpl.h"
#include "Dwg/DsManager.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace {

namespace Msg = QVDB::DbMessages;

constexpr int kVersion2004 = 25;
// The "From" limit is tested with >=, the "Above" limits with >, so code 32 itself passes its test
// while code 30 does not get the data-storage section loaded.
constexpr int kMaintenance32From = 32;
constexpr int kDataStorageAbove = 30;
// Trace data goes to files above this version (from AC1024 on).
constexpr int kLastVersionWithoutTrace = 28;
// A section's data may be at most this many times the file's size.
constexpr std::uint64_t kMostPackedRatio = 64;
// The highest field ReadMetaData takes from this block starts at 0x24 and ends before 0x28, so the
// block must not get shorter than that.
constexpr std::uint32_t kFirstBytesEnd = 0x2C;
// Two 32-bit maintenance values lie here and at 0x40. ReadMetaData reads them one after the other,
// so WriteFirst80 has to keep them adjacent.
constexpr std::uint32_t kLongMaintenanceAt = 0x3C;
// In the page map a gap carries four words of tree links behind its id and size, 24 bytes in all,
// where a plain page takes 8.
constexpr std::uint32_t kGapTreeWords = 4;
// Length of the section map's fixed start. WriteSectionsMap writes exactly five words, and
// LoadSectionsMap uses just the first, the number of sections.
constexpr std::uint32_t kSectionMapWords = 5;
constexpr std::uint32_t kSentinelSize = 16;
// Room a side-section string check leaves for its count and a data block.
constexpr std::uint64_t kStringMargin = 18;
// Beyond what any file holds: a system page lists at most 24 bytes for
// every 32 bytes of the file, plus the fixed parts of the section map.
constexpr std::uint64_t kSysPageSlack = 0x10000;
// The largest decompressed page size a compressed section may ask for.
constexpr std::uint32_t kMaxPageSize = 0x40000;
// System pages start on a multiple of this and their recorded sizes are multiples of it. padToPage
// and roundToPage must use the same value, or the offsets summed up by LoadPagesMap would drift
// from the file.
constexpr std::uint32_t kPageAlign = 32;
constexpr size_t kVersionTextSize = 6;
constexpr std::int32_t kObjectsMark = 0x0DCA;
constexpr std::uint16_t kCrcSeed = 0xC0C1;
// Version codes from which a section's size is followed by a zero word,
// and from which the header and classes take the 2007 stream's layout.
constexpr int kSizeWordAbove = 27;
constexpr int kHeaderTailAbove = 19;
constexpr int kHeaderTail2Above = 23;

using QVDB::DwgSentinels::kClassesEnd;
using QVDB::DwgSentinels::kClassesStart;
using QVDB::DwgSentinels::kHeaderEnd;
using QVDB::DwgSentinels::kHeaderStart;

// Rounds up to a multiple of 32: 0 stays 0, 32 stays 32 and 33 becomes 64. The result is cut to 32
// bits.
std::uint32_t roundToPage(std::uint64_t size) {
  return static_cast<std::uint32_t>((size + kPageAlign - 1) / kPageAlign * kPageAlign);
}

[[noreturn]] void dwgNeedsRecovery() { throw std::logic_error(Msg::kDwgNeedsRecovery); }
[[noreturn]] void fileNeedsRecovery() { throw std::logic_error(Msg::kFileNeedsRecovery); }

QVDbDatabaseImpl* implOf(QVDbDatabase* db) { return QVDbDatabaseImpl::getImpl(db); }

// Gives 0 when the position is at or behind the end, since the unsigned subtraction would
// otherwise wrap: size 10 and position 12 must not yield a huge count.
std::uint64_t leftIn(IQVDbRWFileBuf& stream) {
  const std::uint64_t size = stream.GetSize();
  const auto at = static_cast<std::uint64_t>(stream.Tell());
  return at < size ? size - at : 0;
}

void skip(QVDbRWStream& stream, long count) { stream.Seek(count, QVDB::kSeekFromCurrent); }

// A section name from a file as a dump may take it for a file name: control
// characters become escapes of the dump's own form; the dump escapes the
// rest ("/", ":" and the like) and refuses "." and "..".
std::wstring dumpName(const QVDB::String& name) {
  // A space (0x20) is kept as it is; 0x1F and 0x7F are examples of characters that become "#" and
  // their hex code.
  std::wstring out;
  for (unsigned long i = 0; i < name.length(); ++i) {
    const wchar_t c = name.c_str()[i];
    if (c < 0x20 || c == 0x7F)
      out += L"#" + QVFS::CharCodeToHex(static_cast<short>(c));
    else
      out += c;
  }
  return out;
}

// The section's stream takes the manager's place as the raw stream while a
// loader runs, and the file comes back afterwards, whatever the loader did.
class RawStreamSwap {
 public:
  RawStreamSwap(FileRWManager& manager, QVDbRWStream* section, bool& owns)
      : m_manager(manager), m_pBefore(manager.RawStream()), m_owns(owns), m_bOwned(owns) {
    // The ownership flag is down during both SetRawStream calls: it is cleared before the section
    // goes in and gets its old value back only after the file has returned. Keep that order here
    // and in the destructor.
    m_owns = false;
    m_manager.SetRawStream(section);
  }
  RawStreamSwap(const RawStreamSwap&) = delete;
  RawStreamSwap& operator=(const RawStreamSwap&) = delete;
  ~RawStreamSwap() {
    m_manager.SetRawStream(m_pBefore);
    m_owns = m_bOwned;
  }

 private:
  FileRWManager& m_manager;
  QVDbRWStream* m_pBefore;
  // Refers to the manager's own flag, so the manager must outlive this object.
  bool& m_owns;
  bool m_bOwned;
};

}  // namespace

// m_pFile keeps the file stream for the manager's whole life, while RawStream() changes to a
// section during LoadSection. Code that needs the real file therefore goes through m_pFile.
R32FileRWManager::R32FileRWManager(QVDbRWStream* raw, QVDbDatabase& db, const wchar_t* text)
    : FileRWManager(raw, db, text),
      m_pInfo(std::make_unique<QVDbIncrementalInfoR32>(implOf(&db)->GetXmlDump())),
      m_pFile(raw) {
  // WriteSectionsMap looks sections up by these names and in this order. A section whose name is
  // not in the table is not listed in the map, even if its pages were written.
  static const wchar_t* const kNames[] = {
      L"",
      L"*1AcDb:Trace",
      L"AcDb:SummaryInfo",
      L"AcDb:Preview",
      L"AcDb:VBAProject",
      L"AcDb:AppInfo",
      L"AcDb:FileDepList",
      L"AcDb:AcDsPrototype_1b",
      L"AcDb:RevHistory",
      L"AcDb:Security",
      L"AcDb:AcDbObjects",
      L"AcDb:ObjFreeSpace",
      L"AcDb:Template",
      L"AcDb:Handles",
      L"AcDb:Classes",
      L"AcDb:AuxHeader",
      L"AcDb:Header",
  };
  for (const wchar_t* name : kNames)
    m_standardSectionNames.emplace_back(name);
}

R32FileRWManager::~R32FileRWManager() = default;

// ============================================================ reading

std::uint32_t R32FileRWManager::ReadMetaData() {
  QVDbRWStream* file = m_pFile;
  // The leading bytes and the header page must both be present; with this checked once, the
  // fixed-offset reads below stay inside the file.
  if (file == nullptr || file->GetSize() < kHeaderPageOffset + QVDbR32FileHeader::kPageSize)
    dwgNeedsRecovery();
  QVDbDatabaseImpl* db = implOf(m_pDb);
  seekRaw(0, Msg::kDwgNeedsRecovery);
  std::uint8_t first[kFirstBytesEnd];
  file->GetBytes(first, sizeof first);
  // The bytes are joined by hand, low byte first, so the result does not depend on the byte order
  // of the machine: 0x34 0x12 gives 0x1234.
  auto le16 = [&first](unsigned at) { return static_cast<std::uint16_t>(first[at] | first[at + 1] << 8); };
  auto le32 = [&first](unsigned at) {
    return static_cast<std::uint32_t>(first[at]) | static_cast<std::uint32_t>(first[at + 1]) << 8 |
           static_cast<std::uint32_t>(first[at + 2]) << 16 | static_cast<std::uint32_t>(first[at + 3]) << 24;
  };
  db->setLastSavedAsMaintenanceVersion(static_cast<QVDB::MaintenanceReleaseVersion>(first[0x0B]));
  db->setFirstBytesFlag(first[0x0C]);
  db->setPreviewOffset(le32(0x0D));
  db->setOriginalFileVersion(static_cast<QVDB::AcDbDwgVersion>(first[0x11]));
  db->setOriginalFileMaintenanceVersion(static_cast<QVDB::MaintenanceReleaseVersion>(first[0x12]));
  takeFileCodePage(static_cast<int>(le16(0x13)));
  db->securityParams().flags = le32(0x18);
  db->setSummaryInfoAddress(le32(0x20));
  db->setVbaProjectAddress(le32(0x24));

  // From code 32 on, the single maintenance bytes taken above are replaced by the 32-bit values at
  // 0x3C and 0x40. Both setters must run after the byte versions, or the short values would win.
  if (fileVersion() >= kMaintenance32From) {
    seekRaw(kLongMaintenanceAt, Msg::kDwgNeedsRecovery);
    const std::int32_t saved = file->ReadInt32();
    const std::int32_t writer = file->ReadInt32();
    // Only the low 16 bits count. WriteFirst80 sign-extends a 16-bit value here, so -1 is stored
    // as 0xFFFFFFFF and comes back as 0xFFFF before the cast.
    db->setLastSavedAsMaintenanceVersion(static_cast<QVDB::MaintenanceReleaseVersion>(saved & 0xFFFF));
    db->setOriginalFileMaintenanceVersion(static_cast<QVDB::MaintenanceReleaseVersion>(writer & 0xFFFF));
  }
  // The three loads depend on each other: the header page gives the page map's address, and the
  // page map turns the section map's page id into an offset.
  LoadHeaderPage();
  LoadPagesMap();
  LoadSectionsMap();
  return 0;
}

std::uint32_t R32FileRWManager::LoadHeaderPage() {
  seekRaw(kHeaderPageOffset, Msg::kDwgNeedsRecovery);
  std::uint8_t page[QVDbR32FileHeader::kPageSize];
  m_pFile->GetBytes(page, sizeof page);
  m_pInfo->m_header.Read(page);
  return 0;
}

// Loads one packed system page, either the page map or the section map, checks it and returns its
// unpacked body as a stream. Both shared buffers are overwritten, so nothing may rely on their old
// contents across this call.
std::unique_ptr<QVDbMemoryStream> R32FileRWManager::LoadSysPage(std::uint32_t type, std::uint64_t address) {
  const std::uint64_t total = m_pFile->GetSize();
  // The first test keeps the subtraction in the second from wrapping when the address lies behind
  // the end of the file.
  if (address > total || total - address < SysPageHeaderR32::kSize)
    fileNeedsRecovery();
  if (m_pFile->Seek(static_cast<long>(address), QVDB::kSeekFromStart) != static_cast<long>(address))
    fileNeedsRecovery();
  SysPageHeaderR32 header;
  header.m_pageType = type;
  std::uint8_t raw[SysPageHeaderR32::kSize];
  header.Read(*m_pFile, raw);
  // The header is also kept in m_pInfo, and this happens before the sizes and the checksum are
  // tested; the copy alone does not show that the page was accepted.
  if (type == SysPageHeaderR32::kPageMapType)
    m_pInfo->m_pageMapHeader = header;
  else
    m_pInfo->m_sectionMapHeader = header;
  // Both sizes must fit the file before anything is made from them.
  if (header.m_comprSize > total - address - SysPageHeaderR32::kSize || header.m_decomprSize > total + kSysPageSlack)
    fileNeedsRecovery();

  m_packedBuffer.resize(header.m_comprSize);
  if (header.m_comprSize != 0)
    m_pFile->GetBytes(m_packedBuffer.data(), header.m_comprSize);
  // writeSysPage computes the checksum while the checksum field is zero, so bytes 16 to 19 of the
  // raw copy are cleared before it is computed again. header.m_checksum still holds the stored
  // value for the comparison.
  std::memset(raw + 16, 0, 4);
  // The sum runs over the header first, and its result seeds the sum over the packed body, in the
  // same order as in writeSysPage.
  if (checksum(checksum(0, raw, SysPageHeaderR32::kSize), m_packedBuffer) != header.m_checksum)
    fileNeedsRecovery();
  m_compressor.Unpack(m_packedBuffer, m_unpackedBuffer, header.m_decomprSize);
  // A page that yields less than it announces leaves its end undefined.
  if (m_compressor.GetDstLen() != header.m_decomprSize)
    fileNeedsRecovery();
  return std::make_unique<QVDbMemoryStream>(m_unpackedBuffer.data(), m_unpackedBuffer.size());
}

// Rebuilds the list of pages from pairs of id and size. The map stores no offsets: each page
// starts where the one before it ends, so every entry, gaps included, must be counted in file
// order.
std::uint32_t R32FileRWManager::LoadPagesMap() {
  QVDbR32FileHeader& header = m_pInfo->m_header;
  if (header.m_pageMapAddress < 0)
    dwgNeedsRecovery();
  std::unique_ptr<QVDbMemoryStream> page =
      LoadSysPage(SysPageHeaderR32::kPageMapType, static_cast<std::uint64_t>(header.m_pageMapAddress));
  // map reads through page, so leftIn(*page) always reflects what has been read from map.
  QVDbRWStream map(*page);
  // With entries of 128 and 64 bytes, the first page lies at kPagesStart, the second at
  // kPagesStart + 128, and a third would start at kPagesStart + 192.
  std::uint64_t offset = kPagesStart;
  std::int32_t lastId = 0;
  std::uint64_t lastEnd = 0;
  bool any = false;
  while (leftIn(*page) != 0) {
    if (leftIn(*page) < 8)
      dwgNeedsRecovery();
    const std::int32_t id = map.ReadInt32();
    const std::int32_t size = map.ReadInt32();
    // A page's size may reach past the end of the file (writers round the
    // last one up); where a page lies is checked when it is read.
    if (size < 0)
      dwgNeedsRecovery();
    // A negative id marks a gap. It goes into the page list and the gap tree but not into
    // m_pageIndex, so PageItem does not find it.
    if (id < 0) {
      if (leftIn(*page) < 4 * kGapTreeWords)
        dwgNeedsRecovery();
      auto gap = std::make_unique<GapsMapItem>(id, static_cast<std::uint32_t>(size), offset);
      GapsMapItem* item = gap.get();
      m_pInfo->m_pages.push_back(std::move(gap));
      // The tree node keeps an iterator to the list entry just appended, so the push_back has to
      // come first.
      item->m_node = m_pInfo->m_gapsTree.insertNode(item->getPageSize(), std::prev(m_pInfo->m_pages.end()));
      item->m_parent = map.ReadInt32();
      item->m_left = map.ReadInt32();
      item->m_right = map.ReadInt32();
      item->m_reservedZero = map.ReadInt32();
    } else {
      // Ids are bounded by the array size from the header page. The unsigned comparison also means
      // that a negative array size acts as a very large bound.
      if (static_cast<std::uint32_t>(id) > static_cast<std::uint32_t>(header.m_pageArraySize))
        dwgNeedsRecovery();
      m_pInfo->m_pages.push_back(std::make_unique<PagesMapItem>(id, static_cast<std::uint32_t>(size), offset));
      m_pInfo->m_pageIndex[id] = std::prev(m_pInfo->m_pages.end());
      lastId = id;
      lastEnd = offset + static_cast<std::uint64_t>(size);
      any = true;
    }
    // Gaps and pages both move the offset on; leaving out the gaps would shift every later page.
    offset += static_cast<std::uint64_t>(size);
  }
  // The last listed page must match the id and the end address in the header page, which
  // WritePagesMap measures from kPagesStart. A map with nothing but gaps, or an empty one, is
  // refused as well.
  if (!any || lastId != header.m_lastPageId ||
      static_cast<std::int64_t>(lastEnd - kPagesStart) != header.m_lastPageEndAddress)
    dwgNeedsRecovery();
  return 0;
}

// Creates one section object per map entry. The page map must be loaded already, because the
// header names the section map by page id and PageOffset throws when that id is not listed.
std::uint32_t R32FileRWManager::LoadSectionsMap() {
  const std::uint64_t address = PageOffset(m_pInfo->m_header.m_sectionMapId);
  std::unique_ptr<QVDbMemoryStream> page = LoadSysPage(SysPageHeaderR32::kSectionMapType, address);
  QVDbRWStream map(*page);
  if (leftIn(*page) < 4 * kSectionMapWords)
    dwgNeedsRecovery();
  const std::int32_t count = map.ReadInt32();
  // The other four words are read only to bring the stream to the first section entry.
  for (std::uint32_t i = 1; i < kSectionMapWords; ++i)
    map.ReadInt32();
  m_pInfo->m_sectionNames.clear();
  // A count of zero or below runs no round and leaves the file without sections.
  for (std::int32_t i = 0; i < count; ++i) {
    auto section = std::make_unique<QVDbFileSectionR32>(*m_pFile);
    section->m_pRWManager = this;
    section->Read(map);
    // A stored page occupies its size in the file; a compressed one may
    // not ask for more memory than any writer uses.
    const std::uint64_t maxPage = section->m_compressed == 2 ? kMaxPageSize : m_pFile->GetSize();
    if (section->m_pageSize > maxPage)
      dwgNeedsRecovery();
    // The name is copied first because release() leaves the section pointer null. m_sectionNames
    // keeps the order of the file, which ForcePageDataLoading and the dump follow.
    const QVDB::String name = section->m_name;
    m_pInfo->putSection(section.release());
    m_pInfo->m_sectionNames.push_back(name);
  }
  return 0;
}

std::uint32_t R32FileRWManager::LoadAuxHeader() { return 0; }

// Returns null for an unknown id. The index holds iterators into m_pages, so an entry that leaves
// the list must leave the index too.
const PagesMapItem* R32FileRWManager::PageItem(std::int32_t pageId) const {
  const auto found = m_pInfo->m_pageIndex.find(pageId);
  return found != m_pInfo->m_pageIndex.end() ? found->second->get() : nullptr;
}

// In contrast to PageItem an unknown id is an error here, so callers get a usable offset or an
// exception.
std::uint64_t R32FileRWManager::PageOffset(int pageId) const {
  const PagesMapItem* item = PageItem(pageId);
  if (item == nullptr)
    dwgNeedsRecovery();
  return item->getPageOffset();
}

// Loads the stored pages of one section through the section object itself. An unknown name is
// reported by the status and does not throw.
std::uint32_t R32FileRWManager::LoadPagesData(const std::wstring& name) {
  QVDbFileSectionR32* section = m_pInfo->section(QVDB::String(name.c_str()));
  if (section == nullptr)
    return QVDB::eInvalidInput;
  section->m_pRWManager = this;
  section->LoadStoredPages();
  return 0;
}

// Runs a loader with the named section in place of the raw stream. A missing or empty section
// gives eInvalidInput without calling the loader, and a std::exception from the loader is logged
// and turned into the same status.
std::uint32_t R32FileRWManager::LoadSection(const wchar_t* name, const std::function<void()>& loader) {
  QVDbFileSectionR32* section = m_pInfo->section(QVDB::String(name));
  if (section == nullptr)
    return QVDB::eInvalidInput;
  // The swap object must live until the loader is done; its destructor puts the file back on every
  // way out, including the early return for an empty section.
  RawStreamSwap swap(*this, section, m_bOwnsRawStream);
  if (section->GetSize() == 0)
    return QVDB::eInvalidInput;
  try {
    loader();
  } catch (const std::exception& e) {
    Log::Get("core")->error(Msg::kExceptionInLoadingSectionLog, Log::wconv(name).c_str(), e.what());
    return QVDB::eInvalidInput;
  }
  return 0;
}

// Reads from RawStream(), which is the data-storage section when LoadSection makes the call, so
// offset counts from the start of that section. The size is only logged; DsIn works from the
// stream position.
std::uint32_t R32FileRWManager::LoadDataSegPrototype(unsigned long offset, unsigned long size) {
  RawStream()->Seek(static_cast<long>(offset), QVDB::kSeekFromStart);
  Log::Get("core")->trace(Msg::kLoadDataSegPrototypeLog, static_cast<size_t>(size));
  QvDsManager manager;
  manager.SetDb(database());
  manager.SetBuf(RawStream());
  return manager.DsIn();
}

// Loads the pages of every listed section first and then interprets the sections one by one. The
// results of LoadSection are ignored on purpose of the flow: a section that is missing or fails to
// parse does not stop the ones after it.
std::uint32_t R32FileRWManager::ForcePageDataLoading() {
  const std::vector<QVDB::String> names = m_pInfo->m_sectionNames;
  for (const QVDB::String& name : names)
    LoadPagesData(std::wstring(name.c_str()));

  const int version = fileVersion();
  auto sectionSize = [this](const wchar_t* name) {
    QVDbFileSectionR32* section = m_pInfo->section(QVDB::String(name));
    return section != nullptr ? section->GetSize() : 0;
  };
  // Classes, header and handles go before the objects, since object records refer to classes by
  // number and the handle map tells where each record lies.
  LoadSection(L"AcDb:Classes", [this, version] {
    // Only code 25 takes the 2004 streams for classes, header and objects. Any other code falls
    // into the else branch, so a new version gets the later layouts unless a case is added.
    if (version == kVersion2004) {
      QVDwgFileStream stream;
      LoadClasses(stream, 0);
    } else {
      QVDwgR21FileSplitStream stream;
      LoadClasses(stream, 0);
    }
  });
  LoadSection(L"AcDb:Header", [this, version] {
    if (version == kVersion2004) {
      QVDwgFileSplitStream stream;
      stream.separateIds(false);
      LoadHeader(stream, 0);
    } else {
      QVDwgR21FileSplitStream stream;
      LoadHeader(stream, 0);
    }
  });
  // sectionSize is captured by reference, which holds because LoadSection calls the loader before
  // it returns.
  LoadSection(L"AcDb:Template",
              [this, &sectionSize] { LoadTemplate(0, static_cast<int>(sectionSize(L"AcDb:Template"))); });
  LoadSection(L"AcDb:Handles", [this] { LoadHandles(0); });
  if (version > kDataStorageAbove)
    LoadSection(L"AcDb:AcDsPrototype_1b", [this, &sectionSize] {
      LoadDataSegPrototype(0, static_cast<unsigned long>(sectionSize(L"AcDb:AcDsPrototype_1b")));
    });
  LoadSection(L"AcDb:AcDbObjects", [this, version] {
    if (version == kVersion2004) {
      QVDwgFileSplitStream stream;
      LoadObjects(stream);
    } else {
      QVDwgR24FileSplitStream stream;
      LoadObjects(stream);
    }
  });
  LoadSection(L"AcDb:AppInfo", [this] { LoadAppInfo(); });
  LoadSection(L"AcDb:SummaryInfo", [this] { LoadSummaryInfo(); });
  LoadSection(L"AcDb:Preview", [this] { LoadPreview(); });
  LoadSection(L"*1AcDb:Trace", [this] { LoadTrace(); });
  // Runs after the last loader, because sections reach this manager through the pointer that is
  // cleared here.
  detachSections();
  return 0;
}

void R32FileRWManager::detachSections() {
  // The file stream lives only for the read; what was not loaded stays so.
  for (const QVDB::String& name : m_pInfo->m_sectionNames)
    if (QVDbFileSectionR32* section = m_pInfo->section(name))
      section->m_pRWManager = nullptr;
}

// ====================================================== side sections

std::uint32_t R32FileRWManager::LoadAppInfo() {
  QVDbFileSectionR32* section = m_pInfo->section(QVDB::String(L"AcDb:AppInfo"));
  if (section == nullptr || section->GetSize() == 0)
    return QVDB::eInvalidInput;
  section->m_pRWManager = this;
  section->Rewind();
  QVDbRWStream& in = *section;
  const int version = fileVersion();
  const std::uint64_t end = section->GetSize();
  auto at = [section] { return static_cast<std::uint64_t>(section->Tell()); };

  // Everything is read into a local first. If a read throws halfway, the database keeps the values
  // it had.
  QVDB::AppInfo info;
  if (version == kVersion2004) {
    // The first byte is only a look ahead: a 3 selects the wide-string layout, and the rewind lets
    // the chosen branch read that byte again as part of its first field.
    const std::uint8_t first = in.ReadUInt8();
    section->Rewind();
    if (first == 3) {
      info.firstInteger = in.ReadUInt32();
      QVDbRWStream::ReadWideString(section, info.name);
      info.secondInteger = in.ReadUInt32();
      // Each string after the name is preceded by a 16-byte block, which is passed over here and
      // for which writeAppInfo writes zeros.
      skip(in, kSentinelSize);
      QVDbRWStream::ReadWideString(section, info.version);
      skip(in, kSentinelSize);
      QVDbRWStream::ReadWideString(section, info.comment);
      if (at() < end) {
        skip(in, kSentinelSize);
        QVDbRWStream::ReadWideString(section, info.product);
      }
    } else {
      QVDB::String dropped;
      QVDbRWStream::ReadAnsiString(section, info.name);
      info.firstInteger = in.ReadUInt32();
      QVDbRWStream::ReadAnsiString(section, dropped);
      QVDbRWStream::ReadAnsiString(section, info.product);
      QVDbRWStream::ReadAnsiString(section, info.version);
    }
  } else {
    info.firstInteger = in.ReadUInt32();
    QVDbRWStream::ReadWideString(section, info.name);
    info.secondInteger = in.ReadUInt32();
    skip(in, kSentinelSize);
    QVDbRWStream::ReadWideString(section, info.version);
    // The comment and the product may be absent. The margin of 18 covers the 16-byte block and a
    // 2-byte count: in a section of 200 bytes the string is read from position 181 but not from
    // 182.
    if (at() + kStringMargin < end) {
      skip(in, kSentinelSize);
      QVDbRWStream::ReadWideString(section, info.comment);
    }
    if (at() + kStringMargin < end) {
      skip(in, kSentinelSize);
      QVDbRWStream::ReadWideString(section, info.product);
    }
  }
  QVDB::AppInfo& target = implOf(m_pDb)->appInfo();
  target.firstInteger = info.firstInteger;
  target.name = info.name;
  target.secondInteger = info.secondInteger;
  target.version = info.version;
  target.comment = info.comment;
  target.product = info.product;
  // The blocks were skipped in the section, so the database's copies are cleared and do not keep
  // values from an earlier state.
  std::memset(target.versionBlock, 0, sizeof target.versionBlock);
  std::memset(target.commentBlock, 0, sizeof target.commentBlock);
  std::memset(target.productBlock, 0, sizeof target.productBlock);
  return 0;
}

// Takes the strings strictly in file order; swapping two setters would swap the values, as nothing
// in the section says which string is which.
std::uint32_t R32FileRWManager::LoadSummaryInfo() {
  QVDbFileSectionR32* section = m_pInfo->section(QVDB::String(L"AcDb:SummaryInfo"));
  if (section == nullptr || section->GetSize() == 0)
    return QVDB::eInvalidInput;
  section->m_pRWManager = this;
  section->Rewind();
  const bool wide = fileVersion() != kVersion2004;
  // One reader for both forms: code 25 stores narrow strings, the other versions wide ones.
  auto text = [section, wide] {
    QVDB::String value;
    if (wide)
      QVDbRWStream::ReadWideString(section, value);
    else
      QVDbRWStream::ReadAnsiString(section, value);
    return value;
  };
  QVDbDatabaseSummaryInfoImpl& summary = implOf(m_pDb)->summaryInfo();
  summary.setTitle(text().c_str());
  summary.setSubject(text().c_str());
  summary.setAuthor(text().c_str());
  summary.setKeywords(text().c_str());
  summary.setComments(text().c_str());
  summary.setLastSavedBy(text().c_str());
  summary.setRevisionNumber(text().c_str());
  summary.setHyperlinkBase(text().c_str());
  // Passes over six 32-bit words, 24 bytes, that lie between the fixed strings and the count of
  // custom entries.
  for (int i = 0; i < 6; ++i)
    section->ReadInt32();
  const std::uint16_t count = section->ReadUInt16();
  for (std::uint16_t i = 0; i < count; ++i) {
    // Name and value are read in separate statements because C++ does not fix the order in which
    // the arguments of one call are evaluated.
    const QVDB::String name = text();
    const QVDB::String value = text();
    summary.addCustomSummaryInfo(name.c_str(), value.c_str());
  }
  return 0;
}

std::uint32_t R32FileRWManager::LoadPreview() {
  QVDbFileSectionR32* section = m_pInfo->section(QVDB::String(L"AcDb:Preview"));
  if (section == nullptr || section->GetSize() == 0)
    return QVDB::eInvalidInput;
  section->m_pRWManager = this;
  section->Rewind();
  // The picture entries hold positions in the file, while the section is read from 0, so the file
  // address of the preview is subtracted. With a preview at 480, an entry saying 560 means byte 80
  // of the section.
  const std::int64_t base = implOf(m_pDb)->previewOffset();
  const std::uint64_t size = section->GetSize();
  section->Seek(kSentinelSize, QVDB::kSeekFromStart);
  section->ReadInt32();
  const std::uint8_t count = section->ReadUInt8();
  // Zero pictures or more than three end the loading with success, and the thumbnail in the
  // database stays as it was.
  if (count == 0 || count > 3)
    return 0;

  QVDB::QVThumbnailImage image;
  // The order here fixes the slot numbers used below: code 1 goes to slot 0, 2 to 1, 3 to 2 and 6
  // to 3.
  QVDB::BinaryData* arrays[] = {&image.header(), &image.bmp(), &image.wmf(), &image.png()};
  std::uint64_t offsets[4] = {};
  bool seen[4] = {};
  for (std::uint8_t i = 0; i < count; ++i) {
    const std::uint8_t code = section->ReadUInt8();
    int kind = -1;
    switch (code) {
      case 1: kind = 0; break;
      case 2: kind = 1; break;
      case 3: kind = 2; break;
      case 6: kind = 3; break;
      default: return QVDB::eInvalidInput;
    }
    // The first entry of a kind wins. The two words of a repeated one are still read, or the next
    // entry would start in the wrong place.
    if (seen[kind]) {
      section->ReadInt32();
      section->ReadInt32();
      continue;
    }
    seen[kind] = true;
    // The subtraction is done in signed 64 bits, so an entry that points before the section
    // becomes negative and is refused below instead of wrapping.
    const std::int64_t start = static_cast<std::int64_t>(section->ReadUInt32()) - base;
    const std::uint32_t length = section->ReadUInt32();
    // The picture must lie in the section before room is made for it.
    if (start < 0 || static_cast<std::uint64_t>(start) > size || length > size - static_cast<std::uint64_t>(start))
      dwgNeedsRecovery();
    arrays[kind]->resize(length);
    offsets[kind] = static_cast<std::uint64_t>(start);
  }
  // The pictures are fetched in a second pass, since seeking to one during the first would lose
  // the place in the list of entries.
  for (int kind = 0; kind < 4; ++kind) {
    if (arrays[kind]->empty())
      continue;
    section->Seek(static_cast<long>(offsets[kind]), QVDB::kSeekFromStart);
    section->GetBytes(arrays[kind]->data(), arrays[kind]->size());
  }
  // Read to exact size, so taking them keeps the capacities a copy would give.
  implOf(m_pDb)->setThumbnailImage(std::move(image));
  return 0;
}

// Copies a whole section into bytes. Success does not mean there is data: an empty section, or one
// of 4 GiB and more, returns 0 with bytes empty, so callers test for that as well.
std::uint32_t R32FileRWManager::GetSectionData(const QVDB::String& name, QVDB::BinaryData& bytes) {
  QVDbFileSectionR32* section = m_pInfo->section(name);
  if (section == nullptr)
    return QVDB::eInvalidInput;
  bytes.resize(0);
  const std::uint64_t size = section->GetSize();
  if (size == 0 || size >= (1ull << 32))
    return 0;
  bytes.resize(static_cast<unsigned>(size));
  section->Rewind();
  section->GetBytes(bytes.data(), bytes.size());
  return 0;
}

// ============================================================ dump

void R32FileRWManager::WriteXmlDump(IQVXmlDBFiler& filer) {
  m_pInfo->WriteXmlDump(filer);
  QVDwgXmlDump* dump = implOf(m_pDb)->GetXmlDump();
  // Without a dump object only the part written by m_pInfo is produced. Further down each filer is
  // tested before use, and a missing one just leaves its part out.
  if (dump == nullptr)
    return;
  QVDbDatabaseImpl* db = implOf(m_pDb);
  if (IQVXmlDBFiler* handles = dump->SectionFiler(L"AcDb:Handles"))
    if (IQVXmlDBFiler* map = handles->AddChildFiler(L"ObjectHandles"))
      for (SimpleStub& entry : m_objectMap)
        entry.WriteXmlDump(*map);
  if (IQVXmlDBFiler* classes = dump->SectionFiler(L"AcDb:Classes"))
    if (IQVXmlDBFiler* node = classes->AddChildFiler(L"Classes")) {
      node->WriteUInt32(m_classDataSize, L"ClassesDataSize", -1, false);
      for (const auto& entry : db->classes()) {
        QVProxyClass* cls = entry.second;
        if (cls == nullptr)
          continue;
        IQVXmlDBFiler* item = node->AddChildFiler(L"ProxyClass");
        if (item == nullptr)
          continue;
        // The key of the class table is the class number; it is written along with the names
        // because the class object is not asked for it.
        std::int16_t number = entry.first;
        item->WriteString(std::wstring(cls->dxfName().c_str()), L"dxfName", -1, false);
        item->WriteString(std::wstring(cls->appName().c_str()), L"appName", -1, false);
        item->WriteString(std::wstring(cls->name().c_str()), L"name", -1, false);
        item->WriteUInt32(cls->proxyFlags(), L"proxyFlags", -1, false);
        item->WriteInt16(number, L"classId", -1, false);
      }
    }
  db->WriteXmlHeader(dump->SectionFiler(L"AcDb:Header"));
  if (IQVXmlDBFiler* app = dump->SectionFiler(L"AcDb:AppInfo"))
    db->appInfo().WriteXmlDump(*app);
  if (IQVXmlDBFiler* summary = dump->SectionFiler(L"AcDb:SummaryInfo"))
    db->summaryInfo().WriteXmlDump(*summary);
  if (IQVXmlDBFiler* preview = dump->SectionFiler(L"AcDb:Preview"))
    const_cast<QVDB::QVThumbnailImage&>(db->thumbnailImage()).WriteXmlDump(*preview);
  if (m_pInfo->section(QVDB::String(L"AcDb:FileDepList")) != nullptr)
    if (IQVXmlDBFiler* deps = dump->SectionFiler(L"AcDb:FileDepList")) {
      QVDB::BinaryData bytes;
      // A failed read leaves an empty Data node in the dump rather than ending the whole dump.
      try {
        GetSectionData(QVDB::String(L"AcDb:FileDepList"), bytes);
      } catch (const std::exception&) {
        bytes.resize(0);
      }
      if (IQVXmlDBFiler* node = deps->AddChildFiler(L"FileDepList"))
        node->WriteBytes(bytes.data(), bytes.size(), L"Data", -1, false);
    }
  if (m_pInfo->section(QVDB::String(L"AcDb:AcDsPrototype_1b")) != nullptr)
    if (IQVXmlDBFiler* ds = dump->SectionFiler(L"AcDb:AcDsPrototype_1b"))
      db->WriteXmlDsData(*ds);
  for (const QVDB::String& name : m_pInfo->m_sectionNames) {
    QVDB::BinaryData bytes;
    try {
      GetSectionData(name, bytes);
    } catch (const std::exception&) {
      // A page that could not be read leaves the section out of the dump.
      continue;
    }
    if (bytes.empty())
      continue;
    const std::wstring safe = dumpName(name);
    wchar_t folder[4096];
    // The size is given in characters, not bytes. When no folder can be had, the section is left
    // out and the loop goes on.
    if (dump->SectionDir(safe.c_str(), folder, sizeof folder / sizeof folder[0]))
      dump->WriteBinData(folder, (safe + L".bin").c_str(), bytes.data(), bytes.size(), false);
  }
}

// ============================================================ writing

std::uint32_t R32FileRWManager::ComposeFromXml() { QV_NOT_IMPLEMENTED("R32FileRWManager::ComposeFromXml"); }

std::uint32_t R32FileRWManager::ComposeFromRootXml() { QV_NOT_IMPLEMENTED("R32FileRWManager::ComposeFromRootXml"); }

// Puts the magic() bytes at the start of the file. WriteHeaderPage and WriteFirst80 later write
// over their own ranges there, and padToPage fills gaps from the same bytes.
std::uint32_t R32FileRWManager::Writeinitialize() {
  m_pFile->Seek(0, QVDB::kSeekFromStart);
  const QVDB::BinaryData& random = magic();
  m_pFile->PutBytes(random.data(), random.size());
  return 0;
}

// Either a flag or a password is enough to count as a request, so flags of zero with a password
// set still make WriteMetaData refuse.
bool R32FileRWManager::asksForProtection(QVDbDatabase& db) {
  const QVDB::SecurityParams& params = implOf(&db)->securityParams();
  return params.flags != 0 || params.password.length() != 0;
}

std::uint32_t R32FileRWManager::WriteMetaData() {
  // An unprotected file must not pass for the protected one asked for.
  if (asksForProtection(*m_pDb)) {
    Log::Get("core")->error(Msg::kSaveProtectionRefusedLog, implOf(m_pDb)->securityParams().flags);
    return QVDB::eSecErrorWritingFile;
  }
  // The maps are written only when all sections went through; on a failure the file has no maps
  // and the status goes to the caller.
  if (const std::uint32_t status = WriteMetaDataEx(); status != 0)
    return status;
  return WriteMaps();
}

// Finishes the file after the sections. The section map goes first because it is itself a page
// that the page map has to list, and the header page needs the places of both.
std::uint32_t R32FileRWManager::WriteMaps() {
  m_pInfo->m_pageMapHeader.m_pageType = SysPageHeaderR32::kPageMapType;
  m_pInfo->m_pageMapHeader.m_comprType = SysPageHeaderR32::kCompressed;
  m_pInfo->m_sectionMapHeader.m_pageType = SysPageHeaderR32::kSectionMapType;
  m_pInfo->m_sectionMapHeader.m_comprType = SysPageHeaderR32::kCompressed;
  WriteSectionsMap();
  WritePagesMap();
  QVDbR32FileHeader& header = m_pInfo->m_header;
  // Each map takes two steps of m_pageArraySize. If the sections end at 20, the section map gets
  // id 22 and the page map 24, so the section map is the final value minus 2.
  header.m_lastPageId = header.m_pageArraySize;
  header.m_pageMapId = header.m_pageArraySize;
  header.m_sectionMapId = header.m_pageArraySize - 2;
  header.m_pageCount = static_cast<std::int32_t>(m_pInfo->m_pageIndex.size());
  WriteHeaderPage();
  return WriteFirst80();
}

// Creates the sections in the order in which they lie in the file. Two steps depend on earlier
// ones: the handles section needs the object map filled by writeObjects, and the solids' bodies
// must be collected before the data storage is written.
std::uint32_t R32FileRWManager::WriteMetaDataEx() {
  QVDbDatabaseImpl* db = implOf(m_pDb);
  if (QVDbFileSectionR32* empty = createSection(L"", nullptr))
    empty->Truncate();
  // Never below a handle in use, whatever the drawing held.
  db->setHANDSEED(db->getNextAvailableHandle());
  writeTrace();
  writeSummaryInfo();
  writePreviewImage();
  // A section that is not written is removed from m_pInfo, so that WriteSectionsMap does not list
  // it; the address in the leading bytes is cleared to match.
  m_pInfo->removeSection(QVDB::String(L"AcDb:VBAProject"));
  db->setVbaProjectAddress(0);
  writeAppInfo();
  m_pInfo->removeSection(QVDB::String(L"AcDb:FileDepList"));
  // The bodies of solids and surfaces travel in the data-storage section,
  // which is written before their records.
  QVDbModelerGeometryImpl::fileBodiesForSave(m_pDb, m_dwgVersion);
  if (const std::uint32_t status = writeAcDsPrototype(); status != 0)
    return status;
  writeRevHistory();
  m_pInfo->removeSection(QVDB::String(L"AcDb:Security"));
  // A failure here stops before the handles section, which would otherwise be built from an
  // incomplete object map.
  if (const std::uint32_t status = writeObjects(); status != 0)
    return status;
  writeObjFreeSpace();
  writeTemplate();
  writeHandles();
  writeAuxHeader();
  writeClasses();
  writeHeader();
  return 0;
}

// Moves to the end of the file, fills it up to the next multiple of 32 and returns that position:
// an end at 100 gets 28 bytes and gives 128, an end at 128 gets none.
std::uint64_t R32FileRWManager::padToPage() {
  const auto at = static_cast<std::uint64_t>(m_pFile->Seek(0, QVDB::kSeekFromEnd));
  const std::uint32_t rest = static_cast<std::uint32_t>(at % kPageAlign);
  if (rest != 0)
    m_pFile->PutBytes(magic().data(), kPageAlign - rest);
  return at + (rest != 0 ? kPageAlign - rest : 0);
}

// Packs the body and writes it behind its header at the current position, so callers go through
// padToPage first. m_packedBuffer holds the packed body afterwards, and WriteSectionsMap takes the
// page size from it.
SysPageHeaderR32 R32FileRWManager::writeSysPage(std::uint32_t type, const QVDB::BinaryData& body) {
  m_unpackedBuffer = body;
  m_compressor.Pack(m_unpackedBuffer, m_packedBuffer);
  SysPageHeaderR32 header;
  header.m_pageType = type;
  header.m_decomprSize = m_unpackedBuffer.size();
  header.m_comprSize = m_packedBuffer.size();
  header.m_comprType = SysPageHeaderR32::kCompressed;
  // The header is turned into bytes twice: once with a zero checksum to compute the sum, then
  // again with the result. LoadSysPage repeats the first form when it checks the page.
  header.m_checksum = 0;
  std::uint8_t raw[SysPageHeaderR32::kSize];
  header.Write(raw);
  header.m_checksum = checksum(checksum(0, raw, SysPageHeaderR32::kSize), m_packedBuffer);
  header.Write(raw);
  m_pFile->PutBytes(raw, sizeof raw);
  if (!m_packedBuffer.empty())
    m_pFile->PutBytes(m_packedBuffer.data(), m_packedBuffer.size());
  return header;
}

// Writes the list of sections as a system page and registers that page. All sections must be
// complete by now, since each one writes its own entry here.
std::uint32_t R32FileRWManager::WriteSectionsMap() {
  std::vector<QVDbFileSectionR32*> listed;
  for (const QVDB::String& name : m_standardSectionNames)
    if (QVDbFileSectionR32* section = m_pInfo->section(name))
      listed.push_back(section);
  QVDbRWBinaryRamBuf ram;
  QVDbRWStream body(ram);
  const auto count = static_cast<std::int32_t>(listed.size());
  // The count stands first and last of the five words; LoadSectionsMap relies on the first.
  for (std::int32_t value : {count, 2, 0x7400, 0, count})
    body.WriteInt32(value);
  for (QVDbFileSectionR32* section : listed) {
    section->Write(body);
    Log::Get("core")->trace(Msg::kWriteSectionsMapLog, Log::wconv(section->m_name.c_str()).c_str(),
                            section->m_sectionId);
  }
  const std::uint64_t at = padToPage();
  SysPageHeaderR32 header = writeSysPage(SysPageHeaderR32::kSectionMapType, ram.getBuffer());
  m_pInfo->m_sectionMapHeader = header;
  // The real header was copied to m_pInfo just before, so the local one can be cleared and written
  // as an empty header behind the packed body.
  header.Clear();
  std::uint8_t raw[SysPageHeaderR32::kSize];
  header.Write(raw);
  m_pFile->PutBytes(raw, sizeof raw);
  // Passes over one id before AddPage takes the next; WriteMaps counts on this when it works out
  // the map's id.
  ++m_pInfo->m_header.m_pageArraySize;
  // The size covers the packed body and both headers, rounded up. The next padToPage fills the
  // file to exactly this end, so the page map's sums agree with the real positions.
  AddPage(roundToPage(m_packedBuffer.size() + 2 * SysPageHeaderR32::kSize), static_cast<long>(at));
  return 0;
}

// Writes the page map as the last page. It has to contain itself, so it is registered with AddPage
// before its body is built.
std::uint32_t R32FileRWManager::WritePagesMap() {
  QVDbR32FileHeader& header = m_pInfo->m_header;
  const std::uint64_t at = padToPage();
  header.m_pageMapAddress = static_cast<std::int64_t>(at);
  const auto entries = static_cast<std::uint32_t>(m_pInfo->m_pageIndex.size());
  ++header.m_pageArraySize;
  // The packed size is not known yet, so the size is estimated from the number of pages registered
  // before this one: 10 pages give 128 bytes, 11 give 136 and thus 160.
  const std::uint32_t size = roundToPage(8 * entries + 48);
  AddPage(size, static_cast<long>(at));
  QVDbRWBinaryRamBuf ram;
  QVDbRWStream body(ram);
  // The list is written in its own order, which is the file order; LoadPagesMap derives each
  // offset from the sizes before it.
  for (const auto& item : m_pInfo->m_pages) {
    const std::int32_t id = item->getPageId();
    body.WriteInt32(id);
    body.WriteUInt32(item->getPageSize());
    if (id < 0) {
      // A save makes no gaps; one left by the bookkeeping keeps its links.
      const auto* gap = static_cast<const GapsMapItem*>(item.get());
      for (std::int32_t value : {gap->m_parent, gap->m_left, gap->m_right, gap->m_reservedZero})
        body.WriteInt32(value);
    }
    Log::Get("core")->trace(Msg::kWritePagesMapLog, id, item->getPageSize(),
                            static_cast<unsigned long long>(item->getPageOffset()));
  }
  m_pInfo->m_pageMapHeader = writeSysPage(SysPageHeaderR32::kPageMapType, ram.getBuffer());
  header.m_lastPageId = header.m_pageArraySize;
  // This is the end as the map states it, counted from kPagesStart, not the end of the bytes
  // written. LoadPagesMap compares it with its own sum.
  header.m_lastPageEndAddress = static_cast<std::int64_t>(at + size) - kPagesStart;
  return 0;
}

// Must follow both maps, as it stores the ids and addresses they have set in m_pInfo->m_header.
std::uint32_t R32FileRWManager::WriteHeaderPage() {
  QVDbR32FileHeader& header = m_pInfo->m_header;
  // A save starts without gaps, so the tree's root, its links and both counters are reset,
  // whatever was loaded before.
  header.m_rootGapId = 0;
  header.m_leftGapId = 0;
  header.m_rightGapId = 0;
  header.m_reserved = 1;
  header.m_gapCount = 0;
  header.m_gapArraySize = 0;
  // No copy of the header page is written at the end, so none is named.
  header.m_secondHeaderAddress = 0;
  std::uint8_t page[QVDbR32FileHeader::kPageSize];
  header.Write(page);
  m_pFile->Seek(kHeaderPageOffset, QVDB::kSeekFromStart);
  m_pFile->PutBytes(page, sizeof page);
  return 0;
}

// Writes the leading bytes at the very end, because the preview, summary and application info
// addresses are set only while their sections are written.
std::uint32_t R32FileRWManager::WriteFirst80() {
  QVDbDatabaseImpl* db = implOf(m_pDb);
  // All bytes start as zero, so any position not set below is stored as 0. The array must reach at
  // least 0x44 bytes for the word at 0x40.
  std::uint8_t first[kHeaderPageOffset] = {};
  // Keeps the low 16 bits and stores the low byte first; put32 builds on it, so 0x11223344 ends up
  // as 44 33 22 11.
  auto put16 = [&first](unsigned at, std::uint32_t value) {
    first[at] = static_cast<std::uint8_t>(value);
    first[at + 1] = static_cast<std::uint8_t>(value >> 8);
  };
  auto put32 = [&put16](unsigned at, std::uint32_t value) {
    put16(at, value);
    put16(at + 2, value >> 16);
  };
  const char* text = QVDB::GetFileFormatVersionAsString(db->lastSavedAsVersion());
  // At most six characters are copied, without a terminating zero. A null text leaves these bytes
  // zero.
  if (text != nullptr)
    std::memcpy(first, text, std::min<size_t>(std::strlen(text), kVersionTextSize));
  first[0x0B] = 0x37;
  first[0x0C] = 3;
  put32(0x0D, db->previewOffset());
  const std::uint16_t application = db->writingApplication(DwgVersion());
  // The 16-bit value is split: the low byte goes to 0x11 and the high byte to 0x12, and the high
  // byte is repeated as a 32-bit word at 0x40.
  first[0x11] = static_cast<std::uint8_t>(application);
  first[0x12] = static_cast<std::uint8_t>(application >> 8);
  put16(0x13, static_cast<std::uint32_t>(m_pDb->getDWGCODEPAGE()));
  // No security section is written, so no security flag is claimed.
  put32(0x18, 0);
  put32(0x20, db->summaryInfoAddress());
  put32(0x24, db->vbaProjectAddress());
  put32(0x28, kHeaderPageOffset);
  put32(0x2C, db->appInfoAddress());
  put32(kLongMaintenanceAt,
        static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int16_t>(db->lastSavedAsMaintenanceVersion()))));
  put32(0x40, static_cast<std::uint32_t>(application >> 8));
  m_pFile->Seek(0, QVDB::kSeekFromStart);
  m_pFile->PutBytes(first, sizeof first);
  return 0;
}

// Gives the next id to a page and appends it to the list. Calls must come in file order with sizes
// that include the padding, since the offset kept here is not stored in the file.
int R32FileRWManager::AddPage(unsigned size, long offset) {
  QVDbR32FileHeader& header = m_pInfo->m_header;
  const std::int32_t id = ++header.m_pageArraySize;
  m_pInfo->m_pages.push_back(std::make_unique<PagesMapItem>(id, size, static_cast<std::uint64_t>(offset)));
  m_pInfo->m_pageIndex[id] = std::prev(m_pInfo->m_pages.end());
  return id;
}

int R32FileRWManager::AddPage(unsigned size, long offset, GapsTreeNode* gap) {
  if (gap == nullptr)
    return AddPage(size, offset);
  ++m_pInfo->m_header.m_pageArraySize;
  gap->getNodeValue();
  return 0;
}

bool R32FileRWManager::GetOffsetOfSuitableGap(unsigned size, unsigned long&, GapsTreeNode*& gap) {
  gap = m_pInfo->m_gapsTree.findNodeIfGapSizeGreaterOrEqual(size);
  return gap != nullptr;
}

bool R32FileRWManager::RegisterExistingPageAsNewGap(unsigned pageId) {
  const auto found = m_pInfo->m_pageIndex.find(static_cast<std::int32_t>(pageId));
  if (found == m_pInfo->m_pageIndex.end())
    return false;
  const PagesMapList::iterator place = found->second;
  QVDbR32FileHeader& header = m_pInfo->m_header;
  // Gap ids run downwards from -1: an array size of 0 gives -1, a size of 1 gives -2. They stay
  // negative, which is how a gap is told from a page.
  const std::int32_t gapId = -1 - header.m_gapArraySize;
  ++header.m_gapArraySize;
  // The gap copies size and offset from the page and then takes its slot in the list, so the
  // positions of all other pages stay as they were. The copy must come before the assignment that
  // destroys the page.
  auto gap = std::make_unique<GapsMapItem>(gapId, (*place)->getPageSize(), (*place)->getPageOffset());
  GapsMapItem* item = gap.get();
  *place = std::move(gap);
  item->m_node = m_pInfo->m_gapsTree.insertNode(item->getPageSize(), place);
  m_pInfo->m_pageIndex.erase(found);
  const bool hasPrev = place != m_pInfo->m_pages.begin();
  const bool hasNext = std::next(place) != m_pInfo->m_pages.end();
  const bool prevGap = hasPrev && (*std::prev(place))->getPageId() < 0;
  const bool nextGap = hasNext && (*std::next(place))->getPageId() < 0;
  if (!prevGap && !nextGap)
    return true;
  // Merging with a neighbouring gap takes the gaps out of the tree first.
  m_pInfo->m_gapsTree.deleteNode(item->m_node);
  return false;
}

// Makes a section with the parameters for its name and puts it into info, or into m_pInfo when
// info is null. The returned pointer stays with that collection, and callers do not delete it.
QVDbFileSectionR32* R32FileRWManager::createSection(const wchar_t* name, QVDbIncrementalInfoR32* info) {
  QVDbIncrementalInfoR32* target = info != nullptr ? info : m_pInfo.get();
  auto section = std::make_unique<QVDbFileSectionR32>(*m_pFile);
  section->m_pRWManager = this;
  // When no parameters can be set for the name, null comes back and nothing is registered; the
  // writers that need a section then return without output.
  if (!m_sectionParams.SetParamsByName(*section, name))
    return nullptr;
  section->m_sectionId = target->m_sections.numEntries();
  if (target->section(section->m_name) != nullptr)
    section->m_sectionId = target->m_sections.numEntries() - 1;
  QVDbFileSectionR32* raw = section.release();
  target->putSection(raw);
  return raw;
}

// Writes a finished body and ends the section. Truncate is called for an empty body too, as every
// section writer here ends with it.
void R32FileRWManager::copyInto(QVDbFileSectionR32& section, const QVDB::BinaryData& body) {
  if (!body.empty())
    section.PutBytes(body.data(), body.size());
  section.Truncate();
}

void R32FileRWManager::writeAppInfo(QVDbIncrementalInfoR32* info) {
  QVDbFileSectionR32* section = createSection(L"AcDb:AppInfo", info);
  if (section == nullptr)
    return;
  section->m_pageSize = 0x300;
  QVDbDatabaseImpl* db = implOf(m_pDb);
  // The address is the current file position plus the page header, so it must be taken before
  // copyInto moves that position.
  db->setAppInfoAddress(static_cast<std::uint32_t>(m_pFile->Tell() + PageHeader::kSize));
  QVDB::AppInfo& app = db->appInfo();
  app.name = L"AppInfoDataList";
  app.version = L"Qavelin Support Software 1.0.0.0";
  app.comment = L"This file was last saved by an Qavelin Support Software or an Qavelin Support licensed application.";
  app.product =
      L"<ProductInformation name =\"QVSn\" CompanyName = \"QVS\" build_version=\"0.0\" registry_version=\"1.0\" "
      L"install_id_string=\"QVS\" registry_localeID=\"1033\"/>";
  std::memset(app.versionBlock, 0, sizeof app.versionBlock);
  std::memset(app.commentBlock, 0, sizeof app.commentBlock);
  std::memset(app.productBlock, 0, sizeof app.productBlock);

  QVDbRWBinaryRamBuf ram;
  QVDbRWStream body(ram);
  const std::uint8_t zeros[kSentinelSize] = {};
  // The order of the fields has to match the branch of LoadAppInfo for versions other than 2004:
  // number, name, number, then a 16-byte block before each of the three remaining strings.
  QVDbRWStream::WriteUInt32(&body, 2);
  QVDbRWStream::WriteWideString(&body, app.name);
  QVDbRWStream::WriteUInt32(&body, 3);
  body.PutBytes(zeros, sizeof zeros);
  QVDbRWStream::WriteWideString(&body, app.version);
  body.PutBytes(zeros, sizeof zeros);
  QVDbRWStream::WriteWideString(&body, app.comment);
  body.PutBytes(zeros, sizeof zeros);
  QVDbRWStream::WriteWideString(&body, app.product);
  copyInto(*section, ram.getBuffer());
}

bool R32FileRWManager::hasTraceRecords() const {
  const QvDbTraceStorage* trace = implOf(m_pDb)->traceStorage();
  return trace != nullptr && !trace->getTraceStorageData().empty();
}

void R32FileRWManager::writeTrace(QVDbIncrementalInfoR32* info) {
  // Both conditions are tested before a section is created, so a file without trace data does not
  // get an empty trace section.
  if (fileVersion() <= kLastVersionWithoutTrace || !hasTraceRecords())
    return;
  QVDbFileSectionR32* section = createSection(L"*1AcDb:Trace", info);
  if (section == nullptr)
    return;
  copyInto(*section, implOf(m_pDb)->traceStorage()->getTraceStorageData());
}

void R32FileRWManager::LoadTrace() {
  const QVDB::String name(L"*1AcDb:Trace");
  QVDbFileSectionR32* section = m_pInfo->section(name);
  // Holes between stored pages read as zeros: a damaged map may claim far
  // more than the file could hold even packed.
  if (section == nullptr || section->GetSize() / kMostPackedRatio > streamSize())
    return;
  QVDB::BinaryData data;
  // A section without data leaves the database without a new trace storage, since
  // createTraceStorage is called only when there are bytes to put in.
  if (GetSectionData(name, data) == 0 && !data.empty())
    implOf(m_pDb)->createTraceStorage().setTraceStorageData(data);
}

void R32FileRWManager::writeRevHistory(QVDbIncrementalInfoR32* info) {
  QVDbFileSectionR32* section = createSection(L"AcDb:RevHistory", info);
  if (section == nullptr)
    return;
  for (std::uint32_t value : {0u, 0u, 1u, 0u})
    QVDbRWStream::WriteUInt32(section, value);
  section->Truncate();
}

void R32FileRWManager::writeSummaryInfo(QVDbIncrementalInfoR32* info) {
  QVDbFileSectionR32* section = createSection(L"AcDb:SummaryInfo", info);
  if (section == nullptr)
    return;
  // The body is built in a buffer that grows with it.
  QVDbRWBinaryRamBuf ram;
  QVDbRWStream body(ram);
  FileRWManager::writeSummaryInfo(body);
  implOf(m_pDb)->setSummaryInfoAddress(static_cast<std::uint32_t>(m_pFile->Tell() + PageHeader::kSize));
  const unsigned length = ram.getBuffer().size();
  // Rounded up to 32 plus another 32, so the body fits in one page: 100 bytes give 160, 96 give
  // 128. The size must be set before the first byte goes into the section.
  section->m_pageSize = (length + 31) / 32 * 32 + 32;
  copyInto(*section, ram.getBuffer());
}

void R32FileRWManager::writePreviewImage(QVDbIncrementalInfoR32* info) {
  QVDbFileSectionR32* section = createSection(L"AcDb:Preview", info);
  if (section == nullptr)
    return;
  const QVDB::QVThumbnailImage& image = implOf(m_pDb)->thumbnailImage();
  const std::uint64_t images = static_cast<std::uint64_t>(image.header().size()) + image.bmp().size() +
                               image.wmf().size() + image.png().size();
  // Room for the pictures plus 64 bytes for what surrounds them, rounded up to 32: pictures of
  // 1000 bytes give 1088.
  section->m_pageSize = static_cast<std::uint32_t>((images + 64 + 31) / 32 * 32);
  // Sized by the body, so that any picture fits.
  QVDbRWBinaryRamBuf ram;
  QVDbRWStream body(ram);
  // The base writer receives the file address of the section's data, because the entries
  // LoadPreview reads hold file positions.
  FileRWManager::writePreviewImage(body, static_cast<unsigned>(m_pFile->Tell() + PageHeader::kSize));
  copyInto(*section, ram.getBuffer());
}

// Shared frame for sections whose content depends on where they will lie in the file. The callback
// gets a buffer and the address of its first byte, and the result is copied into the section
// afterwards.
void R32FileRWManager::writeAddressedSection(const wchar_t* name, QVDbIncrementalInfoR32* info,
                                             const std::function<void(QVDbRWStream&, unsigned)>& body) {
  QVDbFileSectionR32* section = createSection(name, info);
  if (section == nullptr)
    return;
  // The section's first page starts at the next page boundary, its data
  // right behind the page header.
  const auto at = static_cast<std::uint64_t>(m_pFile->Seek(0, QVDB::kSeekFromEnd));
  // With the file ending at 1000, the page starts at 1024 and the address is 1024 plus the size of
  // the page header. The estimate holds only if nothing is written to the file between this line
  // and copyInto.
  const auto address = static_cast<unsigned>(roundToPage(at) + PageHeader::kSize);
  QVDbRWBinaryRamBuf ram;
  QVDbRWStream out(ram);
  body(out, address);
  copyInto(*section, ram.getBuffer());
}

// Streams the object records straight into the section instead of a buffer. Its status decides
// whether WriteMetaDataEx goes on.
std::uint32_t R32FileRWManager::writeObjects(QVDbIncrementalInfoR32* info) {
  QVDbFileSectionR32* section = createSection(L"AcDb:AcDbObjects", info);
  if (section == nullptr)
    return 0;
  // Nothing reads the records back: a page goes once it is in the file.
  section->m_releaseAfterWrite = true;
  QVDBStreamWith16Crc crc(*section);
  QVDbRWStream out(crc);
  // The mark takes the first four bytes, so the records start at offset 4 of the section.
  out.WriteInt32(kObjectsMark);
  // The map is emptied first, as writeHandles later writes whatever it holds; entries from a
  // loaded file would point to places that no longer exist.
  m_objectMap.clear();
  const std::uint32_t status = WriteObjectsEx(out);
  section->Truncate();
  return status;
}

void R32FileRWManager::writeObjFreeSpace(QVDbIncrementalInfoR32* info) {
  writeAddressedSection(L"AcDb:ObjFreeSpace", info, [this](QVDbRWStream& out, unsigned address) {
    FileRWManager::writeObjFreeSpace(out, address, 0);
  });
}

void R32FileRWManager::writeTemplate(QVDbIncrementalInfoR32* info) {
  writeAddressedSection(L"AcDb:Template", info,
                        [this](QVDbRWStream& out, unsigned address) { FileRWManager::writeTemplate(out, address); });
}

// Must run after writeObjects, which leaves the list of objects in m_objectMap.
void R32FileRWManager::writeHandles(QVDbIncrementalInfoR32* info) {
  QVDbFileSectionR32* section = createSection(L"AcDb:Handles", info);
  if (section == nullptr)
    return;
  QVDBStreamWith16Crc crc(*section);
  QVDbRWStream out(crc);
  std::vector<SimpleStub> map;
  map.reserve(m_objectMap.size() + 1);
  // The written list starts with an additional 0, 0 entry, so three objects make four entries.
  // m_objectMap itself is not changed.
  map.emplace_back(0, 0);
  map.insert(map.end(), m_objectMap.begin(), m_objectMap.end());
  WriteHandles(map, out);
  section->Truncate();
}

void R32FileRWManager::writeAuxHeader(QVDbIncrementalInfoR32* info) {
  writeAddressedSection(L"AcDb:AuxHeader", info,
                        [this](QVDbRWStream& out, unsigned address) { FileRWManager::writeAuxHeader(out, address); });
}

// The section consists of a start mark, size, data, checksum, end mark and two zero words. The
// checksum covers only the size words and the data.
void R32FileRWManager::writeClasses(QVDbIncrementalInfoR32* info) {
  QVDbFileSectionR32* section = createSection(L"AcDb:Classes", info);
  if (section == nullptr)
    return;
  QVDB::BinaryData data;
  const std::uint64_t bits = sideSectionData(&FileRWManager::writeClasses, data);
  // The writer reports bits; they are rounded up to bytes, 1001 bits making 126, and capped at the
  // buffer's size so that PutBytes does not read past its end.
  const auto size = static_cast<std::uint32_t>(std::min<std::uint64_t>((bits + 7) / 8, data.size()));

  QVDBStreamWith16Crc crc(*section);
  QVDbRWStream out(crc);
  out.PutBytes(kClassesStart, kSentinelSize);
  // Set after the start mark has gone through the stream, which keeps the mark out of the
  // checksum. Moving this line would change the stored value.
  crc.InitCRC(kCrcSeed);
  out.WriteUInt32(size);
  if (fileVersion() > kSizeWordAbove)
    out.WriteInt32(0);
  if (size != 0)
    out.PutBytes(data.data(), size);
  // The value is fetched before WriteUInt16 runs, so the checksum does not include itself.
  out.WriteUInt16(crc.GetCRC());
  out.PutBytes(kClassesEnd, kSentinelSize);
  out.WriteInt32(0);
  out.WriteInt32(0);
  section->Truncate();
}

// Framed like the classes section, but the data gets some closing values first, and its size is
// known only after those are in.
void R32FileRWManager::writeHeader(QVDbIncrementalInfoR32* info) {
  QVDbFileSectionR32* section = createSection(L"AcDb:Header", info);
  if (section == nullptr)
    return;
  QVDBStreamWith16Crc crc(*section);
  QVDbRWStream out(crc);
  out.PutBytes(kHeaderStart, kSentinelSize);
  crc.InitCRC(kCrcSeed);

  QVDB::BinaryData data;
  const std::uint64_t end = sideSectionData(&FileRWManager::writeHeader, data);

  // The closing values go behind what the header writer left.
  const int version = fileVersion();
  QVDwgStream tail;
  tail.OpenW(&data);
  tail.setStreamEndBit(end);
  // The closing values continue at the exact bit where the data ends: an end at bit 1003 means
  // byte 125, bit 3. Starting at the next whole byte would leave stray bits in between.
  tail.setCursor(QVDB::BitIterator(&data, static_cast<unsigned long>(end / 8), static_cast<unsigned char>(end % 8)));
  // The limits add up: a version above 23 gets the four words of -1 as well as the two zeros and
  // the false bit.
  if (version > kHeaderTailAbove)
    for (int i = 0; i < 4; ++i)
      tail.WriteInt16(-1);
  if (version > kHeaderTail2Above) {
    tail.WriteInt32(0);
    tail.WriteInt32(0);
    tail.WriteBool(false);
  }
  tail.Close();

  // The size is taken after tail is closed, since tail writes into data and may lengthen it.
  out.WriteUInt32(data.size());
  if (static_cast<int>(m_dwgVersion) > kSizeWordAbove)
    out.WriteInt32(0);
  if (data.size() != 0)
    out.PutBytes(data.data(), data.size());
  out.WriteUInt16(crc.GetCRC());
  out.PutBytes(kHeaderEnd, kSentinelSize);
  section->Truncate();
}

// Writes solids and thumbnails kept in the data storage. Without either kind of record no section
// is made and 0 is returned, which counts as success.
std::uint32_t R32FileRWManager::writeAcDsPrototype(QVDbIncrementalInfoR32* info) {
  QVDataStorage::QvDsRecordsSet& records = implOf(m_pDb)->dsRecordsSet();
  if (!records.hasDsRecords(kDsAcisRecord) && !records.hasDsRecords(kDsThumbnailRecord))
    return 0;
  QVDbFileSectionR32* section = createSection(L"AcDb:AcDsPrototype_1b", info);
  if (section == nullptr)
    return 0;
  // DsOut writes to this memory stream rather than to the section, so the output can be complete
  // before a single byte of it goes to the file.
  QVDbPagedMemoryStream pages(section->m_pageSize);
  QVDbRWStream body(pages);
  QVDB::ErrorStatus status = QVDB::eOk;
  {
    // The inner scope ends the manager before its output is read back from pages.
    QvDsManager manager;
    manager.SetDb(m_pDb);
    manager.SetBuf(&body);
    status = manager.DsOut();
  }
  if (status != QVDB::eOk) {
    // The section is ended even on failure; the status then makes WriteMetaDataEx stop.
    section->Truncate();
    return static_cast<std::uint32_t>(status);
  }
  // Page by page into the section, which packs and places its own pages.
  const std::uint64_t size = pages.GetSize();
  // The stream stands where DsOut left it, so it is set back to the start before copying.
  pages.Seek(0, QVDB::kSeekFromStart);
  QVDB::BinaryData chunk;
  chunk.resize(section->m_pageSize);
  // Copies at most one page per round: 2500 bytes with a page size of 1000 go as 1000, 1000 and
  // 500. The page size must not be zero, or done would not advance.
  for (std::uint64_t done = 0; done < size;) {
    const auto n = static_cast<unsigned>(std::min<std::uint64_t>(chunk.size(), size - done));
    pages.GetBytes(chunk.data(), n);
    section->PutBytes(chunk.data(), n);
    done += n;
  }
  section->Truncate();
  return 0;
}
