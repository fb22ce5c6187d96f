// The processors of the data-storage section "QvDsPrototype_1b": its schemas
// with their properties and attributes, and its records, which reach the
// database's record set. A record whose first item names its owner's
// handle ("AcDbDs::ID") and whose second carries bytes ("ASM_Data",
// "Thumbnail_Data") files the bytes under that handle; every other record
// is only listed. Values of every type the writer writes are read back, so
// that a loaded item always has the value its type promises.
#include "Database/DatabaseImpl.h"
#include "XmlLoader/DbXmlFiler.h"
#include "XmlLoader/XmlFileSections.h"
#include "XmlLoader/XmlValues.h"

#include <QV/Base/DbHandle.h>
#include <QV/Db/DsRecord.h>
#include <QV/Db/DsRecordsSet.h>
#include <QV/Db/DsSchema.h>
#include <QV/Db/ResBufHelper.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>

namespace XmlProcessor {
namespace {

// Builds schema and record objects from the data-storage elements through nested processors. An
// onStart keeps a plain value or hands back a processor for a nested element; the matching onEnd
// stores what was gathered in the object of the enclosing element, so children must end before
// their parent. Byte data take a side path: onStart sets a key on the handler's shared blocks, and
// onEnd fetches the data under that key and clears it. Finished schemas and records land in the
// database's one record set.
constexpr char kValue[] = "DsValue";
constexpr char kSchemaBytes[] = "DsBinData";
constexpr wchar_t kIdItem[] = L"AcDbDs::ID";
constexpr wchar_t kAcisItem[] = L"ASM_Data";
constexpr wchar_t kThumbnailItem[] = L"Thumbnail_Data";
// A type that carries no number. A data item keeps its value as text under this type, while a
// schema item is left without a value.
constexpr std::uint8_t kNoValueType = 13;
constexpr std::uint8_t kHandleType = 10;
constexpr std::uint8_t kArrayType = 14;
constexpr std::uint8_t kBinaryType = 15;
// Handle items end up under one of two result codes. This one marks a handle that was read as
// such, or was absent, and it is the only one DsRecord accepts for an owner; the code below marks
// a handle kept as a plain number.
constexpr int kHandleCode = 320;
constexpr int kHandleAsNumberCode = 161;
constexpr int kBytesCode = 310;

// Gives a reference, so what the onEnd methods push goes straight into the set the database holds.
QVDataStorage::QvDsRecordsSet& recordsSet(XmlfileSAXHandler* handler) { return handler->db->dsRecordsSet(); }

// The text of a value attribute; `present` says whether there was one.
struct ValueText {
  // Kept apart from the text because an empty value attribute and a missing one are treated
  // differently: the first is parsed, the second leads to a null, a false or a zero.
  bool present = false;
  std::string text;

  // Copies the characters, since they are converted only in onEnd, when the attributes of the
  // start call are no longer at hand. A missing attribute also clears any text read before.
  void read(int attributeCount, const char** attributes) {
    const char* begin = nullptr;
    const char* end = nullptr;
    present = QVDbXmlFiler::findValue("value", attributeCount, attributes, begin, end);
    text = present ? std::string(begin, end) : std::string();
  }
  long long asSigned(long long low, long long high) const {
    return QVDbXmlNumbers::toSigned(text.data(), text.data() + text.size(), low, high, "stoll");
  }
  std::uint64_t asUnsigned() const {
    return QVDbXmlNumbers::toUnsigned(text.data(), text.data() + text.size(), 10, "stoull");
  }
  double asDouble() const { return QVDbXmlNumbers::toDouble(text.data(), text.data() + text.size(), "stod"); }
};

// The value of a number or flag type from its text, in the result type the
// DXF reader gives it; null for a type that carries no number (text, bytes)
// or for a missing text. A text that is not a number throws.
QVSharedPtr<resbuf> numberValue(std::uint8_t type, const ValueText& value) {
  auto make = [](int code) { return QvDsItem::newValue(code); };
  // Type 1 goes on without a text because its comparison below needs none: a missing flag becomes
  // false.
  if (!value.present && type != 1)
    return QVSharedPtr<resbuf>();
  QVSharedPtr<resbuf> made;
  switch (type) {
    case 1:
      made = make(291);
      // Only the exact text "1" gives true; "true" or an empty text gives false.
      ResBufHelper::setBool(made.get(), value.text == "1");
      break;
    case 2:
    case 4:
      made = make(70);
      // The text is parsed over the whole int range and then cut to 16 bits, so an unsigned
      // spelling is accepted too: "65535" is stored as -1.
      ResBufHelper::setInt16(made.get(), static_cast<short>(value.asSigned(INT_MIN, INT_MAX)));
      break;
    case 3:
      made = make(281);
      // Cut to 8 bits in the same way: "255" is stored as -1.
      ResBufHelper::setInt8(made.get(), static_cast<signed char>(value.asSigned(INT_MIN, INT_MAX)));
      break;
    case 5:
      made = make(92);
      ResBufHelper::setInt32(made.get(), static_cast<int>(value.asSigned(INT_MIN, INT_MAX)));
      break;
    case 6:
      made = make(160);
      made.get()->resval.rint64 = static_cast<std::int64_t>(value.asSigned(LLONG_MIN, LLONG_MAX));
      break;
    case 7:
      made = make(283);
      ResBufHelper::setInt8(made.get(), static_cast<signed char>(value.asSigned(INT_MIN, INT_MAX)));
      break;
    case 8:
      made = make(71);
      ResBufHelper::setInt16(made.get(), static_cast<short>(value.asSigned(INT_MIN, INT_MAX)));
      break;
    case 9:
      // Kept as the DXF reader keeps it: the unsigned 32 bits, widened.
      made = make(93);
      // The bounds admit both spellings of the same 32 bits. "-1" and "4294967295" both end as
      // 4294967295, because the cast to unsigned comes before the widening.
      made.get()->resval.rint64 =
          static_cast<std::int64_t>(static_cast<std::uint32_t>(value.asSigned(INT_MIN, UINT_MAX)));
      break;
    case kHandleType:
      made = make(kHandleAsNumberCode);
      // The 64 bits are kept as they are, so a handle with its top bit set shows up as a negative
      // number.
      made.get()->resval.rint64 = static_cast<std::int64_t>(value.asUnsigned());
      break;
    case 11:
      made = make(41);
      ResBufHelper::setDouble(made.get(), value.asDouble());
      break;
    case 12:
      made = make(40);
      ResBufHelper::setDouble(made.get(), value.asDouble());
      break;
    default:
      break;
  }
  // Still null for types 0 and 13 to 15 and for unknown types, which callers must expect.
  return made;
}

QVSharedPtr<resbuf> bytesValue(const QVDB::BinaryData& bytes) {
  QVSharedPtr<resbuf> made = QvDsItem::newValue(kBytesCode);
  ResBufHelper::setBinaryData(made.get(), bytes);
  return made;
}

// "DsSchemaItem": the default value of a property.
class DsSchemaItem : public Base {
 public:
  // The item is borrowed from the property being read and has to stay in place until onEnd writes
  // to it.
  explicit DsSchemaItem(QvDsSchemaItem* item) : m_pItem(item) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (is(name, "DsType"))
      m_type = readTemporary<unsigned char>(handler, attributeCount, attributes);
    else if (is(name, kValue))
      m_value.read(attributeCount, attributes);
    else if (is(name, kSchemaBytes))
      handler->blocks.setKey(kSchemaBytes);
    return nullptr;
  }

  // The conversion waits for the end of the element, so the type and the value may come in either
  // order. A handle default goes through numberValue and thus gets the plain-number code, unlike a
  // handle in a data item.
  void onEnd(XmlfileSAXHandler* handler, const char*) override {
    m_pItem->m_type = m_type;
    m_pItem->m_value = QVSharedPtr<resbuf>();
    // Collected bytes decide before the type does. If the type is not the binary one, they are
    // dropped and the value stays null.
    if (QVDB::BinaryData* bytes = handler->blocks.getData(kSchemaBytes)) {
      if (m_type == kBinaryType)
        m_pItem->m_value = bytesValue(*bytes);
      // The blocks are shared by all processors of the handler; data left under this key would be
      // taken for the next schema item's.
      handler->blocks.clear(kSchemaBytes);
      return;
    }
    if (m_type != kNoValueType && m_type != kBinaryType && m_type != kArrayType)
      m_pItem->m_value = numberValue(m_type, m_value);
  }

 private:
  std::uint8_t m_type = kNoValueType;
  ValueText m_value;
  QvDsSchemaItem* m_pItem;
};

// "DsDataItem": a record's column or a schema attribute's data.
class DsDataItem : public Base {
 public:
  explicit DsDataItem(QvDsDataItem* item) : m_pItem(item) {}

  // "DsType" has to come before the value element here, because the type decides whether the value
  // is read as a handle or collected as bytes.
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "Name")) {
      filer.ReadString(m_name, attributeCount, attributes);
    } else if (is(name, "DsType")) {
      m_type = readTemporary<unsigned char>(handler, attributeCount, attributes);
    } else if (is(name, "DsValueSze")) {
      // Declared only; the decoded data decide.
      filer.ReadUInt32(m_declaredSize, attributeCount, attributes);
    } else if (is(name, kValue)) {
      // The writer gives every handle item its handle, the owner's id
      // among them.
      if (m_type == kHandleType) {
        unsigned long handle = 0;
        // A failed read leaves the flag false, and valueOf then tries the text as a plain number.
        m_hasHandle = filer.ReadHandle(handle, attributeCount, attributes);
        m_handle = handle;
      }
      // Sets the key under which valueOf later looks for the decoded bytes.
      if (m_type == kBinaryType || m_type == kArrayType)
        handler->blocks.setKey(kValue);
      m_value.read(attributeCount, attributes);
    }
    return nullptr;
  }

  void onEnd(XmlfileSAXHandler* handler, const char*) override {
    m_pItem->m_name = m_name;
    m_pItem->m_type = m_type;
    m_pItem->m_value = valueOf(handler);
  }

 private:
  // Picks the result by type, in this order: bytes, handle, text, number. Null remains only for
  // types outside 1 to 15, such as the 0 of an item without "DsType".
  QVSharedPtr<resbuf> valueOf(XmlfileSAXHandler* handler) {
    if (m_type == kBinaryType || m_type == kArrayType) {
      QVDB::BinaryData* bytes = handler->blocks.getData(kValue);
      // Missing data still give a value, an empty one, so hasValue does not tell whether bytes
      // were found.
      QVSharedPtr<resbuf> made = bytesValue(bytes != nullptr ? *bytes : QVDB::BinaryData());
      handler->blocks.clear(kValue);
      return made;
    }
    // With the value missing, the item gets handle 0 under the handle code. With a value that
    // ReadHandle refused, the branch is skipped and numberValue makes a plain number of it.
    if (m_type == kHandleType && (m_hasHandle || !m_value.present)) {
      // A null handle is not written at all.
      QVSharedPtr<resbuf> made = QvDsItem::newValue(kHandleCode);
      ResBufHelper::setHandle(made.get(), QVDbHandle(m_handle));
      return made;
    }
    if (m_type == kNoValueType) {
      QVSharedPtr<resbuf> made = QvDsItem::newValue(1);
      // A missing text gives an empty string rather than a null value.
      ResBufHelper::setString(made.get(), QVDB::String(QVDbXmlFiler::utf8_to_wstring(m_value.text).c_str()));
      return made;
    }
    QVSharedPtr<resbuf> made = numberValue(m_type, m_value);
    // Reached without a value by types 2 to 9, 11 and 12 when their text is missing; type 1 has
    // already become false and type 10 a null handle. A type 11 item without text, for example,
    // becomes 0.0 under code 41.
    if (!made && m_type >= 1 && m_type <= 12) {
      // Without its text the item holds its type's zero, so that writing it
      // again finds a value.
      ValueText zero;
      zero.present = true;
      zero.text = "0";
      made = numberValue(m_type, zero);
    }
    return made;
  }

  QVDB::String m_name;
  unsigned m_declaredSize = 0;
  std::uint8_t m_type = 0;
  ValueText m_value;
  std::uint64_t m_handle = 0;
  bool m_hasHandle = false;
  QvDsDataItem* m_pItem;
};

// Gathers one attribute in a member of its own and appends a copy at the end, so the nested data
// item can write to a fixed address while the list is untouched.
class DsAttribute : public Base {
 public:
  // An attribute of `list`, the schema's or a property's.
  explicit DsAttribute(QVArray<QvDsSchemaAttribute>* list) : m_pList(list) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "Id"))
      filer.ReadInt32(m_attribute.m_id, attributeCount, attributes);
    else if (is(name, "IdName"))
      filer.ReadString(m_attribute.m_idName, attributeCount, attributes);
    else if (is(name, "SchemaIndex"))
      filer.ReadInt32(m_attribute.m_schemaIndex, attributeCount, attributes);
    else if (is(name, "DsDataItem"))
      return std::make_unique<DsDataItem>(&m_attribute.m_data);
    return nullptr;
  }

  // Must follow the nested item's onEnd, since the copy taken here would miss anything written
  // later.
  void onEnd(XmlfileSAXHandler*, const char*) override { m_pList->push_back(m_attribute); }

 private:
  QvDsSchemaAttribute m_attribute;
  QVArray<QvDsSchemaAttribute>* m_pList;
};

class DsProperty : public Base {
 public:
  // Shares ownership of the schema, which the property is appended to only when its element ends.
  explicit DsProperty(std::shared_ptr<QvDsSchema> schema) : m_schema(std::move(schema)) {}

  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    // Reads a signed field through an unsigned one, so 4294967295 comes back as -1. The field's
    // current value is passed in as the starting value.
    auto number = [&](std::int32_t& field) {
      unsigned value = static_cast<unsigned>(field);
      filer.ReadUInt32(value, attributeCount, attributes);
      field = static_cast<std::int32_t>(value);
    };
    if (is(name, "Name"))
      filer.ReadString(m_property.m_name, attributeCount, attributes);
    else if (is(name, "NameIndex"))
      number(m_property.m_nameIndex);
    else if (is(name, "Type"))
      number(m_property.m_Type);
    else if (is(name, "DwgDataFlag"))
      number(m_property.m_flags);
    else if (is(name, "DxfPropFlag"))
      number(m_property.m_dxfPropFlag);
    else if (is(name, "DsSchemaItem"))
      return std::make_unique<DsSchemaItem>(&m_property.m_default);
    else if (is(name, "DsAttribute"))
      return std::make_unique<DsAttribute>(&m_property.m_attributes);
    return nullptr;
  }

  // Copies the property once its default and attributes have been filled through pointers into
  // m_property.
  void onEnd(XmlfileSAXHandler*, const char*) override { m_schema->m_properties.push_back(m_property); }

 private:
  QvDsSchemaProperty m_property;
  std::shared_ptr<QvDsSchema> m_schema;
};

class DsSchema : public Base {
 public:
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    const QVDbXmlFiler& filer = *handler->filer;
    if (is(name, "Index")) {
      unsigned index = static_cast<unsigned>(m_schema->m_index);
      filer.ReadUInt32(index, attributeCount, attributes);
      m_schema->m_index = static_cast<std::int32_t>(index);
    } else if (is(name, "Name")) {
      QVDB::String text;
      filer.ReadString(text, attributeCount, attributes);
      m_schema->m_name = text.ToAnsi(static_cast<QVDB::code_page_id>(46));
    } else if (is(name, "DsProperty")) {
      return std::make_unique<DsProperty>(m_schema);
    } else if (is(name, "DsAttribute")) {
      return std::make_unique<DsAttribute>(&m_schema->m_attributes);
    }
    return nullptr;
  }

  // The schema's name alone decides its record type and attribute data ids; a schema with another
  // name keeps what it was constructed with.
  void onEnd(XmlfileSAXHandler* handler, const char*) override {
    if (m_schema->m_name == AnsiString("AcDb3DSolid_ASM_Data")) {
      m_schema->m_recordType = kDsAcisRecord;
      // The ids are positions in the attribute data that DsSchemes appends. With that list empty
      // beforehand, 0 and 1 are the first two entries of the first round, and 4 and 5 the first
      // two of the second.
      m_schema->m_attrDataIds.push_back(0);
      m_schema->m_attrDataIds.push_back(1);
    } else if (m_schema->m_name == AnsiString("AcDb_Thumbnail_Schema")) {
      m_schema->m_recordType = kDsThumbnailRecord;
      m_schema->m_attrDataIds.push_back(4);
      m_schema->m_attrDataIds.push_back(5);
    }
    QVDataStorage::QvDsRecordsSet& set = recordsSet(handler);
    m_schema->setDb(handler->database);
    set.m_schemas.push_back(m_schema);
    // List and map share the same object, so a later change through one is seen through the other.
    set.addSchemaToMap(static_cast<unsigned>(m_schema->m_index), m_schema);
  }

 private:
  std::shared_ptr<QvDsSchema> m_schema = std::make_shared<QvDsSchema>();
};

class DsSchemes : public Base {
 public:
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler*, const char* name, int, const char**) override {
    if (is(name, "DsSchema"))
      return std::make_unique<DsSchema>();
    return nullptr;
  }

  // The attribute data the written schemas refer to, which the form does
  // not carry.
  void onEnd(XmlfileSAXHandler* handler, const char*) override {
    QVArray<QvDsSchemaAttributeData>& data = recordsSet(handler).m_attrData;
    data.reserve(data.size() + 8);
    // Two equal rounds of four make positions 0 to 3 and 4 to 7. The order matters because the
    // schemas refer to entries by position.
    for (int round = 0; round < 2; ++round) {
      data.push_back(QvDsSchemaAttributeData(2, 8, 1));
      data.push_back(QvDsSchemaAttributeData(3, 8, 1));
      data.push_back(QvDsSchemaAttributeData(4, 8, 1));
      data.push_back(QvDsSchemaAttributeData(5, 8, 0));
    }
  }
};

class DsRecord : public Base {
 public:
  std::unique_ptr<IBase> onStart(XmlfileSAXHandler* handler, const char* name, int attributeCount,
                                 const char** attributes) override {
    if (is(name, "SchemaIndex")) {
      unsigned index = static_cast<unsigned>(m_record->m_schemaIndex);
      handler->filer->ReadUInt32(index, attributeCount, attributes);
      m_record->m_schemaIndex = static_cast<std::int32_t>(index);
    } else if (is(name, "DsDataItem")) {
      // The item is complete before its next sibling grows the list.
      m_record->m_columns.push_back(QvDsDataItem());
      // The processor gets a pointer into the list, which is why the element is appended first and
      // filled afterwards.
      return std::make_unique<DsDataItem>(&m_record->m_columns[m_record->m_columns.size() - 1]);
    }
    return nullptr;
  }

  void onEnd(XmlfileSAXHandler* handler, const char*) override {
    QVDataStorage::QvDsRecordsSet& set = recordsSet(handler);
    m_record->setDb(handler->database);
    // Comes before the checks, so that a record failing any of them is still listed.
    set.m_records.push_back(m_record);
    const QVArray<QvDsDataItem>& items = m_record->m_columns;
    if (items.size() < 2)
      return;
    // Filed only under the owner's handle that the first item names.
    const QvDsDataItem& id = items[0];
    const QvDsDataItem& data = items[1];
    // hasValue must be tested before the value is dereferenced, and the code before the handle is
    // taken. An id that was kept as a plain number has another code and stops here, as does handle
    // 0.
    if (!(id.m_name == QVDB::String(kIdItem)) || !id.hasValue() || id.m_value.get()->restype != kHandleCode ||
        static_cast<std::uint64_t>(ResBufHelper::getHandle(id.m_value.get())) == 0)
      return;
    // An item of either byte type passes, even with empty bytes.
    if (!data.hasValue() || data.m_value.get()->restype != kBytesCode)
      return;
    QvDsRecordType type = kDsNoRecordType;
    // The second item's name picks the type, not the schema the record points to, so filing does
    // not depend on the schemas having been read.
    if (data.m_name == QVDB::String(kAcisItem))
      type = kDsAcisRecord;
    else if (data.m_name == QVDB::String(kThumbnailItem))
      type = kDsThumbnailRecord;
    if (type == kDsNoRecordType)
      return;
    const QVDB::BinaryData* bytes = ResBufHelper::getBinaryData(data.m_value.get());
    set.addDsRecord(type, ResBufHelper::getHandle(id.m_value.get()), bytes != nullptr ? *bytes : QVDB::BinaryData());
  }

 private:
  std::shared_ptr<QvDsRecord> m_record = std::make_shared<QvDsRecord>();
};

}  // namespace

// Starts a fresh processor for each element, so one record's state cannot reach the next.
std::unique_ptr<IBase> DsPrototype_1b::onStart(XmlfileSAXHandler*, const char* name, int, const char**) {
  if (is(name, "DsSchemes"))
    return std::make_unique<DsSchemes>();
  if (is(name, "DsRecord"))
    return std::make_unique<DsRecord>();
  return nullptr;
}

}  // namespace XmlProcessor
