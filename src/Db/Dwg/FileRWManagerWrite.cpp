// The writing half of the file manager: object records and the object map.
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
#include <QV/Db/DbProxyEntity.h>
#include <QV/Db/DbProxyObject.h>
#include <QV/Db/DwgStreams.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>
#include <QV/Db/InitApp.h>
#include <QV/Db/ProxyClass.h>
#include <QV/Db/RWBinaryRamBuf.h>
#include <QV/Db/RWStream.h>
#include <QV/Db/StreamWith16Crc.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Objects/DbObjectImpl.h"
#include "Entity/EntityImpl.h"
#include "Dxf/ProxyStuff.h"
#include "Dwg/RecordStreams.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;

constexpr std::uint16_t kSectionCrcSeed = 0xC0C1;
constexpr unsigned short kProxyEntityType = 498;
constexpr unsigned short kProxyObjectType = 499;
constexpr int kFirstClassNumber = 500;
constexpr int kLastClassNumber = 0x7FFF;
// Up to this version the data size of a record may not reach 256 MiB.
constexpr int kSmallRecordsUpTo = 28;
constexpr std::uint64_t kSmallRecordLimit = 0x10000000;
// From this version the record prefix also gives the handle stream's bits.
constexpr int kRecordHandleBitsFrom = 28;
using QVDB::RecordStreams::kSplitStreamR24From;
// Object-map pages: a buffer of this size holds the entries of one page,
// which stay below the limit.
constexpr unsigned kMapPageBuffer = 2048;
constexpr unsigned kMapPageLimit = 2033;
// A packed entry: ten bytes of handle delta and five of offset delta.
constexpr unsigned kMaxPackedEntry = 15;

QVDbDatabaseImpl* implOf(QVDbDatabase* db) { return QVDbDatabaseImpl::getImpl(db); }

std::string nameOf(const QVRxClass* cls) { return cls != nullptr ? Log::wconv(cls->name().c_str()) : std::string(); }

// The number of a class of the list by its name, among the numbers a file
// can carry; 0 when none.
unsigned short listedClassNumber(const QVDbDatabaseImpl* db, const QVDB::String& name) {
  for (const auto& entry : db->classes())
    if (entry.first >= kFirstClassNumber && entry.second != nullptr && entry.second->name() == name)
      return static_cast<unsigned short>(entry.first);
  return 0;
}

// The number of `cls` in the class list, listing a copy of it first when it
// is missing, so that a save names every class it writes. 0 when the list
// can take no further class.
unsigned short classNumberForSave(QVDbDatabase* db, QVRxClass* cls) {
  QVDbDatabaseImpl* impl = implOf(db);
  if (unsigned short number = listedClassNumber(impl, cls->name()))
    return number;
  const auto& classes = impl->classes();
  // Only a number the file's 16-bit class numbers can hold.
  if (!classes.empty() && classes.rbegin()->first >= kLastClassNumber)
    return 0;
  impl->qvDbAppendClass(db, cls, true);
  const unsigned short number = listedClassNumber(impl, cls->name());
  if (number != 0)
    Log::Get("core")->warn(Msg::kClassListedOnSaveLog, nameOf(cls).c_str(), static_cast<unsigned>(number));
  return number;
}

// The prefix of a record holds at most this many bytes: a data size below
// 2^32 takes three words, the handle bits below 2^35 five bytes.
constexpr unsigned kMaxRecordPrefix = 16;

// The prefix of a record of `size` data bytes whose handle stream starts at
// bit `handleStart` into `out`; its length. First the data size as a modular
// short (15-bit words, lowest first, bit 15 on every word but the last), then
// from kRecordHandleBitsFrom the handle stream's bits as a modular char
// (7-bit groups, lowest first, bit 7 on every byte but the last).
unsigned putRecordPrefix(int version, std::uint64_t size, std::uint64_t handleStart, unsigned char* out) {
  unsigned n = 0;
  std::uint64_t value = size;
  do {
    std::uint16_t word = static_cast<std::uint16_t>(value & 0x7FFF);
    value >>= 15;
    if (value != 0)
      word |= 0x8000;
    out[n++] = static_cast<unsigned char>(word & 0xFF);
    out[n++] = static_cast<unsigned char>(word >> 8);
  } while (value != 0);
  if (version < kRecordHandleBitsFrom)
    return n;
  value = 8 * size - handleStart;
  do {
    std::uint8_t byte = static_cast<std::uint8_t>(value & 0x7F);
    value >>= 7;
    if (value != 0)
      byte |= 0x80;
    out[n++] = byte;
  } while (value != 0);
  return n;
}

// The frame of the record of `data` whose handle stream starts at bit
// `handleStart`: the prefix (its length in `prefixSize`) and the CRC of
// prefix and data, lowest byte first. The record is prefix, data and CRC.
// False, with nothing made, when the data do not fit the size fields of
// `version`.
bool frameRecord(int version, const QVDB::BinaryData& data, std::uint64_t handleStart, std::uint64_t handle,
                 unsigned char (&prefix)[kMaxRecordPrefix], unsigned& prefixSize, unsigned char (&crcBytes)[2]) {
  const std::uint64_t size = data.size();
  if ((version <= kSmallRecordsUpTo && size >= kSmallRecordLimit) || handleStart > 8 * size) {
    Log::Get("core")->error(Msg::kRecordTooLargeLog, static_cast<unsigned long long>(handle),
                            static_cast<unsigned long long>(size), version);
    return false;
  }
  prefixSize = putRecordPrefix(version, size, handleStart, prefix);
  // Only the sum is wanted of the stream: nothing goes through it.
  QVDbRWBinaryRamBuf none;
  QVDBStreamWith16Crc crc(none);
  crc.InitCRC(kSectionCrcSeed);
  crc.Crc8(prefix, prefixSize);
  if (size != 0)
    crc.Crc8(data.data(), static_cast<unsigned>(size));
  const std::uint16_t sum = crc.GetCRC();
  crcBytes[0] = static_cast<unsigned char>(sum & 0xFF);
  crcBytes[1] = static_cast<unsigned char>(sum >> 8);
  return true;
}

using QVDB::RecordStreams::detachBuffers;
using QVDB::RecordStreams::openRecordStream;

// Closes the split stream when the record's writing ends by an exception,
// so that it keeps no hold on the record's buffers.
class CloseOnThrow {
 public:
  explicit CloseOnThrow(QVDwgFileSplitStream& s) : m_s(s) {}
  CloseOnThrow(const CloseOnThrow&) = delete;
  CloseOnThrow& operator=(const CloseOnThrow&) = delete;
  ~CloseOnThrow() {
    if (m_armed) {
      try {
        m_s.Close();
      } catch (...) {
      }
      detachBuffers(m_s);
    }
  }
  void disarm() { m_armed = false; }

 private:
  QVDwgFileSplitStream& m_s;
  bool m_armed = true;
};

// The object counts of the class list restart with every save of all
// objects that counts them: they count the objects of that save.
void clearObjectCounts(QVDbDatabaseImpl* db, int version) {
  if (version < 24)
    return;
  for (const auto& entry : db->classes())
    if (entry.second != nullptr)
      entry.second->setNumObjects(0);
}

// The handles of the tree, in order, taken before any object is written:
// writing may open objects and add stubs.
std::vector<std::uint64_t> handlesInOrder(const QVHandleTree* tree) {
  std::vector<std::uint64_t> handles;
  handles.reserve(static_cast<size_t>(tree->count()));
  for (QVHandleTreeIterator it(tree); !it.done(); it.step())
    if (QVDbStub* stub = it.getCurrentObjectId())
      handles.push_back(static_cast<std::uint64_t>(stub->getHandle()));
  return handles;
}

// The objects a save writes: every object the drawing holds, those whose
// owner the file never held (a dictionary missing, an ownership chain that
// comes back to itself, an owner the read could not make) as the drawing
// holds them. Only what is erased, itself or with an owner on its chain,
// stays out. Whether each stub is written, by stub.
class WrittenWithOwners {
 public:
  bool written(QVDbStub* stub) {
    std::vector<QVDbStub*> chain;
    bool in = true;
    for (QVDbStub* at = stub;;) {
      const auto known = m_known.find(at);
      if (known != m_known.end()) {
        // A chain that comes back to itself is kept as it is.
        in = known->second != kOut;
        break;
      }
      m_known[at] = kVisiting;
      chain.push_back(at);
      QVDbObjectId id(at);
      if (id.isErased()) {
        in = false;
        break;
      }
      auto* object = QVDB::kindCast<QVDbObject>(id.openObject(QVDB::kForRead));
      // An owner the drawing lacks: what it owned is kept without it.
      if (object == nullptr || object->objectId() != id)
        break;
      QVDbStub* owner = at->Owner();
      if (owner == nullptr)
        break;
      at = owner;
    }
    for (QVDbStub* at : chain)
      m_known[at] = in ? kIn : kOut;
    return in;
  }

 private:
  enum State { kVisiting, kIn, kOut };
  std::unordered_map<QVDbStub*, State> m_known;
};

// What one pass over the objects keeps from record to record. The type
// numbers of the classes met: the registry finds a class's number by
// comparing names with every entry, so outside a pass it is asked each time.
// The buffers of a record: built anew, every record would grow and zero its
// own from nothing. A record written while another is (none is, so far)
// takes buffers of its own.
class ObjectsPass {
 public:
  ObjectsPass() : m_outer(s_current) { s_current = this; }
  ObjectsPass(const ObjectsPass&) = delete;
  ObjectsPass& operator=(const ObjectsPass&) = delete;
  ~ObjectsPass() { s_current = m_outer; }

  static unsigned short typeOf(QVRxClass* cls) {
    if (s_current == nullptr || cls == nullptr)
      return getDwgType(cls);
    const auto found = s_current->m_types.find(cls);
    if (found != s_current->m_types.end())
      return found->second;
    const unsigned short type = getDwgType(cls);
    s_current->m_types.emplace(cls, type);
    return type;
  }

  // The pass, for its buffers, or null outside a pass or while taken. The
  // streams write over what the last record left in them (see
  // openRecordStream).
  static ObjectsPass* take() {
    ObjectsPass* pass = s_current;
    if (pass == nullptr || pass->m_taken)
      return nullptr;
    pass->m_taken = true;
    return pass;
  }
  void giveBack() { m_taken = false; }

  QVDB::BinaryData data;
  QVDB::BinaryData handles;
  QVDB::BinaryData strings;

 private:
  static thread_local ObjectsPass* s_current;
  ObjectsPass* m_outer;
  std::unordered_map<QVRxClass*, unsigned short> m_types;
  bool m_taken = false;
};

thread_local ObjectsPass* ObjectsPass::s_current = nullptr;

// Hands the buffers taken for one record back when the record is done.
class TakenBuffers {
 public:
  TakenBuffers() : m_pass(ObjectsPass::take()) {}
  TakenBuffers(const TakenBuffers&) = delete;
  TakenBuffers& operator=(const TakenBuffers&) = delete;
  ~TakenBuffers() {
    if (m_pass != nullptr)
      m_pass->giveBack();
  }
  QVDB::BinaryData& data() { return m_pass != nullptr ? m_pass->data : m_data; }
  QVDB::BinaryData& handles() { return m_pass != nullptr ? m_pass->handles : m_handles; }
  QVDB::BinaryData& strings() { return m_pass != nullptr ? m_pass->strings : m_strings; }

 private:
  ObjectsPass* m_pass;
  QVDB::BinaryData m_data;
  QVDB::BinaryData m_handles;
  QVDB::BinaryData m_strings;
};

}  // namespace

// ============================================================ type numbers

unsigned short FileRWManager::GetTypeByClass(QVRxClass* cls) {
  if (cls == nullptr)
    QV_FATAL();
  const int v = m_dwgVersion;
  const unsigned short t = ObjectsPass::typeOf(cls);
  bool lookUp = false;
  if (t == 0) {
    if (cls == QVDbProxyObject::desc())
      return kProxyObjectType;
    if (cls == QVDbProxyEntity::desc())
      return kProxyEntityType;
    lookUp = true;
  } else {
    lookUp = (v < 22 && t >= 77 && t <= 497) || (v <= 23 && t >= 80 && t <= 497);
  }
  if (!lookUp)
    return t;
  const unsigned short number = classNumberForSave(m_pDb, cls);
  if (number == 0)
    QV_FATAL();
  return number;
}

// ============================================================ record data

std::uint32_t FileRWManager::SaveObject(QVDwgFileSplitStream& s, QVDbObject* obj) {
  const int v = m_dwgVersion;
  QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(obj);
  impl->adjustProxyForSave(&s);
  const unsigned short type = GetTypeByClass(obj->saveAsClass(obj->isA()));
  s.WriteDwgType(type);
  if (v >= 22 && v <= 27)
    s.reserveDataSizePos();
  s.WriteDbHandle(obj->GetDbHandle());
  s.separateIds(false);
  impl->dwgOutXData(&s);
  s.separateIds(true);

  if (obj->isEntity()) {
    auto* entity = QVDB::kindCast<QVDbEntity>(obj);
    const QVDbEntityImpl* entityImpl = entity != nullptr ? QVDbEntityImpl::getImpl(entity) : nullptr;
    const QVDB::BinaryData* graphics = entityImpl != nullptr ? &entityImpl->getGraphicData() : nullptr;
    // Saved graphics travel only with proxy data and the records of custom
    // classes (whose readers may lack the class). Their primitives are the
    // same in every version, so an older file keeps them too: without them
    // its reader would have nothing to show.
    const bool custom = impl->getProxyStuff() != nullptr || ObjectsPass::typeOf(obj->isA()) == 0;
    const bool withGraphics = type >= kProxyEntityType && custom && graphics != nullptr && !graphics->empty();
    s.WriteBool(withGraphics);
    if (withGraphics) {
      if (v > 27)
        s.WriteInt64(static_cast<std::int64_t>(graphics->size()));
      else
        s.writeRawUInt32(graphics->size());
      s.WriteBytes(graphics->data(), graphics->size());
    }
  }
  // The class a record counts under is listed before the record is written:
  // a proxy names its original class by number inside its data.
  QVProxyClass* cls = nullptr;
  bool proxyWithoutClass = false;
  if (type >= kProxyEntityType) {
    if (type == kProxyEntityType || type == kProxyObjectType) {
      // A proxy record of a file names its class inside the data it keeps:
      // it has no class here to count under, and is written all the same.
      QVProxyStuff* stuff = impl->getProxyStuff();
      QVRxClass* original = stuff != nullptr ? stuff->originalClass() : nullptr;
      if (original == nullptr)
        proxyWithoutClass = true;
      else if (unsigned short number = classNumberForSave(m_pDb, original))
        cls = implOf(m_pDb)->classAt(number);
    } else {
      cls = implOf(m_pDb)->classAt(type);
    }
  }
  if (v <= 21)
    s.reserveDataSizePos();
  obj->dwgOutFields(&s);

  if (type >= kProxyEntityType && v >= 24 && !proxyWithoutClass) {
    if (cls == nullptr)
      QV_FATAL();
    cls->setNumObjects(cls->numObjects() + 1);
  }
  return 0;
}

std::uint32_t FileRWManager::SaveObjectEx(QVDwgFileSplitStream& s, QVDbObject* obj) { return SaveObject(s, obj); }

// ============================================================ one record

QVDB::ErrorStatus FileRWManager::WriteObject(QVDwgFileSplitStream& s, unsigned long handle) {
  QVDbObjectId id;
  const QVDB::ErrorStatus found = m_pDb->getAcDbObjectId(id, false, QVDbHandle(handle), 0);
  if (found != QVDB::eOk)
    return found;
  if (id.isNull())
    return QVDB::eNullObjectId;
  auto* obj = QVDB::kindCast<QVDbObject>(id.safeOpenObject(QVDB::kForRead));
  if (obj == nullptr || isPlaceholderClass(obj->isA()))
    return QVDB::eNullObjectId;
  return writeRecord(s, *RawStream(), obj, handle, true);
}

QVDB::ErrorStatus FileRWManager::rewriteForRoundTrip(QVDbObject* object) {
  if (object == nullptr || object->objectId().isNull())
    return QVDB::eNullObjectId;
  const unsigned long handle = static_cast<unsigned long>(static_cast<std::uint64_t>(object->objectId().handle()));
  if (handle == 0 || isPlaceholderClass(object->isA()))
    return QVDB::eNullObjectId;
  QVDbRWBinaryRamBuf scratch;
  QVDbRWStream out(scratch);
  QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(object);
  const std::uint64_t offset = impl->fileOffset();
  const std::uint64_t size = impl->objectDataSize();
  std::unique_ptr<QVDwgFileSplitStream> s;
  if (m_dwgVersion >= kSplitStreamR24From)
    s = std::make_unique<QVDwgR24FileSplitStream>();
  else
    s = std::make_unique<QVDwgFileSplitStream>();
  ObjectsPass pass;
  QVDB::ErrorStatus status = QVDB::eOk;
  try {
    status = writeRecord(*s, out, object, handle, true);
  } catch (...) {
    impl->setFileOffset(offset);
    impl->setObjectDataSize(size);
    throw;
  }
  impl->setFileOffset(offset);
  impl->setObjectDataSize(size);
  m_objectMap.clear();
  return status;
}

QVDB::ErrorStatus FileRWManager::WriteObjectEx(QVDwgFileSplitStream& s, QVDbRWStream& out, unsigned long handle) {
  QVDbObjectId id;
  const QVDB::ErrorStatus found = m_pDb->getAcDbObjectId(id, false, QVDbHandle(handle), 0);
  if (found != QVDB::eOk)
    return found;
  if (id.isNull())
    return QVDB::eNullObjectId;
  if (id.isErased())
    return QVDB::eWasErased;
  auto* obj = QVDB::kindCast<QVDbObject>(id.openObject(QVDB::kForRead));
  // An object of a class not filed yet would write a record that cannot be
  // read back: it goes the way of an id without an object.
  if (obj == nullptr || isPlaceholderClass(obj->isA()))
    return QVDB::eNullObjectId;
  return writeRecord(s, out, obj, handle, false);
}

QVDB::ErrorStatus FileRWManager::writeRecord(QVDwgFileSplitStream& s, QVDbRWStream& out, QVDbObject* obj,
                                             unsigned long handle, bool keepRoundTrip) {
  const long offset = out.Tell();
  if (offset < 0 || offset > std::numeric_limits<std::int32_t>::max()) {
    Log::Get("core")->error(Msg::kRecordOffsetTooLargeLog, static_cast<unsigned long long>(handle),
                            static_cast<long long>(offset));
    return QVDB::eInvalidInput;
  }

  const int v = m_dwgVersion;
  TakenBuffers buffers;
  QVDB::BinaryData& data = buffers.data();
  QVDbFilerController controller;
  controller.setDwgVersion(m_dwgVersion);
  controller.SetDatabase(m_pDb);
  openRecordStream(s, v, data, buffers.handles(), buffers.strings(), controller);
  CloseOnThrow guard(s);
  if (keepRoundTrip)
    SaveObject(s, obj);
  else
    SaveObjectEx(s, obj);
  s.Close();
  guard.disarm();
  m_saveLosses.add(controller.lossReport());
  const std::uint64_t handleStart = s.idStreamPos();
  detachBuffers(s);

  unsigned char prefix[kMaxRecordPrefix];
  unsigned prefixSize = 0;
  unsigned char crc[2];
  if (!frameRecord(v, data, handleStart, handle, prefix, prefixSize, crc))
    return QVDB::eInvalidInput;
  m_objectMap.emplace_back(static_cast<int>(offset), handle);
  const unsigned size = data.size();
  const unsigned recordSize = prefixSize + size + 2;
  QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(obj);
  impl->setFileOffset(static_cast<std::uint64_t>(offset));
  impl->setObjectDataSize(recordSize);
  if (keepRoundTrip) {
    QVDB::BinaryData bytes(recordSize, 0);
    std::memcpy(bytes.data(), prefix, prefixSize);
    if (size != 0)
      std::memcpy(bytes.data() + prefixSize, data.data(), size);
    std::memcpy(bytes.data() + prefixSize + size, crc, 2);
    obj->setRoundTripData(bytes);
  }
  // The parts go out as they are: a whole record is not gathered first.
  out.PutBytes(prefix, prefixSize);
  if (size != 0)
    out.PutBytes(data.data(), size);
  out.PutBytes(crc, 2);
  return QVDB::eOk;
}

// ============================================================ all objects

QVDB::ErrorStatus FileRWManager::WriteObjects(QVDwgFileSplitStream& s) {
  QVDbDatabaseImpl* db = implOf(m_pDb);
  clearObjectCounts(db, m_dwgVersion);
  ObjectsPass pass;
  for (std::uint64_t handle : handlesInOrder(db->handleTree())) {
    const QVDB::ErrorStatus status = WriteObject(s, static_cast<unsigned long>(handle));
    if (status != QVDB::eOk)
      return status;
  }
  return QVDB::eOk;
}

std::uint32_t FileRWManager::WriteObjectsEx(QVDbRWStream& out) {
  QVDbDatabaseImpl* db = implOf(m_pDb);
  clearObjectCounts(db, m_dwgVersion);
  const std::vector<std::uint64_t> handles = handlesInOrder(db->handleTree());
  // At most one map entry per handle: the map never grows past that.
  m_objectMap.reserve(m_objectMap.size() + handles.size());
  ObjectsPass pass;
  QVDbHostApplicationServices* services = qvdbHostApplicationServices();
  if (services != nullptr)
    services->startProgress(db->handleTree()->count(), kProgressSavingDwg);
  const int v = m_dwgVersion;
  unsigned long withoutObject = 0;
  // One stream for every record: each record opens it anew.
  std::unique_ptr<QVDwgFileSplitStream> s;
  if (v >= kSplitStreamR24From)
    s = std::make_unique<QVDwgR24FileSplitStream>();
  else
    s = std::make_unique<QVDwgFileSplitStream>();
  WrittenWithOwners owned;
  unsigned long erasedWithOwner = 0;
  for (std::uint64_t handle : handles) {
    QVDbObjectId id;
    const QVDbObject* held = m_pDb->getAcDbObjectId(id, false, QVDbHandle(handle), 0) == QVDB::eOk && !id.isNull() &&
                                     !id.isErased()
                                 ? QVDB::kindCast<QVDbObject>(id.openObject(QVDB::kForRead))
                                 : nullptr;
    if (held != nullptr && !isPlaceholderClass(held->isA()) && !owned.written(static_cast<QVDbStub*>(id))) {
      ++erasedWithOwner;
      if (services != nullptr)
        services->meterProgress();
      continue;
    }
    const QVDB::ErrorStatus status = WriteObjectEx(*s, out, static_cast<unsigned long>(handle));
    detachBuffers(*s);
    // Erased ids and ids without an object have no record; any other
    // failure would leave the object out of the file.
    if (status != QVDB::eOk && status != QVDB::eWasErased && status != QVDB::eNullObjectId) {
      Log::Get("core")->error(Msg::kWriteObjectFailedLog, static_cast<unsigned long long>(handle),
                              static_cast<unsigned>(status));
      return status;
    }
    if (status == QVDB::eNullObjectId) {
      ++withoutObject;
      // An object of a class not built yet is the drawing's: its record is
      // not, and the save says so.
      if (held != nullptr)
        m_saveLosses.add(QVDB::eNullObjectId, held);
    }
    if (services != nullptr)
      services->meterProgress();
  }
  // Records of types the engine does not build yet were read as ids only;
  // say so rather than drop them without a word.
  if (withoutObject != 0)
    Log::Get("core")->warn(Msg::kIdsWithoutObjectNotWrittenLog, withoutObject);
  if (erasedWithOwner != 0)
    Log::Get("core")->info(Msg::kObjectsOfErasedOwnerNotWrittenLog, erasedWithOwner);
  return 0;
}

// ============================================================ object map

int FileRWManager::packEntry(const SimpleStub& prev, const SimpleStub& entry, unsigned char* out) {
  int n = 0;
  std::uint64_t handleDelta = entry.m_handle - prev.m_handle;
  do {
    unsigned char byte = static_cast<unsigned char>(handleDelta & 0x7F);
    handleDelta >>= 7;
    if (handleDelta != 0)
      byte |= 0x80;
    out[n++] = byte;
  } while (handleDelta != 0);
  // A backward step becomes a large unsigned number that the reader's 32-bit
  // sum turns back into the step.
  std::uint32_t offsetDelta = static_cast<std::uint32_t>(entry.m_offset) - static_cast<std::uint32_t>(prev.m_offset);
  while (offsetDelta >= 64) {
    out[n++] = static_cast<unsigned char>(0x80 | (offsetDelta & 0x7F));
    offsetDelta >>= 7;
  }
  out[n++] = static_cast<unsigned char>(offsetDelta);
  return n;
}

void FileRWManager::WriteHandlesSection(QVDbRWStream& out, const unsigned char* data, unsigned int n) {
  QVDBStreamWith16Crc crc(out);
  crc.InitCRC(kSectionCrcSeed);
  QVDbRWStream page(crc);
  const unsigned length = n + 2;
  page.WriteUInt8(static_cast<std::uint8_t>(length >> 8));
  page.WriteUInt8(static_cast<std::uint8_t>(length & 0xFF));
  if (n != 0)
    page.PutBytes(data, n);
  const std::uint16_t sum = crc.GetCRC();
  out.WriteUInt8(static_cast<std::uint8_t>(sum >> 8));
  out.WriteUInt8(static_cast<std::uint8_t>(sum & 0xFF));
}

std::uint32_t FileRWManager::WriteHandles(std::vector<SimpleStub>& map, QVDbRWStream& out) {
  if (map.size() > 1) {
    unsigned char page[kMapPageBuffer];
    unsigned char packed[kMaxPackedEntry];
    unsigned length = 0;
    const SimpleStub& base = map.front();
    const SimpleStub* prev = &base;
    for (size_t i = 1; i < map.size(); ++i) {
      unsigned n = static_cast<unsigned>(packEntry(*prev, map[i], packed));
      if (length + n >= kMapPageLimit) {
        WriteHandlesSection(out, page, length);
        length = 0;
        n = static_cast<unsigned>(packEntry(base, map[i], packed));
      }
      std::copy(packed, packed + n, page + length);
      length += n;
      prev = &map[i];
    }
    WriteHandlesSection(out, page, length);
  }
  WriteHandlesSection(out, nullptr, 0);
  return 0;
}
