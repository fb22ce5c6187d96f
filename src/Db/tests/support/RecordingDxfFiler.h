// A DXF filer that records every group written, and replays groups for the
// reads with the ASCII filer's reading protocol: nextItem consumes a group
// and returns its code, the typed reads give that group's value, atEOF looks
// at the next group (0, 100, 101 or 1001 end the subclass data) and
// AtSubclassData consumes a matching group 100. Ids travel as they are;
// nextRb gives the next group as a result buffer of its code's type (ids
// as their handles).
#pragma once

#include <QV/Db/DbDxfFiler.h>

#include "support/ControllerSpy.h"

#include <string>
#include <vector>

namespace qvtest {

struct DxfItem {
  int code = 0;
  // The writer that made it: "String", "Name", "Int16", "ObjectId", ...
  std::string kind;
  QVDB::String text;
  long integer = 0;
  double value[3] = {0.0, 0.0, 0.0};
  int precision = QVDbDxfFiler::kDefaultPrecision;
  QVDbObjectId id;
  QVDB::BinaryData bytes;

  static DxfItem ofText(int code, const QVDB::String& text);
  static DxfItem ofInt(int code, long value, const char* kind = "Int32");
  static DxfItem ofDouble(int code, double value);
  static DxfItem ofId(int code, const QVDbObjectId& id);
};

// "330 ObjectId 1A", "102 String {ACAD_REACTORS", "40 Double 1.5",
// "40 Double 1.5 p3" (an explicit precision).
std::string describe(const DxfItem& item);

class RecordingDxfFiler;

// The groups a writer recorded from the first whose line (as lines() gives
// it) is `line`, that group included or not; none when there is no such
// group. For reading back what an object wrote after its object part.
std::vector<DxfItem> itemsFrom(const RecordingDxfFiler& writer, const std::string& line, bool withLine);

class RecordingDxfFiler : public QVDbDxfFiler {
 public:
  explicit RecordingDxfFiler(QVDB::FilerType type = QVDB::kFileFiler) : m_type(type) {}
  // A reader over groups.
  RecordingDxfFiler(std::vector<DxfItem> items, QVDB::FilerType type = QVDB::kFileFiler)
      : m_items(std::move(items)), m_type(type) {}

  const std::vector<DxfItem>& items() const { return m_items; }
  std::vector<std::string> lines() const;
  size_t remaining() const { return m_items.size() - m_position; }

  bool m_includesDefaults = false;

  QVDB::ErrorStatus filerStatus() const override { return m_status; }
  QVDB::FilerType filerType() const override { return m_type; }
  void setFilerType(QVDB::FilerType type) { m_type = type; }
  // As the DWG recording filer's.
  void setVersion(int version) { m_version.set(version); }
  QVDB::ErrorStatus dwgVersion(QVDB::AcDbDwgVersion& version,
                               QVDB::MaintenanceReleaseVersion& maintenance) const override;
  void setFilerStatus(QVDB::ErrorStatus status) override { m_status = status; }
  void resetFilerStatus() override { m_status = QVDB::eOk; }

  QVDB::ErrorStatus rewindFiler() override;
  QVDB::ErrorStatus setError(QVDB::ErrorStatus status, const wchar_t* format, ...) override;
  QVDB::ErrorStatus setError(const wchar_t* format, ...) override;
  QVDB::String errorMessage() const override { return QVDB::String(); }
  int precision() const override { return m_precision; }
  void setPrecision(int digits) override { m_precision = digits; }
  long tell() const override { return static_cast<long>(m_position); }
  QVDB::ErrorStatus seek(long offset, QVDB::SeekType origin) override;
  QVDB::ErrorStatus readResBuf(resbuf* rb) override;
  QVDB::ErrorStatus writeResBuf(const resbuf& rb) override;
  QVDB::ErrorStatus writeXDataStart() override;
  bool includesDefaultValues() const override { return m_includesDefaults; }
  void pushBackItem() override;
  bool atEOF() override;
  bool atExtendedData() override;
  bool atEndOfObject() override;
  void haltAtClassBoundaries(bool) override {}
  bool atEmbeddedObjectStart() override;
  double elevation() const override { return 0.0; }
  double thickness() const override { return 0.0; }
  bool isModifyingExistingObject() const override { return false; }
  int nextItem() override;
  QVDB::ErrorStatus nextRb(resbuf* rb) override;
  QVDB::String ReadString() override;
  bool ReadBool() override;
  signed char ReadInt8() override;
  short ReadInt16() override;
  int ReadInt32() override;
  std::int64_t ReadInt64() override;
  unsigned char ReadUInt8() override;
  unsigned short ReadUInt16() override;
  unsigned ReadUInt32() override;
  std::uint64_t ReadUInt64() override;
  QVDbHandle ReadHandle() override;
  QVDbObjectId ReadObjectId() override;
  double ReadAngle() override;
  double ReadDouble() override;
  void ReadBinaryChunk(QVDB::BinaryData& data) override;
  void ReadPoint2d(QVGePoint2d& value) override;
  void ReadPoint3d(QVGePoint3d& value) override;
  void ReadVector2d(QVGeVector2d& value) override;
  void ReadVector3d(QVGeVector3d& value) override;
  void ReadScale3d(QVGeScale3d& value) override;
  bool AtSubclassData(const QVDB::String& name) override;
  void WriteName(int code, const QVDB::String& value) override;
  void WriteString(int code, const QVDB::String& value) override;
  void WriteBool(int code, bool value) override;
  void WriteInt8(int code, signed char value) override;
  void WriteUInt8(int code, unsigned char value) override;
  void WriteInt16(int code, short value) override;
  void WriteUInt16(int code, unsigned short value) override;
  void WriteInt32(int code, int value) override;
  void WriteUInt32(int code, unsigned value) override;
  void WriteInt64(int code, long value) override;
  void WriteUInt64(int code, unsigned long value) override;
  void WriteHandle(int code, QVDbHandle value) override;
  void WriteObjectId(int code, QVDbObjectId value) override;
  void WriteAngle(int code, double value, int precision = kDefaultPrecision) override;
  void WriteDouble(int code, double value, int precision = kDefaultPrecision) override;
  void WritePoint2d(int code, const QVGePoint2d& value, int precision = kDefaultPrecision) override;
  void WritePoint3d(int code, const QVGePoint3d& value, int precision = kDefaultPrecision) override;
  void WriteVector2d(int code, const QVGeVector2d& value, int precision = kDefaultPrecision) override;
  void WriteVector3d(int code, const QVGeVector3d& value, int precision = kDefaultPrecision) override;
  void WriteScale3d(int code, const QVGeScale3d& value, int precision = kDefaultPrecision) override;
  using QVDbDxfFiler::WriteBinaryChunk;
  void WriteBinaryChunk(int code, const unsigned char* data, unsigned size) override;
  void WriteEmbeddedObjectStart() override;

 private:
  // The group that nextItem consumed last; runtime_error before the first.
  const DxfItem& current() const;
  void put(DxfItem item) { m_items.push_back(std::move(item)); }
  void putDoubles(int code, const char* kind, double x, double y, double z, int precision);

  std::vector<DxfItem> m_items;
  size_t m_position = 0;
  bool m_hasCurrent = false;
  QVDB::FilerType m_type;
  FilerVersion m_version;
  QVDB::ErrorStatus m_status = QVDB::eOk;
  int m_precision = 16;
};

}  // namespace qvtest
