/*
 * Reads and writes the records of the database's data storage as DXF groups, and dumps them as
 * XML. A record holds a schema number and a row of columns, each with a name, a type number and a
 * value in a resbuf whose layout depends on the group code it was made for. Reading goes from the
 * record to its columns to their values, and the first failure marks the record as refused.
 * EndLoading has to come after the fields are read: it drops a refused record, or hands the record
 * to the database's record set and registers its handle and bytes there.
 */
#include <QV/Db/DsRecord.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/DxfCode.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DsRecordsSet.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;

constexpr wchar_t kObjectClassName[] = L"DsObject";
constexpr wchar_t kRecordClassName[] = L"QvDsRecord";
// The name of a record's second column decides its kind in EndLoading: this one makes it an ACIS
// record, the next one a thumbnail.
constexpr wchar_t kAcisColumn[] = L"ASM_Data";
constexpr wchar_t kThumbnailColumn[] = L"Thumbnail_Data";
constexpr int kBytesCode = 310;
// QVDxfCode::GetType does not sort this code with the text or binary groups, so codeFitsType tests
// for it by number and treats its value as owned.
constexpr int kColorCode = 5011;
// The byte count ahead of the chunks only reserves room; a damaged count
// must not reserve more than this.
constexpr unsigned kMaxReserve = 1u << 20;

// The length is passed along so that a zero character inside the text does not cut it short.
std::wstring wide(const QVDB::String& text) { return std::wstring(text.c_str(), text.length()); }

// A name for a log line; a text that is not Unicode still gives a line.
std::string printable(const QVDB::String& text) {
  try {
    return Log::wconv(wide(text));
  } catch (const std::exception&) {
    return "?";
  }
}

// The chunks of group 310 that follow, joined; the first other group stays
// for the caller.
QVDB::BinaryData readChunks(QVDbDxfFiler* filer, unsigned count) {
  std::vector<unsigned char> joined;
  // A count of 500 reserves 500 bytes, a count of 3000000 only 1048576. The vector still grows
  // past that when the chunks hold more, so the result depends on the chunks and not on the count.
  joined.reserve(count < kMaxReserve ? count : kMaxReserve);
  int code = 0;
  while (QvDsItem::nextGroup(filer, code)) {
    if (code != kBytesCode) {
      // The group's code is already consumed at this point. Without the push back, the next item
      // would lose its name group and read its type as its name.
      filer->pushBackItem();
      break;
    }
    QVDB::BinaryData chunk;
    filer->ReadBinaryChunk(chunk);
    joined.insert(joined.end(), chunk.begin(), chunk.end());
  }
  QVDB::BinaryData bytes;
  bytes.resize(static_cast<unsigned>(joined.size()));
  // An empty vector may give a null data pointer, which memcpy must not get even for zero bytes.
  if (!joined.empty())
    std::memcpy(bytes.data(), joined.data(), joined.size());
  return bytes;
}

// Returns a reference, so the fallback for a resbuf without binary data is a static object that
// outlives the call.
const QVDB::BinaryData& bytesOf(const resbuf* rb) {
  static const QVDB::BinaryData empty;
  const QVDB::BinaryData* bytes = ResBufHelper::getBinaryData(rb);
  return bytes ? *bytes : empty;
}

QVDataStorage::QvDsRecordsSet& recordsSetOf(QVDbDatabase* db) {
  return QVDbDatabaseImpl::getImpl(db)->dsRecordsSet();
}

}  // namespace

// ------------------------------------------------------------ QvDsObject

QvDsObject::~QvDsObject() = default;

// A null class means that DsObject is not in the class map, and then the answer is null for every
// protocol. Otherwise the object itself comes first, then an extension registered on its class,
// then the base class.
QVRxObject* QvDsObject::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QvDsObject*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVRxObject::queryX(protocol);
}

QVRxClass* QvDsObject::isA() const { return desc(); }

// Xrecord filing uses the same groups as plain filing. The call is virtual if DxfInFields is, so a
// derived record needs to supply only that one.
QVDB::ErrorStatus QvDsObject::DxfXRecordInFields(QVDbDxfFiler* filer) { return DxfInFields(filer); }

QVDB::ErrorStatus QvDsObject::DxfXRecordOutFields(QVDbDxfFiler* filer) const { return DxfOutFields(filer); }

QVRxClass* QvDsObject::desc() { return dwgClassMapDesc(kObjectClassName); }

// The class is registered only as a parent for others such as QvDsRecord; creating an instance of
// it through the class map throws.
QVRxObject* QvDsObject::pseudoConstructor() { throw std::runtime_error(Msg::kDsObjectPseudoConstructor); }

void QvDsObject::rxInit() {
  newQVRxClass(kObjectClassName, QVRxObject::desc(), &QvDsObject::pseudoConstructor, 0, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

void QvDsObject::rxUninit() { deleteQVRxClass(desc()); }

// Only the first message is logged, so one bad record gives one line however many steps fail after
// it. The flag is never cleared here, and EndLoading reads it.
void QvDsObject::refuse(const char* message) {
  if (!m_refused)
    Log::Get("core")->warn("%s", message);
  m_refused = true;
}

// -------------------------------------------------------------- QvDsItem

QvDsItem::QvDsItem(const QVDB::String& name, std::uint8_t type, QVSharedPtr<resbuf> value)
    : m_name(name), m_type(type), m_value(std::move(value)) {}

QvDsItem::~QvDsItem() = default;

// Takes the next two groups by position, name and then type, without comparing their codes. DxfOut
// has to keep writing them in this order. When the object ends after the name, the new name stays
// in the item and the old type is kept.
QVDB::ErrorStatus QvDsItem::DxfIn(QVDbDxfFiler* filer) {
  int code = 0;
  if (!nextGroup(filer, code))
    return objectEndsEarly();
  m_name = filer->ReadString();
  if (!nextGroup(filer, code))
    return objectEndsEarly();
  m_type = filer->ReadUInt8();
  return QVDB::eOk;
}

QVDB::ErrorStatus QvDsItem::DxfOut(QVDbDxfFiler* filer) const {
  filer->WriteString(2, m_name);
  filer->WriteUInt8(280, m_type);
  return writtenStatus(filer);
}

void QvDsItem::WriteXmlDump(IQVXmlDBFiler& filer) const {
  filer.WriteString(wide(m_name), L"Name", -1, false);
  std::uint8_t type = m_type;
  filer.WriteUInt8(type, L"DsType", -1, false);
}

// Testing for the end first keeps nextItem from running past the object into the next one. The
// code is left unchanged when the result is false.
bool QvDsItem::nextGroup(QVDbDxfFiler* filer, int& code) {
  if (filer->atEndOfObject())
    return false;
  code = filer->nextItem();
  return true;
}

// Tells whether a resbuf made for this code can hold a value of this type. The setter is chosen by
// type but the storage by code, so a mismatch would put a number where a string or a buffer is
// expected. Type 13 needs a text group, type 10 also accepts one when textHandles is set, and the
// other types need a value held inline. A double type under a string code, for instance, gives
// false.
bool QvDsItem::codeFitsType(int code, std::uint8_t type, bool textHandles) {
  enum { kInline, kText, kOwned } held = kInline;
  switch (QVDxfCode::GetType(code)) {
    case QVDxfCode::Name:
    case QVDxfCode::String:
    case QVDxfCode::LayerName:
    case QVDxfCode::Handle:
      held = kText;
      break;
    case QVDxfCode::BinaryChunk:
      held = kOwned;
      break;
    default:
      held = code == kColorCode ? kOwned : kInline;
      break;
  }
  if (type == 13)
    return held == kText;
  if (type == 10 && textHandles)
    return held != kOwned;
  return held == kInline;
}

QVSharedPtr<resbuf> QvDsItem::newValue(int code) { return ResBufHelper::getHolder(newRb(code)); }

// File and copy filers count as successful whatever their own status says, so a column loop keeps
// going on them. Other filers report their status, and the loop stops at the first failure.
QVDB::ErrorStatus QvDsItem::writtenStatus(QVDbDxfFiler* filer) {
  const QVDB::FilerType type = filer->filerType();
  if (type == QVDB::kFileFiler || type == QVDB::kCopyFiler)
    return QVDB::eOk;
  return filer->filerStatus();
}

QVDB::ErrorStatus QvDsItem::refuseValue(int code) const {
  Log::Get("core")->warn(Msg::kDsDxfItemRefusedLog, printable(m_name).c_str(), m_type, code);
  return QVDB::eInvalidDxfCode;
}

QVDB::ErrorStatus QvDsItem::objectEndsEarly() {
  Log::Get("core")->warn("%s", Msg::kDsDxfObjectEndsEarlyLog);
  return QVDB::eBadDxfSequence;
}

// ---------------------------------------------------------- QvDsDataItem

QvDsDataItem::~QvDsDataItem() = default;

// The base part must be read first, since DxfInValue picks its reader by the type that part has
// just set.
QVDB::ErrorStatus QvDsDataItem::DxfIn(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QvDsItem::DxfIn(filer);
  if (status != QVDB::eOk)
    return status;
  return DxfInValue(filer);
}

QVDB::ErrorStatus QvDsDataItem::DxfOut(QVDbDxfFiler* filer) const {
  const QVDB::ErrorStatus status = QvDsItem::DxfOut(filer);
  if (status != QVDB::eOk)
    return status;
  return DxfOutValue(filer);
}

void QvDsDataItem::WriteXmlDump(IQVXmlDBFiler& filer) const {
  IQVXmlDBFiler* child = filer.AddChildFiler(L"DsDataItem");
  if (child == nullptr)
    return;
  QvDsItem::WriteXmlDump(*child);
  WriteXmlOutValue(*child);
}

QVDB::ErrorStatus QvDsDataItem::DxfInValue(QVDbDxfFiler* filer) {
  int code = 0;
  if (!nextGroup(filer, code))
    return objectEndsEarly();
  // For type 15 the group just reached is the byte count, and the bytes follow in groups of their
  // own. The resbuf is therefore made for the bytes code and not for the code that was read.
  if (m_type == 15) {
    const unsigned count = filer->ReadUInt32();
    QVSharedPtr<resbuf> value = newValue(kBytesCode);
    ResBufHelper::setBinaryData(value.get(), readChunks(filer, count));
    m_value = value;
    return QVDB::eOk;
  }
  // Checked before the resbuf is made and before the value is read, so a refused item keeps the
  // value it had.
  if (m_type < 1 || m_type > 13 || !codeFitsType(code, m_type, true))
    return refuseValue(code);
  QVSharedPtr<resbuf> value = newValue(code);
  resbuf* rb = value.get();
  switch (m_type) {
    case 1:
      ResBufHelper::setBool(rb, filer->ReadBool());
      break;
    case 2:
    case 4:
      ResBufHelper::setInt16(rb, filer->ReadInt16());
      break;
    case 3:
      ResBufHelper::setInt8(rb, filer->ReadInt8());
      break;
    case 5:
      ResBufHelper::setInt32(rb, filer->ReadInt32());
      break;
    case 6:
      rb->resval.rint64 = filer->ReadInt64();
      break;
    case 7:
      // Unsigned values are kept in the signed field of the same width, and DxfOutValue casts them
      // back: 200 is held as -56 and written as 200 again. Type 8 does the same with 16 bits.
      ResBufHelper::setInt8(rb, static_cast<signed char>(filer->ReadUInt8()));
      break;
    case 8:
      ResBufHelper::setInt16(rb, static_cast<short>(filer->ReadUInt16()));
      break;
    case 9:
      // Widened through an unsigned type, so 4294967295 is stored as that number and not as -1.
      rb->resval.rint64 = static_cast<std::int64_t>(static_cast<std::uint64_t>(filer->ReadUInt32()));
      break;
    case 10:
      // Under code 161 the handle comes as a plain 64-bit number; under any other accepted code
      // the filer reads it as a handle.
      if (code == 161)
        rb->resval.rint64 = static_cast<std::int64_t>(filer->ReadUInt64());
      else
        ResBufHelper::setHandle(rb, filer->ReadHandle());
      break;
    case 11:
    case 12:
      ResBufHelper::setDouble(rb, filer->ReadDouble());
      break;
    case 13:
      ResBufHelper::setString(rb, filer->ReadString());
      break;
    default:
      break;
  }
  m_value = value;
  return QVDB::eOk;
}

// The type alone picks the group code, so a value read under another code of the same kind is
// written under the one used here. An item without a value is fatal, so callers must have filled
// it.
QVDB::ErrorStatus QvDsDataItem::DxfOutValue(QVDbDxfFiler* filer) const {
  if (!m_value)
    QV_FATAL();
  const resbuf* rb = m_value.get();
  switch (m_type) {
    case 1:
      filer->WriteBool(291, ResBufHelper::getBool(rb));
      break;
    case 2:
    case 4:
      // Both are signed 16-bit numbers; the item's type group tells them
      // apart, and group 0 would end the object.
      filer->WriteInt16(70, ResBufHelper::getInt16(rb));
      break;
    case 3:
      filer->WriteInt8(281, ResBufHelper::getInt8(rb));
      break;
    case 5:
      filer->WriteInt32(92, ResBufHelper::getInt32(rb));
      break;
    case 6:
      filer->WriteInt64(160, static_cast<long>(ResBufHelper::getInt64(rb)));
      break;
    case 7:
      filer->WriteUInt8(282, static_cast<unsigned char>(ResBufHelper::getInt8(rb)));
      break;
    case 8:
      filer->WriteUInt16(71, static_cast<unsigned short>(ResBufHelper::getInt16(rb)));
      break;
    case 9:
      filer->WriteUInt32(93, static_cast<unsigned>(ResBufHelper::getInt64(rb)));
      break;
    case 10:
      filer->WriteHandle(320, ResBufHelper::getHandle(rb));
      break;
    case 11:
      filer->WriteDouble(41, ResBufHelper::getDouble(rb));
      break;
    case 12:
      filer->WriteDouble(40, ResBufHelper::getDouble(rb));
      break;
    case 14:
    case 15: {
      const QVDB::BinaryData& bytes = bytesOf(rb);
      // The count goes ahead of the bytes because DxfInValue takes the first group after the type
      // as the count and joins the chunks that follow it.
      filer->WriteInt32(94, static_cast<int>(bytes.size()));
      filer->WriteBinaryChunk(kBytesCode, bytes);
      break;
    }
    default:
      QV_FATAL();
  }
  return writtenStatus(filer);
}

void QvDsDataItem::WriteXmlOutValue(IQVXmlDBFiler& filer) const {
  if (!m_value)
    QV_FATAL();
  const resbuf* rb = m_value.get();
  switch (m_type) {
    case 1: {
      bool value = ResBufHelper::getBool(rb);
      filer.WriteBool(value, L"DsValue", -1, false);
      break;
    }
    case 2:
    case 4:
    case 8: {
      std::int16_t value = ResBufHelper::getInt16(rb);
      filer.WriteInt16(value, L"DsValue", -1, false);
      break;
    }
    case 3:
    case 7: {
      std::int8_t value = ResBufHelper::getInt8(rb);
      filer.WriteInt8(value, L"DsValue", -1, false);
      break;
    }
    case 5: {
      std::int32_t value = ResBufHelper::getInt32(rb);
      filer.WriteInt32(value, L"DsValue", -1, false);
      break;
    }
    case 9: {
      std::int32_t value = static_cast<std::int32_t>(ResBufHelper::getInt64(rb));
      filer.WriteInt32(value, L"DsValue", -1, false);
      break;
    }
    case 6: {
      std::int64_t value = ResBufHelper::getInt64(rb);
      filer.WriteInt64(value, L"DsValue", -1, false);
      break;
    }
    case 10: {
      std::uint64_t value = ResBufHelper::getHandle(rb);
      filer.WriteDbHandle(value, L"DsValue", -1, false);
      break;
    }
    case 11:
    case 12: {
      double value = ResBufHelper::getDouble(rb);
      filer.WriteDouble(value, L"DsValue", -1, false);
      break;
    }
    case 14:
    case 15: {
      const QVDB::BinaryData& bytes = bytesOf(rb);
      filer.WriteUInt32(bytes.size(), L"DsValueSze", -1, false);
      filer.WriteBytes(bytes.data(), bytes.size(), L"DsValue", -1, false);
      break;
    }
    default:
      QV_FATAL();
  }
}

// ------------------------------------------------------------ QvDsRecord

QvDsRecord::~QvDsRecord() = default;

void QvDsRecord::WriteXmlDump(IQVXmlDBFiler& filer) {
  IQVXmlDBFiler* child = filer.AddChildFiler(L"DsRecord");
  if (child == nullptr)
    return;
  child->WriteUInt32(static_cast<std::uint32_t>(m_schemaIndex), L"SchemaIndex", -1, false);
  for (const QvDsDataItem& column : m_columns)
    column.WriteXmlDump(*child);
}

// Unlike the base version, an unregistered class does not end the search here: it goes on to
// QvDsObject, which also answers for the parent class.
QVRxObject* QvDsRecord::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own != nullptr) {
    if (protocol == own)
      return const_cast<QvDsRecord*>(this);
    if (QVRxObject* extension = own->getX(protocol))
      return extension;
  }
  return QvDsObject::queryX(protocol);
}

QVRxClass* QvDsRecord::isA() const { return desc(); }

// Expects the schema number and then exactly two columns. When a column fails, both are dropped,
// so no half-read row remains, and the refusal makes EndLoading discard the record.
QVDB::ErrorStatus QvDsRecord::DxfInFields(QVDbDxfFiler* filer) {
  int code = 0;
  if (!QvDsItem::nextGroup(filer, code)) {
    refuse(Msg::kDsDxfRecordSkippedLog);
    return QvDsItem::objectEndsEarly();
  }
  m_schemaIndex = filer->ReadInt32();
  m_columns = QVArray<QvDsDataItem>(2, QvDsDataItem());
  for (QvDsDataItem& column : m_columns) {
    const QVDB::ErrorStatus status = column.DxfIn(filer);
    if (status != QVDB::eOk) {
      m_columns.clear();
      refuse(Msg::kDsDxfRecordSkippedLog);
      return status;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QvDsRecord::DxfOutFields(QVDbDxfFiler* filer) const {
  filer->WriteInt32(90, m_schemaIndex);
  for (const QvDsDataItem& column : m_columns) {
    const QVDB::ErrorStatus status = column.DxfOut(filer);
    if (status != QVDB::eOk)
      return status;
  }
  return QvDsItem::writtenStatus(filer);
}

// Ends the raw ownership that began with pseudoConstructor. Without a database nothing is taken
// over and the caller's pointer stays valid. With one, the record belongs to the shared pointer,
// so the caller must not delete it, and must not use it after a refusal.
void QvDsRecord::EndLoading() {
  if (m_db == nullptr)
    return;
  QVDataStorage::QvDsRecordsSet& set = recordsSetOf(m_db);
  std::shared_ptr<QvDsRecord> self(this);
  // Returning here releases the only shared pointer and destroys this record, so no member may be
  // touched afterwards.
  if (m_refused)
    return;
  // The record joins the set before its columns are judged, so one with an unknown layout is still
  // kept; it just gets no entry by type and handle.
  set.m_records.push_back(self);
  if (m_columns.size() != 2)
    return;
  const QvDsDataItem& id = m_columns[0];
  const QvDsDataItem& data = m_columns[1];
  QvDsRecordType type = kDsNoRecordType;
  if (data.m_name == kAcisColumn)
    type = kDsAcisRecord;
  else if (data.m_name == kThumbnailColumn)
    type = kDsThumbnailRecord;
  // The first column must be a type 10 handle and the second type 15 bytes under one of the two
  // known names. Asking for the binary data here keeps the empty fallback of bytesOf from being
  // registered as real content.
  const bool shaped = type != kDsNoRecordType && id.m_type == 10 && id.hasValue() && data.m_type == 15 &&
                      data.hasValue() && ResBufHelper::getBinaryData(data.m_value.get()) != nullptr;
  if (!shaped) {
    Log::Get("core")->warn(Msg::kDsRecordColumnsLog, printable(id.m_name).c_str(), id.m_type,
                           printable(data.m_name).c_str(), data.m_type);
    return;
  }
  set.addDsRecord(type, ResBufHelper::getHandle(id.m_value.get()), bytesOf(data.m_value.get()));
}

QVRxClass* QvDsRecord::desc() { return dwgClassMapDesc(kRecordClassName); }

QVRxObject* QvDsRecord::pseudoConstructor() { return new QvDsRecord; }

// QvDsObject::rxInit has to run first, because its descriptor is looked up here as the parent
// class.
void QvDsRecord::rxInit() {
  newQVRxClass(kRecordClassName, QvDsObject::desc(), &QvDsRecord::pseudoConstructor, 0, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

void QvDsRecord::rxUninit() { deleteQVRxClass(desc()); }
