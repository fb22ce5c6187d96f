/*
 * Reads and writes a drawing file whose fixed header holds a table of section addresses and sizes.
 * Reading fills that table, checks the header's CRC, copies the sections' bytes and then loads
 * handles, classes, header variables and template by address; objects are loaded by a separate
 * call. Writing encodes the objects in memory, puts out a provisional header, writes the sections
 * one after another while recording their places, and finally writes the header again over the
 * first. Both directions share m_sections and the running CRC of the raw stream, so the order of
 * seeks, CRC resets and transfers matters.
 */
#include <QV/Db/R15FileRWManager.h>

#include <QV/Base/DbHandle.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/KindCast.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Db/DwgStream.h>
#include <QV/Db/DwgStreams.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/RWBinaryRamBuf.h>
#include <QV/Db/RWStream.h>
#include <QV/Db/StreamWith16Crc.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/DbConfig.h>
#include <QV/XmlIO/DwgXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "Dwg/DwgSentinels.h"
#include "Entity/EntityContainer.h"
#include "Entity/EntityImpl.h"
#include "Objects/DbObjectImpl.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;

// Reading skips the 11 bytes before this offset, and writing fills them with the version text and
// zeros, so both sides must change together.
constexpr long kMaintenanceOffset = 0x0B;
constexpr long kPreviewAddressOffset = 0x0D;
// The fields before the locators add up to this: the preview address ends at 0x0D + 4 = 17, then
// come two single bytes, a 2-byte code page and a 4-byte count, giving 25 = 0x19.
constexpr long kLocatorsOffset = 0x19;
// One byte for the section number, four for the address and four for the size.
constexpr unsigned kLocatorRecordSize = 9;
// These limits match the counts for which crcMask has a mask; a table outside them could not have
// its CRC checked.
constexpr int kMinSections = 3;
constexpr int kMaxSections = 6;
constexpr unsigned kSentinelSize = 16;
// The file-header bytes from the preview address on that the preview dump
// starts with.
constexpr unsigned kPreviewHeadBytes = 20;
// Used for the framed sections and the second header, where the CRC begins at the size field. The
// file header's own CRC starts from 0 instead.
constexpr std::uint16_t kSectionCrcSeed = 0xC0C1;
// The second header's size counts its size field, CRC and trailer too.
constexpr std::uint32_t kSecondHeaderOverhead = 14;
// Counted in wide characters, not bytes: it is both the array length and the capacity given to
// SectionDir.
constexpr unsigned long kDumpFolderCapacity = 1024;

// The file-header CRC's mask for 3 to 6 locator records.
std::uint16_t crcMask(int count) {
  // Both the reader and the writer XOR the computed CRC with this value, so a changed entry would
  // make existing files fail their check. The 0 for other counts leaves the CRC as it is.
  switch (count) {
    case 3:
      return 0xA598;
    case 4:
      return 0x8101;
    case 5:
      return 0x3CC4;
    case 6:
      return 0x8461;
    default:
      return 0;
  }
}

// Indexed by Section, so the order must stay that of the enumerators.
const wchar_t* const kDumpNames[R15FileRWManager::kSectionCount] = {
    L"Header", L"Classes", L"Handles", L"ObjFreeSpace", L"Template", L"AuxHeader",
};

QVDbDatabaseImpl* implOf(QVDbDatabase* db) { return QVDbDatabaseImpl::getImpl(db); }

std::string narrow(const wchar_t* text) { return Log::wconv(text); }

}  // namespace

// The same stream goes to the base class and to m_pRaw; the reads and writes in this class use
// m_pRaw.
R15FileRWManager::R15FileRWManager(QVDbRWStream* raw, QVDbDatabase& db, const wchar_t* dumpFolder)
    : FileRWManager(raw, db, dumpFolder), m_pRaw(raw) {}

R15FileRWManager::~R15FileRWManager() = default;

QVDbRWStream* R15FileRWManager::RawStream() const { return m_pRaw; }

// Replaces the pointer of this class alone. A new stream must also have a 16-bit CRC stream as its
// buffer, or the first CRC call ends in QV_FATAL.
void R15FileRWManager::SetRawStream(QVDbRWStream* stream) { m_pRaw = stream; }

// The result is empty for a section that is absent from the table or was left out because it lies
// outside the file.
const QVDB::BinaryData& R15FileRWManager::capturedSection(Section section) const { return m_captured[section]; }

// ================================================================ CRC

QVDBStreamWith16Crc* R15FileRWManager::StreamWith16Crc() const {
  // The CRC is kept by the buffer below the typed stream, so a value read or written through
  // m_pRaw enters it without further calls.
  auto* crc = m_pRaw != nullptr ? dynamic_cast<QVDBStreamWith16Crc*>(m_pRaw->RwFileBuf()) : nullptr;
  // The file reading always puts a CRC stream under the typed stream.
  if (crc == nullptr)
    QV_FATAL();
  return crc;
}

// Starts the register afresh. It has to come after the bytes that must stay out of the sum, such
// as a sentinel, and before the first byte that belongs to it.
void R15FileRWManager::initCRC(std::uint16_t seed) { StreamWith16Crc()->InitCRC(seed); }

std::uint16_t R15FileRWManager::GetCRC() const { return StreamWith16Crc()->GetCRC(); }

void R15FileRWManager::CheckCRC() const { StreamWith16Crc()->CheckCRC(); }

// ============================================================ reading

std::uint32_t R15FileRWManager::ReadMetaData() {
  // This has to come first: the loads below take their addresses and sizes from the table it
  // fills.
  ReadHeaderMetaData();
  const QVDwgFileSectionsInfo::Locator& handles = m_sections.m_sections[kHandlesSection];
  const QVDwgFileSectionsInfo::Locator& classes = m_sections.m_sections[kClassesSection];
  const QVDwgFileSectionsInfo::Locator& header = m_sections.m_sections[kHeaderSection];
  const QVDwgFileSectionsInfo::Locator& templ = m_sections.m_sections[kTemplateSection];

  LoadHandles(handles.m_address, static_cast<std::uint32_t>(handles.m_size));
  // The first failure is the read's result; the rest still loads, so that
  // what can be read is there.
  std::uint32_t status = QVDB::eOk;
  {
    QVDwgFileStream stream;
    status = LoadClasses(stream, classes.m_address);
  }
  {
    QVDwgFileSplitStream stream;
    stream.separateIds(false);
    const std::uint32_t headerStatus = LoadHeader(stream, header.m_address);
    if (status == QVDB::eOk)
      status = headerStatus;
  }
  // A template that lies outside the file keeps its locator but has no captured bytes, so the last
  // test is the one that skips it.
  if (templ.m_address != 0 && templ.m_size != 0 && !m_captured[kTemplateSection].empty())
    LoadTemplate(templ.m_address, templ.m_size);
  // A drawing can be used without its preview, so a failure becomes a warning and the read's
  // status stays as it was. Bytes already taken are dropped so that no half-read image remains.
  try {
    LoadPreviewImg();
  } catch (const std::exception& e) {
    m_previewData.clear();
    Log::Get("core")->warn(Msg::kPreviewDamagedLog, e.what());
  }
  // This header repeats what the first one gives, and the loads above do not depend on it, so
  // damage here is only logged.
  try {
    LoadSecondFileHeader();
  } catch (const std::exception& e) {
    Log::Get("core")->warn(Msg::kSecondHeaderDamagedLog, e.what());
  }
  return status;
}

void R15FileRWManager::ReadHeaderMetaData() {
  QVDbDatabaseImpl* db = implOf(m_pDb);
  if (m_pRaw == nullptr || m_pRaw->Seek(0, QVDB::kSeekFromStart) == -1)
    throw std::logic_error(Msg::kR15InvalidSectionAddress);
  // Every byte from here to the locators' end enters the header's CRC.
  initCRC(0);
  // These 11 bytes are read rather than sought past, because they too must enter the CRC.
  unsigned char skipped[kMaintenanceOffset];
  m_pRaw->GetBytes(skipped, sizeof skipped);
  db->setLastSavedAsMaintenanceVersion(static_cast<QVDB::MaintenanceReleaseVersion>(m_pRaw->ReadUInt8()));
  m_pRaw->ReadUInt8();
  db->setPreviewOffset(static_cast<std::uint32_t>(m_pRaw->ReadInt32()));
  // The writer fills this byte and the next from one 16-bit application number, low byte first.
  db->setOriginalFileVersion(static_cast<QVDB::AcDbDwgVersion>(m_pRaw->ReadUInt8()));
  db->setOriginalFileMaintenanceVersion(static_cast<QVDB::MaintenanceReleaseVersion>(m_pRaw->ReadUInt8()));
  takeFileCodePage(m_pRaw->ReadInt16());

  // The count and the locators must be read straight after the code page, with no seek or CRC
  // reset between, as the CRC runs on through them.
  LoadSectionsMap(m_sections);
  if (m_sectionCount < kMinSections || m_sectionCount > kMaxSections)
    throw std::logic_error(Msg::kR15InvalidSections);

  // Data followed by its CRC leaves the register at 0: seeding it with the
  // masked CRC of the bytes read makes the stored value check against it.
  initCRC(static_cast<std::uint16_t>(GetCRC() ^ crcMask(m_sectionCount)));
  // Reading the stored value also feeds it to the register, which is what CheckCRC then tests.
  m_fileHeaderCrc = m_pRaw->ReadInt16();
  CheckCRC();

  ReadSections();
}

// Reads the count and the records at the stream's present position. A record is stored under its
// own number, so records may come in any order, and one that repeats a number replaces the earlier
// one. A count of 0 returns at once and is refused by the caller's limit check.
void R15FileRWManager::LoadSectionsMap(QVDwgFileSectionsInfo& info) {
  m_sectionCount = m_pRaw->ReadInt32();
  if (m_sectionCount == 0)
    return;
  // More records than the file holds cannot be read.
  if (m_sectionCount > 0)
    requireRange(kLocatorsOffset, static_cast<std::uint64_t>(m_sectionCount) * kLocatorRecordSize, streamSize(),
                 Msg::kR15InvalidSections);
  int read = 0;
  do {
    const unsigned number = m_pRaw->ReadUInt8();
    const std::int32_t address = m_pRaw->ReadInt32();
    const std::int32_t size = m_pRaw->ReadInt32();
    // The number is used as an array index, so it is checked before anything is stored.
    if (number >= static_cast<unsigned>(kSectionCount))
      throw std::logic_error(Msg::kR15InvalidSections);
    info.m_sections[number].m_address = address;
    info.m_sections[number].m_size = size;
  } while (++read < m_sectionCount);
}

// Copies a section's bytes into m_captured and tells whether it did. Header, classes and handles
// must be present and inside the file, or the read ends with an exception; another section that is
// absent is passed over silently, and one outside the file with a warning.
bool R15FileRWManager::captureSection(Section section, std::uint64_t fileSize) {
  const QVDwgFileSectionsInfo::Locator& locator = m_sections.m_sections[section];
  const bool needed = section == kHeaderSection || section == kClassesSection || section == kHandlesSection;
  const char* error = section == kHandlesSection ? Msg::kR15InvalidAddress : Msg::kR15InvalidSectionAddress;
  if (locator.m_address == 0 || locator.m_size == 0) {
    if (needed)
      throw std::logic_error(error);
    return false;
  }
  // The address is compared with the file size first, so the subtraction cannot go below 0. In a
  // file of 1000 bytes, a section at 900 with size 200 fails because 200 is more than the 100
  // bytes left. The test on signs keeps a negative field from turning into a huge unsigned one.
  const bool inside = locator.m_address > 0 && locator.m_size > 0 &&
                      static_cast<std::uint64_t>(locator.m_address) <= fileSize &&
                      static_cast<std::uint64_t>(locator.m_size) <= fileSize - locator.m_address;
  if (!inside) {
    // The drawing cannot be read without these three; the others are
    // left out.
    if (needed)
      throw std::logic_error(error);
    Log::Get("core")->warn(Msg::kSectionOutsideFileLog, narrow(kDumpNames[section]).c_str());
    return false;
  }
  if (m_pRaw->Seek(locator.m_address, QVDB::kSeekFromStart) == -1)
    throw std::logic_error(error);
  QVDB::BinaryData& bytes = m_captured[section];
  bytes.resize(static_cast<unsigned>(locator.m_size));
  m_pRaw->GetBytes(bytes.data(), static_cast<unsigned>(locator.m_size));
  return true;
}

// Captures the listed sections, and then the objects, which have no locator: they are taken to
// fill the space from the end of the classes to the start of the handles.
void R15FileRWManager::ReadSections() {
  const std::uint64_t fileSize = streamSize();
  for (int section = 0; section < kSectionCount; ++section)
    captureSection(static_cast<Section>(section), fileSize);

  const QVDwgFileSectionsInfo::Locator& classes = m_sections.m_sections[kClassesSection];
  const QVDwgFileSectionsInfo::Locator& handles = m_sections.m_sections[kHandlesSection];
  if (classes.m_address == 0 || classes.m_size == 0 || handles.m_address == 0 || handles.m_size == 0)
    return;
  // The objects are found through the map, not through this copy: a
  // layout whose map does not follow the classes only goes without it.
  const std::int64_t start = static_cast<std::int64_t>(classes.m_address) + classes.m_size;
  // With classes at 1000 of size 200 and handles at 5000, the objects start at 1200 and are 3800
  // bytes long. Handles placed before the classes give a length of 0 or less, which is logged and
  // left out. The sums are 64-bit so that two large 32-bit fields cannot overflow.
  const std::int64_t length = static_cast<std::int64_t>(handles.m_address) - start;
  if (length <= 0 || static_cast<std::uint64_t>(start) + static_cast<std::uint64_t>(length) > fileSize) {
    Log::Get("core")->warn(Msg::kSectionOutsideFileLog, "AcDbObjects");
    return;
  }
  // The copy serves the XML dump alone.
  if (!implOf(m_pDb)->keepsDumpSections())
    return;
  if (m_pRaw->Seek(static_cast<long>(start), QVDB::kSeekFromStart) == -1)
    throw std::logic_error(Msg::kR15InvalidSectionAddress);
  m_objects.resize(static_cast<unsigned>(length));
  m_pRaw->GetBytes(m_objects.data(), static_cast<unsigned>(length));
}

// Builds two buffers: m_previewData holds the preview's own bytes, and m_previewDump holds the
// head bytes of the file header followed by the same data. Both are emptied first, so a second
// load does not add to the first.
void R15FileRWManager::LoadPreviewImg() {
  const std::uint64_t fileSize = streamSize();
  m_previewDump.clear();
  m_previewData.clear();
  m_previewLength = 0;
  seekRaw(kPreviewAddressOffset, Msg::kR15InvalidSectionAddress);
  m_previewDump.resize(kPreviewHeadBytes);
  m_pRaw->GetBytes(m_previewDump.data(), kPreviewHeadBytes);

  const std::int64_t address = static_cast<std::int64_t>(implOf(m_pDb)->previewOffset());
  // The range is checked twice: here for the sentinel and the 4-byte length, and below for the
  // data itself, before a buffer of that length is made.
  requireRange(address, kSentinelSize + 4, fileSize, Msg::kR15InvalidSectionAddress);
  seekRaw(address + kSentinelSize, Msg::kR15InvalidSectionAddress);
  const std::uint32_t size = m_pRaw->ReadUInt32();
  requireRange(address + kSentinelSize + 4, size, fileSize, Msg::kR15InvalidSectionAddress);
  m_previewLength = size;
  m_previewData.resize(size);
  if (size != 0)
    m_pRaw->GetBytes(m_previewData.data(), size);
  for (unsigned i = 0; i < m_previewData.size(); ++i)
    m_previewDump.push_back(m_previewData[i]);
  // The images are the drawing's: a save of any version writes them again.
  if (!takePreviewImages(m_previewData, address + kSentinelSize + 4))
    throw std::logic_error(Msg::kR15InvalidPreview);
}

// Looks for the second header directly behind the free-space section, where the writer puts it,
// since the table has no locator for it. The flag is cleared at the start and set at the very end,
// so an early return or an exception leaves it false.
void R15FileRWManager::LoadSecondFileHeader() {
  m_hasSecondHeader = false;
  const QVDwgFileSectionsInfo::Locator& freeSpace = m_sections.m_sections[kFreeSpaceSection];
  const std::uint64_t fileSize = streamSize();
  const std::int64_t start = static_cast<std::int64_t>(freeSpace.m_address) + freeSpace.m_size;
  requireRange(start, kSentinelSize + 4, fileSize, Msg::kR15InvalidSectionAddress);
  seekRaw(start, Msg::kR15InvalidSectionAddress);
  m_secondHeaderStart.resize(kSentinelSize);
  m_pRaw->GetBytes(m_secondHeaderStart.data(), kSentinelSize);
  // Seeded after the start sentinel, so the CRC covers the size field, the data and the stored CRC
  // that follows them.
  initCRC(kSectionCrcSeed);
  const std::uint32_t size = static_cast<std::uint32_t>(m_pRaw->ReadInt32());
  // A size field of 214 means 200 bytes of data. A field below 14 wraps to nearly 2^32, which the
  // length test below refuses in any file shorter than that.
  m_secondHeaderLength = size - kSecondHeaderOverhead;
  const std::uint64_t here = static_cast<std::uint64_t>(m_pRaw->Tell());
  // A header said to be longer than the rest of the file is not read.
  if (here > fileSize || m_secondHeaderLength >= fileSize - here)
    return;
  m_secondHeaderData.resize(m_secondHeaderLength);
  if (m_secondHeaderLength != 0)
    m_pRaw->GetBytes(m_secondHeaderData.data(), m_secondHeaderLength);
  m_secondHeaderCrc = m_pRaw->ReadUInt16();
  CheckCRC();
  m_pRaw->GetBytes(m_secondHeaderTrailer, sizeof m_secondHeaderTrailer);
  m_secondHeaderEnd.resize(kSentinelSize);
  m_pRaw->GetBytes(m_secondHeaderEnd.data(), kSentinelSize);
  m_secondHeader.read(m_secondHeaderData);
  m_hasSecondHeader = true;
}

// Loads the objects, which ReadMetaData does not do. An exception is logged and turned into a
// status here, so the caller learns of damage from the result.
std::uint32_t R15FileRWManager::ForcePageDataLoading() {
  QVDwgFileSplitStream stream;
  try {
    LoadObjects(stream);
  } catch (const std::exception& e) {
    Log::Get("core")->error(Msg::kExceptionInLoadObjectsR15Log, e.what());
    return QVDB::eDwgNeedsRecovery;
  }
  return QVDB::eOk;
}

// These steps do nothing in this layout and report 0. LoadSectionsMap without an argument is one
// of them; the overload that takes the table does the actual reading.
std::uint32_t R15FileRWManager::LoadHeaderPage() { return 0; }
std::uint32_t R15FileRWManager::LoadPagesMap() { return 0; }
std::uint32_t R15FileRWManager::LoadSectionsMap() { return 0; }
std::uint32_t R15FileRWManager::LoadAuxHeader() { return 0; }
std::uint32_t R15FileRWManager::LoadAppInfo() { return 0; }
std::uint32_t R15FileRWManager::LoadSummaryInfo() { return 0; }
std::uint32_t R15FileRWManager::LoadPreview() { return 0; }
std::uint32_t R15FileRWManager::ComposeFromXml() { return 1; }
std::uint32_t R15FileRWManager::ComposeFromRootXml() { return 1; }

// ============================================================ writing

namespace {

constexpr unsigned char kFileHeaderEnd[kSentinelSize] = {0x95, 0xA0, 0x4E, 0x28, 0x99, 0x82, 0x1A, 0xE5,
                                                         0x5E, 0x41, 0xE0, 0x5F, 0x9D, 0x3A, 0x4D, 0x00};
using QVDB::DwgSentinels::kClassesEnd;
using QVDB::DwgSentinels::kClassesStart;
using QVDB::DwgSentinels::kHeaderEnd;
using QVDB::DwgSentinels::kHeaderStart;
constexpr unsigned char kSecondHeaderStart[kSentinelSize] = {0xD4, 0x7B, 0x21, 0xCE, 0x28, 0x93, 0x9F, 0xBF,
                                                             0x53, 0x24, 0x40, 0x09, 0x12, 0x3C, 0xAA, 0x01};
constexpr unsigned char kSecondHeaderEnd[kSentinelSize] = {0x2B, 0x84, 0xDE, 0x31, 0xD7, 0x6C, 0x60, 0x40,
                                                           0xAC, 0xDB, 0xBF, 0xF6, 0xED, 0xC3, 0x55, 0xFE};
// Write accepts these two versions and refuses the others.
constexpr int kVersionR14 = 21;
constexpr int kVersionR2000 = 23;

// Followed by 11 - 6 = 5 zero bytes, which bring the stream to the maintenance byte.
constexpr size_t kVersionTextSize = 6;
// Zero bytes between the classes and the objects, which the objects cover.
constexpr unsigned kObjectsGap = 512;

// An owner of an R14 to R2000 file names only the first and the last of
// its entities, and each entity record its previous and next one. A drawing
// in memory keeps its lists as lists: for the save each listed entity gets
// the links to its neighbours, as the owner writes the list (its live
// entities), and gets its own links back afterwards.
class EntityChains {
 public:
  // Opens the objects in the handle tree and relinks the entities of those that are containers.
  // For live entities A, B and C the links become none/B, A/C and B/none. Erased members are left
  // out before linking, so their neighbours point to each other. The previous links go to m_kept.
  explicit EntityChains(QVDbDatabaseImpl* db) {
    std::vector<QVDbStub*> stubs;
    // The stubs are gathered before the first object is opened, so the walk over the tree has
    // ended by the time objects are loaded.
    for (QVHandleTreeIterator it(db->handleTree()); !it.done(); it.step())
      if (QVDbStub* stub = it.getCurrentObjectId())
        stubs.push_back(stub);
    std::vector<QVDbEntityImpl*> chain;
    for (QVDbStub* stub : stubs) {
      const QVDbObjectId id(stub);
      if (id.isErased())
        continue;
      auto* owner = QVDB::kindCast<QVDbObject>(id.openObject(QVDB::kForRead));
      // Block records hold their entities in a container of their own too,
      // which they do not answer as the entities' owners do.
      auto* content = owner != nullptr ? dynamic_cast<QVDbEntityContainer*>(QVDbObjectImpl::getImpl(owner)) : nullptr;
      // An old file's chain that was never resolved goes out as it came in.
      if (content == nullptr || !content->isDatabaseResident() || content->hasPendingChain())
        continue;
      chain.clear();
      for (const QVDbObjectId& member : content->entityIds())
        if (!member.isErased())
          if (auto* entity = QVDB::kindCast<QVDbEntity>(member.openObject(QVDB::kForRead)))
            chain.push_back(QVDbEntityImpl::getImpl(entity));
      for (size_t i = 0; i < chain.size(); ++i) {
        QVDbEntityImpl* entity = chain[i];
        const QVDbEntityStub* had = entity->entityStub();
        // Kept by value, since the next call replaces the entity's links. An entity that had none
        // is recorded with a default stub.
        m_kept.push_back({entity, had != nullptr ? *had : QVDbEntityStub()});
        entity->attachEntityStub(i > 0 ? chain[i - 1]->objectId() : QVDbObjectId(),
                                 i + 1 < chain.size() ? chain[i + 1]->objectId() : QVDbObjectId());
      }
    }
  }
  // A copy would put the links back a second time when it is destroyed.
  EntityChains(const EntityChains&) = delete;
  EntityChains& operator=(const EntityChains&) = delete;
  ~EntityChains() {
    // Goes backwards so that an entity recorded twice gets its earliest, original links back last.
    for (auto it = m_kept.rbegin(); it != m_kept.rend(); ++it)
      it->first->attachEntityStub(it->second.previous, it->second.next);
  }

 private:
  // Holds plain pointers, so the entities must stay in memory until the destructor has run.
  std::vector<std::pair<QVDbEntityImpl*, QVDbEntityStub>> m_kept;
};

}  // namespace

// Gives the stream position as a file address. It is checked before narrowing, because a cast
// alone would turn a position past 2^31 - 1 into a wrong address.
std::int32_t R15FileRWManager::runningAddress() const {
  const long at = m_pRaw->Tell();
  // Every address of the layout is a signed 32-bit field.
  if (at < 0 || at > std::numeric_limits<std::int32_t>::max())
    throw std::logic_error(Msg::kR15InvalidSectionAddress);
  return static_cast<std::int32_t>(at);
}

void R15FileRWManager::seekForWrite(long address) {
  if (m_pRaw->Seek(address, QVDB::kSeekFromStart) == -1)
    throw std::logic_error(Msg::kR15InvalidSectionAddress);
}

// Takes the size from the present position, so it must be called right after the section's last
// byte and before any seek. With an address of 97 and the stream at 220, the size becomes 123.
void R15FileRWManager::locate(Section section, std::int32_t address) {
  m_sections.m_sections[section].m_address = address;
  m_sections.m_sections[section].m_size = runningAddress() - address;
}

// Writes sentinel, size, data, CRC and sentinel, which is size + 38 bytes in all: 16 + 4 + size +
// 2 + 16. The CRC is reset after the first sentinel and taken before it is itself written. The
// size is given apart from the data because it may be smaller than the buffer, but it must not be
// larger.
void R15FileRWManager::writeFramed(const unsigned char* start, const QVDB::BinaryData& data, std::uint32_t size,
                                   const unsigned char* end) {
  m_pRaw->PutBytes(start, kSentinelSize);
  initCRC(kSectionCrcSeed);
  m_pRaw->WriteUInt32(size);
  if (size != 0)
    m_pRaw->PutBytes(data.data(), size);
  m_pRaw->WriteUInt16(GetCRC());
  m_pRaw->PutBytes(end, kSentinelSize);
}

// Saves the whole file in one pass plus a rewrite of its header. Apart from the objects, which are
// encoded first, the calls follow the order of the parts in the file. On success the stream is
// left behind the rewritten header, not at the file's end.
std::uint32_t R15FileRWManager::Write() {
  const QVDB::AcDbDwgVersion version = DwgVersion();
  // AC1500 was a prerelease of AC1015; no program asks for it.
  if ((version != kVersionR14 && version != kVersionR2000) || m_pRaw == nullptr) {
    const bool known = version >= 20 && version <= 23;
    Log::Get("core")->error(Msg::kR15WriteRefusedLog, known ? QVDB::GetFileFormatVersionAsString(version) : "?");
    return QVDB::eNotImplementedYet;
  }
  QVDbDatabaseImpl* db = implOf(m_pDb);
  // Never below a handle in use, whatever the drawing held.
  db->setHANDSEED(db->getNextAvailableHandle());
  m_sectionCount = kSectionCount;
  // Drops the locators of an earlier read or save, so the provisional header holds none of them.
  m_sections = QVDwgFileSectionsInfo();

  {
    // The links are needed while the object records are encoded. The block ends their life there,
    // and an early return on failure gives the entities their own links back too.
    const EntityChains chains(db);
    if (const std::uint32_t status = WriteObjects(); status != QVDB::eOk)
      return status;
  }

  // This first header holds the place. Its fields have fixed widths, so the final one covers it
  // exactly: 25 bytes, six records of 9, a 2-byte CRC and a 16-byte sentinel put the next section
  // at 97.
  seekForWrite(0);
  WriteFileHeaderSection();
  WriteSections(m_sections);
  m_pRaw->PutBytes(kFileHeaderEnd, kSentinelSize);
  WriteAuxHeader();
  WritePreviewImg(0);
  WriteHeader();
  WriteClasses();
  WriteObjectsRegion();
  // Must follow WriteObjectsRegion, which turns the map's buffer offsets into file offsets.
  WriteHandles();
  WriteObjFreeSpace(0);
  // Must follow the free-space section directly, as the reader looks for it there, and must come
  // before the template, whose address it works out from its own length.
  WriteSecondFileHeader();
  WriteTemplate();

  // The file header again, now with the locators and the preview address.
  seekForWrite(0);
  WriteFileHeaderSection();
  WriteSections(m_sections);
  return QVDB::eOk;
}

void R15FileRWManager::WriteFileHeaderSection() {
  QVDbDatabaseImpl* db = implOf(m_pDb);
  const int version = DwgVersion();
  // Every byte from here to the locators' end enters the header's CRC.
  initCRC(0);
  unsigned char text[kVersionTextSize] = {};
  // A shorter name leaves zeros behind it, and a longer one is cut at six bytes, so the following
  // fields keep their offsets.
  if (const char* name = QVDB::GetFileFormatVersionAsString(db->lastSavedAsVersion()))
    std::memcpy(text, name, std::min(std::strlen(name), kVersionTextSize));
  m_pRaw->PutBytes(text, sizeof text);
  const unsigned char zeros[kMaintenanceOffset - kVersionTextSize] = {};
  m_pRaw->PutBytes(zeros, sizeof zeros);
  m_pRaw->WriteUInt8(static_cast<std::uint8_t>(db->lastSavedAsMaintenanceVersion()));
  // Reading takes this byte and does not use it.
  m_pRaw->WriteUInt8(1);
  m_pRaw->WriteInt32(static_cast<std::int32_t>(db->previewOffset()));
  const std::uint16_t application = db->writingApplication(version);
  // The number is split by hand, low byte first: 0x1234 goes out as 0x34 and then 0x12.
  m_pRaw->WriteUInt8(static_cast<std::uint8_t>(application));
  m_pRaw->WriteUInt8(static_cast<std::uint8_t>(application >> 8));
  m_pRaw->WriteInt16(static_cast<std::int16_t>(m_pDb->getDWGCODEPAGE()));
}

// Continues the CRC begun by WriteFileHeaderSection, so it has to be called straight after it. The
// record's position serves as its number, and a section without a place goes out with zeros.
void R15FileRWManager::WriteSections(const QVDwgFileSectionsInfo& info) {
  const int count = m_sectionCount < 0 ? 0 : std::min(m_sectionCount, static_cast<int>(kSectionCount));
  m_pRaw->WriteInt32(count);
  for (int number = 0; number < count; ++number) {
    m_pRaw->WriteUInt8(static_cast<std::uint8_t>(number));
    m_pRaw->WriteInt32(info.m_sections[number].m_address);
    m_pRaw->WriteInt32(info.m_sections[number].m_size);
  }
  // The mask is chosen by the count actually written, since the reader picks its own by the count
  // it finds.
  const std::uint16_t crc = static_cast<std::uint16_t>(GetCRC() ^ crcMask(count));
  m_pRaw->WriteUInt16(crc);
}

void R15FileRWManager::WriteAuxHeader() {
  const std::int32_t address = runningAddress();
  writeAuxHeader(*m_pRaw, 0);
  locate(kAuxHeaderSection, address);
}

void R15FileRWManager::WritePreviewImg(unsigned int) {
  // The positions the preview gives are file addresses: the stream runs
  // from the start of the file.
  writePreviewImage(*m_pRaw, 0);
}

void R15FileRWManager::WriteHeader() {
  QVDB::BinaryData data;
  sideSectionData(&FileRWManager::writeHeader, data);
  const std::int32_t address = runningAddress();
  writeFramed(kHeaderStart, data, data.size(), kHeaderEnd);
  locate(kHeaderSection, address);
}

void R15FileRWManager::WriteClasses() {
  // The data is built in a side buffer because the frame puts its length in front of it.
  QVDB::BinaryData data;
  const std::uint64_t bits = sideSectionData(&FileRWManager::writeClasses, data);
  // The class writer reports its length in bits, which is rounded up to whole bytes: 17 bits give
  // (17 + 7) / 8 = 3. The limit keeps writeFramed from reading past the buffer.
  const auto size = static_cast<std::uint32_t>(std::min<std::uint64_t>((bits + 7) / 8, data.size()));
  const std::int32_t address = runningAddress();
  writeFramed(kClassesStart, data, size, kClassesEnd);
  locate(kClassesSection, address);
  // Kept for the XML dump, which shows it as the size of the class data.
  m_classDataSize = size;
}

// Encodes the objects into memory before the file is touched, so a failure here returns with the
// stream unwritten. The bytes are handed on by swapping buffers, and m_writtenObjects stays empty
// when the status is not eOk.
std::uint32_t R15FileRWManager::WriteObjects() {
  QVDbRWBinaryRamBuf ram;
  QVDbRWStream out(ram);
  m_objectMap.clear();
  m_writtenObjects.clear();
  const std::uint32_t status = WriteObjectsEx(out);
  if (status != QVDB::eOk)
    return status;
  m_writtenObjects.swap(ram.getBuffer());
  return QVDB::eOk;
}

// Copies the encoded objects to their place and makes the map's offsets absolute. The region is at
// least 512 bytes long: 300 bytes of objects are followed by 212 zeros, while 2000 bytes cover the
// gap entirely.
void R15FileRWManager::WriteObjectsRegion() {
  const std::int32_t start = runningAddress();
  const unsigned char zeros[kObjectsGap] = {};
  m_pRaw->PutBytes(zeros, sizeof zeros);
  const std::int32_t gapEnd = runningAddress();
  seekForWrite(start);
  const std::uint64_t size = m_writtenObjects.size();
  // Compared by subtraction, so the limit itself cannot overflow. It must hold before the writing
  // starts, as the entries below have start added to them.
  if (size > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max() - start))
    throw std::logic_error(Msg::kR15InvalidSectionAddress);
  if (size != 0)
    m_pRaw->PutBytes(m_writtenObjects.data(), static_cast<unsigned>(size));
  m_writtenObjects.clear();
  // After a short set of objects the stream stands inside the zeros, and the next section would
  // otherwise begin there.
  if (runningAddress() < gapEnd)
    seekForWrite(gapEnd);
  m_objectsSectionOffset = static_cast<std::uint32_t>(start);
  // The map of an R14 to R2000 file holds file offsets, and so do the
  // objects written.
  for (SimpleStub& entry : m_objectMap) {
    // An object at 40 in the buffer, with the region at 3000, gets 3040. The change is made in
    // place, so it may happen once for each map that WriteObjects builds.
    entry.m_offset += start;
    QVDbObjectId id;
    // An entry whose handle leads to no object still keeps its corrected offset in the map; there
    // is just no object to tell about it.
    if (m_pDb->getAcDbObjectId(id, false, QVDbHandle(entry.m_handle), 0) != QVDB::eOk || id.isNull())
      continue;
    if (auto* object = QVDB::kindCast<QVDbObject>(id.openObject(QVDB::kForRead)))
      QVDbObjectImpl::getImpl(object)->setFileOffset(static_cast<std::uint64_t>(entry.m_offset));
  }
}

void R15FileRWManager::WriteHandles() {
  std::vector<SimpleStub> map;
  map.reserve(m_objectMap.size() + 1);
  // A leading pair of zeros goes before the real entries. It is added to a copy, so m_objectMap
  // still counts objects alone when the free-space section and the dump use it.
  map.emplace_back(0, 0);
  map.insert(map.end(), m_objectMap.begin(), m_objectMap.end());
  const std::int32_t address = runningAddress();
  WriteHandles(map, *m_pRaw);
  locate(kHandlesSection, address);
}

void R15FileRWManager::WriteObjFreeSpace(unsigned long) {
  const std::int32_t address = runningAddress();
  writeObjFreeSpace(*m_pRaw, 0, m_objectMap.size());
  locate(kFreeSpaceSection, address);
}

// Repeats the version, the locators and the main handles in a bit-coded block. The sections before
// it must have been located already, since their entries are copied from m_sections; the
// template's entry is computed here.
void R15FileRWManager::WriteSecondFileHeader() {
  QVDbDatabaseImpl* db = implOf(m_pDb);
  const std::int32_t address = runningAddress();
  QVDwgSecondFileHeader second;
  second.address = address;
  if (const char* name = QVDB::GetFileFormatVersionAsString(db->lastSavedAsVersion()))
    second.version = name;
  second.maintenance = static_cast<std::uint8_t>(db->lastSavedAsMaintenanceVersion());
  second.application = db->writingApplication(DwgVersion());
  second.codePage = static_cast<std::uint16_t>(m_pDb->getDWGCODEPAGE());
  for (int number = 0; number < kSectionCount; ++number)
    second.sections.push_back({static_cast<std::uint8_t>(number), m_sections.m_sections[number].m_address,
                               m_sections.m_sections[number].m_size});
  // The template follows this header, which is as long as the bit codes
  // of the template's address make it.
  QVDwgSecondFileHeader::Section& templ = second.sections[kTemplateSection];
  // WriteTemplate builds the same data again later, and the two results must have the same length
  // for this entry to be right.
  templ.size = static_cast<std::int32_t>(templateData().size());
  templ.address = address;

  const QVDbDatabaseHeader& h = db->header();
  using Index = QVDwgSecondFileHeader::HandleIndex;
  const std::pair<Index, QVDbObjectId> named[] = {
      {QVDwgSecondFileHeader::kBlockTable, h.m_BlockTableId},
      {QVDwgSecondFileHeader::kLayerTable, h.m_LayerTableId},
      {QVDwgSecondFileHeader::kTextStyleTable, h.m_TextStyleTableId},
      {QVDwgSecondFileHeader::kLinetypeTable, h.m_LinetypeTableId},
      {QVDwgSecondFileHeader::kViewTable, h.m_ViewTableId},
      {QVDwgSecondFileHeader::kUcsTable, h.m_UCSTableId},
      {QVDwgSecondFileHeader::kViewportTable, h.m_ViewportTableId},
      {QVDwgSecondFileHeader::kRegAppTable, h.m_RegAppTableId},
      {QVDwgSecondFileHeader::kDimStyleTable, h.m_DimStyleTableId},
      {QVDwgSecondFileHeader::kViewportEntityTable, h.m_vxtabId},
      {QVDwgSecondFileHeader::kNamedObjectsDictionary, h.m_NamedObjectsDictId},
      {QVDwgSecondFileHeader::kMLineStyleDictionary, h.m_MLineStyleDictionaryId},
      // As the header variables name it.
      {QVDwgSecondFileHeader::kGroupDictionary, db->getGroupDictionaryId()},
  };
  second.handles.push_back({QVDwgSecondFileHeader::kHandleSeed, static_cast<std::uint64_t>(db->handseed())});
  for (const auto& [index, id] : named)
    second.handles.push_back({index, static_cast<std::uint64_t>(id.handle())});

  QVDB::BinaryData data = second.write();
  // Repeats until the address in the data agrees with the data's length. At address 10000 with 200
  // bytes the end is 10000 + 32 + 14 + 200 = 10246. If coding that address makes the data 201
  // bytes long, the next round stores 10247, and the loop ends once the length stays the same.
  for (;;) {
    const std::int64_t end = static_cast<std::int64_t>(address) + 2 * kSentinelSize + kSecondHeaderOverhead + data.size();
    if (end > std::numeric_limits<std::int32_t>::max())
      throw std::logic_error(Msg::kR15InvalidSectionAddress);
    if (templ.address == end)
      break;
    templ.address = static_cast<std::int32_t>(end);
    data = second.write();
  }

  m_pRaw->PutBytes(kSecondHeaderStart, kSentinelSize);
  initCRC(kSectionCrcSeed);
  // Counts the 14 extra bytes that LoadSecondFileHeader subtracts again.
  m_pRaw->WriteInt32(static_cast<std::int32_t>(data.size() + kSecondHeaderOverhead));
  m_pRaw->PutBytes(data.data(), data.size());
  m_pRaw->WriteUInt16(GetCRC());
  // The trailer is written after the CRC has been taken, so it does not enter it, though it is
  // part of the stated size.
  const unsigned char trailer[sizeof m_secondHeaderTrailer] = {};
  m_pRaw->PutBytes(trailer, sizeof trailer);
  m_pRaw->PutBytes(kSecondHeaderEnd, kSentinelSize);
}

QVDB::BinaryData R15FileRWManager::templateData() {
  QVDbRWBinaryRamBuf ram;
  QVDbRWStream out(ram);
  writeTemplate(out, 0);
  return ram.getBuffer();
}

// Must start exactly where the second header ended, because that header already names this
// address. An empty template still gets an address, with size 0, which reading treats as absent.
void R15FileRWManager::WriteTemplate() {
  const std::int32_t address = runningAddress();
  const QVDB::BinaryData data = templateData();
  if (!data.empty())
    m_pRaw->PutBytes(data.data(), data.size());
  locate(kTemplateSection, address);
}

std::uint32_t R15FileRWManager::Writeinitialize() { return 0; }

// Runs the compose steps that the configuration asks for and drops their results, so it returns 0
// either way. The drawing itself is saved by Write.
std::uint32_t R15FileRWManager::WriteMetaData() {
  DbConfig* config = DbConfig::get();
  if (config != nullptr && config->optDwgWriteObjects())
    ComposeFromRootXml();
  if (config != nullptr && config->optDwgWriteComposedObjects())
    ComposeFromXml();
  return 0;
}

std::uint32_t R15FileRWManager::WriteFirst80() { return 0; }
std::uint32_t R15FileRWManager::WriteHeaderPage() { return 0; }
std::uint32_t R15FileRWManager::WritePagesMap() { return 0; }
std::uint32_t R15FileRWManager::WriteSectionsMap() { return 0; }

// ======================================================== structure dump

void R15FileRWManager::WriteXmlDump(IQVXmlDBFiler&) {
  QVDwgXmlDump* dump = m_pDb->GetXmlDump();
  if (dump == nullptr)
    return;
  QVDbDatabaseImpl* db = implOf(m_pDb);

  if (IQVXmlDBFiler* section = dump->SectionFiler(L"AcDb:Handles")) {
    if (IQVXmlDBFiler* handles = section->AddChildFiler(L"ObjectHandles")) {
      handles->WriteComment(
          L"Секция AcDb:Handles. Список пар offset(в секции AcDb:AcDbObjects) / постоянный ID объекта");
      for (SimpleStub& entry : m_objectMap)
        entry.WriteXmlDump(*handles);
    }
  }

  if (IQVXmlDBFiler* section = dump->SectionFiler(L"AcDb:Classes")) {
    if (IQVXmlDBFiler* classes = section->AddChildFiler(L"Classes")) {
      classes->WriteComment(
          L"Список типов загружаемых объектов, использующихся в документе. Имеют динамически назначаемый ClassId");
      classes->WriteUInt32(m_classDataSize, L"ClassesDataSize", -1, false);
      for (const auto& entry : db->classes()) {
        IQVXmlDBFiler* item = classes->AddChildFiler(L"ProxyClass");
        if (item == nullptr || entry.second == nullptr)
          continue;
        QVProxyClass* cls = entry.second;
        item->WriteString(cls->dxfName().c_str(), L"dxfName", -1, true);
        item->WriteString(cls->appName().c_str(), L"appName", -1, true);
        item->WriteString(cls->name().c_str(), L"name", -1, true);
        item->WriteUInt32(cls->proxyFlags(), L"proxyFlags", -1, true);
        std::int16_t number = entry.first;
        item->WriteInt16(number, L"classId", -1, true);
      }
    }
  }

  db->WriteXmlHeader(dump->SectionFiler(L"AcDb:Header"));
  if (IQVXmlDBFiler* section = dump->SectionFiler(L"AcDb:SummaryInfo"))
    db->summaryInfo().WriteXmlDump(*section);
  if (IQVXmlDBFiler* section = dump->SectionFiler(L"AcDb:Preview")) {
    QVDB::QVThumbnailImage image = db->thumbnailImage();
    image.WriteXmlDump(*section);
  }

  // Runs parallel to names below: the same index must mean the same section in both. An entry may
  // be empty, as m_objects is when the database does not keep its dump sections.
  const QVDB::BinaryData* files[] = {&m_captured[kHeaderSection],    &m_captured[kClassesSection],
                                     &m_captured[kHandlesSection],   &m_objects,
                                     &m_captured[kFreeSpaceSection], &m_captured[kTemplateSection],
                                     &m_captured[kAuxHeaderSection], &m_previewDump};
  const wchar_t* names[] = {L"Header", L"Classes", L"Handles", L"AcDbObjects", L"ObjFreeSpace",
                            L"Template", L"AuxHeader", L"Preview"};
  for (size_t i = 0; i < sizeof names / sizeof names[0]; ++i) {
    wchar_t folder[kDumpFolderCapacity];
    const std::wstring section = FsNameToSectionName(names[i]);
    // A section for which no folder can be had is passed over, and the others are still written.
    if (!dump->SectionDir(section.c_str(), folder, kDumpFolderCapacity))
      continue;
    const std::wstring file = std::wstring(names[i]) + L".bin";
    dump->WriteBinData(folder, file.c_str(), files[i]->data(), files[i]->size(), false);
  }
}
