#include "Dwg/DsSchemaSegments.h"

#include <QV/Base/CodePageId.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/String.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/RWStream.h>
#include <QV/Logger/Log.h>

#include "Dwg/DsInput.h"
#include "Dwg/DsManager.h"

#include <cstring>
#include <utility>

namespace {

namespace Msg = QVDB::DbMessages;

// The longest name kept, its zero byte included.
constexpr unsigned kNameLength = 255;

}  // namespace

const char QvDsSchemaIndexSegment::Name[7] = "schidx";
const char QvDsSchemaDataSegment::Name[7] = "schdat";
const char QvDsSearchSegment::Name[7] = "search";

// ----------------------------------------------- QvDsSchemaIndexSegment

QVDB::ErrorStatus QvDsSchemaIndexSegment::SchemaEntry::DsInFields(QVDbRWStream* stream) {
  return QvDsInput::guarded("QvDsSchemaIndexSegment::SchemaEntry::DsInFields", [&] {
    m_nameIndex = stream->ReadUInt32();
    m_segment = stream->ReadUInt32();
    m_offset = stream->ReadUInt32();
    return QVDB::eOk;
  });
}

QVDB::ErrorStatus QvDsSchemaIndexSegment::SchemaEntry::DsOutFields(QVDbRWStream* stream) const {
  stream->WriteUInt32(m_nameIndex);
  stream->WriteUInt32(m_segment);
  stream->WriteUInt32(m_offset);
  return QVDB::eOk;
}

QVDB::ErrorStatus QvDsSchemaIndexSegment::AttributeEntry::DsInFields(QVDbRWStream* stream) {
  return QvDsInput::guarded("QvDsSchemaIndexSegment::AttributeEntry::DsInFields", [&] {
    m_segment = stream->ReadUInt32();
    m_offset = stream->ReadUInt32();
    m_entryId = stream->ReadUInt32();
    return QVDB::eOk;
  });
}

QVDB::ErrorStatus QvDsSchemaIndexSegment::AttributeEntry::DsOutFields(QVDbRWStream* stream) const {
  stream->WriteUInt32(m_segment);
  stream->WriteUInt32(m_offset);
  stream->WriteUInt32(m_entryId);
  return QVDB::eOk;
}

QVDB::ErrorStatus QvDsSchemaIndexSegment::DsInfields(QVDbRWStream* stream) {
  return QvDsInput::guarded("QvDsSchemaIndexSegment::DsInfields", [&]() -> QVDB::ErrorStatus {
    QVDB::ErrorStatus status = QvDsFileSegment::DsIn(stream);
    if (status != QVDB::eOk)
      return status;
    m_schemaEntries.clear();
    m_attrEntries.clear();
    m_schemaNames.clear();
    m_segments.clear();
    const std::uint32_t schemas = stream->ReadUInt32();
    if (schemas == 0)
      return QVDB::eOk;
    stream->ReadInt32();
    QvDsInput::need(stream, schemas, 12);
    m_schemaEntries.reserve(schemas);
    for (std::uint32_t i = 0; i < schemas; ++i) {
      SchemaEntry entry;
      entry.DsInFields(stream);
      m_segments.insert(entry.m_segment);
      m_schemaEntries.push_back(entry);
    }
    stream->ReadUnt64();
    const std::uint32_t attributes = stream->ReadUInt32();
    stream->ReadInt32();
    QvDsInput::need(stream, attributes, 12);
    m_attrEntries.reserve(attributes);
    for (std::uint32_t i = 0; i < attributes; ++i) {
      AttributeEntry entry;
      entry.DsInFields(stream);
      m_segments.insert(entry.m_segment);
      m_attrEntries.push_back(entry);
    }
    QvDsInput::seek(stream, static_cast<std::int64_t>(sysDataOffset()));
    const std::uint32_t names = stream->ReadUInt32();
    // Each name takes its zero byte at least.
    QvDsInput::need(stream, names, 1);
    m_schemaNames.reserve(names);
    for (std::uint32_t i = 0; i < names; ++i) {
      AnsiString name;
      status = QvDsManager::DsNameIn(stream, name, kNameLength);
      if (status != QVDB::eOk)
        return status;
      m_schemaNames.push_back(name);
    }
    return QVDB::eOk;
  });
}

QVDB::ErrorStatus QvDsSchemaIndexSegment::DsOutSegmentFields(QVDbRWStream* stream) {
  stream->WriteUInt32(m_schemaEntries.size());
  stream->WriteInt32(0);
  for (const SchemaEntry& entry : m_schemaEntries)
    entry.DsOutFields(stream);
  stream->WriteUnt64(0xAF10C);
  stream->WriteUInt32(m_attrEntries.size());
  stream->WriteInt32(0);
  for (const AttributeEntry& entry : m_attrEntries)
    entry.DsOutFields(stream);
  alignPart(stream, m_segPartAlignBytes);
  setSysDataOffset(static_cast<std::uint64_t>(stream->Tell()));
  stream->WriteUInt32(m_schemaNames.size());
  for (const AnsiString& name : m_schemaNames)
    QvDsManager::DsNameOut(stream, name);
  return QVDB::eOk;
}

// ------------------------------------------------ QvDsSchemaDataSegment

QVDB::ErrorStatus QvDsSchemaDataSegment::DsInFields(QVDbRWStream* stream) {
  return QvDsInput::guarded("QvDsSchemaDataSegment::DsInFields", [&]() -> QVDB::ErrorStatus {
    if (m_schemaIndex == nullptr)
      QV_FATAL();
    QVDB::ErrorStatus status = QvDsFileSegment::DsIn(stream);
    if (status != QVDB::eOk)
      return status;
    const std::int64_t body = stream->Tell();
    const std::uint32_t own = getSegmentIndex();
    for (const QvDsSchemaIndexSegment::AttributeEntry& entry : m_schemaIndex->m_attrEntries) {
      if (entry.m_segment != own)
        continue;
      QvDsInput::seek(stream, QvDsInput::at(body, entry.m_offset));
      m_attrData.push_back(QvDsSchemaAttributeData(stream));
    }

    const QVArray<QvDsSchemaIndexSegment::SchemaEntry>& entries = m_schemaIndex->m_schemaEntries;
    const QVArray<AnsiString>& names = m_schemaIndex->m_schemaNames;
    m_schemas.reserve(entries.size());
    for (unsigned i = 0; i < entries.size(); ++i) {
      const QvDsSchemaIndexSegment::SchemaEntry& entry = entries[i];
      if (entry.m_segment != own)
        continue;
      if (entry.m_nameIndex >= names.size()) {
        Log::Get("core")->warn(Msg::kDsSchemaNameUnknownLog, i, entry.m_nameIndex, names.size());
        continue;
      }
      QvDsInput::seek(stream, QvDsInput::at(body, entry.m_offset));
      auto schema = std::make_shared<QvDsSchema>();
      schema->m_index = static_cast<std::int32_t>(i);
      schema->m_name = names[entry.m_nameIndex];
      status = schema->DsIn(stream);
      if (status != QVDB::eOk) {
        Log::Get("core")->warn(Msg::kDsSchemaRefusedLog, i, static_cast<int>(status));
        continue;
      }
      m_schemas.push_back(std::move(schema));
    }

    QvDsInput::seek(stream, static_cast<std::int64_t>(sysDataOffset()));
    const std::uint32_t count = stream->ReadUInt32();
    QvDsInput::need(stream, count, 1);
    QVArray<AnsiString> table;
    table.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      AnsiString name;
      status = QvDsManager::DsNameIn(stream, name, kNameLength);
      if (status != QVDB::eOk)
        return status;
      table.push_back(name);
    }

    std::vector<std::shared_ptr<QvDsSchema>> kept;
    kept.reserve(m_schemas.size());
    for (std::shared_ptr<QvDsSchema>& schema : m_schemas) {
      bool named = true;
      for (QvDsSchemaProperty& property : schema->m_properties) {
        if (property.m_nameIndex < 0 || static_cast<std::uint32_t>(property.m_nameIndex) >= table.size()) {
          Log::Get("core")->warn(Msg::kDsPropertyNameUnknownLog, static_cast<unsigned>(schema->m_index),
                                 property.m_nameIndex, table.size());
          named = false;
          break;
        }
        property.m_name = QVDB::String(table[static_cast<unsigned>(property.m_nameIndex)]);
        property.m_nameIndex = -1;
      }
      if (named)
        kept.push_back(std::move(schema));
    }
    m_schemas.swap(kept);
    return QVDB::eOk;
  });
}

QVDB::ErrorStatus QvDsSchemaDataSegment::DsOutSegmentFields(QVDbRWStream* stream) {
  if (m_schemaIndex == nullptr || !m_schemaIndex->m_schemaEntries.empty() || !m_schemaIndex->m_schemaNames.empty())
    QV_FATAL();
  const long body = stream->Tell();
  const std::uint32_t own = getSegmentIndex();

  QVArray<AnsiString> table;
  for (const std::shared_ptr<QvDsSchema>& schema : m_schemas) {
    for (QvDsSchemaProperty& property : schema->m_properties) {
      const AnsiString text = property.m_name.ToAnsi(QVDB::CODE_PAGE_CNT);
      unsigned number = 0;
      while (number < table.size() && !(table[number] == text))
        ++number;
      if (number == table.size())
        table.push_back(text);
      property.m_nameIndex = static_cast<std::int32_t>(number);
    }
  }

  m_schemaIndex->m_attrEntries.reserve(m_schemaIndex->m_attrEntries.size() + m_attrData.size());
  for (const QvDsSchemaAttributeData& data : m_attrData) {
    const long position = stream->Tell();
    m_schemaIndex->m_attrEntries.push_back(
        QvDsSchemaIndexSegment::AttributeEntry(data.m_entryId, own, static_cast<std::uint32_t>(position - body)));
    data.DsOut(stream);
  }
  for (unsigned i = 0; i < m_schemas.size(); ++i) {
    const long position = stream->Tell();
    m_schemaIndex->m_schemaNames.push_back(m_schemas[i]->m_name);
    m_schemaIndex->m_schemaEntries.push_back(
        QvDsSchemaIndexSegment::SchemaEntry(i, own, static_cast<std::uint32_t>(position - body)));
    m_schemas[i]->DsOut(stream);
  }
  alignPart(stream, m_segPartAlignBytes);
  setSysDataOffset(static_cast<std::uint64_t>(stream->Tell()));
  stream->WriteUInt32(table.size());
  for (const AnsiString& name : table)
    QvDsManager::DsNameOut(stream, name);
  return QVDB::eOk;
}

// ---------------------------------------------------- QvDsSearchSegment

QVDB::ErrorStatus QvDsSearchSegment::DsInFields(QVDbRWStream* stream) {
  return QvDsInput::guarded("QvDsSearchSegment::DsInFields", [&]() -> QVDB::ErrorStatus {
    QVDB::ErrorStatus status = QvDsFileSegment::DsIn(stream);
    if (status != QVDB::eOk)
      return status;
    const std::uint32_t count = stream->ReadUInt32();
    // Schema number, position count, list count and the word after it.
    QvDsInput::need(stream, count, 20);
    m_searchData.clear();
    m_searchData.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      QvDsSchemaSearchData data;
      status = data.DsInFields(stream);
      if (status != QVDB::eOk)
        return status;
      m_searchData.push_back(std::move(data));
    }
    return QVDB::eOk;
  });
}

QVDB::ErrorStatus QvDsSearchSegment::DsOutSegmentFields(QVDbRWStream* stream) {
  stream->WriteUInt32(m_searchData.size());
  for (const QvDsSchemaSearchData& data : m_searchData)
    data.DsOutFields(stream);
  return QVDB::eOk;
}
