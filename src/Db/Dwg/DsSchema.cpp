/*
 * Reads, writes and dumps the schemas that describe the columns of records, and builds the six
 * built-in ones. A schema holds properties and attributes, which hold typed items, and the work
 * passes down that tree: Ds methods for the binary stream, Dxf methods for tagged groups,
 * WriteXmlDump for XML. Binary readers and writers must agree field by field, since the stream
 * carries no tags. After loading, EndLoading hands a schema to the database's records set;
 * initializeDsSchema fills that set directly and has to run once the records are in place.
 */
#include <QV/Db/DsSchema.h>

#include <QV/Base/CodePageId.h>
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DsRecordsSet.h>
#include <QV/Db/RWStream.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "Database/DatabaseImpl.h"
#include "Dwg/DsInput.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

namespace Msg = QVDB::DbMessages;

constexpr wchar_t kSchemaClassName[] = L"QvDsSchema";
constexpr wchar_t kAttributeRecord[] = L"ACDSRECORD";
constexpr wchar_t kIdName[] = L"AcDbDs::ID";
constexpr int kBytesCode = 310;

std::wstring wide(const QVDB::String& text) { return std::wstring(text.c_str(), text.length()); }

// Schema names are converted with the process's own character set.
QVDB::String wideName(const AnsiString& name) {
  AnsiString copy(name);
  copy.setCodepage(QVDB::CODE_PAGE_CNT);
  return QVDB::String(copy);
}

AnsiString ansiName(const QVDB::String& name) { return AnsiString(name, QVDB::CODE_PAGE_CNT); }

// Callers get a reference in any case: a value without binary data yields the shared empty array,
// so they can ask for size and data without a null check.
const QVDB::BinaryData& bytesOf(const resbuf* rb) {
  static const QVDB::BinaryData empty;
  const QVDB::BinaryData* bytes = ResBufHelper::getBinaryData(rb);
  return bytes ? *bytes : empty;
}

QVDataStorage::QvDsRecordsSet& recordsSetOf(QVDbDatabase* db) {
  return QVDbDatabaseImpl::getImpl(db)->dsRecordsSet();
}

// Lets a writer carry on after a failure and still report the first one; later failures do not
// replace it.
void keepFirstFailure(QVDB::ErrorStatus& first, QVDB::ErrorStatus status) {
  if (first == QVDB::eOk)
    first = status;
}

// ------------------------------------------------- built-in schema pieces

QVDB::BinaryData littleEndian(std::uint64_t value, unsigned bytes) {
  QVDB::BinaryData data;
  // The lowest byte goes first: 258 in two bytes becomes 2, 1, and 6 in eight bytes becomes 6
  // followed by seven zeros.
  for (unsigned i = 0; i < bytes; ++i, value >>= 8)
    data.push_back(static_cast<unsigned char>(value));
  return data;
}

QVSharedPtr<resbuf> boolValue(int code) {
  QVSharedPtr<resbuf> value = QvDsItem::newValue(code);
  ResBufHelper::setBool(value.get(), true);
  return value;
}

QVSharedPtr<resbuf> byteValue(int code, signed char number) {
  QVSharedPtr<resbuf> value = QvDsItem::newValue(code);
  ResBufHelper::setInt8(value.get(), number);
  return value;
}

// Builds an attribute whose value is the byte 1 for type 7 and true for other types. schemaIds may
// be null; otherwise it is indexed by schemaIndex, and as the built-in schemas use 2 to 5, it
// needs at least six elements.
QvDsSchemaAttribute attribute(std::int32_t id, const wchar_t* idName, std::int32_t schemaIndex, const wchar_t* name,
                              std::uint8_t type, const QVDbObjectId* schemaIds) {
  QvDsSchemaAttribute a;
  a.m_id = id;
  // With a null name the attribute is identified by its number. Callers that give a name pass -1
  // as the number, which is the mark DxfOut goes by.
  if (idName != nullptr)
    a.m_idName = idName;
  a.m_schemaIndex = schemaIndex;
  a.m_data = QvDsDataItem(name, type, type == 7 ? byteValue(282, 1) : boolValue(291));
  if (schemaIds != nullptr)
    a.m_schemaId = schemaIds[schemaIndex];
  return a;
}

QvDsSchemaProperty property(const wchar_t* name, std::int32_t flags, std::int32_t nameIndex, std::int32_t type) {
  QvDsSchemaProperty p;
  p.m_name = name;
  p.m_flags = flags;
  p.m_nameIndex = nameIndex;
  p.m_Type = type;
  return p;
}

std::shared_ptr<QvDsSchema> newSchema(std::int32_t index, const wchar_t* name) {
  auto schema = std::make_shared<QvDsSchema>();
  schema->m_index = index;
  schema->m_name = ansiName(name);
  return schema;
}

// Schema 0 (thumbnails) or 1 (ACIS data): a handle column and a byte
// column, two schema attributes and two attributes of the handle column.
std::shared_ptr<QvDsSchema> recordSchema(std::int32_t index, const wchar_t* name, const wchar_t* dataColumn,
                                         std::uint64_t firstIdValue, std::uint64_t firstAttrData,
                                         const QVDbObjectId* schemaIds) {
  std::shared_ptr<QvDsSchema> schema = newSchema(index, name);
  // ACIS data takes the numbers 0 and 1 here and 2 and 3 for its handle column; thumbnails take 4
  // and 5 here and 6 and 7 there. Together they cover the eight entries initializeDsSchema puts in
  // m_attrData.
  schema->m_attrDataIds.push_back(firstAttrData);
  schema->m_attrDataIds.push_back(firstAttrData + 1);
  QvDsSchemaProperty id = property(kIdName, 0, 0, 10);
  // Eight bytes match the size TypeSize gives for type 10. DsOut writes values without a length,
  // so another size would shift what DsIn reads next.
  id.m_values.push_back(littleEndian(firstIdValue, 8));
  id.m_values.push_back(littleEndian(firstIdValue + 1, 8));
  schema->m_attributes.push_back(attribute(index, nullptr, 2, L"AcDbDs::TreatedAsObjectData", 1, schemaIds));
  schema->m_attributes.push_back(attribute(index, nullptr, 3, L"AcDbDs::Legacy", 1, schemaIds));
  // These two are stored twice: in the schema's list, from which DxfOutFields writes them, and in
  // the property, where a non-empty list adds 8 to group 91.
  const QvDsSchemaAttribute indexable = attribute(-1, kIdName, 4, L"AcDs:Indexable", 1, schemaIds);
  const QvDsSchemaAttribute handle = attribute(-1, kIdName, 5, L"AcDbDs::HandleAttribute", 7, schemaIds);
  schema->m_attributes.push_back(indexable);
  schema->m_attributes.push_back(handle);
  id.m_attributes.push_back(indexable);
  id.m_attributes.push_back(handle);
  schema->m_properties.push_back(id);
  schema->m_properties.push_back(property(dataColumn, 0, 1, 15));
  return schema;
}

std::shared_ptr<QvDsSchema> attributeSchema(std::int32_t index, const wchar_t* name, const wchar_t* column) {
  std::shared_ptr<QvDsSchema> schema = newSchema(index, name);
  // Schemas 2 to 4 get a plain type 1 property whose name index equals the schema index; schema 5
  // needs the extra fields below.
  if (index != 5) {
    schema->m_properties.push_back(property(column, 0, index, 1));
    return schema;
  }
  // Flags of exactly 8 make DsOut write m_dxfPropFlag as well. The stored value is a single 0
  // byte, the size of type 7, while the default item holds 1.
  QvDsSchemaProperty p = property(column, 8, 5, 7);
  p.m_dxfPropFlag = 1;
  p.m_values.push_back(littleEndian(0, 1));
  p.m_default = QvDsSchemaItem(QVDB::String(), 7, byteValue(284, 1));
  schema->m_properties.push_back(p);
  return schema;
}

// Numbers the records in map order from 0. Three records give positions 0, 1 and 2 and one list of
// three entries, each tying a handle to its position. An empty map still gives one list, with no
// entries.
QvDsSchemaSearchData searchData(std::int32_t schema, const QVDataStorage::QvDsRecordsSet::RecordMap& records) {
  QvDsSchemaSearchData data;
  data.m_schemaNumber = schema;
  QVArray<QvDsSchemaSearchData::IdEntry> entries;
  std::uint64_t position = 0;
  for (const auto& record : records) {
    data.m_positions.push_back(position);
    entries.push_back(QvDsSchemaSearchData::IdEntry(record.first, position));
    ++position;
  }
  data.m_lists.push_back(entries);
  return data;
}

}  // namespace

// -------------------------------------------------------- QvDsSchemaItem

QvDsSchemaItem::~QvDsSchemaItem() = default;

QVDB::ErrorStatus QvDsSchemaItem::DxfIn(QVDbDxfFiler*) { QV_NOT_IMPLEMENTED("QvDsSchemaItem::DxfIn"); }

QVDB::ErrorStatus QvDsSchemaItem::DxfOut(QVDbDxfFiler*) const { QV_NOT_IMPLEMENTED("QvDsSchemaItem::DxfOut"); }

void QvDsSchemaItem::WriteXmlDump(IQVXmlDBFiler& filer) const {
  IQVXmlDBFiler* child = filer.AddChildFiler(L"DsSchemaItem");
  if (child == nullptr)
    return;
  std::uint8_t type = m_type;
  child->WriteUInt8(type, L"DsType", -1, false);
  WriteXmlOutValue(*child);
}

// m_type must be set before the call, since it chooses both the group codes accepted and the way
// the value is read. m_value is replaced at the very end, once the read is done.
QVDB::ErrorStatus QvDsSchemaItem::DxfInValue(QVDbDxfFiler* filer) {
  int code = 0;
  if (!nextGroup(filer, code))
    return objectEndsEarly();
  if (m_type < 1 || m_type > 13 || !codeFitsType(code, m_type, false))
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
      // Unsigned numbers are kept in signed fields of the same width and cast back on output: 200
      // is held as -56, and DxfOutValue turns it into 200 again.
      ResBufHelper::setInt8(rb, static_cast<signed char>(filer->ReadUInt8()));
      break;
    case 8:
      ResBufHelper::setInt16(rb, static_cast<short>(filer->ReadUInt16()));
      break;
    case 9:
      // Type 9 is read as 32 bits but held in the 64-bit field, so the writers must fetch it with
      // getInt64, not getInt32.
      rb->resval.rint64 = filer->ReadInt32();
      break;
    case 10:
      rb->resval.rint64 = static_cast<std::int64_t>(filer->ReadUInt64());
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

// Writes the value under a group code fixed by the type, not the one it was read with. Strings,
// type 13, are not written and give eNotHandled; for other types a missing value or an unlisted
// type is fatal.
QVDB::ErrorStatus QvDsSchemaItem::DxfOutValue(QVDbDxfFiler* filer) const {
  if (m_type == 13)
    return QVDB::eNotHandled;
  if (!m_value)
    QV_FATAL();
  const resbuf* rb = m_value.get();
  switch (m_type) {
    case 1:
      filer->WriteBool(292, ResBufHelper::getBool(rb));
      break;
    case 2:
    case 4:
      // As for data items: a 16-bit value group, never group 0.
      filer->WriteInt16(72, ResBufHelper::getInt16(rb));
      break;
    case 3:
      filer->WriteInt8(283, ResBufHelper::getInt8(rb));
      break;
    case 5:
      filer->WriteInt32(97, ResBufHelper::getInt32(rb));
      break;
    case 6:
      filer->WriteInt64(162, static_cast<long>(ResBufHelper::getInt64(rb)));
      break;
    case 7:
      filer->WriteUInt8(284, static_cast<unsigned char>(ResBufHelper::getInt8(rb)));
      break;
    case 8:
      filer->WriteUInt16(73, static_cast<unsigned short>(ResBufHelper::getInt16(rb)));
      break;
    case 9:
      filer->WriteInt32(98, static_cast<int>(ResBufHelper::getInt64(rb)));
      break;
    case 10:
      filer->WriteUInt64(163, static_cast<unsigned long>(ResBufHelper::getInt64(rb)));
      break;
    case 11:
      filer->WriteDouble(43, ResBufHelper::getDouble(rb));
      break;
    case 12:
      filer->WriteDouble(42, ResBufHelper::getDouble(rb));
      break;
    case 15: {
      // The byte count goes ahead of the chunk; a value without bytes writes a count of 0.
      const QVDB::BinaryData& bytes = bytesOf(rb);
      filer->WriteInt32(94, static_cast<int>(bytes.size()));
      filer->WriteBinaryChunk(kBytesCode, bytes);
      break;
    }
    default:
      QV_FATAL();
  }
  return QvDsItem::writtenStatus(filer);
}

// Covers the same types as DxfOutValue and leaves strings out without a status. Types 7 and 8 use
// signed writers, so a type 7 byte of 200 appears as -56.
void QvDsSchemaItem::WriteXmlOutValue(IQVXmlDBFiler& filer) const {
  if (m_type == 13)
    return;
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
    case 5:
    case 9: {
      std::int32_t value = static_cast<std::int32_t>(m_type == 5 ? ResBufHelper::getInt32(rb)
                                                                 : ResBufHelper::getInt64(rb));
      filer.WriteInt32(value, L"DsValue", -1, false);
      break;
    }
    case 6:
    case 10: {
      std::int64_t value = ResBufHelper::getInt64(rb);
      filer.WriteInt64(value, L"DsValue", -1, false);
      break;
    }
    case 11:
    case 12: {
      double value = ResBufHelper::getDouble(rb);
      filer.WriteDouble(value, L"DsValue", -1, false);
      break;
    }
    case 15: {
      const QVDB::BinaryData& bytes = bytesOf(rb);
      filer.WriteBytes(bytes.data(), bytes.size(), L"DsBinData", -1, false);
      break;
    }
    default:
      QV_FATAL();
  }
}

// --------------------------------------------------- QvDsSchemaAttribute

void QvDsSchemaAttribute::swap(QvDsSchemaAttribute& other) noexcept {
  std::swap(m_id, other.m_id);
  std::swap(m_idName, other.m_idName);
  std::swap(m_schemaIndex, other.m_schemaIndex);
  std::swap(m_data, other.m_data);
  std::swap(m_schemaId, other.m_schemaId);
}

// Expects the identity first, either a name in group 1 or a number in group 95, then the schema
// index in group 90, and lets m_data read the rest. Another first group is logged and refused.
QVDB::ErrorStatus QvDsSchemaAttribute::DxfIn(QVDbDxfFiler* filer) {
  int code = 0;
  if (!QvDsItem::nextGroup(filer, code))
    return QvDsItem::objectEndsEarly();
  if (code == 1) {
    m_idName = filer->ReadString();
  } else if (code == 95) {
    m_id = filer->ReadInt32();
  } else {
    Log::Get("core")->warn(Msg::kDsDxfGroupOutOfPlaceLog, code);
    return QVDB::eBadDxfSequence;
  }
  if (!QvDsItem::nextGroup(filer, code))
    return QvDsItem::objectEndsEarly();
  if (code == 90)
    m_schemaIndex = filer->ReadInt32();
  return m_data.DxfIn(filer);
}

QVDB::ErrorStatus QvDsSchemaAttribute::DxfOut(QVDbDxfFiler* filer) const {
  // -1 marks an attribute that is identified by name. One of the two is written, never both, which
  // is what DxfIn expects.
  if (m_id != -1)
    filer->WriteInt32(95, m_id);
  else
    filer->WriteString(1, m_idName);
  filer->WriteInt32(90, m_schemaIndex);
  return m_data.DxfOut(filer);
}

void QvDsSchemaAttribute::WriteXmlDump(IQVXmlDBFiler& filer) const {
  IQVXmlDBFiler* child = filer.AddChildFiler(L"DsAttribute");
  if (child == nullptr)
    return;
  if (m_id != -1) {
    std::int32_t id = m_id;
    child->WriteInt32(id, L"Id", -1, false);
  } else {
    child->WriteString(wide(m_idName), L"IdName", -1, false);
  }
  std::int32_t schemaIndex = m_schemaIndex;
  child->WriteInt32(schemaIndex, L"SchemaIndex", -1, false);
  m_data.WriteXmlDump(*child);
}

QVDB::ErrorStatus QvDsSchemaAttribute::DxfXrecordIn(QVDbDxfFiler*) {
  QV_NOT_IMPLEMENTED("QvDsSchemaAttribute::DxfXrecordIn");
}

QVDB::ErrorStatus QvDsSchemaAttribute::DxfXrecordOut(QVDbDxfFiler*) const {
  QV_NOT_IMPLEMENTED("QvDsSchemaAttribute::DxfXrecordOut");
}

// ---------------------------------------------------- QvDsSchemaProperty

const std::int32_t QvDsSchemaProperty::TypeSize[16] = {0, 0, 2, 1, 2, 4, 8, 1, 2, 4, 8, 4, 8, 0, 0, 0};

// A constructor has no status to return, so a failed read is thrown as std::logic_error.
QvDsSchemaProperty::QvDsSchemaProperty(QVDbRWStream* stream) {
  if (DsIn(stream) != QVDB::eOk)
    throw std::logic_error(Msg::kDsGetBadErrorStatus);
}

void QvDsSchemaProperty::swap(QvDsSchemaProperty& other) noexcept {
  std::swap(m_flags, other.m_flags);
  std::swap(m_nameIndex, other.m_nameIndex);
  std::swap(m_Type, other.m_Type);
  std::swap(m_typeSize, other.m_typeSize);
  std::swap(m_extraValue, other.m_extraValue);
  std::swap(m_dxfPropFlag, other.m_dxfPropFlag);
  std::swap(m_default, other.m_default);
  m_values.swap(other.m_values);
  std::swap(m_name, other.m_name);
  m_attributes.swap(other.m_attributes);
}

// Gives the bytes one stored value takes in the stream, or -1 when the type is outside 0 to 15 or
// a type 14 size is negative. Zero is a valid answer: values of types 0, 1, 13 and 15 have no
// bytes, so for them the count alone is stored.
std::int32_t QvDsSchemaProperty::valueSize() const {
  if (m_Type == 14)
    return m_typeSize >= 0 ? m_typeSize : -1;
  if (m_Type < 0 || m_Type >= 16)
    return -1;
  return TypeSize[m_Type];
}

QVDB::ErrorStatus QvDsSchemaProperty::DsIn(QVDbRWStream* stream) {
  return QvDsInput::guarded("QvDsSchemaProperty::DsIn", [&]() -> QVDB::ErrorStatus {
    m_flags = stream->ReadInt32();
    m_nameIndex = stream->ReadInt32();
    // With bit 4 set the stream holds no type; 0 then stands in, whose values have no bytes.
    m_Type = (m_flags & 4) == 0 ? stream->ReadInt32() : 0;
    m_typeSize = m_Type == 14 ? stream->ReadInt32() : 0;
    const std::int32_t size = valueSize();
    if (size < 0) {
      Log::Get("core")->warn(Msg::kDsPropertyTypeLog, m_Type);
      return QVDB::eInvalidInput;
    }
    // 8 and 1 are compared with the whole flag word, unlike bit 4 above, so flags of 5 bring
    // neither a type nor an extra value. DsOut makes the same tests, and the two must change
    // together.
    if (m_flags == 8)
      m_dxfPropFlag = stream->ReadInt32();
    if (m_flags == 1)
      m_extraValue = stream->ReadInt32();
    const unsigned count = stream->ReadUInt16();
    QvDsInput::need(stream, count, static_cast<std::uint64_t>(size));
    m_values.clear();
    m_values.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
      QVDB::BinaryData value;
      value.resize(static_cast<unsigned>(size));
      if (size != 0)
        stream->GetBytes(value.data(), static_cast<unsigned>(size));
      m_values.push_back(std::move(value));
    }
    return QVDB::eOk;
  });
}

QVDB::ErrorStatus QvDsSchemaProperty::DsOut(QVDbRWStream* stream) const {
  // A handle column with flags 0, type 10 and two values takes 4 + 4 + 4 + 2 + 16 = 30 bytes.
  stream->WriteInt32(m_flags);
  stream->WriteInt32(m_nameIndex);
  if ((m_flags & 4) == 0) {
    stream->WriteInt32(m_Type);
    if (m_Type == 14)
      stream->WriteInt32(m_typeSize);
  }
  if (m_flags == 8)
    stream->WriteInt32(m_dxfPropFlag);
  if (m_flags == 1)
    stream->WriteInt32(m_extraValue);
  stream->WriteUInt16(static_cast<std::uint16_t>(m_values.size()));
  // No length is written with a value, so each one has to be exactly valueSize() bytes long for
  // DsIn to find the next.
  for (const QVDB::BinaryData& value : m_values)
    stream->PutBytes(value.data(), value.size());
  return QVDB::eOk;
}

QVDB::ErrorStatus QvDsSchemaProperty::DxfIn(QVDbDxfFiler* filer) {
  int code = 0;
  if (!QvDsItem::nextGroup(filer, code))
    return QvDsItem::objectEndsEarly();
  // The three groups are taken by position, not by code: name, type, default flag.
  // QvDsSchema::DxfInFields has pushed the name group back so that it can be read here.
  m_name = filer->ReadString();
  if (!QvDsItem::nextGroup(filer, code))
    return QvDsItem::objectEndsEarly();
  m_Type = filer->ReadUInt8();
  if (!QvDsItem::nextGroup(filer, code))
    return QvDsItem::objectEndsEarly();
  m_dxfPropFlag = filer->ReadInt32();
  if (m_dxfPropFlag != 1)
    return QVDB::eOk;
  // DxfInValue goes by the item's m_type and reads no type itself, so the property's type is
  // copied first.
  m_default.m_type = static_cast<std::uint8_t>(m_Type);
  return m_default.DxfInValue(filer);
}

QVDB::ErrorStatus QvDsSchemaProperty::DxfOut(QVDbDxfFiler* filer) const {
  filer->WriteString(2, m_name);
  filer->WriteUInt8(280, static_cast<unsigned char>(m_Type));
  const bool withDefault = hasDefault();
  // Adds 1 for a default value and 8 for own attributes. The attributes themselves are written by
  // QvDsSchema::DxfOutFields, from the schema's list.
  filer->WriteInt32(91, (withDefault ? 1 : 0) + (m_attributes.empty() ? 0 : 8));
  if (withDefault)
    return m_default.DxfOutValue(filer);
  return QvDsItem::writtenStatus(filer);
}

void QvDsSchemaProperty::WriteXmlDump(IQVXmlDBFiler& filer) const {
  IQVXmlDBFiler* child = filer.AddChildFiler(L"DsProperty");
  if (child == nullptr)
    return;
  child->WriteUInt32(static_cast<std::uint32_t>(m_nameIndex), L"NameIndex", -1, false);
  child->WriteString(wide(m_name), L"Name", -1, false);
  std::int8_t type = static_cast<std::int8_t>(m_Type);
  child->WriteInt8(type, L"Type", -1, false);
  child->WriteUInt32(static_cast<std::uint32_t>(m_flags), L"DwgDataFlag", -1, false);
  child->WriteUInt32(static_cast<std::uint32_t>(m_dxfPropFlag), L"DxfPropFlag", -1, false);
  if (hasDefault())
    m_default.WriteXmlDump(*child);
  // The property's own attributes, as the schema's follow its properties.
  for (const QvDsSchemaAttribute& attribute : m_attributes)
    attribute.WriteXmlDump(*child);
}

QVDB::ErrorStatus QvDsSchemaProperty::DxfXrecordIn(QVDbDxfFiler*) {
  QV_NOT_IMPLEMENTED("QvDsSchemaProperty::DxfXrecordIn");
}

QVDB::ErrorStatus QvDsSchemaProperty::DxfXrecordOut(QVDbDxfFiler*) const {
  QV_NOT_IMPLEMENTED("QvDsSchemaProperty::DxfXrecordOut");
}

// ----------------------------------------------- QvDsSchemaAttributeData

QvDsSchemaAttributeData::QvDsSchemaAttributeData(QVDbRWStream* stream) {
  if (DsIn(stream) != QVDB::eOk)
    throw std::logic_error(Msg::kDsGetBadErrorStatus);
}

QVDB::ErrorStatus QvDsSchemaAttributeData::DsIn(QVDbRWStream* stream) {
  return QvDsInput::guarded("QvDsSchemaAttributeData::DsIn", [&] {
    m_DataSize = stream->ReadInt32();
    m_value = stream->ReadInt32();
    // The entry id is not in the stream: DsOut writes the two 32-bit numbers alone, 8 bytes in
    // all.
    m_entryId = 0;
    return QVDB::eOk;
  });
}

QVDB::ErrorStatus QvDsSchemaAttributeData::DsOut(QVDbRWStream* stream) const {
  stream->WriteInt32(m_DataSize);
  stream->WriteInt32(m_value);
  return QVDB::eOk;
}

// -------------------------------------------------- QvDsSchemaSearchData

QvDsSchemaSearchData::IdEntry::IdEntry(std::uint64_t handle, std::uint64_t position) : m_handle(handle) {
  m_positions.push_back(position);
}

QVDB::ErrorStatus QvDsSchemaSearchData::IdEntry::DsInFields(QVDbRWStream* stream) {
  return QvDsInput::guarded("QvDsSchemaSearchData::IdEntry::DsInFields", [&] {
    m_handle = stream->ReadUnt64();
    const std::uint64_t count = stream->ReadUnt64();
    QvDsInput::need(stream, count, 8);
    m_positions.clear();
    m_positions.reserve(static_cast<unsigned>(count));
    for (std::uint64_t i = 0; i < count; ++i)
      m_positions.push_back(stream->ReadUnt64());
    return QVDB::eOk;
  });
}

QVDB::ErrorStatus QvDsSchemaSearchData::IdEntry::DsOutFields(QVDbRWStream* stream) const {
  stream->WriteUnt64(m_handle);
  stream->WriteUnt64(m_positions.size());
  for (std::uint64_t position : m_positions)
    stream->WriteUnt64(position);
  return QVDB::eOk;
}

QVDB::ErrorStatus QvDsSchemaSearchData::DsInFields(QVDbRWStream* stream) {
  return QvDsInput::guarded("QvDsSchemaSearchData::DsInFields", [&]() -> QVDB::ErrorStatus {
    m_schemaNumber = stream->ReadInt32();
    const std::uint64_t count = stream->ReadUnt64();
    QvDsInput::need(stream, count, 8);
    m_positions.clear();
    m_positions.reserve(static_cast<unsigned>(count));
    for (std::uint64_t i = 0; i < count; ++i)
      m_positions.push_back(stream->ReadUnt64());
    // The word after the list count is always there, whatever the count.
    const std::uint32_t lists = stream->ReadUInt32();
    stream->ReadInt32();
    // A list takes at least the 4 bytes of its entry count, and an entry further down at least 16,
    // its handle and its position count.
    QvDsInput::need(stream, lists, 4);
    m_lists.clear();
    m_lists.reserve(lists);
    for (std::uint32_t l = 0; l < lists; ++l) {
      const std::uint32_t entries = stream->ReadUInt32();
      QvDsInput::need(stream, entries, 16);
      QVArray<IdEntry> list;
      list.reserve(entries);
      for (std::uint32_t e = 0; e < entries; ++e) {
        IdEntry entry;
        const QVDB::ErrorStatus status = entry.DsInFields(stream);
        if (status != QVDB::eOk)
          return status;
        list.push_back(std::move(entry));
      }
      m_lists.push_back(std::move(list));
    }
    return QVDB::eOk;
  });
}

// Three records in one list, as built by searchData, take 4 + 8 + 24 + 4 + 4 + 4 + 3 x 24 = 120
// bytes.
QVDB::ErrorStatus QvDsSchemaSearchData::DsOutFields(QVDbRWStream* stream) const {
  stream->WriteInt32(m_schemaNumber);
  stream->WriteUnt64(m_positions.size());
  for (std::uint64_t position : m_positions)
    stream->WriteUnt64(position);
  stream->WriteUInt32(m_lists.size());
  // DsInFields reads and drops this word, so it must be written even when there are no lists.
  stream->WriteInt32(0);
  for (const QVArray<IdEntry>& list : m_lists) {
    stream->WriteUInt32(list.size());
    for (const IdEntry& entry : list)
      entry.DsOutFields(stream);
  }
  return QVDB::eOk;
}

// ------------------------------------------------------------ QvDsSchema

QvDsSchema::~QvDsSchema() = default;

void QvDsSchema::WriteXmlDump(IQVXmlDBFiler& filer) {
  IQVXmlDBFiler* child = filer.AddChildFiler(L"DsSchema");
  if (child == nullptr)
    return;
  child->WriteUInt32(static_cast<std::uint32_t>(m_index), L"Index", -1, false);
  child->WriteString(wide(wideName(m_name)), L"Name", -1, false);
  for (const QvDsSchemaProperty& p : m_properties)
    p.WriteXmlDump(*child);
  for (const QvDsSchemaAttribute& a : m_attributes)
    a.WriteXmlDump(*child);
}

// Answers with the object itself for its own class, then with an extension found on that class,
// then leaves it to the base. When desc() gives null the first two steps are skipped.
QVRxObject* QvDsSchema::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own != nullptr) {
    if (protocol == own)
      return const_cast<QvDsSchema*>(this);
    if (QVRxObject* extension = own->getX(protocol))
      return extension;
  }
  return QvDsObject::queryX(protocol);
}

QVRxClass* QvDsSchema::isA() const { return desc(); }

// Reads index and name by position, then properties and attributes until a group that belongs to
// the next part. A property or attribute that fails leads to refuse, and EndLoading does not store
// a schema whose m_refused is set.
QVDB::ErrorStatus QvDsSchema::DxfInFields(QVDbDxfFiler* filer) {
  int code = 0;
  if (!QvDsItem::nextGroup(filer, code)) {
    refuse(Msg::kDsDxfSchemaSkippedLog);
    return QvDsItem::objectEndsEarly();
  }
  m_index = filer->ReadInt32();
  if (!QvDsItem::nextGroup(filer, code)) {
    refuse(Msg::kDsDxfSchemaSkippedLog);
    return QvDsItem::objectEndsEarly();
  }
  m_name = ansiName(filer->ReadString());
  while (QvDsItem::nextGroup(filer, code)) {
    QVDB::ErrorStatus status = QVDB::eOk;
    switch (code) {
      case 2:
        // QvDsSchemaProperty::DxfIn reads the name group itself, so the group just taken is put
        // back first.
        filer->pushBackItem();
        m_properties.push_back(QvDsSchemaProperty());
        status = m_properties.last().DxfIn(filer);
        break;
      case 101:
        // The marker's text is not looked at.
        filer->ReadString();
        m_attributes.push_back(QvDsSchemaAttribute());
        status = m_attributes.last().DxfIn(filer);
        break;
      case 92:
      case 93:
        Log::Get("core")->warn(Msg::kDsDxfGroupOutOfPlaceLog, code);
        status = QVDB::eBadDxfSequence;
        break;
      case 0:
      case 100:
      case 1001:
        // A new object, a subclass marker or extended data ends the schema's groups. The group
        // goes back for whoever reads next.
        filer->pushBackItem();
        return QVDB::eOk;
      default:
        return QVDB::eBadDxfSequence;
    }
    if (status != QVDB::eOk) {
      refuse(Msg::kDsDxfSchemaSkippedLog);
      return status;
    }
  }
  return QVDB::eOk;
}

QVDB::ErrorStatus QvDsSchema::DxfOutFields(QVDbDxfFiler* filer) const {
  QVDB::ErrorStatus first = QVDB::eOk;
  filer->WriteInt32(90, m_index);
  filer->WriteString(1, wideName(m_name));
  for (const QvDsSchemaProperty& p : m_properties)
    keepFirstFailure(first, p.DxfOut(filer));
  for (const QvDsSchemaAttribute& a : m_attributes) {
    // Group 101 opens each attribute; DxfInFields relies on it to tell an attribute from a
    // property, which starts with group 2.
    filer->WriteString(101, QVDB::String(kAttributeRecord));
    keepFirstFailure(first, a.DxfOut(filer));
  }
  keepFirstFailure(first, QvDsItem::writtenStatus(filer));
  return first;
}

void QvDsSchema::EndLoading() {
  if (m_db == nullptr)
    return;
  QVDataStorage::QvDsRecordsSet& set = recordsSetOf(m_db);
  // From here the shared pointer owns this, so the object must come from new and the call may be
  // made once. A refused schema is destroyed when self goes out of scope and must not be used
  // after the call. Without a database the caller keeps the object.
  std::shared_ptr<QvDsSchema> self(this);
  if (m_refused)
    return;
  // The list keeps the load order and the map finds by index. If two schemas carry the same index,
  // the list holds both and the map the later one.
  set.m_schemas.push_back(self);
  set.addSchemaToMap(static_cast<unsigned>(m_index), self);
}

QVDB::ErrorStatus QvDsSchema::DxfXRecordInFields(QVDbDxfFiler*) {
  QV_NOT_IMPLEMENTED("QvDsSchema::DxfXRecordInFields");
}

QVDB::ErrorStatus QvDsSchema::DxfXRecordOutFields(QVDbDxfFiler*) const {
  QV_NOT_IMPLEMENTED("QvDsSchema::DxfXRecordOutFields");
}

QVDB::ErrorStatus QvDsSchema::DsIn(QVDbRWStream* stream) {
  return QvDsInput::guarded("QvDsSchema::DsIn", [&]() -> QVDB::ErrorStatus {
    // The binary form covers attribute data numbers and properties; index, name and schema
    // attributes are not read here.
    const unsigned ids = stream->ReadUInt16();
    QvDsInput::need(stream, ids, 8);
    m_attrDataIds.clear();
    m_attrDataIds.reserve(ids);
    for (unsigned i = 0; i < ids; ++i)
      m_attrDataIds.push_back(stream->ReadUnt64());
    const unsigned count = stream->ReadUInt16();
    // Flags, name index and value count at the least.
    QvDsInput::need(stream, count, 10);
    // The smallest property takes 4 + 4 + 2 = 10 bytes, when flag bit 4 leaves the type out and
    // there are no values.
    m_properties = QVArray<QvDsSchemaProperty>(count, QvDsSchemaProperty());
    for (QvDsSchemaProperty& p : m_properties) {
      const QVDB::ErrorStatus status = p.DsIn(stream);
      if (status != QVDB::eOk)
        return status;
    }
    return QVDB::eOk;
  });
}

QVDB::ErrorStatus QvDsSchema::DsOut(QVDbRWStream* stream) const {
  stream->WriteUInt16(static_cast<std::uint16_t>(m_attrDataIds.size()));
  for (std::uint64_t id : m_attrDataIds)
    stream->WriteUnt64(id);
  stream->WriteUInt16(static_cast<std::uint16_t>(m_properties.size()));
  for (const QvDsSchemaProperty& p : m_properties)
    p.DsOut(stream);
  return QVDB::eOk;
}

QVRxClass* QvDsSchema::desc() { return dwgClassMapDesc(kSchemaClassName); }

QVRxObject* QvDsSchema::pseudoConstructor() { return new QvDsSchema; }

// QvDsObject::desc() is passed as the parent, so the base class has to be registered first.
void QvDsSchema::rxInit() {
  newQVRxClass(kSchemaClassName, QvDsObject::desc(), &QvDsSchema::pseudoConstructor, 0, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

void QvDsSchema::rxUninit() { deleteQVRxClass(desc()); }

// -------------------------------------------------------- built-in schemas

void initializeDsSchema(QVDbDatabase* database, QVDbObjectId* schemaIds) {
  // Rebuilds the built-in description from scratch; the records and m_schemaMap are left alone.
  QVDataStorage::QvDsRecordsSet& set = recordsSetOf(database);
  set.m_schemas.clear();
  set.m_attrData.clear();
  set.m_searchData.clear();
  set.m_schemas.reserve(6);

  // The order matters: each of the six schemas lands at the position equal to its index, 0 to 5.
  set.m_schemas.push_back(
      recordSchema(0, L"AcDb_Thumbnail_Schema", L"Thumbnail_Data", 6, 4, schemaIds));
  set.m_schemas.push_back(recordSchema(1, L"AcDb3DSolid_ASM_Data", L"ASM_Data", 2, 0, schemaIds));
  set.m_schemas.push_back(
      attributeSchema(2, L"AcDbDs::TreatedAsObjectDataSchema", L"AcDbDs::TreatedAsObjectData"));
  set.m_schemas.push_back(attributeSchema(3, L"AcDbDs::LegacySchema", L"AcDbDs::Legacy"));
  set.m_schemas.push_back(attributeSchema(4, L"AcDbDs::IndexedPropertySchema", L"AcDs:Indexable"));
  set.m_schemas.push_back(attributeSchema(5, L"AcDbDs::HandleAttributeSchema", L"AcDbDs::HandleAttribute"));

  set.m_attrData.reserve(8);
  // The two rounds give the entries 0 to 7 that recordSchema's numbers run over: 0 to 3 for ACIS
  // data, 4 to 7 for thumbnails. Within a round the first argument, 2 to 5, matches the schema
  // indexes of the four attributes in the order recordSchema adds them.
  for (int round = 0; round < 2; ++round) {
    set.m_attrData.push_back(QvDsSchemaAttributeData(2, 8, 1));
    set.m_attrData.push_back(QvDsSchemaAttributeData(3, 8, 1));
    set.m_attrData.push_back(QvDsSchemaAttributeData(4, 8, 1));
    set.m_attrData.push_back(QvDsSchemaAttributeData(5, 8, 0));
  }

  // The record maps are read here once, so records added later are missing from the search data
  // until it is built again. ACIS data, schema 1, comes first.
  set.m_searchData.push_back(searchData(1, set.dsRecords(kDsAcisRecord)));
  set.m_searchData.push_back(searchData(0, set.dsRecords(kDsThumbnailRecord)));
}
