// QVDbIdFiler: a DWG filer that stores nothing. Reads give neutral values and
// writes are dropped; filers derived from it walk an object's dwgOutFields only
// to see the ids that the object writes.
#pragma once

#include <QV/Db/DbDwgFiler.h>

class QVDbIdFiler : public QVDbDwgFiler {
 public:
  QVDbIdFiler() = default;
  ~QVDbIdFiler() override = default;

  QVDB::ErrorStatus filerStatus() const override;
  QVDB::FilerType filerType() const override;
  // Not implemented.
  void setFilerStatus(QVDB::ErrorStatus status) override;
  void resetFilerStatus() override;
  QVDB::ErrorStatus seek(long offset, QVDB::SeekType origin) override;
  long tell() const override;
  void addReference(QVDbObjectId id, QVDB::ReferenceType type) override;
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
  // Leaves the argument as it is.
  void ReadString(QVDB::String& value) override;
  QVDB::String ReadString() override;
  void WriteString(const QVDB::String& value) override;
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
};
