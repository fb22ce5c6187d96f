// Data-storage schemas: the columns (properties) and attributes of one kind
// of record, with their record of the schema data segment, their DXF form
// (ACDSSCHEMA) and their XML dump; the attribute-data entries and the search
// data that go with them; and the six built-in schemas that every writer of
// the section starts from.
#pragma once

#include <QV/Base/AnsiString.h>
#include <QV/Base/Array.h>
#include <QV/Base/BinaryData.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/String.h>
#include <QV/Db/DsRecord.h>

#include <cstdint>

class IQVXmlDBFiler;
class QVDbDatabase;
class QVDbDxfFiler;
class QVDbRWStream;

// A property's default value.
class QvDsSchemaItem : public QvDsItem {
 public:
  using QvDsItem::QvDsItem;
  ~QvDsSchemaItem() override;

  // Not implemented.
  QVDB::ErrorStatus DxfIn(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus DxfOut(QVDbDxfFiler* filer) const override;
  // A "DsSchemaItem" child: "DsType" and the value.
  void WriteXmlDump(IQVXmlDBFiler& filer) const override;

  // The value of the item's type from the next group; eInvalidDxfCode for
  // a type or a group that cannot carry it (logged).
  QVDB::ErrorStatus DxfInValue(QVDbDxfFiler* filer);
  // Type 13 writes nothing and answers eNotHandled.
  QVDB::ErrorStatus DxfOutValue(QVDbDxfFiler* filer) const;
  void WriteXmlOutValue(IQVXmlDBFiler& filer) const;
};

// An attribute of a whole schema (m_id its index) or of one of its
// properties (m_id -1, m_idName the property's name).
class QvDsSchemaAttribute {
 public:
  QvDsSchemaAttribute() = default;
  QvDsSchemaAttribute(const QvDsSchemaAttribute&) = default;
  QvDsSchemaAttribute& operator=(const QvDsSchemaAttribute&) = default;
  void swap(QvDsSchemaAttribute& other) noexcept;

  std::int32_t getSchemaIndex() const { return m_schemaIndex; }
  void setSchemaIndex(std::int32_t index) { m_schemaIndex = index; }

  // Group 1 or 95, then 90 when it is next, then the data item. A first
  // group of another code or an item that cannot be read refuses the
  // attribute (eBadDxfSequence or the item's status, logged).
  QVDB::ErrorStatus DxfIn(QVDbDxfFiler* filer);
  QVDB::ErrorStatus DxfOut(QVDbDxfFiler* filer) const;
  // A "DsAttribute" child.
  void WriteXmlDump(IQVXmlDBFiler& filer) const;
  // Not implemented.
  QVDB::ErrorStatus DxfXrecordIn(QVDbDxfFiler* filer);
  QVDB::ErrorStatus DxfXrecordOut(QVDbDxfFiler* filer) const;

  std::int32_t m_id = -1;
  QVDB::String m_idName;
  std::int32_t m_schemaIndex = 0;
  QvDsDataItem m_data;
  QVDbObjectId m_schemaId;
};

// One column of a schema.
class QvDsSchemaProperty {
 public:
  // Value sizes by type 0 to 15; type 14 stores its size in the file.
  static const std::int32_t TypeSize[16];

  QvDsSchemaProperty() = default;
  // Reads the property record; throws logic_error "Get bad error status"
  // when it is refused.
  explicit QvDsSchemaProperty(QVDbRWStream* stream);
  QvDsSchemaProperty(const QvDsSchemaProperty&) = default;
  QvDsSchemaProperty(QvDsSchemaProperty&&) = default;
  QvDsSchemaProperty& operator=(const QvDsSchemaProperty&) = default;
  QvDsSchemaProperty& operator=(QvDsSchemaProperty&&) = default;
  void swap(QvDsSchemaProperty& other) noexcept;

  // The property record. A type outside 0 to 15 (its values have no size)
  // or a negative stored size is refused with eInvalidInput (logged); the
  // values must lie within the stream.
  QVDB::ErrorStatus DsIn(QVDbRWStream* stream);
  QVDB::ErrorStatus DsOut(QVDbRWStream* stream) const;
  // 2 name, 280 type, 91 flags; the default's value when 91 holds 1.
  QVDB::ErrorStatus DxfIn(QVDbDxfFiler* filer);
  // 2, 280, 91 (1 with a default value, plus 8 with attributes) and the
  // default's value.
  QVDB::ErrorStatus DxfOut(QVDbDxfFiler* filer) const;
  // A "DsProperty" child.
  void WriteXmlDump(IQVXmlDBFiler& filer) const;
  // Not implemented.
  QVDB::ErrorStatus DxfXrecordIn(QVDbDxfFiler* filer);
  QVDB::ErrorStatus DxfXrecordOut(QVDbDxfFiler* filer) const;

  // Its default has a type and a value.
  bool hasDefault() const { return m_default.m_type != 0 && m_default.hasValue(); }
  // Bytes of one value; -1 for a type outside the table.
  std::int32_t valueSize() const;

  std::int32_t m_flags = 0;
  std::int32_t m_nameIndex = 0;
  std::int32_t m_Type = 0;
  std::int32_t m_typeSize = 0;
  std::int32_t m_extraValue = 0;
  std::int32_t m_dxfPropFlag = 0;
  QvDsSchemaItem m_default;
  QVArray<QVDB::BinaryData> m_values;
  QVDB::String m_name;
  QVArray<QvDsSchemaAttribute> m_attributes;
};

// An attribute-data record of the schema data segment.
class QvDsSchemaAttributeData {
 public:
  QvDsSchemaAttributeData() = default;
  QvDsSchemaAttributeData(std::uint32_t entryId, std::int32_t dataSize, std::int32_t value)
      : m_DataSize(dataSize), m_value(value), m_entryId(entryId) {}
  // Reads the record (entry id 0).
  explicit QvDsSchemaAttributeData(QVDbRWStream* stream);

  QVDB::ErrorStatus DsIn(QVDbRWStream* stream);
  QVDB::ErrorStatus DsOut(QVDbRWStream* stream) const;

  std::int32_t m_DataSize = 8;
  std::int32_t m_value = 1;
  std::uint32_t m_entryId = 0;
};

// The records of one schema listed by object handle, as the search segment
// keeps them.
class QvDsSchemaSearchData {
 public:
  class IdEntry {
   public:
    IdEntry() = default;
    IdEntry(std::uint64_t handle, std::uint64_t position);

    QVDB::ErrorStatus DsInFields(QVDbRWStream* stream);
    QVDB::ErrorStatus DsOutFields(QVDbRWStream* stream) const;

    std::uint64_t m_handle = 0;
    QVArray<std::uint64_t> m_positions;
  };

  // Empty lists, and no lists at all, read as they were written.
  QVDB::ErrorStatus DsInFields(QVDbRWStream* stream);
  QVDB::ErrorStatus DsOutFields(QVDbRWStream* stream) const;

  std::int32_t m_schemaNumber = 0;
  QVArray<std::uint64_t> m_positions;
  QVArray<QVArray<IdEntry>> m_lists;
};

class QvDsSchema : public QvDsObject {
 public:
  QvDsSchema() = default;
  ~QvDsSchema() override;

  // A "DsSchema" child: index, name, properties, attributes.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // The ACDSSCHEMA groups: 90 index, 1 name, then properties (2) and
  // attributes (101) up to a 0, 100 or 1001 group (pushed back); any other
  // group ends with eBadDxfSequence. Groups 92 and 93, and properties or
  // attributes that cannot be read, refuse the schema (logged): EndLoading
  // then drops it.
  QVDB::ErrorStatus DxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus DxfOutFields(QVDbDxfFiler* filer) const override;
  // Joins the set's schema list and its schema map under m_index.
  void EndLoading() override;
  // Not implemented.
  QVDB::ErrorStatus DxfXRecordInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus DxfXRecordOutFields(QVDbDxfFiler* filer) const override;

  // The schema record of the schema data segment: the attribute-data ids,
  // then the properties. The first property refused ends the schema with
  // its status.
  QVDB::ErrorStatus DsIn(QVDbRWStream* stream);
  QVDB::ErrorStatus DsOut(QVDbRWStream* stream) const;

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();

  std::int32_t m_index = 0;
  AnsiString m_name;
  QVArray<QvDsSchemaProperty> m_properties;
  QVArray<QvDsSchemaAttribute> m_attributes;
  QVArray<std::uint64_t> m_attrDataIds;
  std::int32_t m_recordType = -1;
};

// Replaces the schemas, attribute data and search data of the database's
// record set by the six built-in schemas and what goes with them (the
// schema map stays). `schemaIds`, when given, is indexed by the schema
// index of each attribute.
void initializeDsSchema(QVDbDatabase* database, QVDbObjectId* schemaIds);
