/*
 * Keeps the thumbnail and ACIS byte records of a drawing in two maps from handle to data locator,
 * next to the schemas, attribute data and search data that describe them. The addDsRecord
 * overloads wrap bytes, a stream or a file position in a locator; extractDsAcisData and makeRecord
 * later ask that locator for a stream and rewind it. Record types pass through mapIndex, so one
 * other than the two built-in ones throws std::out_of_range.
 */
#include <QV/Db/DsRecordsSet.h>

#include <QV/Base/Hooks.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/MemoryStream.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/RWStream.h>

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace QVDataStorage {

namespace {

// A stream over a view of a byte copy that keeps both alive.
class CopyStream : public QVDbRWStream {
 public:
  // The base is built from *view before the parameter is moved into m_view. The two members then
  // keep the view and its bytes alive as long as the stream.
  CopyStream(std::shared_ptr<QVDbMemoryStream> view, std::shared_ptr<QVDB::BinaryData> bytes)
      : QVDbRWStream(*view), m_view(std::move(view)), m_bytes(std::move(bytes)) {}
  ~CopyStream() override = default;

 private:
  std::shared_ptr<QVDbMemoryStream> m_view;
  std::shared_ptr<QVDB::BinaryData> m_bytes;
};

// Data types of the two columns of a built-in record.
constexpr std::uint8_t kDsIdItemType = 10;
constexpr std::uint8_t kDsBytesItemType = 15;

// Turns the type into an index for the two-element m_dsRecords array and throws before a bad index
// can reach it.
unsigned mapIndex(QvDsRecordType type) {
  if (type != kDsThumbnailRecord && type != kDsAcisRecord)
    throw std::out_of_range(QVDB::DbMessages::kOutOfRange);
  return static_cast<unsigned>(type);
}

}  // namespace

DataLocator::~DataLocator() = default;

// Takes ownership of the raw pointer, so the caller must not delete the stream afterwards.
DataInMemory::DataInMemory(QVDbRWStream* stream) : m_stream(stream) {}

DataInMemory::~DataInMemory() = default;

// Hands out the stored stream itself, read position included, which is why the readers below seek
// to the start first.
std::shared_ptr<QVDbRWStream> DataInMemory::GetData(QVDbRWStream*) const { return m_stream; }

DataInFileAsRecord::~DataInFileAsRecord() = default;

std::shared_ptr<QVDbRWStream> DataInFileAsRecord::GetData(QVDbRWStream*) const {
  QV_NOT_IMPLEMENTED("DataInFileAsRecord::GetData");
}

DataInFileAsBlob::~DataInFileAsBlob() = default;

std::shared_ptr<QVDbRWStream> DataInFileAsBlob::GetData(QVDbRWStream*) const {
  QV_NOT_IMPLEMENTED("DataInFileAsBlob::GetData");
}

void DataInFileAsBlob::AddBlobSeg(long, int) { QV_NOT_IMPLEMENTED("DataInFileAsBlob::AddBlobSeg"); }

// --------------------------------------------------------- QvDsRecordsSet

QvDsRecordsSet::QvDsRecordsSet() = default;

QvDsRecordsSet::QvDsRecordsSet(const QvDsRecordsSet& other)
    : m_stream(other.m_stream),
      m_schemas(other.m_schemas),
      m_records(other.m_records),
      m_attrData(other.m_attrData),
      m_searchData(other.m_searchData),
      m_schemaMap(other.m_schemaMap),
      m_dsRecords{other.m_dsRecords[0], other.m_dsRecords[1]},
      m_views(other.m_views) {
  // The buffers are duplicated, while the copied maps share their locators, and so streams and
  // read positions, with the other set.
  for (const std::shared_ptr<QVDB::BinaryData>& bytes : other.m_buffers)
    m_buffers.push_back(std::make_shared<QVDB::BinaryData>(*bytes, bytes->size()));
}

QvDsRecordsSet::~QvDsRecordsSet() = default;

void QvDsRecordsSet::addDsRecord(QvDsRecordType type, const QVDbHandle& handle, const QVDB::BinaryData& data) {
  // Called for its check alone: a bad type throws before the data is copied or a buffer is stored.
  mapIndex(type);
  auto bytes = std::make_shared<QVDB::BinaryData>(data, data.size());
  auto view = std::make_shared<QVDbMemoryStream>(bytes->data(), bytes->size());
  // The stream shares ownership of the bytes, so a reader still holding it can go on after clear()
  // has emptied m_buffers.
  QVDbRWStream* stream = new CopyStream(view, bytes);
  auto locator = std::make_shared<DataInMemory>(stream);
  m_buffers.push_back(bytes);
  m_views.push_back(view);
  m_dsRecords[mapIndex(type)].emplace(handle, std::move(locator));
}

void QvDsRecordsSet::addDsRecord(QvDsRecordType type, const QVDbHandle& handle, QVDbRWStream*& stream) {
  RecordMap& map = m_dsRecords[mapIndex(type)];
  map.emplace(handle, std::make_shared<DataInMemory>(stream));
}

void QvDsRecordsSet::addDsRecord(QvDsRecordType type, const QVDbHandle& handle, long offset, int size) {
  RecordMap& map = m_dsRecords[mapIndex(type)];
  map.emplace(handle, std::make_shared<DataInFileAsRecord>(offset, size));
}

void QvDsRecordsSet::addDsRecord(QvDsRecordType type, const QVDbHandle& handle,
                                 std::shared_ptr<DataLocator>& locator) {
  m_dsRecords[mapIndex(type)].emplace(handle, locator);
}

QvDsRecordsSet::RecordMap& QvDsRecordsSet::dsRecords(QvDsRecordType type) { return m_dsRecords[mapIndex(type)]; }

const QvDsRecordsSet::RecordMap& QvDsRecordsSet::dsRecords(QvDsRecordType type) const {
  return m_dsRecords[mapIndex(type)];
}

bool QvDsRecordsSet::hasDsRecords(QvDsRecordType type) const { return !m_dsRecords[mapIndex(type)].empty(); }

bool QvDsRecordsSet::hasDsRecords(QvDsRecordType type, const QVDbHandle& handle) const {
  return m_dsRecords[mapIndex(type)].count(handle) != 0;
}

bool QvDsRecordsSet::empty() const { return m_dsRecords[0].empty() && m_dsRecords[1].empty(); }

void QvDsRecordsSet::clear() {
  m_dsRecords[0].clear();
  m_dsRecords[1].clear();
  m_buffers.clear();
}

// Works for both record types, despite the name, and removes nothing. A handle without an entry
// gives null.
std::shared_ptr<QVDbRWStream> QvDsRecordsSet::extractDsAcisData(QvDsRecordType type, QVDbHandle handle) {
  const auto range = m_dsRecords[mapIndex(type)].equal_range(handle);
  if (range.first == range.second)
    return nullptr;
  // The first entry is the fallback, but an in-memory one wins wherever it stands: with a file
  // locator first and a memory locator second, the second is chosen.
  const DataLocator* chosen = range.first->second.get();
  for (auto it = range.first; it != range.second; ++it) {
    if (dynamic_cast<const DataInMemory*>(it->second.get()) != nullptr) {
      chosen = it->second.get();
      break;
    }
  }
  std::shared_ptr<QVDbRWStream> stream = chosen->GetData(m_stream);
  if (stream)
    stream->Seek(0, QVDB::kSeekFromStart);
  return stream;
}

void QvDsRecordsSet::makeRecord(QvDsRecordType type, const QVDbHandle& owner, const DataLocator& locator,
                                QvDsRecord& record) const {
  mapIndex(type);
  QVDB::BinaryData bytes;
  // A locator without a stream leaves bytes empty, and the record still gets its two columns.
  if (std::shared_ptr<QVDbRWStream> data = locator.GetData(m_stream)) {
    data->Seek(0, QVDB::kSeekFromStart);
    bytes.resize(static_cast<unsigned>(data->GetSize()));
    if (!bytes.empty())
      data->GetBytes(bytes.data(), bytes.size());
  }
  QVSharedPtr<resbuf> id = QvDsItem::newValue(320);
  ResBufHelper::setHandle(id.get(), owner);
  QVSharedPtr<resbuf> value = QvDsItem::newValue(310);
  ResBufHelper::setBinaryData(value.get(), std::move(bytes));
  // The type doubles as the schema index. The columns follow that schema's properties in name,
  // order and type: 10 for the handle, 15 for the bytes.
  record.m_schemaIndex = static_cast<std::int32_t>(type);
  record.m_columns.clear();
  record.m_columns.push_back(QvDsDataItem(QVDB::String(L"AcDbDs::ID"), kDsIdItemType, id));
  const wchar_t* column = type == kDsAcisRecord ? L"ASM_Data" : L"Thumbnail_Data";
  record.m_columns.push_back(QvDsDataItem(QVDB::String(column), kDsBytesItemType, value));
}

void QvDsRecordsSet::addSchemaToMap(unsigned int index, std::shared_ptr<QvDsSchema> schema) {
  // A schema already stored under this index is replaced.
  m_schemaMap[index] = std::move(schema);
}

}  // namespace QVDataStorage
