// Small DWG files and parts of them built in memory, for the file-manager
// tests: object-map pages, object records written through the engine's own
// record stream, framed sections and whole R14/R2000 files whose every part
// lies at a known place, so that a test can damage exactly one of them.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Db/IRWFileBuf.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QVDbDatabase;
class QVDwgFileSplitStream;

namespace qvtest {

using Bytes = std::vector<std::uint8_t>;

// The CRC-16 of the files (reflected 0xA001) of `data` from `seed`.
std::uint16_t crc16(const std::uint8_t* data, size_t size, std::uint16_t seed);

// --- object map
struct MapPair {
  std::uint64_t handle = 0;
  std::int64_t offset = 0;
};
inline bool operator==(const MapPair& a, const MapPair& b) { return a.handle == b.handle && a.offset == b.offset; }
// One page: a high-byte-first size, the pairs as deltas from (0, 0) and
// from each other, and the CRC (seed 0xC0C1), spoilt on request.
Bytes mapPage(const std::vector<MapPair>& pairs, bool goodCrc = true);
// The closing page: size 2 and no entries.
Bytes closingMapPage();
void appendHandleDelta(Bytes& out, std::uint64_t delta);
void appendOffsetDelta(Bytes& out, std::int32_t delta);

// --- object records
// Writes the fields of one record after its handle, extended data and
// graphics, through the engine's record stream.
using RecordFields = std::function<void(QVDwgFileSplitStream&)>;
struct RecordSpec {
  unsigned short type = 0;
  std::uint64_t handle = 0;
  bool entity = false;
  // Saved graphics of an entity; none when empty.
  Bytes graphics;
  // The graphics size written, when not the graphics' own (-1).
  long long graphicsSize = -1;
  RecordFields fields;
};
// The record's data bytes as a writer of `version` lays them out (21 to
// 25).
QVDB::BinaryData recordData(int version, const RecordSpec& spec);
// The whole record: the data size as a modular short, the data and the CRC.
Bytes recordFrame(const QVDB::BinaryData& data);

// --- sections
// A named section: start sentinel, 32-bit size, the data, CRC, end sentinel.
Bytes framedSection(const std::uint8_t* start, const Bytes& data, const std::uint8_t* end);
extern const std::uint8_t kHeaderStart[16];
extern const std::uint8_t kHeaderEnd[16];
extern const std::uint8_t kClassesStart[16];
extern const std::uint8_t kClassesEnd[16];

// A class record of a classes section.
struct ClassSpec {
  short number = 500;
  short proxyFlags = 0;
  std::wstring appName = L"QvTests";
  std::wstring name;
  std::wstring dxfName;
  bool wasAProxy = false;
  short itemClassId = 499;
  // From version 24.
  int numObjects = 0;
  int classVersion = 0;
  int maintenance = 0;
};
// The data of a classes section of `version` (below 27); from 24 it starts
// with the highest number given (499 for none).
Bytes classesData(int version, const std::vector<ClassSpec>& classes);

// The header-variables data of `db` as the writers of `version` (below 27)
// lay it out: references in the data.
Bytes headerData(QVDbDatabase& db, int version);

// --- whole R14 to R2000 files
// Where the builder put each part of the file.
struct R15Layout {
  size_t locators = 0;
  size_t headerCrc = 0;
  size_t header = 0;
  size_t classes = 0;
  size_t objects = 0;
  size_t handles = 0;
  size_t handlesSize = 0;
  size_t freeSpace = 0;
  size_t secondHeader = 0;
  size_t templ = 0;
  size_t auxHeader = 0;
  size_t preview = 0;
  std::vector<size_t> records;
};

struct R15File {
  std::string versionText = "AC1015";
  int maintenance = 6;
  std::int16_t codePage = 30;
  // 3 to 6 locator records; numbers from 3 on are free space, template and
  // auxiliary header.
  int sectionCount = 6;
  Bytes headerData;
  Bytes classesData;
  std::vector<RecordSpec> records;
  // The map lists the records in this order (indexes into records); all of
  // them in their order when empty. An index may repeat.
  std::vector<int> mapOrder;
  std::uint16_t measurement = 1;
  // Preview data of no image.
  Bytes preview = Bytes{0, 1, 2, 3};
  Bytes secondHeaderData = Bytes(24, 0x5A);

  // The file's bytes; `layout` tells where its parts are.
  Bytes build(R15Layout* layout = nullptr) const;
  int version() const;
};

// A byte buffer over a vector, which it may grow when written.
class VectorBuffer : public IQVDbRWFileBuf {
 public:
  explicit VectorBuffer(Bytes bytes) : m_bytes(std::move(bytes)) {}
  void Close() override { m_open = false; }
  bool IsOpen() override { return m_open; }
  unsigned char* GetData() override { return m_bytes.data(); }
  uint64_t GetSize() override { return m_bytes.size(); }
  // -1 for a target outside [0, size].
  long Seek(long offset, QVDB::SeekType origin) override;
  long Tell() override { return static_cast<long>(m_pos); }
  bool IsEof() override { return m_pos >= m_bytes.size(); }
  // Reads past the end throw logic_error, as the file buffer does.
  unsigned char GetByte() override;
  void GetBytes(void* dst, unsigned int count) override;
  void PutByte(unsigned char byte) override;
  void PutBytes(const void* src, unsigned int count) override;
  void Truncate() override { m_bytes.resize(m_pos); }
  long Rewind() override { return Seek(0, QVDB::kSeekFromStart); }
  const Bytes& bytes() const { return m_bytes; }

 private:
  Bytes m_bytes;
  size_t m_pos = 0;
  bool m_open = true;
};

}  // namespace qvtest
