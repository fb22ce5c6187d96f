// A DWG filer that records every typed write as an item, and replays items
// for the reads: a reader made from a writer's items gives back exactly what
// was written, in the order written, and fails loudly when a read asks for
// another kind than the next item holds. Ids travel as they are (in-process),
// so a round trip through it shows what an object's filing writes and reads
// without the bit stream.
#pragma once

#include <QV/Db/DbDwgFiler.h>

#include "support/ControllerSpy.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qvtest {

struct DwgItem {
  enum Kind {
    Bool,
    Int8,
    UInt8,
    Int16,
    Int32,
    Int64,
    Double,
    Point2d,
    Point3d,
    Vector2d,
    Vector3d,
    Scale3d,
    String,
    Bytes,
    HardOwnershipId,
    SoftOwnershipId,
    HardPointerId,
    SoftPointerId,
    Handle,
  };

  Kind kind = Bool;
  std::int64_t integer = 0;
  double value[3] = {0.0, 0.0, 0.0};
  QVDB::String text;
  std::vector<unsigned char> bytes;
  QVDbObjectId id;

  static DwgItem ofInt(Kind kind, std::int64_t value);
  static DwgItem ofDoubles(Kind kind, double x, double y = 0.0, double z = 0.0);
  static DwgItem ofId(Kind kind, const QVDbObjectId& id);
  static DwgItem ofText(const QVDB::String& text);
};

// "Int32 3", "SoftPointerId 1A" (the id's handle; "null" for the null id),
// "Vector3d 0,0,-1", "String abc", "Bytes 01 FF".
std::string describe(const DwgItem& item);

class RecordingDwgFiler : public QVDbDwgFiler {
 public:
  explicit RecordingDwgFiler(QVDB::FilerType type = QVDB::kFileFiler) : m_type(type) {}
  // A reader over recorded items.
  RecordingDwgFiler(std::vector<DwgItem> items, QVDB::FilerType type = QVDB::kFileFiler)
      : m_items(std::move(items)), m_type(type) {}

  const std::vector<DwgItem>& items() const { return m_items; }
  std::vector<std::string> lines() const;
  // Items not read yet.
  size_t remaining() const { return m_items.size() - m_position; }
  int readCount(DwgItem::Kind kind) const;

  QVDB::ErrorStatus filerStatus() const override { return m_status; }
  QVDB::FilerType filerType() const override { return m_type; }
  void setFilerType(QVDB::FilerType type) { m_type = type; }
  // A version code from 20 to 33 that the filer reports; 0 (the default)
  // asks the controller.
  void setVersion(int version) { m_version.set(version); }
  QVDB::ErrorStatus dwgVersion(QVDB::AcDbDwgVersion& version,
                               QVDB::MaintenanceReleaseVersion& maintenance) const override;
  void setFilerStatus(QVDB::ErrorStatus status) override { m_status = status; }
  void resetFilerStatus() override { m_status = QVDB::eOk; }
  // Positions count items.
  QVDB::ErrorStatus seek(long offset, QVDB::SeekType origin) override;
  long tell() const override { return static_cast<long>(m_position); }

  void ReadBytes(void* buffer, unsigned count) override;
  void WriteBytes(const void* buffer, unsigned count) override;
  bool ReadBool() override;
  void WriteBool(bool value) override;
  signed char ReadInt8() override;
  void WriteInt8(signed char value) override;
  unsigned char ReadUInt8() override;
  void WriteUInt8(unsigned char value) override;
  short ReadInt16() override;
  void WriteInt16(short value) override;
  int ReadInt32() override;
  void WriteInt32(int value) override;
  std::int64_t ReadInt64() override;
  void WriteInt64(std::int64_t value) override;
  double ReadDouble() override;
  void WriteDouble(double value) override;
  QVGePoint2d ReadPoint2d() override;
  void WritePoint2d(const QVGePoint2d& value) override;
  QVGePoint3d ReadPoint3d() override;
  void WritePoint3d(const QVGePoint3d& value) override;
  QVGeVector2d ReadVector2d() override;
  void WriteVector2d(const QVGeVector2d& value) override;
  QVGeVector3d ReadVector3d() override;
  void WriteVector3d(const QVGeVector3d& value) override;
  QVGeScale3d ReadScale3d() override;
  void WriteScale3d(const QVGeScale3d& value) override;
  using QVDbDwgFiler::ReadString;
  void ReadString(QVDB::String& value) override;
  void WriteString(const QVDB::String& value) override;
  // Result buffers are not recorded.
  void readResBuf(resbuf* rb) override;
  QVDbObjectId ReadSoftOwnershipId() override;
  QVDbObjectId ReadHardOwnershipId() override;
  QVDbObjectId ReadHardPointerId() override;
  QVDbObjectId ReadSoftPointerId() override;
  void WriteHardOwnershipId(const QVDbObjectId& id) override;
  void WriteSoftOwnershipId(const QVDbObjectId& id) override;
  void WriteHardPointerId(const QVDbObjectId& id) override;
  void WriteSoftPointerId(const QVDbObjectId& id) override;
  QVDbHandle ReadDbHandle() override;
  void WriteDbHandle(const QVDbHandle& handle) override;
  // The bits of the items not read yet, each at its raw width (a string 16
  // bits a character and 16 for its count, an id or handle 72).
  std::uint64_t bitsLeft() const override;

 private:
  // The next item, which must be of `kind`; runtime_error otherwise.
  const DwgItem& take(DwgItem::Kind kind);
  void put(DwgItem item) { m_items.push_back(std::move(item)); }

  std::vector<DwgItem> m_items;
  size_t m_position = 0;
  QVDB::FilerType m_type;
  FilerVersion m_version;
  QVDB::ErrorStatus m_status = QVDB::eOk;
  std::vector<int> m_reads = std::vector<int>(DwgItem::Handle + 1, 0);
};

// A recording filer that also keeps the references it is told about.
class AnnouncingFiler : public RecordingDwgFiler {
 public:
  using RecordingDwgFiler::RecordingDwgFiler;
  void addReference(QVDbObjectId id, QVDB::ReferenceType type) override { announced.emplace_back(id, type); }
  std::vector<std::pair<QVDbObjectId, QVDB::ReferenceType>> announced;
};

}  // namespace qvtest
