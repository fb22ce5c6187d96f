// The schema segments of a data-storage section: the schema index with the
// schema names ("schidx"), the schemas and attribute data with the property
// names ("schdat"), and the search data ("search").
#pragma once

#include <QV/Base/AnsiString.h>
#include <QV/Base/Array.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Db/DsSchema.h>

#include "Dwg/DsSegments.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class QVDbRWStream;

class QvDsSchemaIndexSegment : public QvDsFileSegment {
 public:
  struct SchemaEntry {
    SchemaEntry() = default;
    SchemaEntry(std::uint32_t nameIndex, std::uint32_t segment, std::uint32_t offset)
        : m_nameIndex(nameIndex), m_segment(segment), m_offset(offset) {}
    QVDB::ErrorStatus DsInFields(QVDbRWStream* stream);
    QVDB::ErrorStatus DsOutFields(QVDbRWStream* stream) const;
    std::uint32_t m_nameIndex = 0;
    std::uint32_t m_segment = 0;
    std::uint32_t m_offset = 0;
  };
  // On disk: segment, offset, entry id.
  struct AttributeEntry {
    AttributeEntry() = default;
    AttributeEntry(std::uint32_t entryId, std::uint32_t segment, std::uint32_t offset)
        : m_entryId(entryId), m_segment(segment), m_offset(offset) {}
    QVDB::ErrorStatus DsInFields(QVDbRWStream* stream);
    QVDB::ErrorStatus DsOutFields(QVDbRWStream* stream) const;
    std::uint32_t m_entryId = 0;
    std::uint32_t m_segment = 0;
    std::uint32_t m_offset = 0;
  };
  static const char Name[7];

  QvDsSchemaIndexSegment() : QvDsFileSegment(Name) {}

  // Entries and names; every count must fit in what the stream holds. A
  // first count of 0 reads as an empty index.
  QVDB::ErrorStatus DsInfields(QVDbRWStream* stream);
  QVDB::ErrorStatus DsOutSegmentFields(QVDbRWStream* stream) override;

  QVArray<SchemaEntry> m_schemaEntries;
  QVArray<AttributeEntry> m_attrEntries;
  QVArray<AnsiString> m_schemaNames;
  // Every segment named by an entry read.
  std::set<std::uint32_t> m_segments;
};

class QvDsSchemaDataSegment : public QvDsFileSegment {
 public:
  static const char Name[7];

  QvDsSchemaDataSegment() : QvDsFileSegment(Name) {}

  // The schemas and attribute data that the schema index places in this
  // segment, then the property names. A schema whose name or property names
  // the tables do not hold, or whose record is refused, is skipped (logged).
  QVDB::ErrorStatus DsInFields(QVDbRWStream* stream);
  // Numbers the property names, writes the attribute data and the schemas
  // and enters each into the schema index.
  QVDB::ErrorStatus DsOutSegmentFields(QVDbRWStream* stream) override;

  void setSchemaIndex(QvDsSchemaIndexSegment* index) { m_schemaIndex = index; }
  QvDsSchemaIndexSegment* getSchemaIndex() const { return m_schemaIndex; }

  std::vector<std::shared_ptr<QvDsSchema>> m_schemas;
  QVArray<QvDsSchemaAttributeData> m_attrData;

 private:
  QvDsSchemaIndexSegment* m_schemaIndex = nullptr;
};

class QvDsSearchSegment : public QvDsFileSegment {
 public:
  static const char Name[7];

  QvDsSearchSegment() : QvDsFileSegment(Name) {}

  // The first search data that fails ends the reading with its status.
  QVDB::ErrorStatus DsInFields(QVDbRWStream* stream);
  QVDB::ErrorStatus DsOutSegmentFields(QVDbRWStream* stream) override;

  QVArray<QvDsSchemaSearchData> m_searchData;
};
