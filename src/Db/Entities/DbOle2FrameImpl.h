// QVDbOle2FrameImpl: an OLE frame's placement, its version and quality
// codes and the OLE item's bytes, with the item block that carries them in
// DWG and DXF: two leading bytes, the four corners, the HIMETRIC size, the
// model flag, then the item to the end of the block.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/BinaryData.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/IRWFileBuf.h>
#include <QV/Ge/GePoint3d.h>

#include <cstdint>

#include "Entities/DbOleFrameImpl.h"

class QVDbDwgFiler;
class QVDbDxfFiler;
class QVDbOle2Frame;

// The four corners of a frame.
struct QVRectangle3d {
  QVGePoint3d upLeft;
  QVGePoint3d upRight;
  QVGePoint3d lowLeft;
  QVGePoint3d lowRight;
};

// A reader of an item block as it arrives from a file. Only reading is
// offered; the other buffer operations are not implemented.
class QVOleItemInitStream : public IQVDbRWFileBuf {
 public:
  void Close() override;
  bool IsOpen() override;
  unsigned char* GetData() override;
  long Seek(long offset, QVDB::SeekType origin) override;
  void PutByte(unsigned char byte) override;
  void PutBytes(const void* src, unsigned int count) override;
  void Truncate() override;
  long Rewind() override;

  virtual QVDbObjectId frameId() const = 0;
};

// The block from a DWG filer, never past its size.
class DwgOleInStream : public QVOleItemInitStream {
 public:
  DwgOleInStream(QVDbDwgFiler* filer, std::uint32_t size, const QVDbObjectId& frame);

  uint64_t GetSize() override { return m_size; }
  long Tell() override { return static_cast<long>(m_delivered); }
  bool IsEof() override { return m_delivered >= m_size; }
  // Past the size: logic_error "Dwg Object Improperly Read".
  unsigned char GetByte() override;
  void GetBytes(void* dst, unsigned int count) override;
  QVDbObjectId frameId() const override { return m_frame; }

 private:
  QVDbDwgFiler* m_filer;
  std::uint32_t m_size;
  std::uint32_t m_delivered = 0;
  QVDbObjectId m_frame;
};

// The block from the 310 groups of a DXF filer.
class DxfOleInStream : public QVOleItemInitStream {
 public:
  DxfOleInStream(QVDbDxfFiler* filer, std::uint32_t size, const QVDbObjectId& frame);

  uint64_t GetSize() override { return m_size; }
  long Tell() override { return static_cast<long>(m_delivered); }
  bool IsEof() override { return m_delivered >= m_size; }
  // Past the size: logic_error "eEndOfFile". A group other than 310 where
  // bytes are still owed is left for the reader and ends the block:
  // logic_error "eEndOfFile" too, with chunkMissing() set.
  unsigned char GetByte() override;
  void GetBytes(void* dst, unsigned int count) override;
  QVDbObjectId frameId() const override { return m_frame; }
  bool chunkMissing() const { return m_chunkMissing; }

 private:
  QVDbDxfFiler* m_filer;
  QVDB::BinaryData m_chunk;
  std::uint32_t m_chunkPosition = 0;
  std::uint32_t m_size;
  std::uint32_t m_delivered = 0;
  QVDbObjectId m_frame;
  bool m_chunkMissing = false;
};

class QVDbOle2FrameImpl : public QVDbOleFrameImpl {
 public:
  // The head of an item block.
  static constexpr unsigned kBlockHeadSize = 106;

  QVDbOle2FrameImpl();
  ~QVDbOle2FrameImpl() override;

  static QVDbOle2FrameImpl* getImpl(const QVDbOle2Frame* frame);

  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // A record without the "AcDbOle2Frame" marker keeps the frame.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // A DWG record holds neither the user type nor the type that DXF groups
  // 3 and 71 give: a DWG save names a frame of either.
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void deepCopy(const QVDbObjectImpl* source) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // Nothing is drawn; true only in the extents pass.
  bool subWorldDraw(QVGiWorldDraw* draw) override;

  void position(QVRectangle3d& rectangle) const;
  void position(QVGePoint3d& lowerLeft) const { lowerLeft = m_lowLeft; }
  std::uint8_t GetType() const { return m_type; }
  const QVDB::String& GetUserType() const { return m_userType; }
  // 1 when the frame's owner is its database's model space.
  std::uint32_t modelFlag() const;
  const QVArray<char>* itemHandler() const { return &m_item; }
  // The item block from `buffer`'s position to its end; the model flag in
  // it is not taken.
  void load(IQVDbRWFileBuf& buffer);
  void save(IQVDbRWFileBuf& buffer) const;

  std::int32_t m_version = 2;
  QVDB::String m_userType;
  std::int32_t m_unknown0 = 0;
  std::uint8_t m_unknown1 = 0x80;
  std::uint8_t m_unknown2 = 0x55;
  std::uint8_t m_type = 0;
  std::uint8_t m_outputQuality = 1;
  QVGePoint3d m_upLeft{0.0, 0.0, 0.0};
  QVGePoint3d m_upRight{0.0, 0.0, 0.0};
  QVGePoint3d m_lowRight{0.0, 0.0, 0.0};
  QVGePoint3d m_lowLeft{0.0, 0.0, 0.0};
  std::uint16_t m_himetricWidth = 0;
  std::uint16_t m_himetricHeight = 0;
  QVArray<char> m_item;
};
