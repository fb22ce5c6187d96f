// Reads the data-storage section "AcDb:AcDsPrototype_1b" of R2013 and later
// drawings into the database's data-storage record set, and writes the set
// back as a new section. One manager serves one reading or one writing.
#pragma once

#include <QV/Base/AnsiString.h>
#include <QV/Base/Array.h>
#include <QV/Base/BinaryData.h>
#include <QV/Base/DbHandle.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/RxObject.h>
#include <QV/Db/DsRecordsSet.h>

#include "Dwg/DsDataSegments.h"
#include "Dwg/DsHeader.h"
#include "Dwg/DsSchemaSegments.h"
#include "Dwg/DsSegments.h"

#include <cstdint>

class QVDbDatabase;
class QVDbRWStream;

class QvDsManager : public QVRxObject {
 public:
  // Records larger than this go into blob pages.
  static constexpr std::uint64_t kMaxInlineRecord = 0x40000;

  QvDsManager() = default;
  // Leaves the record set pointing at no stream when it still points at
  // this manager's.
  ~QvDsManager() override;
  QvDsManager(const QvDsManager&) = delete;
  QvDsManager& operator=(const QvDsManager&) = delete;

  void SetDb(QVDbDatabase* database) { m_pDb = database; }
  // The section's stream, at the section's first byte; not owned.
  void SetBuf(QVDbRWStream* buffer);
  QVDbDatabase* database() const { return m_pDb; }

  // The whole section. eNotHandled when the section names no schema data or
  // no data segment, or from the search segment; a damaged section ends the
  // load through custom_fatal. Records read before a stop stay in the set.
  QVDB::ErrorStatus DsIn();
  // The whole section at the stream's position.
  QVDB::ErrorStatus DsOut();

  QVDB::ErrorStatus DsHeaderIn(QVDbRWStream* stream);
  QVDB::ErrorStatus DsSegmentIndexIn(QVDbRWStream* stream);
  QVDB::ErrorStatus DsSchemaIndexIn(QVDbRWStream* stream);
  QVDB::ErrorStatus DsSchemaDataIn(QVDbRWStream* stream);
  QVDB::ErrorStatus DsDataIndexIn(QVDbRWStream* stream);
  QVDB::ErrorStatus DsDataIn(QVDbRWStream* stream);
  QVDB::ErrorStatus DsSearchIn(QVDbRWStream* stream);

  QVDB::ErrorStatus DsSegmentIndexOut(QVDbRWStream* stream);
  QVDB::ErrorStatus DsSchemaIndexOut(QVDbRWStream* stream);
  QVDB::ErrorStatus DsSchemaDataOut(QVDbRWStream* stream);
  QVDB::ErrorStatus DsDataIndexOut(QVDbRWStream* stream);
  QVDB::ErrorStatus DsSearchOut(QVDbRWStream* stream);
  // The ACIS records, then the thumbnails.
  QVDB::ErrorStatus DsDataOut(QVDbRWStream* stream);
  QVDB::ErrorStatus DsDataOut(QVDbRWStream* stream, QvDsRecordType type, std::uint32_t schemaNumber);
  // Writes the record's pages, each in a segment of its own, and fills the
  // reference.
  QVDB::ErrorStatus DsBlobDataOut(QVDbRWStream* stream, const QVDbHandle& handle, QVDbRWStream*& data,
                                  QvDsDataBlobEntryReference& reference);

  // The record's bytes from its pages; empty when a page is not in the
  // segment index or the pages add up to more than the section holds
  // (logged).
  QVDB::BinaryData DsInBlobData(QVDbRWStream* stream, const QvDsDataBlobEntryReference& reference);
  // The same, false instead of an empty result for a record to skip.
  bool gatherBlob(QVDbRWStream* stream, const QvDsDataBlobEntryReference& reference, std::uint64_t handle,
                  QVDB::BinaryData& bytes);
  // Not implemented.
  QVDB::BinaryData DsBlobDataIn(QVDbRWStream* stream, const QvDsDataBlobEntryReference& reference);
  QVDB::BinaryData DsBlobDataIn(QVDbRWStream* stream, std::uint64_t offset);

  // The record type of the schema of a data-index entry; -1 when the set
  // holds no such schema. out_of_range "Out of range" past the entries.
  QvDsRecordType GetDsRecordType(const QVDataStorage::QvDsRecordsSet& records, unsigned entryNumber) const;

  // A zero-terminated 8-bit name, at most maxLength - 1 bytes kept: the
  // rest of a longer one is read up to its zero and dropped (logged).
  static QVDB::ErrorStatus DsNameIn(QVDbRWStream* stream, AnsiString& name, unsigned maxLength);
  static void DsNameOut(QVDbRWStream* stream, const AnsiString& name);

  QVDataStorage::QvDsRecordsSet& recordsSet() const;

  const QvDsHeader& header() const { return m_header; }
  const SegIdxSegment& segmentIndex() const { return m_SegmentIndex; }
  const QvDsDataIndexSegment& dataIndex() const { return m_dataIndex; }
  const QvDsSchemaIndexSegment& schemaIndex() const { return m_schemaIndex; }
  const QvDsSearchSegment& searchSegment() const { return m_searchSegment; }

 private:
  // Whether the segment index describes a segment of that number.
  bool hasSegment(std::uint32_t number) const;
  // The stream position of a segment; out_of_range "Out of range" for a
  // number the index does not describe.
  std::int64_t segmentPosition(std::uint32_t number) const;
  // The position of the next segment, numbered; appends its index entry
  // once written.
  std::int64_t sectionOffset(QVDbRWStream* stream) const;
  void writeSegment(QVDbRWStream* stream, QvDsFileSegment& segment);

  QVDbDatabase* m_pDb = nullptr;
  QVDbRWStream* m_pBuffer = nullptr;
  std::int64_t m_sectionStart = 0;
  std::uint32_t m_nextSegment = 0;
  QvDsHeader m_header;
  SegIdxSegment m_SegmentIndex;
  QvDsDataIndexSegment m_dataIndex;
  QvDsSchemaIndexSegment m_schemaIndex;
  QVArray<QvDsSchemaDataSegment> m_schemaData;
  QvDsSearchSegment m_searchSegment;
};
