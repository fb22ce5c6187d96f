#include <QV/Db/FileRWManager.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/KindCast.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/DbHostApplicationServices.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DwgStreams.h>
#include <QV/Db/InitApp.h>
#include <QV/Base/Error.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/RWStream.h>
#include <QV/Db/StreamWith16Crc.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "Objects/DbObjectImpl.h"
#include "Entity/EntityImpl.h"
#include "Database/StubEx.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

namespace Msg = QVDB::DbMessages;

// The seed of the CRC of object-map pages and object records.
constexpr std::uint16_t kSectionCrcSeed = 0xC0C1;
// Every named section starts with a 16-byte sentinel.
constexpr int kSentinelSize = 16;
// The record of this type without a class leaves its id erased for good.
constexpr unsigned short kErasedRecordType = 81;
constexpr unsigned short kLastFixedType = 499;
// From this version a record's prefix also gives the handle stream's size,
// and the data size may take five words.
constexpr int kRecordHandleBitsFrom = 28;
constexpr unsigned kMaxSizeWordsBefore28 = 2;
constexpr unsigned kMaxSizeWordsFrom28 = 5;
// A bit count of a 64-bit value takes at most ten 7-bit groups.
constexpr unsigned kMaxHandleBitBytes = 10;
// Up to this version an owner's entities are a chain through their records,
// and the R14 data bit size follows the saved graphics.
constexpr int kLastEntityChains = 23;
constexpr int kLastLateDataSize = 21;

QVDbDatabaseImpl* implOf(QVDbDatabase* db) { return QVDbDatabaseImpl::getImpl(db); }

QVDbStub* stubOf(const QVDbObjectId& id) { return static_cast<QVDbStub*>(id); }

std::string className(const QVDbObject* object) {
  if (object == nullptr)
    return std::string();
  QVRxClass* cls = object->isA();
  return cls != nullptr ? Log::wconv(cls->name().c_str()) : std::string();
}

// Both classes of the extra 32-bit word after a section's size: version 33,
// and from 28 on a maintenance release of 4 or more.
bool hasExtraSizeWord(int version, int maintenance) {
  return version == 33 || (version >= 28 && maintenance >= 4);
}

// The byte size that follows a section's start sentinel, past the extra
// word where the version has one.
std::uint32_t readSectionSize(QVDbRWStream* raw, int version, int maintenance) {
  const std::uint32_t size = raw->ReadUInt32();
  if (hasExtraSizeWord(version, maintenance))
    raw->ReadInt32();
  return size;
}

// The record frame of one object: the prefix as read, the data size and
// (from version 28) the handle stream's bits.
struct RecordFrame {
  unsigned char prefix[FileRWManager::ObjectState::kMaxPrefix];
  unsigned prefixSize = 0;
  std::uint64_t size = 0;
  std::uint64_t handleBits = 0;
};

// Reads the prefix through `in`, copying its bytes. False when a size does
// not end within the words or bytes its version allows.
bool readRecordFrame(QVDbRWStream& in, int version, RecordFrame& frame) {
  const bool from28 = version >= kRecordHandleBitsFrom;
  const unsigned maxWords = from28 ? kMaxSizeWordsFrom28 : kMaxSizeWordsBefore28;
  bool ended = false;
  for (unsigned i = 0; i < maxWords && !ended; ++i) {
    const unsigned char lo = in.ReadUInt8();
    const unsigned char hi = in.ReadUInt8();
    frame.prefix[frame.prefixSize++] = lo;
    frame.prefix[frame.prefixSize++] = hi;
    const unsigned word = lo | static_cast<unsigned>(hi) << 8;
    frame.size |= static_cast<std::uint64_t>(word & 0x7FFF) << (15 * i);
    ended = (word & 0x8000) == 0;
  }
  // Below 28 the second word ends the size whatever its top bit says.
  if (!ended && from28)
    return false;
  if (!from28)
    return true;
  for (unsigned i = 0; i < kMaxHandleBitBytes; ++i) {
    const unsigned char b = in.ReadUInt8();
    frame.prefix[frame.prefixSize++] = b;
    frame.handleBits |= static_cast<std::uint64_t>(b & 0x7F) << (7 * i);
    if ((b & 0x80) == 0)
      return true;
  }
  return false;
}

// A fixed type known only by its description (a start-up class not built
// yet, or one registered without a constructor): its records make no object.
bool makesNoObjects(const QVRxClass* cls) { return cls != nullptr && cls->constructor() == nullptr; }

bool isEntityWithoutClass(unsigned short type) {
  if (type > kLastFixedType)
    return false;
  const QVRxClass* cls = dwgClassMapDesc(type);
  return makesNoObjects(cls) && cls->isDerivedFrom(QVDbEntity::desc());
}

// The chain links of an entity record that makes no object: its extended
// data and saved graphics are passed over as LoadObjectDwgData reads them,
// then the common data is read up to the links. False when the record ends
// before them.
bool readLinksOfRecord(QVDwgFileSplitStream& stream, int version, const QVDbHandle& own, QVDbHandle& previous,
                       QVDbHandle& next) {
  try {
    QVDB::BinaryData passed;
    for (unsigned size = static_cast<unsigned short>(stream.ReadInt16()); size != 0;
         size = static_cast<unsigned short>(stream.ReadInt16())) {
      stream.ReadDbHandle();
      if (!stream.bitsCover(size, 8))
        return false;
      passed.resize(size);
      stream.ReadBytes(passed.data(), size);
    }
    if (stream.ReadBool()) {
      const unsigned size = stream.readRawUInt32();
      if (!stream.bitsCover(size, 8))
        return false;
      passed.resize(size);
      if (size != 0)
        stream.ReadBytes(passed.data(), size);
    }
    if (version <= kLastLateDataSize)
      stream.ReadInitData();
    QVDbEntityImpl::readLinksOfRecord(&stream, own, previous, next);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::uint64_t bitPosition(const QVDB::BitIterator& cursor) {
  return 8ull * cursor.byteIndex() + cursor.bitIndex();
}

// A stream's cursor takes the position alone.
QVDB::BitIterator cursorAt(std::uint64_t bits) {
  return QVDB::BitIterator(nullptr, static_cast<unsigned long>(bits >> 3), static_cast<unsigned char>(bits & 7));
}

// For every map entry whether an earlier entry has its handle. Maps are
// mostly in ascending handle order, which needs no search.
std::vector<bool> repeatedEntries(const std::vector<SimpleStub>& map) {
  std::vector<bool> repeated(map.size(), false);
  bool ascending = true;
  for (size_t i = 1; i < map.size() && ascending; ++i)
    ascending = map[i - 1].m_handle < map[i].m_handle;
  if (ascending)
    return repeated;
  std::vector<std::pair<std::uint64_t, size_t>> order;
  order.reserve(map.size());
  for (size_t i = 0; i < map.size(); ++i)
    order.emplace_back(map[i].m_handle, i);
  std::sort(order.begin(), order.end());
  for (size_t i = 1; i < order.size(); ++i)
    if (order[i].first == order[i - 1].first)
      repeated[order[i].second] = true;
  return repeated;
}

// The loaders of `count` states, which are the states, off their ids before
// the states are freed; the number of objects never read.
unsigned detachLoaders(FileRWManager::ObjectState* states, unsigned count) {
  unsigned left = 0;
  for (unsigned i = 0; i < count; ++i) {
    FileRWManager::ObjectState& state = states[i];
    QVDbStub* stub = stubOf(state.m_id);
    if (stub == nullptr || !state.m_bLoader)
      continue;
    if (!stub->Flags(QVDbStub::kLeftOnDisk)) {
      // A loader that threw is still on its id.
      stub->setLoader(nullptr);
      continue;
    }
    // An object whose fields were never read is not handed out.
    stub->SetFlags(0, QVDbStub::kLeftOnDisk);
    stub->setLoader(nullptr);
    stub->setObject(nullptr);
    ++left;
  }
  return left;
}

// States per block: blocks stay below the size that malloc maps on its own,
// so that a freed one serves the objects' later allocations.
constexpr unsigned kStatesPerBlock = 1024;

}  // namespace

// The states of one object pass. Their loaders point into the blocks, which
// are never reallocated; whatever ends the pass, the loaders left come off
// their ids before a block is freed.
struct FileRWManager::ObjectPass {
  struct Block {
    std::unique_ptr<ObjectState[]> states;
    unsigned capacity = 0;
    unsigned used = 0;
  };

  ObjectPass(FileRWManager& owner, QVDwgFileSplitStream& passStream) : manager(&owner), stream(&passStream) {}
  ObjectPass(const ObjectPass&) = delete;
  ObjectPass& operator=(const ObjectPass&) = delete;
  ~ObjectPass() {
    for (Block& block : blocks)
      release(block);
    if (left != 0)
      Log::Get("core")->error(Msg::kLoadersLeftLog, left);
  }

  // A cleared state for the next record; `left` records remain after it.
  ObjectState& next(size_t left) {
    if (blocks.empty() || blocks.back().used == blocks.back().capacity) {
      Block block;
      block.capacity = static_cast<unsigned>(std::min<size_t>(kStatesPerBlock, left));
      block.states.reset(new ObjectState[block.capacity]);
      blocks.push_back(std::move(block));
    }
    // Counted at once, so that whatever ends the pass finds its loader.
    ObjectState& state = blocks.back().states[blocks.back().used++];
    state.m_pPass = this;
    return state;
  }
  // Drops the state `next` gave last: the slot serves the next record.
  void drop() {
    ObjectState& state = blocks.back().states[--blocks.back().used];
    wide.erase(&state);
    state = ObjectState();
  }
  void release(Block& block) {
    if (!block.states)
      return;
    left += detachLoaders(block.states.get(), block.used);
    for (unsigned i = 0; i < block.used; ++i)
      wide.erase(&block.states[i]);
    block.states.reset();
  }

  FileRWManager* manager;
  QVDwgFileSplitStream* stream;
  std::vector<Block> blocks;
  std::unordered_map<const ObjectState*, RecordPositions> wide;
  // Objects whose fields were never read.
  unsigned left = 0;
};

// ============================================================ SimpleStub

SimpleStub::~SimpleStub() = default;

void SimpleStub::WriteXmlDump(IQVXmlDBFiler& filer) {
  IQVXmlDBFiler* item = filer.AddChildFiler(L"Item");
  if (item == nullptr)
    return;
  std::uint64_t handle = m_handle;
  std::int32_t offset = m_offset;
  item->WriteDbHandle(handle, L"handle", -1, true);
  item->WriteInt32(offset, L"offset", -1, true);
}

// ====================================================== the driver itself

FileRWManager::FileRWManager(QVDbRWStream* raw, QVDbDatabase& db, const wchar_t*)
    : m_pDb(&db), m_pRawStream(raw), m_dwgVersion(QVDB::kDHL_1032) {}

FileRWManager::~FileRWManager() {
  if (m_bOwnsRawStream)
    delete m_pRawStream;
}

QVDbRWStream* FileRWManager::RawStream() const { return m_pRawStream; }

void FileRWManager::SetRawStream(QVDbRWStream* stream) {
  if (stream == m_pRawStream)
    return;
  if (m_bOwnsRawStream)
    delete m_pRawStream;
  m_pRawStream = stream;
}

std::uint32_t FileRWManager::Read() {
  const std::uint32_t meta = ReadMetaData();
  const std::uint32_t pages = ForcePageDataLoading();
  if (meta != 0)
    return meta;
  if (pages != 0)
    return pages;
  if (m_loadCounts.skipped != 0 || m_loadCounts.failed != 0)
    return QVDB::eDwgNeedsRecovery;
  return QVDB::eOk;
}

std::uint32_t FileRWManager::Write() {
  Writeinitialize();
  const std::uint32_t status = WriteMetaData();
  if (QVDbRWStream* raw = RawStream(); raw != nullptr && raw->IsOpen())
    raw->Close();
  return status;
}

void FileRWManager::Close() {
  if (QVDbRWStream* raw = RawStream(); raw != nullptr && raw->IsOpen())
    raw->Close();
}

QVDB::AcDbDwgVersion FileRWManager::fileVersion() const { return implOf(m_pDb)->lastSavedAsVersion(); }

std::uint64_t FileRWManager::streamSize() const {
  QVDbRWStream* raw = RawStream();
  if (raw == nullptr)
    throw std::logic_error(Msg::kDWGNeedsRecovery);
  return raw->GetSize();
}

void FileRWManager::requireRange(std::int64_t offset, std::uint64_t size, std::uint64_t limit, const char* error) {
  if (offset < 0 || static_cast<std::uint64_t>(offset) > limit || size > limit - static_cast<std::uint64_t>(offset))
    throw std::logic_error(error);
}

void FileRWManager::takeFileCodePage(int page) {
  QVDbDatabaseImpl* db = implOf(m_pDb);
  if (page == QVDB::CODE_PAGE_UNDEFINED) {
    Log::Get("core")->warn(Msg::kDwgCodePageUndefinedLog, static_cast<int>(db->dwgCodePage()));
    return;
  }
  db->setDWGCODEPAGE(static_cast<QVDB::code_page_id>(page));
}

void FileRWManager::seekRaw(std::int64_t offset, const char* error) {
  requireRange(offset, 0, streamSize(), error);
  if (RawStream()->Seek(static_cast<long>(offset), QVDB::kSeekFromStart) == -1)
    throw std::logic_error(error);
}

// ============================================================ object map

void FileRWManager::LoadHandles(int address, std::uint64_t size) {
  QVDbRWStream* raw = RawStream();
  const std::uint64_t total = streamSize();
  seekRaw(address, Msg::kDWGNeedsRecovery);
  std::uint64_t end = total;
  if (size != 0 && size < total - static_cast<std::uint64_t>(address))
    end = static_cast<std::uint64_t>(address) + size;

  for (;;) {
    const std::uint64_t pageStart = static_cast<std::uint64_t>(raw->Tell());
    if (pageStart + 2 > end) {
      Log::Get("core")->warn("%s", Msg::kMapWithoutEndLog);
      break;
    }
    QVDBStreamWith16Crc crc(*raw);
    crc.InitCRC(kSectionCrcSeed);
    QVDbRWStream page(crc);
    const unsigned hi = page.ReadUInt8();
    const unsigned lo = page.ReadUInt8();
    // The size counts its own two bytes and the entries; the CRC follows.
    const unsigned pageSize = hi << 8 | lo;
    if (pageSize < 2 || pageStart + pageSize + 2 > end)
      throw std::logic_error(Msg::kDWGNeedsRecovery);

    long remaining = static_cast<long>(pageSize);
    std::uint64_t handle = 0;
    int offset = 0;
    long long offsetSum = 0;
    while (remaining > 2) {
      long handleDelta = 0;
      int offsetDelta = 0;
      const int handleBytes = page.ReadHandleOffset(handleDelta);
      const int offsetBytes = page.ReadMapOffset(offsetDelta);
      remaining -= handleBytes + offsetBytes;
      // An entry running past its page leaves nothing to trust after it.
      if (remaining < 2)
        throw std::logic_error(Msg::kDWGNeedsRecovery);
      handle += static_cast<std::uint64_t>(handleDelta);
      offset = static_cast<int>(static_cast<std::uint32_t>(offset) + static_cast<std::uint32_t>(offsetDelta));
      offsetSum += offsetDelta;
      m_objectMap.emplace_back(offset, handle);
    }
    // A page whose CRC differs is read all the same.
    crc.GetCRC();
    page.ReadUInt8();
    page.ReadUInt8();
    if (offsetSum == 0)
      break;
  }
  // The map stays with the drawing read: it keeps no growth room.
  m_objectMap.shrink_to_fit();
}

// ============================================ classes, header, template

std::uint32_t FileRWManager::LoadClasses(QVDwgFileStream& stream, int address) {
  QVDbRWStream* raw = RawStream();
  const std::uint64_t total = streamSize();
  requireRange(address, kSentinelSize + 4, total, Msg::kDWGNeedsRecovery);
  seekRaw(static_cast<std::int64_t>(address) + kSentinelSize, Msg::kDWGNeedsRecovery);
  const int version = fileVersion();
  const std::uint32_t size = readSectionSize(raw, version, implOf(m_pDb)->lastSavedAsMaintenanceVersion());
  m_classDataSize = size;
  if (size == 0)
    return QVDB::eOk;
  const std::uint64_t here = static_cast<std::uint64_t>(raw->Tell());
  if (here > total || size > total - here)
    return QVDB::eInvalidInput;

  QVDB::BinaryData data;
  data.resize(size);
  raw->GetBytes(data.data(), size);
  QVDbFilerController controller;
  controller.SetDatabase(m_pDb);
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  stream.OpenR(&data, &controller);
  stream.ReadInitData();
  const std::uint64_t endBit = version < 26 ? 8ull * size - 8 : stream.streamEndBit();
  m_classDataSize = static_cast<std::uint32_t>(endBit);
  const QVDB::ErrorStatus status = controller.LoadClasses(&stream, static_cast<unsigned long>(endBit));
  stream.Close();
  return status;
}

std::uint32_t FileRWManager::LoadHeader(QVDwgFileStream& stream, int address) {
  QVDbRWStream* raw = RawStream();
  const std::uint64_t total = streamSize();
  requireRange(address, kSentinelSize + 4, total, Msg::kDWGNeedsRecovery);
  seekRaw(static_cast<std::int64_t>(address) + kSentinelSize, Msg::kDWGNeedsRecovery);
  const int version = fileVersion();
  const std::uint32_t size = readSectionSize(raw, version, implOf(m_pDb)->lastSavedAsMaintenanceVersion());
  const std::uint64_t here = static_cast<std::uint64_t>(raw->Tell());
  if (here > total || size > total - here)
    throw std::logic_error(Msg::kDWGNeedsRecovery);
  m_headerData.resize(size);
  if (size != 0)
    raw->GetBytes(m_headerData.data(), size);
  // The CRC and the end sentinel are not checked.
  if (total - here - size >= 2)
    raw->ReadUInt16();

  QVDbFilerController controller;
  controller.setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  controller.SetDatabase(m_pDb);
  stream.OpenR(&m_headerData, &controller);
  stream.ReadInitData();
  const QVDB::ErrorStatus status = m_pDb->dwgInFields(&stream);
  stream.Close();
  return status;
}

std::uint32_t FileRWManager::LoadTemplate(int address, int size) {
  if (size < 3)
    return 0;
  // Only the trailing measurement word matters; a value that lies outside
  // the file leaves the drawing's setting as it is.
  const std::int64_t at = static_cast<std::int64_t>(address) + size - 2;
  const std::uint64_t total = streamSize();
  if (address < 0 || static_cast<std::uint64_t>(at) + 2 > total)
    return 0;
  QVDbRWStream* raw = RawStream();
  raw->Seek(static_cast<long>(at), QVDB::kSeekFromStart);
  const std::uint16_t value = raw->ReadUInt16();
  m_pDb->setMeasurement(value == 1 ? QVDB::kMetric : QVDB::kEnglish);
  return 0;
}

// ============================================================ objects

QVDbObject* FileRWManager::GetObjectByType(unsigned short type) {
  QVRxClass* cls = nullptr;
  if (type > kLastFixedType) {
    cls = implOf(m_pDb)->classAt(type);
    if (cls == nullptr)
      throw std::out_of_range(Msg::kMapKeyNotFound);
  } else {
    cls = dwgClassMapDesc(type);
    // A type whose class is only described stays a record without a class.
    if (makesNoObjects(cls))
      return nullptr;
  }
  if (cls == nullptr)
    return nullptr;
  QVRxObject* made = cls->create();
  auto* object = QVDB::kindCast<QVDbObject>(made);
  if (object == nullptr)
    delete made;
  return object;
}

bool FileRWManager::createObject(const SimpleStub& entry, QVDwgFileSplitStream& stream,
                                 QVDbFilerController& controller, std::uint64_t limit, ObjectState& state) {
  QVDbRWStream* raw = RawStream();
  const int version = fileVersion();
  auto skip = [&](const char* why) {
    ++m_loadCounts.skipped;
    Log::Get("core")->warn(Msg::kRecordSkippedLog, static_cast<unsigned long long>(entry.m_handle),
                           static_cast<long long>(entry.m_offset), why);
    return false;
  };
  if (entry.m_offset < 0 || static_cast<std::uint64_t>(entry.m_offset) + 2 > limit)
    return skip(Msg::kRecordOutsideFile);
  if (raw->Seek(entry.m_offset, QVDB::kSeekFromStart) == -1)
    QV_FATAL();

  // The record's CRC is kept as read, not checked.
  RecordFrame frame;
  if (!readRecordFrame(*raw, version, frame))
    return skip(Msg::kRecordOutsideFile);
  const std::uint64_t dataStart = static_cast<std::uint64_t>(raw->Tell());
  // The data and its CRC must lie within the objects data.
  if (dataStart > limit || frame.size + 2 > limit - dataStart || frame.handleBits > 8 * frame.size)
    return skip(Msg::kRecordOutsideFile);
  {
    // One buffer for the round-trip data to come; the stream sees the data
    // alone, the prefix and the CRC wait behind it.
    const auto size = static_cast<unsigned>(frame.size);
    QVDB::BinaryData bytes(size + frame.prefixSize + 2, 0);
    if (size != 0)
      raw->GetBytes(bytes.data(), size);
    std::memcpy(bytes.data() + size, frame.prefix, frame.prefixSize);
    const std::uint16_t crc = raw->ReadUInt16();
    bytes[size + frame.prefixSize] = static_cast<unsigned char>(crc & 0xFF);
    bytes[size + frame.prefixSize + 1] = static_cast<unsigned char>(crc >> 8);
    bytes.erase(bytes.begin() + size, bytes.end());
    state.m_recordData.swap(bytes);
  }
  state.m_prefixSize = static_cast<unsigned char>(frame.prefixSize);

  stream.OpenR(&state.m_recordData, &controller);
  if (version >= kRecordHandleBitsFrom) {
    stream.setIdStreamPos(8 * frame.size - frame.handleBits);
    stream.ReadInitData();
  }
  const unsigned short type = stream.ReadDwgType();
  if (version >= 22 && version <= 27)
    stream.ReadInitData();
  if (stream.ReadDbHandle() != QVDbHandle(entry.m_handle))
    return skip(Msg::kRecordHandleMismatch);

  QVDbObjectId id;
  if (m_pDb->getAcDbObjectId(id, true, QVDbHandle(entry.m_handle), 0) != QVDB::eOk || id.isNull())
    throw std::logic_error(Msg::kDwgNeedsRecoveryStatus);
  QVDbStub* stub = stubOf(id);
  // A stub that already holds an object, or was erased for a record before,
  // belongs to an earlier record of the same handle.
  if (!stub->IsNull() || stub->Flags(QVDbStub::kErasedPermanently))
    return skip(Msg::kRecordHandleRepeated);
  stream.setCurrentObject(stub);

  QVDbObject* object = GetObjectByType(type);
  state.m_pObject = object;
  RecordPositions positions;
  positions.mainPos = bitPosition(stream.cursor());
  positions.mainEndBit = stream.streamEndBit();
  positions.handlePos = bitPosition(stream.handleStream().cursor());
  positions.handleEndBit = stream.handleStream().streamEndBit();
  positions.handleStreamStart = stream.idStreamPos();
  if (version >= 26) {
    if (QVDwgR21Stream* strings = stream.getStrStream()) {
      positions.stringPos = bitPosition(strings->cursor());
      positions.stringEndBit = strings->streamEndBit();
    }
  }
  state.setPositions(positions);
  state.m_id = id;

  if (object != nullptr) {
    state.m_bLoader = true;
    stub->setLoader(&state);
    stub->setObject(object);
    stub->bindObject(object);
    implOf(m_pDb)->takeOwnership(object);
    stub->SetFlags(QVDbStub::kLeftOnDisk, QVDbStub::kLeftOnDisk);
    ++m_loadCounts.objects;
    if (object->isAProxy())
      ++m_loadCounts.proxies;
  } else {
    ++m_loadCounts.withoutClass;
    ++m_loadCounts.typesWithoutClass[type];
    if (type == kErasedRecordType)
      stub->erasePermanently();
    // The owner's chain goes on past the record by its own links.
    QVDbHandle previous;
    QVDbHandle next;
    if (version <= kLastEntityChains && isEntityWithoutClass(type) &&
        readLinksOfRecord(stream, version, QVDbHandle(entry.m_handle), previous, next))
      implOf(m_pDb)->setLinksOfRecord(id, previous, next);
  }
  return true;
}

std::uint32_t FileRWManager::LoadObjects(QVDwgFileSplitStream& stream) {
  QVDbRWStream* raw = RawStream();
  if (raw == nullptr || raw->Seek(0, QVDB::kSeekFromStart) == -1)
    throw std::logic_error(Msg::kDWGNeedsRecovery);
  const std::uint64_t limit = raw->GetSize();
  m_loadCounts = LoadCounts();
  m_loadCounts.records = static_cast<unsigned>(m_objectMap.size());

  QVDbFilerController controller;
  controller.SetDatabase(m_pDb);
  controller.setDwgVersion(fileVersion());

  ObjectPass pass(*this, stream);
  // Records opened, with or without an object.
  size_t opened = 0;
  // A record may only open once per pass.
  const std::vector<bool> repeated = repeatedEntries(m_objectMap);
  for (size_t i = 0; i < m_objectMap.size(); ++i) {
    const SimpleStub& entry = m_objectMap[i];
    if (repeated[i]) {
      ++m_loadCounts.skipped;
      Log::Get("core")->warn(Msg::kRecordSkippedLog, static_cast<unsigned long long>(entry.m_handle),
                             static_cast<long long>(entry.m_offset), Msg::kRecordHandleRepeated);
      continue;
    }
    ObjectState& state = pass.next(m_objectMap.size() - i);
    bool open = false;
    try {
      open = createObject(entry, stream, controller, limit, state);
    } catch (const std::exception& e) {
      ++m_loadCounts.skipped;
      Log::Get("core")->warn(Msg::kRecordSkippedLog, static_cast<unsigned long long>(entry.m_handle),
                             static_cast<long long>(entry.m_offset), e.what());
    }
    if (!open) {
      implOf(m_pDb)->noteRecordNotRead(entry.m_handle);
      // A record that threw after its id took the loader leaves its id as
      // the end of the pass leaves those never read.
      if (state.m_bLoader) {
        QVDbStub* stub = stubOf(state.m_id);
        if (stub->Flags(QVDbStub::kLeftOnDisk)) {
          stub->SetFlags(0, QVDbStub::kLeftOnDisk);
          stub->setObject(nullptr);
        }
        stub->setLoader(nullptr);
      }
      pass.drop();
      continue;
    }
    ++opened;
    // A record without an object has nothing left to read.
    if (state.m_pObject == nullptr)
      pass.drop();
  }
  stream.Close();
  implOf(m_pDb)->loadRecomposeSet();

  QVDbHostApplicationServices* services = qvdbHostApplicationServices();
  if (services != nullptr)
    services->startProgress(static_cast<int>(opened + 1), kProgressLoadingDwg);
  for (ObjectPass::Block& block : pass.blocks) {
    for (unsigned i = 0; i < block.used; ++i) {
      ObjectState& state = block.states[i];
      QVDbStub* stub = stubOf(state.m_id);
      if (state.m_pObject == nullptr || !stub->Flags(QVDbStub::kLeftOnDisk))
        continue;
      stub->setLoader(nullptr);
      LoadObjByState(&state, &stream);
      if (services != nullptr)
        services->meterProgress();
    }
    // Every object of the block is read: nothing opens through its states.
    pass.release(block);
  }
  stream.Close();
  return QVDB::eOk;
}

std::uint32_t FileRWManager::LoadObjByState(ObjectState* state, QVDwgFileSplitStream* stream) {
  const int version = fileVersion();
  QVDbStub* stub = stubOf(state->m_id);
  const std::uint64_t recordBits = 8ull * state->m_recordData.size();
  const RecordPositions at = state->positions();
  stream->OpenR(&state->m_recordData, stream->controller());
  stream->setCursor(cursorAt(at.mainPos));
  if (at.mainEndBit <= recordBits)
    stream->setStreamEndBit(at.mainEndBit);
  QVDwgFileStream& handles = stream->handleStream();
  handles.setCursor(cursorAt(at.handlePos));
  if (at.handleEndBit <= recordBits)
    handles.setStreamEndBit(at.handleEndBit);
  stream->setIdStreamPos(at.handleStreamStart);
  if (version >= 26) {
    if (QVDwgR21Stream* strings = stream->getStrStream(); strings != nullptr && strings->buffer() != nullptr) {
      strings->setCursor(cursorAt(at.stringPos));
      if (at.stringEndBit <= recordBits)
        strings->setStreamEndBit(at.stringEndBit);
    }
  }
  stream->setCurrentObject(stub);
  stub->SetFlags(0, QVDbStub::kLeftOnDisk);

  std::uint32_t status = QVDB::eOk;
  try {
    status = LoadObjectDwgData(*stream, state->m_pObject);
  } catch (const std::exception& e) {
    ++m_loadCounts.failed;
    Log::Get("core")->error(Msg::kExceptionWhileDwgInLog, className(state->m_pObject).c_str(), e.what());
    // The database owns the object and frees it with itself; nothing may
    // reach it from now on.
    if (state->m_pObject != nullptr && stub->getObject() == state->m_pObject) {
      stub->setObject(nullptr);
      if (QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(state->m_pObject)) {
        *impl->objectIdPtr() = QVDbObjectId();
        impl->setDatabase(nullptr);
      }
    }
    state->m_pObject = nullptr;
    return QVDB::eFilerError;
  }

  if (status != QVDB::eOk) {
    ++m_loadCounts.failed;
    if (stub->Flags(QVDbStub::kErasedPermanently))
      return QVDB::eOk;
    if (auto* object = dynamic_cast<QVDbObject*>(state->m_id.openObject(QVDB::kForWrite, true))) {
      QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(object);
      impl->setFlag(QVDbObjectImpl::kNewObject, false);
      impl->setModified(false);
    }
    return QVDB::eOk;
  }

  QVDbObject* object = state->m_pObject;
  if (object == nullptr)
    return QVDB::eOk;
  // A conversion that fails is that object's: it stays as read, counted,
  // and the others are converted.
  const auto conversionFailed = [&](const std::string& why) {
    ++m_loadCounts.failed;
    Log::Get("core")->error(Msg::kConversionOnLoadFailedLog, className(object).c_str(),
                            static_cast<unsigned long long>(static_cast<std::uint64_t>(state->m_id.handle())),
                            why.c_str());
  };
  try {
    object->convertOnLoad(QVDB::kDwg, static_cast<QVDB::AcDbDwgVersion>(version));
  } catch (const std::exception& e) {
    conversionFailed(e.what());
  } catch (const QVError& e) {
    conversionFailed(std::to_string(static_cast<int>(e.code())));
  }
  QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(object);
  if (!state->m_id.isErased())
    impl->setFlag(QVDbObjectImpl::kNewObject, false);
  // The record as the file holds it: prefix, data and CRC, in the buffer the
  // data was read into, which holds the prefix and the CRC behind the data.
  QVDB::BinaryData& bytes = state->m_recordData;
  const unsigned size = bytes.size();
  const unsigned prefix = state->m_prefixSize;
  unsigned char tail[ObjectState::kMaxPrefix + 2];
  std::memcpy(tail, bytes.data() + size, prefix + 2);
  for (unsigned i = 0; i < prefix + 2; ++i)
    bytes.push_back(0);
  if (size != 0)
    std::memmove(bytes.data() + prefix, bytes.data(), size);
  if (prefix != 0)
    std::memcpy(bytes.data(), tail, prefix);
  bytes[size + prefix] = tail[prefix];
  bytes[size + prefix + 1] = tail[prefix + 1];
  object->setRoundTripData(std::move(bytes));
  implOf(m_pDb)->takeOwnership(object);
  return QVDB::eOk;
}

std::uint32_t FileRWManager::LoadObjectDwgData(QVDwgFileSplitStream& stream, QVDbObject*& object) {
  if (object == nullptr)
    return QVDB::eOk;
  const int version = fileVersion();
  object->dwgInXData(&stream);
  auto* entity = object->isEntity() ? QVDB::kindCast<QVDbEntity>(object) : nullptr;
  if (entity != nullptr && stream.ReadBool()) {
    const std::uint64_t size =
        version > 27 ? static_cast<std::uint64_t>(stream.ReadInt64()) : stream.readRawUInt32();
    if (size != 0) {
      // Saved graphics cannot be longer than the data left.
      const std::uint64_t left = stream.streamEndBit() - static_cast<std::uint64_t>(stream.tell());
      if (size > left / 8)
        throw std::logic_error(Msg::kDwgObjectImproperlyRead);
      QVDB::BinaryData& graphics = QVDbEntityImpl::getImpl(entity)->getGraphicData(static_cast<unsigned>(size));
      stream.ReadBytes(graphics.data(), static_cast<unsigned>(size));
    }
  }
  if (version <= 21)
    stream.ReadInitData();

  const QVDbObjectId id = object->objectId();
  QVDB::ErrorStatus status = object->dwgInFields(&stream);
  if (object->isAProxy() && status == QVDB::eNotAllowedForThisProxy)
    return QVDB::eOk;
  // A proxy may have handed its id over to an object of its real class.
  QVRxObject* opened = id.openObject(QVDB::kForRead, true);
  object = opened == static_cast<QVRxObject*>(object) ? object : QVDB::kindCast<QVDbObject>(opened);
  if (object == nullptr)
    return QVDB::eNullPtr;
  if (status != QVDB::eOk)
    Log::Get("core")->error(Msg::kBadErrorStatusLog, className(object).c_str(),
                            static_cast<unsigned long long>(static_cast<std::uint64_t>(object->GetDbHandle())));
  return status;
}

// ====================================================== object states

FileRWManager::RecordPositions FileRWManager::ObjectState::positions() const {
  if (m_bWide)
    return m_pPass->wide.at(this);
  RecordPositions at;
  at.mainPos = m_positions[kMainPos];
  at.handlePos = m_positions[kHandlePos];
  at.stringPos = m_positions[kStringPos];
  at.mainEndBit = m_positions[kMainEnd];
  at.handleStreamStart = m_positions[kHandleStart];
  at.handleEndBit = m_positions[kHandleEnd];
  at.stringEndBit = m_positions[kStringEnd];
  return at;
}

void FileRWManager::ObjectState::setPositions(const RecordPositions& at) {
  const std::uint64_t all[kPositions] = {at.mainPos,           at.handlePos,    at.stringPos,   at.mainEndBit,
                                         at.handleStreamStart, at.handleEndBit, at.stringEndBit};
  m_bWide = std::any_of(std::begin(all), std::end(all), [](std::uint64_t bits) { return bits > UINT32_MAX; });
  if (m_bWide) {
    m_pPass->wide[this] = at;
    return;
  }
  for (unsigned i = 0; i < kPositions; ++i)
    m_positions[i] = static_cast<std::uint32_t>(all[i]);
}

QVDbObject* FileRWManager::ObjectState::Load() {
  QVDwgFileSplitStream* passStream = m_pPass->stream;
  const auto run = [this, passStream](QVDwgFileSplitStream& fresh) {
    fresh.setController(passStream->controller());
    m_pPass->manager->LoadObjByState(this, &fresh);
    fresh.Close();
  };
  if (dynamic_cast<QVDwgR21FileSplitStream*>(passStream) != nullptr) {
    QVDwgR21FileSplitStream fresh;
    run(fresh);
  } else {
    QVDwgFileSplitStream fresh;
    run(fresh);
  }
  return m_pObject;
}
