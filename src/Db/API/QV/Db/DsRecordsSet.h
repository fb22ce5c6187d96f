// A database's data-storage records: per object handle the bytes that R2013
// and later files keep in the data-storage section (the ACIS data of solids,
// the thumbnails of layouts), next to the schemas that describe them, the
// attribute data and search data of the schema segments and the record
// objects that the loaders hand over.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/BinaryData.h>
#include <QV/Base/DbHandle.h>
#include <QV/Db/DsRecord.h>
#include <QV/Db/DsSchema.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

class QVDbMemoryStream;
class QVDbRWStream;

// Selects one of the two record maps; records of every other schema are not
// kept (kDsNoRecordType).
enum QvDsRecordType : int {
  kDsNoRecordType = -1,
  kDsThumbnailRecord = 0,
  kDsAcisRecord = 1,
};

namespace QVDataStorage {

// The way to one record's bytes.
class DataLocator {
 public:
  virtual ~DataLocator();
  // A stream over the record's bytes; `section` is the section's stream.
  virtual std::shared_ptr<QVDbRWStream> GetData(QVDbRWStream* section) const = 0;
};

// Bytes in memory. Every holder of the stream shares one read position.
class DataInMemory : public DataLocator {
 public:
  // Takes ownership of the stream.
  explicit DataInMemory(QVDbRWStream* stream);
  ~DataInMemory() override;
  // The stream itself; the argument is not used.
  std::shared_ptr<QVDbRWStream> GetData(QVDbRWStream* section) const override;

  std::shared_ptr<QVDbRWStream> m_stream;
};

// A record at a place in the section; nothing resolves it yet.
class DataInFileAsRecord : public DataLocator {
 public:
  DataInFileAsRecord(std::int64_t offset, std::int32_t size) : m_offset(offset), m_size(size) {}
  ~DataInFileAsRecord() override;
  // Not implemented.
  std::shared_ptr<QVDbRWStream> GetData(QVDbRWStream* section) const override;

  std::int64_t m_offset;
  std::int32_t m_size;
};

// A record in blob pages of the section; nothing resolves it yet.
class DataInFileAsBlob : public DataLocator {
 public:
  struct BlobSeg {
    long m_offset = 0;
    int m_size = 0;
  };

  DataInFileAsBlob() = default;
  ~DataInFileAsBlob() override;
  // Not implemented, and neither is AddBlobSeg.
  std::shared_ptr<QVDbRWStream> GetData(QVDbRWStream* section) const override;
  void AddBlobSeg(long offset, int size);

  QVArray<BlobSeg> m_blobSegs;
};

struct HandleLess {
  bool operator()(const QVDbHandle& a, const QVDbHandle& b) const {
    return static_cast<std::uint64_t>(a) < static_cast<std::uint64_t>(b);
  }
};

// One per database, a member of its implementation object. Every operation
// that takes a record type takes 0 or 1 only (out_of_range "Out of range"
// otherwise).
class QvDsRecordsSet {
 public:
  // Handle of the owning object to locator, in ascending handle order; a
  // new entry goes after those of an equal handle.
  using RecordMap = std::multimap<QVDbHandle, std::shared_ptr<DataLocator>, HandleLess>;

  QvDsRecordsSet();
  // Member by member: a snapshot that reads the bytes of its source and
  // must not outlive it.
  QvDsRecordsSet(const QvDsRecordsSet& other);
  QvDsRecordsSet& operator=(const QvDsRecordsSet&) = delete;
  ~QvDsRecordsSet();

  // A copy of the bytes, read through a stream of its own.
  void addDsRecord(QvDsRecordType type, const QVDbHandle& handle, const QVDB::BinaryData& data);
  // Takes ownership of the stream; the caller's pointer is left as it is
  // and must not be used to free it.
  void addDsRecord(QvDsRecordType type, const QVDbHandle& handle, QVDbRWStream*& stream);
  void addDsRecord(QvDsRecordType type, const QVDbHandle& handle, long offset, int size);
  void addDsRecord(QvDsRecordType type, const QVDbHandle& handle, std::shared_ptr<DataLocator>& locator);

  RecordMap& dsRecords(QvDsRecordType type);
  const RecordMap& dsRecords(QvDsRecordType type) const;
  bool hasDsRecords(QvDsRecordType type) const;
  bool hasDsRecords(QvDsRecordType type, const QVDbHandle& handle) const;
  // Both maps are empty; schemas, attribute data and search data do not
  // count.
  bool empty() const;
  // Drops every entry of both maps and the set's byte copies; the rest
  // stays.
  void clear();

  // The handle's record bytes as a stream at position 0 (the first in-memory
  // entry of the handle, else the first entry), or empty when the handle has
  // no record of the type. Callers of one record share its read position.
  std::shared_ptr<QVDbRWStream> extractDsAcisData(QvDsRecordType type, QVDbHandle handle);

  // The record object of one entry of a record map, as DXF and the XML dump
  // write it: the type as schema index, the owner's handle as "AcDbDs::ID",
  // then the bytes, read whole, as "ASM_Data" or "Thumbnail_Data".
  void makeRecord(QvDsRecordType type, const QVDbHandle& owner, const DataLocator& locator,
                  QvDsRecord& record) const;

  // The map's schema for the index, replacing any there.
  void addSchemaToMap(unsigned int index, std::shared_ptr<QvDsSchema> schema);

  // The section's stream while the data-storage manager reads or writes the
  // section, null otherwise; not owned.
  QVDbRWStream* m_stream = nullptr;
  std::vector<std::shared_ptr<QvDsSchema>> m_schemas;
  std::vector<std::shared_ptr<QvDsRecord>> m_records;
  QVArray<QvDsSchemaAttributeData> m_attrData;
  QVArray<QvDsSchemaSearchData> m_searchData;
  std::map<std::uint32_t, std::shared_ptr<QvDsSchema>> m_schemaMap;
  RecordMap m_dsRecords[2];
  // The set's byte copies and a view over each. The stream that reads a
  // copy shares both, so that it never reads freed bytes, whatever the set
  // has dropped since.
  std::list<std::shared_ptr<QVDB::BinaryData>> m_buffers;
  std::list<std::shared_ptr<QVDbMemoryStream>> m_views;
};

}  // namespace QVDataStorage
