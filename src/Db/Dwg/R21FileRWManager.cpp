/*
 * Reads and writes the page layer of R21 drawing files: header data, a pages map that places the
 * pages, and a sections map that describes the named sections. Reading goes from the header page
 * to the pages map and on to the sections map; ForcePageDataLoading then loads the sections and
 * parses the known ones. Writing runs the other way, since each map describes what was placed
 * before it. The controller holds the sections, page table, header and two work buffers that
 * LoadSysPage and WriteSysPage overwrite. m_pFile stays on the file while m_pRawStream moves from
 * section to section.
 */
#include <QV/Db/R21FileRWManager.h>

#include <QV/Base/RxDictionaryIterator.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DwgFileSectionR21.h>
#include <QV/Db/DwgR21Crc64.h>
#include <QV/Db/DwgR21HeaderPage.h>
#include <QV/Db/DwgStreams.h>
#include <QV/Db/MemoryStream.h>
#include <QV/Db/PagedMemoryStream.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/RWStream.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/DbConfig.h>
#include <QV/XmlIO/DwgXmlDump.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

namespace Msg = QVDB::DbMessages;
using Controller = R21FileRWManager::R21FileController;

// Data bytes at the front of each system code word; the rest of the word serves error correction.
constexpr uint32_t kSystemBlockData = 239;
// The descriptor that ends the sections map.
constexpr uint64_t kLastDescriptorPageSize = 0xF800;
// Smallest system page, and the size of the two pages reserved at the start of the file so that a
// small pages map can go there.
constexpr uint64_t kStubSize = 0x400;
// The map writers build their data in pages of this size.
constexpr unsigned kMapPageSize = 2048;
// The folder name buffer of a section's binary dump.
constexpr unsigned long kDumpFolderCapacity = 1024;

QVDbDatabaseImpl* implOf(QVDbDatabase* db) { return QVDbDatabaseImpl::getImpl(db); }

[[noreturn]] void needsRecovery() {
  throw std::logic_error(Msg::kR21FileNeedsRecovery);
}

// Works for steps that are not powers of two; step must not be 0. roundUp(13, 8) is (13 + 7) / 8 *
// 8 = 16.
uint64_t roundUp(uint64_t v, uint64_t step) { return (v + step - 1) / step * step; }

// The length is mixed into the seed, so reader and writer must pass the same size, which is the
// size before padding.
uint64_t crcR(const uint8_t* data, uint64_t size, uint64_t seed) {
  return QVDwgR21Crc64<CrcR>::calculate(data, static_cast<uint32_t>(size), pageSeed(seed + size));
}

void appendBytes(QVDB::BinaryData& out, const uint8_t* data, uint64_t count) {
  const unsigned at = out.size();
  out.resize(static_cast<unsigned>(at + count));
  // An empty page may come with a null data pointer, so memcpy is not called for a count of 0.
  if (count != 0)
    std::memcpy(out.data() + at, data, static_cast<size_t>(count));
}

// The names of the sections, in dictionary order.
std::vector<std::wstring> sectionNames(QVRxDictionary& sections) {
  // Copies the names before the caller acts on them: the controller's destructor removes entries,
  // and WriteAllPages replaces them, while going through the list.
  std::vector<std::wstring> names;
  std::unique_ptr<QVRxDictionaryIterator> it(sections.newIterator(QVDB::kDictCollated));
  for (; it && !it->done(); it->next())
    names.emplace_back(it->key());
  return names;
}

// The bytes of a section: every page's data in order, gaps included.
QVDB::BinaryData sectionContents(QVDwgFileSectionR21& section) {
  QVDB::BinaryData contents;
  uint64_t total = 0;
  for (const QVDbPagedStreamR21::Page& page : section.m_pages)
    total += page.m_dataSize;
  // The sum is kept in 64 bits and refused above 32, since the buffer is sized in unsigned.
  if (total > UINT32_MAX)
    throw std::logic_error(Msg::kInvalidInput);
  contents.reserve(static_cast<unsigned>(total));
  section.Rewind();
  while (QVDbPagedStreamR21::Page* page = section.CurrentPage()) {
    // Pages are loaded on demand here; one without data bytes needs no load.
    if (page->m_data == nullptr && page->m_dataSize != 0)
      section.GetPage();
    appendBytes(contents, page->m_data, page->m_dataSize);
    section.NextPageR();
  }
  return contents;
}

}  // namespace

// ======================================================= controller

Controller::Page::~Page() = default;

void Controller::Page::WriteXmlDump(IQVXmlDBFiler& filer) {
  IQVXmlDBFiler* info = filer.AddChildFiler(L"PageInfo");
  if (info == nullptr)
    return;
  info->WriteInt64(m_id, L"Id", -1, false);
  info->WriteUInt64(m_offset, L"Offset", -1, false);
  info->WriteUInt64(m_size, L"Size", -1, false);
}

// A new file starts with one CRC seed for the header and both maps. The random seed goes into the
// header so that a reader can restart the same sequence, as ReadMetaData does.
Controller::R21FileController() {
  systemCoder.Generate(R21_RS_SYSTEM_POLY, R21_RS_BLOCK_SIZE, 8);
  dataCoder.Generate(R21_RS_DATA_POLY, R21_RS_BLOCK_SIZE, 2);
  m_random.Generate();
  m_header.randomSeed = m_random.seed;
  m_header.crcSeed = crcSeedValue;
  m_header.pagesMapCrcSeed = crcSeedValue;
  m_header.sectionsMapCrcSeed = crcSeedValue;
}

// The controller owns its sections; each one leaves the table before it is deleted.
Controller::~R21FileController() {
  for (const std::wstring& name : sectionNames(m_sections))
    delete m_sections.remove(name.c_str());
}

void Controller::WriteXmlDump(IQVXmlDBFiler& filer) {
  IQVXmlDBFiler* node = filer.AddChildFiler(L"R21FileController");
  if (node == nullptr)
    return;
  m_header.WriteXmlDump(*node);
  node->WriteUInt32(crcSeedValue, L"CrcSeed", -1, false);
  for (Page& page : m_pages)
    page.WriteXmlDump(*node);
  for (const std::wstring& name : sectionNames(m_sections)) {
    node->WriteString(name, L"Section", -1, false);
    if (QVDwgFileSectionR21* section = Section(name.c_str()))
      section->WriteXmlDump(*node);
  }
}

// Gives a page with room for two copies of n bytes, each padded to 8. For n = 1000, a is 2000 and
// blocks is (2000 + 238) / 239 = 9 code words. The result is a multiple of 32 and never below
// 0x400.
uint64_t Controller::SysPageSize(uint64_t n) {
  const uint64_t a = (2 * n + 14) / 16 * 16;
  const uint64_t blocks = (a + kSystemBlockData - 1) / kSystemBlockData;
  const uint64_t b = R21_RS_CODE_LENGTH * blocks;
  return b < kStubSize ? kStubSize : roundUp(b, 32);
}

// Null when the name is missing or the entry is of another type, so callers test the result.
QVDwgFileSectionR21* Controller::Section(const wchar_t* name) const {
  return dynamic_cast<QVDwgFileSectionR21*>(m_sections.at(name));
}

// Hands the section over to the table and returns the one it held under that name, which the
// caller then has to delete.
QVDwgFileSectionR21* Controller::PutSection(QVDwgFileSectionR21* section) {
  return dynamic_cast<QVDwgFileSectionR21*>(m_sections.atPut(section->m_name.c_str(), section));
}

// ========================================================== manager

R21FileRWManager::R21FileRWManager(QVDbRWStream* stream, QVDbDatabase& db, const wchar_t* path)
    : FileRWManager(stream, db, path), m_pFile(stream) {
  m_dwgVersion = QVDB::kDHL_1021;
}

R21FileRWManager::~R21FileRWManager() {
  // The sections belong to the controller; the base may own only the file.
  m_pRawStream = m_pFile;
}

void R21FileRWManager::SetRawStream(QVDbRWStream* stream) {
  // Neither the file (the pages' source) nor a section (the controller's)
  // is deleted here. Without a stream the file is let go too: its stream
  // may not outlive the read.
  m_pRawStream = stream;
  if (stream == nullptr)
    m_pFile = nullptr;
}

// WriteAllPages and WriteSectionsMap both follow this order; sections not listed come after these,
// in dictionary order.
const std::vector<QVDB::String>& R21FileRWManager::StdSections() {
  static const std::vector<QVDB::String> names = {
      L"AcDb:Security",   L"AcDb:FileDepList", L"AcDb:VBAProject",        L"AcDb:AppInfo",
      L"AcDb:Preview",    L"AcDb:SummaryInfo", L"AcDb:RevHistory",        L"AcDb:AcDbObjects",
      L"AcDb:ObjFreeSpace", L"AcDb:Template",  L"AcDb:Handles",           L"AcDb:Classes",
      L"AcDb:AcDsPrototype_1b", L"AcDb:AuxHeader", L"AcDb:Header"};
  return names;
}

bool R21FileRWManager::IsCompressedSection(const QVDB::String& name) {
  static const wchar_t* const kCompressed[] = {L"AcDb:RevHistory", L"AcDb:AcDbObjects", L"AcDb:ObjFreeSpace",
                                               L"AcDb:Template",   L"AcDb:Handles",     L"AcDb:Classes",
                                               L"AcDb:AuxHeader",  L"AcDb:Header"};
  for (const wchar_t* compressed : kCompressed)
    if (name == compressed)
      return true;
  return false;
}

QVDbRWStream& R21FileRWManager::requireFile() const {
  // The file is let go after a read (SetRawStream(nullptr)).
  if (m_pFile == nullptr)
    throw std::logic_error(Msg::kInvalidInput);
  return *m_pFile;
}

const Controller::Page& R21FileRWManager::PageById(uint64_t id) const {
  const std::vector<Controller::Page>& pages = m_controller.m_pages;
  // LoadPagesMap leaves the table indexed by id. PutPage instead fills it in file order, where id
  // is index + 1, so this lookup fits a table that was read, not one being written.
  if (id == 0 || id >= pages.size())
    needsRecovery();
  const Controller::Page& page = pages[static_cast<size_t>(id)];
  // A gap has a negative id and is stored under its absolute value: a lookup of 7 that lands on an
  // entry with id -7 fails here.
  if (page.m_id != static_cast<int64_t>(id))
    needsRecovery();
  const uint64_t length = m_pFile != nullptr ? m_pFile->GetSize() : 0;
  if (length < kPagesStart)
    needsRecovery();
  const uint64_t area = length - kPagesStart;
  // Offsets count from kPagesStart. The size is compared with what is left after the offset, which
  // avoids a sum that could wrap.
  if (page.m_offset > area || page.m_size > area - page.m_offset)
    needsRecovery();
  return page;
}

// ========================================================== reading

std::uint32_t R21FileRWManager::ReadMetaData() {
  m_firstBlock.Read(requireFile());
  QVDbDatabaseImpl* db = implOf(m_pDb);
  db->setLastSavedAsMaintenanceVersion(static_cast<QVDB::MaintenanceReleaseVersion>(m_firstBlock.m_maintenanceVersion));
  db->setFirstBytesFlag(m_firstBlock.m_flagByte);
  db->setPreviewOffset(static_cast<std::uint32_t>(m_firstBlock.m_previewAddress));
  // The writer's release decides what a later save keeps, such as the
  // saved graphics of proxies.
  db->setOriginalFileVersion(static_cast<QVDB::AcDbDwgVersion>(m_firstBlock.m_appDwgVersion));
  db->setOriginalFileMaintenanceVersion(
      static_cast<QVDB::MaintenanceReleaseVersion>(m_firstBlock.m_appMaintenanceVersion));
  takeFileCodePage(m_firstBlock.m_codepage);
  db->securityParams().flags = static_cast<std::uint32_t>(m_firstBlock.m_securityFlags);
  db->setSummaryInfoAddress(m_firstBlock.m_summaryInfoAddress);
  db->setVbaProjectAddress(m_firstBlock.m_vbaProjectAddress);
  db->setAppInfoAddress(m_firstBlock.m_appInfoAddress);

  // The order is fixed: the header page gives the random seed and the place of the pages map, and
  // the pages map gives the place of the sections map.
  LoadHeaderPage();
  m_controller.m_random.Generate(m_controller.m_header.randomSeed);
  LoadPagesMap();
  LoadSectionsMap();
  return QVDB::eOk;
}

std::uint32_t R21FileRWManager::LoadHeaderPage() {
  QVDwgR21HeaderPage::Load(requireFile(), fileVersion(), m_controller.systemCoder, m_compressor, m_controller.m_header,
                           m_controller.m_check);
  return QVDB::eOk;
}

// Reads the page's whole extent, undoes the interleaving, corrects each block, checks the packed
// CRC, unpacks and checks the CRC of the result. It returns the controller's srcData, which the
// next LoadSysPage or WriteSysPage overwrites, so a caller that needs the bytes longer must copy
// them.
QVDB::BinaryData& R21FileRWManager::LoadSysPage(uint64_t offset, uint64_t sizeCompr, uint64_t sizeSrc,
                                                 uint64_t crcCompr, uint64_t crcSrc, uint64_t factor,
                                                 uint64_t seed) {
  const uint64_t length = requireFile().GetSize();
  if (length < kPagesStart || offset > length - kPagesStart)
    needsRecovery();
  // Refuses sizes and copy counts that do not fit the rest of the file, so
  // that factor x size cannot overflow.
  const uint64_t extent =
      QVDwgR21HeaderPage::SystemPageExtent(sizeCompr, sizeSrc, factor, length - kPagesStart - offset);
  // The code words of all copies are interleaved together, so blocks counts every copy although
  // one is decoded. With sizeCompr 300 and factor 2, wanted is 608 and blocks is 3.
  const uint64_t wanted = factor * roundUp(sizeCompr, 8);
  const uint64_t blocks = (wanted + kSystemBlockData - 1) / kSystemBlockData;

  QVDB::BinaryData raw;
  raw.resize(static_cast<unsigned>(extent));
  requireFile().Seek(static_cast<long>(kPagesStart + offset), QVDB::kSeekFromStart);
  requireFile().GetBytes(raw.data(), static_cast<unsigned>(extent));

  // Only the first of the copies is used; a block that cannot be corrected
  // stays as read and the CRC finds it.
  QVDB::BinaryData& decoded = m_controller.cmprData;
  decoded.resize(0);
  decoded.reserve(static_cast<unsigned>(std::min<uint64_t>(wanted, blocks * kSystemBlockData)));
  uint8_t block[R21_RS_CODE_LENGTH];
  uint64_t left = wanted;
  // Ends once the first copy is complete: 300 bytes take two of the three blocks, which give 478
  // bytes.
  for (uint64_t i = 0; i < blocks && decoded.size() < sizeCompr; ++i) {
    // Byte j of word i lies at i + j * blocks. With 3 blocks, word 0 is made of bytes 0, 3, 6 and
    // so on.
    for (uint64_t j = 0; j < R21_RS_CODE_LENGTH; ++j)
      block[j] = raw[static_cast<unsigned>(i + j * blocks)];
    m_controller.systemCoder.Decode(block);
    const uint64_t n = std::min<uint64_t>(kSystemBlockData, left);
    appendBytes(decoded, block, n);
    left -= n;
  }
  // Checked before unpacking, so the byte code is run only when it matches its CRC.
  if (decoded.size() < sizeCompr || crcR(decoded.data(), sizeCompr, seed) != crcCompr)
    throw std::logic_error(Msg::kR21CrcMismatch);

  QVDB::BinaryData& src = m_controller.srcData;
  // Equal sizes mean that the data was stored as is; WriteSysPage does this when packing does not
  // make it smaller.
  if (sizeSrc == sizeCompr) {
    src.resize(0);
    appendBytes(src, decoded.data(), sizeCompr);
  } else {
    src.resize(static_cast<unsigned>(sizeSrc));
    m_compressor.Unpack(decoded.data(), static_cast<uint32_t>(sizeCompr), src.data(),
                        static_cast<uint32_t>(sizeSrc));
  }
  if (crcR(src.data(), sizeSrc, seed) != crcSrc)
    throw std::logic_error(Msg::kR21CrcMismatch);
  return src;
}

// Fills the table so that a page's index is the absolute value of its id. The map holds no
// offsets: they are the running sum of the sizes, so records of 0x400, 0x400 and 0x800 start at 0,
// 0x400 and 0x800 after kPagesStart.
std::uint32_t R21FileRWManager::LoadPagesMap() {
  const QVDwgR21FileHeader& h = m_controller.m_header;
  const QVDB::BinaryData& data = LoadSysPage(h.pagesMapOffset, h.pagesMapSizeCompr, h.pagesMapSizeSrc,
                                             h.pagesMapCrcCompr, h.pagesMapCrcSrc, h.pagesMapFactor,
                                             h.pagesMapCrcSeed);
  // The header's largest id was checked against the file: the table stays
  // within one entry per 32 bytes of it.
  std::vector<Controller::Page>& pages = m_controller.m_pages;
  pages.assign(static_cast<size_t>(h.pagesMaxId + 1), Controller::Page());
  QVDbMemoryStream memory(const_cast<unsigned char*>(data.data()), data.size());
  QVDbRWStream in(memory);
  uint64_t offset = 0;
  // A tail shorter than one 16-byte record is ignored.
  for (unsigned at = 0; at + 16 <= data.size(); at += 16) {
    const uint64_t size = static_cast<uint64_t>(in.ReadInt64());
    const int64_t id = in.ReadInt64();
    // Negated as an unsigned value, which is defined even for the smallest int64.
    const uint64_t k = id < 0 ? 0 - static_cast<uint64_t>(id) : static_cast<uint64_t>(id);
    if (k > h.pagesMaxId)
      needsRecovery();
    pages[static_cast<size_t>(k)] = Controller::Page(id, offset, size);
    // Gaps occupy file space too, so their size counts toward the offset of the next page.
    offset += size;
  }
  return QVDB::eOk;
}

std::uint32_t R21FileRWManager::LoadSectionsMap() {
  const QVDwgR21FileHeader& h = m_controller.m_header;
  // Needs the table from LoadPagesMap; a missing id, a gap or a page outside the file ends the
  // read here.
  const Controller::Page& page = PageById(h.sectionsMapId);
  // A copy: the sections' pages reuse the work buffers.
  const QVDB::BinaryData data =
      LoadSysPage(page.m_offset, h.sectionsMapSizeCompr, h.sectionsMapSizeSrc, h.sectionsMapCrcCompr,
                  h.sectionsMapCrcSrc, h.sectionsMapFactor, h.sectionsMapCrcSeed);
  QVDbMemoryStream memory(const_cast<unsigned char*>(data.data()), data.size());
  QVDbRWStream in(memory);
  // The zeros of all gaps stay within the file's length too.
  const uint64_t length = requireFile().GetSize();
  uint64_t gaps = 0;
  while (static_cast<uint64_t>(in.Tell()) < data.size()) {
    // Owned by the unique_ptr until it goes into the table, so a descriptor that is refused or
    // skipped is freed.
    auto section = std::make_unique<QVDwgFileSectionR21>(requireFile(), this);
    section->Read(&in);
    for (const QVDbPagedStreamR21::Page& filler : section->m_pages) {
      if (filler.pageId != 0 || filler.m_data == nullptr)
        continue;
      // The count runs over all sections and never exceeds length, so length - gaps cannot wrap.
      if (filler.m_dataSize > length - gaps)
        needsRecovery();
      gaps += filler.m_dataSize;
    }
    // The closing descriptor that WriteSectionsMap adds is given no name and is dropped here.
    if (section->m_name.empty())
      continue;
    // A name given twice keeps the later descriptor.
    delete m_controller.PutSection(section.release());
  }
  return QVDB::eOk;
}

std::uint32_t R21FileRWManager::LoadAuxHeader() { return QVDB::eOk; }

// Points the raw stream at the section and runs load. A standard exception is logged and becomes a
// status, so a section that cannot be parsed does not stop the ones after it. The stream stays on
// the section after the return.
std::uint32_t R21FileRWManager::LoadSection(const wchar_t* name, const std::function<void()>& load) {
  QVDwgFileSectionR21* section = m_controller.Section(name);
  if (section == nullptr)
    return QVDB::eInvalidInput;
  SetRawStream(section);
  if (section->GetSize() == 0)
    return QVDB::eInvalidInput;
  try {
    load();
  } catch (const std::exception& e) {
    Log::Get("core")->error(Msg::kR21LoadSectionFailedLog, Log::wconv(name).c_str(), e.what());
    return QVDB::eInvalidInput;
  }
  return QVDB::eOk;
}

std::uint32_t R21FileRWManager::ForcePageDataLoading() {
  // Every page of every section is in memory before any section is parsed:
  // a damaged page ends the read here.
  for (const std::wstring& name : sectionNames(m_controller.m_sections)) {
    QVDwgFileSectionR21* section = m_controller.Section(name.c_str());
    if (section == nullptr)
      continue;
    section->SetReader(this);
    if (section->GetSize() == 0)
      continue;
    // Nothing is caught in this pass, unlike the parsing through LoadSection below.
    section->Rewind();
    while (QVDbPagedStreamR21::Page* page = section->CurrentPage()) {
      if (page->m_data == nullptr)
        section->GetPage();
      section->NextPageR();
    }
  }

  // The statuses of these calls are dropped: a section that is missing, empty or fails to parse
  // leaves the rest of the read going.
  LoadSection(L"AcDb:Handles", [this] { LoadHandles(0); });
  LoadSection(L"AcDb:Classes", [this] {
    QVDwgR21FileSplitStream stream;
    LoadClasses(stream, 0);
  });
  LoadSection(L"AcDb:Header", [this] {
    QVDwgR21FileSplitStream stream;
    LoadHeader(stream, 0);
  });
  // LoadTemplate gets the size as an int, so the 64-bit value is capped at INT32_MAX and cannot
  // turn negative.
  LoadSection(L"AcDb:Template", [this] { LoadTemplate(0, static_cast<int>(std::min<uint64_t>(RawStream()->GetSize(), INT32_MAX))); });
  LoadSection(L"AcDb:AcDbObjects", [this] {
    QVDwgR21FileSplitStream stream;
    LoadObjects(stream);
  });
  LoadSection(L"AcDb:AppInfo", [this] { LoadAppInfo(); });
  LoadSection(L"AcDb:SummaryInfo", [this] { LoadSummaryInfo(); });
  LoadSection(L"AcDb:Preview", [this] { LoadPreview(); });
  return QVDB::eOk;
}

std::uint32_t R21FileRWManager::LoadAppInfo() {
  QVDwgFileSectionR21* section = m_controller.Section(L"AcDb:AppInfo");
  // A missing section is accepted, while one that is present but empty gives an error status.
  if (section == nullptr)
    return QVDB::eOk;
  section->SetReader(this);
  section->Rewind();
  SetRawStream(section);
  if (section->GetSize() == 0)
    return QVDB::eInvalidInput;
  QVDB::AppInfo info;
  info.firstInteger = section->ReadUInt32();
  QVDbRWStream::ReadWideString(section, info.name);
  info.secondInteger = section->ReadUInt32();
  // A block of kBlockSize bytes lies between one string and the next and is passed over.
  section->Seek(QVDB::AppInfo::kBlockSize, QVDB::kSeekFromCurrent);
  QVDbRWStream::ReadWideString(section, info.version);
  section->Seek(QVDB::AppInfo::kBlockSize, QVDB::kSeekFromCurrent);
  QVDbRWStream::ReadWideString(section, info.comment);
  // The product string is optional: it is read only when bytes remain after the comment.
  if (static_cast<uint64_t>(section->Tell()) < section->GetSize()) {
    section->Seek(QVDB::AppInfo::kBlockSize, QVDB::kSeekFromCurrent);
    QVDbRWStream::ReadWideString(section, info.product);
  }
  // Assigned at the end, so an exception on the way leaves the database's values as they were.
  implOf(m_pDb)->appInfo() = info;
  return QVDB::eOk;
}

std::uint32_t R21FileRWManager::LoadSummaryInfo() {
  QVDwgFileSectionR21* section = m_controller.Section(L"AcDb:SummaryInfo");
  if (section == nullptr)
    return QVDB::eOk;
  section->SetReader(this);
  section->Rewind();
  SetRawStream(section);
  if (section->GetSize() == 0)
    return QVDB::eInvalidInput;
  // The position in the section decides the meaning: texts[0] is the title and texts[7] the
  // hyperlink base, as the setters below assign them.
  QVDB::String texts[8];
  for (QVDB::String& text : texts)
    QVDbRWStream::ReadWideString(section, text);
  // These six 32-bit values are read just to reach the count; nothing here keeps them.
  for (int i = 0; i < 6; ++i)
    section->ReadInt32();
  // Signed, so a count of 0 or less adds no custom pairs.
  const int16_t count = section->ReadInt16();
  std::vector<std::pair<QVDB::String, QVDB::String>> custom;
  for (int16_t i = 0; i < count; ++i) {
    QVDB::String name, value;
    QVDbRWStream::ReadWideString(section, name);
    QVDbRWStream::ReadWideString(section, value);
    custom.emplace_back(name, value);
  }
  // Stored only once everything was read.
  QVDbDatabaseSummaryInfoImpl& summary = implOf(m_pDb)->summaryInfo();
  summary.setTitle(texts[0].c_str());
  summary.setSubject(texts[1].c_str());
  summary.setAuthor(texts[2].c_str());
  summary.setKeywords(texts[3].c_str());
  summary.setComments(texts[4].c_str());
  summary.setLastSavedBy(texts[5].c_str());
  summary.setRevisionNumber(texts[6].c_str());
  summary.setHyperlinkBase(texts[7].c_str());
  for (const auto& [name, value] : custom)
    summary.addCustomSummaryInfo(name.c_str(), value.c_str());
  return QVDB::eOk;
}

std::uint32_t R21FileRWManager::LoadPreview() {
  QVDwgFileSectionR21* section = m_controller.Section(L"AcDb:Preview");
  if (section == nullptr)
    return QVDB::eOk;
  section->SetReader(this);
  section->Rewind();
  SetRawStream(section);
  const uint64_t size = section->GetSize();
  if (size == 0)
    return QVDB::eInvalidInput;
  // Entries hold positions counted from the same origin as this offset, so it is taken off them:
  // with base 0x480, a start of 0x4D0 is byte 0x50 of the section.
  const int64_t base = implOf(m_pDb)->previewOffset();
  section->Seek(16, QVDB::kSeekFromStart);
  section->ReadInt32();
  const unsigned count = section->ReadUInt8();
  // Another count is taken as having no preview: the status is still eOk and the database's
  // thumbnail is not replaced.
  if (count < 1 || count > 3)
    return QVDB::eOk;

  // Codes 1 header data, 2 BMP, 3 WMF, 6 PNG.
  struct Part {
    unsigned code;
    bool present = false;
    uint64_t position = 0;
    uint64_t size = 0;
  } parts[] = {{1}, {2}, {3}, {6}};
  for (unsigned i = 0; i < count; ++i) {
    const unsigned code = section->ReadUInt8();
    Part* part = nullptr;
    for (Part& p : parts)
      if (p.code == code)
        part = &p;
    if (part == nullptr)
      return QVDB::eInvalidInput;
    // The first entry of a code wins; the start and length of a repeat, 4 + 4 bytes, are skipped
    // to reach the next entry.
    if (part->present) {
      section->Seek(8, QVDB::kSeekFromCurrent);
      continue;
    }
    const int64_t start = section->ReadInt32();
    const int64_t length = section->ReadInt32();
    // An entry outside the section is a bad entry, not room to allocate.
    const int64_t position = start - base;
    // position is known to lie within size before size - position is formed, so that subtraction
    // cannot wrap.
    if (length < 0 || position < 0 || static_cast<uint64_t>(position) > size ||
        static_cast<uint64_t>(length) > size - static_cast<uint64_t>(position))
      return QVDB::eInvalidInput;
    part->present = true;
    part->position = static_cast<uint64_t>(position);
    part->size = static_cast<uint64_t>(length);
  }

  QVDB::QVThumbnailImage image;
  // Must keep the order of parts, because index i pairs the two: code 1 with the header, 2 with
  // bmp, 3 with wmf and 6 with png.
  QVDB::BinaryData* targets[] = {&image.header(), &image.bmp(), &image.wmf(), &image.png()};
  for (int i = 0; i < 4; ++i) {
    if (!parts[i].present)
      continue;
    targets[i]->resize(static_cast<unsigned>(parts[i].size));
    section->Seek(static_cast<long>(parts[i].position), QVDB::kSeekFromStart);
    section->GetBytes(targets[i]->data(), static_cast<unsigned>(parts[i].size));
  }
  // Read to exact size, so taking them keeps the capacities a copy would give.
  implOf(m_pDb)->setThumbnailImage(std::move(image));
  return QVDB::eOk;
}

std::uint32_t R21FileRWManager::ComposeFromXml() { return QVDB::eNotImplementedYet; }

std::uint32_t R21FileRWManager::ComposeFromRootXml() { return QVDB::eNotImplementedYet; }

// The filer passed in is not used. Output goes through the database's own dump object, and without
// one nothing is written.
void R21FileRWManager::WriteXmlDump(IQVXmlDBFiler&) {
  QVDwgXmlDump* dump = implOf(m_pDb)->GetXmlDump();
  if (dump == nullptr)
    return;
  if (IQVXmlDBFiler* filer = dump->SectionFiler(L"AcDb:Handles")) {
    if (IQVXmlDBFiler* node = filer->AddChildFiler(L"ObjectHandles")) {
      node->WriteComment(
          L"Секция AcDb:Handles. Список пар offset(в секции AcDb:AcDbObjects) / постоянный ID объекта");
      for (SimpleStub& entry : m_objectMap)
        entry.WriteXmlDump(*node);
    }
  }
  if (IQVXmlDBFiler* filer = dump->SectionFiler(L"AcDb:Classes")) {
    if (IQVXmlDBFiler* node = filer->AddChildFiler(L"Classes")) {
      node->WriteComment(
          L"Список типов загружаемых объектов, использующихся в документе. Имеют динамически назначаемый ClassId");
      node->WriteUInt32(m_classDataSize, L"ClassesDataSize", -1, false);
      for (const auto& [number, cls] : implOf(m_pDb)->classes()) {
        if (cls == nullptr)
          continue;
        IQVXmlDBFiler* item = node->AddChildFiler(L"ProxyClass");
        if (item == nullptr)
          continue;
        item->WriteString(std::wstring(cls->dxfName().c_str()), L"dxfName", -1, false);
        item->WriteString(std::wstring(cls->appName().c_str()), L"appName", -1, false);
        item->WriteString(std::wstring(cls->name().c_str()), L"name", -1, false);
        item->WriteUInt32(cls->proxyFlags(), L"proxyFlags", -1, false);
        std::int16_t classId = number;
        item->WriteInt16(classId, L"classId", -1, false);
      }
    }
  }
  implOf(m_pDb)->WriteXmlHeader(dump->SectionFiler(L"AcDb:Header"));
  if (IQVXmlDBFiler* filer = dump->SectionFiler(L"AcDb:AppInfo"))
    implOf(m_pDb)->appInfo().WriteXmlDump(*filer);
  if (IQVXmlDBFiler* filer = dump->SectionFiler(L"AcDb:SummaryInfo"))
    implOf(m_pDb)->summaryInfo().WriteXmlDump(*filer);
  if (IQVXmlDBFiler* filer = dump->SectionFiler(L"AcDb:Preview")) {
    QVDB::QVThumbnailImage image = implOf(m_pDb)->thumbnailImage();
    image.WriteXmlDump(*filer);
  }
  // Besides the parsed values, the plain bytes of each section go into a .bin file named after it;
  // a section for which SectionDir gives no folder is passed over.
  for (const std::wstring& name : sectionNames(m_controller.m_sections)) {
    wchar_t folder[kDumpFolderCapacity];
    if (!dump->SectionDir(name.c_str(), folder, kDumpFolderCapacity))
      continue;
    QVDwgFileSectionR21* section = m_controller.Section(name.c_str());
    if (section == nullptr)
      continue;
    QVDB::BinaryData contents = sectionContents(*section);
    dump->WriteBinData(folder, (name + L".bin").c_str(), contents.data(), contents.size(), false);
  }
}

// ========================================================== writing

std::uint32_t R21FileRWManager::Write() {
  // A save is refused: the format is logged and a status returned, without calling the writing
  // steps below.
  Log::Get("core")->error(Msg::kR21WriteRefusedLog, QVDB::GetFileFormatVersionAsString(DwgVersion()));
  return QVDB::eNotImplementedYet;
}

std::uint32_t R21FileRWManager::Writeinitialize() { return QVDB::eOk; }

std::uint32_t R21FileRWManager::WriteMetaData() {
  if (DbConfig* config = DbConfig::get()) {
    if (config->optDwgWriteObjects())
      ComposeFromRootXml();
    if (config->optDwgWriteComposedObjects())
      ComposeFromXml();
  }
  // The order matters. The sections map describes the section pages, so these come first. That map
  // is itself stored in pages, so the pages map follows it. The header page needs the places,
  // sizes and CRCs of both maps and comes after them.
  WriteAllPages();
  WriteSectionsMap();
  WritePagesMap();
  WriteHeaderPage();
  return WriteFirst80();
}

uint64_t R21FileRWManager::PutPage(QVDB::BinaryData& data, const QVDB::String&) {
  const uint64_t at = static_cast<uint64_t>(requireFile().Tell());
  // Pages start on 32-byte bounds; a file position that is elsewhere is refused, not moved.
  if (at < kPagesStart || at % 32 != 0)
    throw std::logic_error(Msg::kInvalidInput);
  requireFile().PutBytes(data.data(), data.size());
  // Data of 100 bytes is stored as 128, the last 28 taken from the random sequence. The difference
  // is at most 31 bytes, so filler is large enough.
  const uint64_t stored = roundUp(data.size(), 32);
  if (stored != data.size()) {
    uint8_t filler[32];
    m_controller.m_random.fill(filler, stored - data.size());
    requireFile().PutBytes(filler, static_cast<unsigned>(stored - data.size()));
  }
  std::vector<Controller::Page>& pages = m_controller.m_pages;
  // Ids count from 1 in file order, so a page's index is id - 1 until WritePagesMap renames the
  // stubs.
  const auto id = static_cast<int64_t>(pages.size() + 1);
  // The padded size is recorded, because a reader finds the next page by adding up these sizes.
  pages.emplace_back(id, at - kPagesStart, stored);
  return static_cast<uint64_t>(id);
}

std::uint32_t R21FileRWManager::WriteAllPages() {
  // The table is rebuilt from nothing, so ids from a file read earlier no longer apply.
  m_controller.m_pages.clear();
  requireFile().Seek(0, QVDB::kSeekFromStart);
  const QVDB::BinaryData zeros(static_cast<unsigned>(kPagesStart), 0);
  requireFile().PutBytes(zeros.data(), zeros.size());
  // The stubs have to be the first two pages: WritePagesMap takes them at indexes 0 and 1 and
  // either puts the map there or turns them into gaps.
  QVDB::BinaryData stub(static_cast<unsigned>(kStubSize), 0);
  PutPage(stub, L"STUB1");
  PutPage(stub, L"STUB2");

  // Names are remembered and not pointers, because WritePagesOfSection replaces the section object
  // under each name.
  std::vector<std::wstring> done;
  for (const QVDB::String& name : StdSections()) {
    if (QVDwgFileSectionR21* section = m_controller.Section(name.c_str())) {
      WritePagesOfSection(section);
      done.emplace_back(name.c_str());
    }
  }
  for (const std::wstring& name : sectionNames(m_controller.m_sections)) {
    if (std::find(done.begin(), done.end(), name) != done.end())
      continue;
    if (QVDwgFileSectionR21* section = m_controller.Section(name.c_str()))
      WritePagesOfSection(section);
  }
  return QVDB::eOk;
}

// Moves a section into new pages: its bytes are gathered in memory first, then a new object with
// the same settings takes its name and receives them. A section that came from the table is
// destroyed before the return, so the caller must not use its pointer afterwards.
std::uint32_t R21FileRWManager::WritePagesOfSection(QVDwgFileSectionR21* section) {
  if (section == nullptr)
    return QVDB::eInvalidInput;
  const QVDB::BinaryData contents = sectionContents(*section);

  auto fresh = std::make_unique<QVDwgFileSectionR21>(requireFile(), this);
  fresh->m_name = section->m_name;
  fresh->m_compressed = section->m_compressed;
  fresh->m_encoded = section->m_encoded;
  fresh->m_pageSize = section->m_pageSize;
  fresh->m_encrypted = section->m_encrypted;
  fresh->m_hashCode = section->m_hashCode;
  fresh->m_further = section->m_further;
  // The table takes over ownership in the next statement; this plain pointer is kept for the
  // writing after it.
  QVDwgFileSectionR21* placed = fresh.get();
  // The table owned what it held under the name; a section not in the
  // table stays its caller's.
  std::unique_ptr<QVDwgFileSectionR21> old(m_controller.PutSection(fresh.release()));
  placed->PutBytes(contents.data(), contents.size());
  placed->Truncate();
  // Counted after the bytes are put and the section is truncated, when its list of pages is final.
  placed->m_pageCount = static_cast<int64_t>(placed->m_pages.size());
  return QVDB::eOk;
}

// Builds a system page of exactly size bytes in srcData, the reverse of LoadSysPage. Sizes, CRCs
// and the number of copies go out through the references, which the callers bind to header fields.
void R21FileRWManager::WriteSysPage(QVDbRWStream* stream, uint64_t size, uint64_t& sizeCompr, uint64_t& sizeSrc,
                                    uint64_t& crcCompr, uint64_t& crcSrc, uint64_t& factor, uint64_t seed) {
  QVDB::BinaryData& src = m_controller.srcData;
  QVDB::BinaryData& packed = m_controller.cmprData;
  const uint64_t count = stream->GetSize();
  if (count == 0 || count > UINT32_MAX)
    throw std::logic_error(Msg::kInvalidInput);
  src.resize(static_cast<unsigned>(count));
  stream->Seek(0, QVDB::kSeekFromStart);
  stream->GetBytes(src.data(), src.size());
  sizeSrc = count;
  // Taken from the plain bytes now, because src is reused below for the finished page.
  crcSrc = crcR(src.data(), sizeSrc, seed);

  packed.resize(0);
  m_compressor.Pack(src.data(), src.size(), packed);
  // The plain bytes are kept when packing gains nothing. sizeCompr then equals sizeSrc, which
  // tells LoadSysPage not to unpack.
  if (packed.empty() || packed.size() >= src.size())
    packed = src;
  sizeCompr = packed.size();
  // Covers the bytes before the zero padding is added, as the reader checks sizeCompr bytes.
  crcCompr = crcR(packed.data(), sizeCompr, seed);

  const uint64_t padded = roundUp(sizeCompr, 8);
  // As many whole copies as fit. Room for 4 code words is 4 * 239 = 956 data bytes, so data padded
  // to 104 bytes gives a factor of 9; a page too small for one copy gives 0 and is refused.
  factor = size / R21_RS_CODE_LENGTH * kSystemBlockData / padded;
  if (factor == 0)
    throw std::logic_error(Msg::kInvalidInput);
  packed.resize(static_cast<unsigned>(padded), 0);
  QVDB::BinaryData copies;
  copies.reserve(static_cast<unsigned>(factor * padded));
  for (uint64_t i = 0; i < factor; ++i)
    appendBytes(copies, packed.data(), packed.size());

  QVDB::BinaryData coded;
  QVDbPagedStreamR21::Encode(coded, copies.data(), copies.size(), m_controller.systemCoder,
                             m_controller.m_random.blockBytes());
  // src now becomes the page that the caller writes to the file; random bytes fill the space after
  // the code words.
  src.resize(static_cast<unsigned>(size));
  std::memcpy(src.data(), coded.data(), coded.size());
  m_controller.m_random.fill(src.data() + coded.size(), size - coded.size());
}

std::uint32_t R21FileRWManager::WriteSectionsMap() {
  QVDbPagedMemoryStream memory(kMapPageSize);
  QVDbRWStream out(memory);
  uint64_t descriptors = 0;
  std::vector<std::wstring> done;
  for (const QVDB::String& name : StdSections()) {
    // Added even when the section is absent or empty, so the second loop passes over every
    // standard name.
    done.emplace_back(name.c_str());
    QVDwgFileSectionR21* section = m_controller.Section(name.c_str());
    // An empty section gets no descriptor and is not counted.
    if (section != nullptr && section->GetSize() != 0) {
      section->Write(&out);
      ++descriptors;
    }
  }
  for (const std::wstring& name : sectionNames(m_controller.m_sections)) {
    if (std::find(done.begin(), done.end(), name) != done.end())
      continue;
    QVDwgFileSectionR21* section = m_controller.Section(name.c_str());
    if (section != nullptr && section->GetSize() != 0) {
      section->Write(&out);
      ++descriptors;
    }
  }
  // This descriptor is given no name, but it counts toward sectionsAmount.
  QVDwgFileSectionR21 last(requireFile(), this);
  last.m_pageSize = kLastDescriptorPageSize;
  last.m_encoded = QVDbPagedStreamR21::kInterleaved;
  last.Write(&out);
  ++descriptors;

  QVDwgR21FileHeader& h = m_controller.m_header;
  // Sized from the map before packing, so at least two copies fit into the page.
  const uint64_t size = Controller::SysPageSize(memory.GetSize());
  WriteSysPage(&out, size, h.sectionsMapSizeCompr, h.sectionsMapSizeSrc, h.sectionsMapCrcCompr,
               h.sectionsMapCrcSrc, h.sectionsMapFactor, h.sectionsMapCrcSeed);
  // PutPage writes at the current position, so the file is moved to its end first.
  requireFile().Seek(0, QVDB::kSeekFromEnd);
  // The same page is stored twice under two ids; LoadSectionsMap reads the first.
  h.sectionsMapId = PutPage(m_controller.srcData, L"SectionsMap");
  h.sectionsMap2Id = PutPage(m_controller.srcData, L"SectionsMap");
  h.sectionsAmount = descriptors;
  return QVDB::eOk;
}

std::uint32_t R21FileRWManager::WritePagesMap() {
  std::vector<Controller::Page>& pages = m_controller.m_pages;
  // Both stubs must be in the table, since the two branches below change entries 0 and 1.
  if (pages.size() < 2)
    throw std::logic_error(Msg::kInvalidInput);
  QVDwgR21FileHeader& h = m_controller.m_header;
  const uint64_t c = pages.size();
  // The size is settled before the map is built, because the map also lists the pages it is stored
  // in. c + 5 records is more than the c + 2 written at most.
  const uint64_t size = Controller::SysPageSize(16 * (c + 5));
  // The map fits the reserved stubs, so no page is added. With c = 10, the stubs' ids 1 and 2
  // become 13 and 14, above those PutPage gave out, and pagesMaxId is 14.
  if (size == kStubSize) {
    // The stubs take the map.
    pages[0].m_id = static_cast<int64_t>(c + 3);
    pages[1].m_id = static_cast<int64_t>(c + 4);
    h.pagesMapId = c + 3;
    h.pagesMapOffset = pages[0].m_offset;
    h.pagesMap2Id = c + 4;
    h.pagesMap2Offset = pages[1].m_offset;
    h.pagesMaxId = c + 4;
    h.pagesAmount = c;
  } else {
    // Negative ids turn the stubs into gaps, and two new pages take the map. With c = 100 the
    // stubs become -103 and -104, and the new pages get 105 and 106.
    pages[0].m_id = -static_cast<int64_t>(c + 3);
    pages[1].m_id = -static_cast<int64_t>(c + 4);
    // This has to be where the last page in the table ends, or the offsets that LoadPagesMap adds
    // up would not lead to these pages.
    const uint64_t end = requireFile().GetSize() - kPagesStart;
    pages.emplace_back(static_cast<int64_t>(c + 5), end, size);
    pages.emplace_back(static_cast<int64_t>(c + 6), end + size, size);
    h.pagesMapId = c + 5;
    h.pagesMapOffset = end;
    h.pagesMap2Id = c + 6;
    h.pagesMap2Offset = end + size;
    h.pagesMaxId = c + 6;
    h.pagesAmount = c + 2;
  }

  QVDbPagedMemoryStream memory(kMapPageSize);
  QVDbRWStream out(memory);
  // Records go out in file order, size before id, because the reader derives each offset from the
  // sizes that precede it.
  for (const Controller::Page& page : pages) {
    QVDbRWStream::WriteUInt64(&out, page.m_size);
    QVDbRWStream::WriteInt64(&out, page.m_id);
  }
  WriteSysPage(&out, size, h.pagesMapSizeCompr, h.pagesMapSizeSrc, h.pagesMapCrcCompr, h.pagesMapCrcSrc,
               h.pagesMapFactor, h.pagesMapCrcSeed);
  const QVDB::BinaryData& page = m_controller.srcData;
  // Both copies go to the places already recorded in the header: over the stubs, or after the last
  // page, where they extend the file.
  for (uint64_t offset : {h.pagesMapOffset, h.pagesMap2Offset}) {
    requireFile().Seek(static_cast<long>(kPagesStart + offset), QVDB::kSeekFromStart);
    requireFile().PutBytes(page.data(), page.size());
  }
  return QVDB::eOk;
}

std::uint32_t R21FileRWManager::WriteHeaderPage() {
  QVDwgR21HeaderPage::Write(requireFile(), m_controller.m_header, m_controller.m_check, m_controller.m_random,
                            m_controller.crcSeedValue, m_controller.systemCoder, m_compressor);
  return QVDB::eOk;
}

// Refreshes four fields from the database before the block is written; this method leaves the
// other fields of m_firstBlock as they are.
std::uint32_t R21FileRWManager::WriteFirst80() {
  QVDbDatabaseImpl* db = implOf(m_pDb);
  m_firstBlock.m_previewAddress = static_cast<int32_t>(db->previewOffset());
  m_firstBlock.m_codepage = static_cast<int16_t>(db->dwgCodePage());
  m_firstBlock.m_summaryInfoAddress = db->summaryInfoAddress();
  m_firstBlock.m_vbaProjectAddress = db->vbaProjectAddress();
  m_firstBlock.Write(requireFile(), DwgVersion());
  return QVDB::eOk;
}
