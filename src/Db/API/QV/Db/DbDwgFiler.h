// QVDbDwgFiler: the interface every object's dwgInFields and dwgOutFields is
// written against. The typed reads and writes are implemented by the concrete
// DWG filers (the bit stream, the record streams, the proxy and id filers);
// this class adds the operations composed of them.
#pragma once

#include <QV/Base/DbHandle.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/DbObjectIdArray.h>
#include <QV/Base/DbStub.h>
#include <QV/Base/String.h>
#include <QV/Db/DbFiler.h>
#include <QV/Db/ReferenceType.h>
#include <QV/Db/SeekType.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeScale3d.h>
#include <QV/Ge/GeVector2d.h>
#include <QV/Ge/GeVector3d.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

struct ads_binary;
struct resbuf;
class QVDbHardOwnershipId;
class QVDbHardPointerId;
class QVDbSoftOwnershipId;
class QVDbSoftPointerId;

// The entity colour of R2004 and later records: a BS of flags holding the
// colour index in bits 0 to 8, then, as the flags announce, the reference
// to a named colour object (0x8000 with 0x4000) or the whole colour word
// (0x8000 alone), and the transparency word (0x2000).
struct QVDbEntityColorCode {
  static constexpr unsigned kComplex = 0x8000;
  static constexpr unsigned kBook = 0x4000;
  static constexpr unsigned kTransparent = 0x2000;
  static constexpr unsigned kIndexMask = 0x1FF;

  unsigned short index = 256;
  bool complex = false;
  // Only with `complex`.
  bool book = false;
  bool transparent = false;
  QVDbObjectId bookId;
  unsigned int word = 0;
  unsigned int transparency = 0;
};

class QVDbDwgFiler : public QVDbFiler {
 public:
  // Ids read from a file in one step at most; the array grows chunk by chunk,
  // so a damaged count cannot reserve more than the data holds.
  static constexpr unsigned kIdArrayChunk = 65535;

  QVDbDwgFiler() = default;
  ~QVDbDwgFiler() override = default;

  virtual double ReadThickness();
  virtual void WriteThickness(double value);
  virtual QVGeVector3d ReadExtrusion();
  virtual void WriteExtrusion(const QVGeVector3d& value);
  virtual QVDB::ErrorStatus seek(long offset, QVDB::SeekType origin) = 0;
  virtual long tell() const = 0;
  // Forwards to the controller; nothing without one.
  virtual void addReference(QVDbObjectId id, QVDB::ReferenceType type);
  virtual void ReadBytes(void* buffer, unsigned count) = 0;
  virtual void WriteBytes(const void* buffer, unsigned count) = 0;
  virtual bool ReadBool() = 0;
  virtual void WriteBool(bool value) = 0;
  virtual signed char ReadInt8() = 0;
  virtual void WriteInt8(signed char value) = 0;
  virtual unsigned char ReadUInt8() = 0;
  virtual void WriteUInt8(unsigned char value) = 0;
  virtual short ReadInt16() = 0;
  virtual void WriteInt16(short value) = 0;
  virtual int ReadInt32() = 0;
  virtual void WriteInt32(int value) = 0;
  virtual std::int64_t ReadInt64() = 0;
  virtual void WriteInt64(std::int64_t value) = 0;
  virtual double ReadDouble() = 0;
  virtual void WriteDouble(double value) = 0;
  virtual QVGePoint2d ReadPoint2d() = 0;
  virtual void WritePoint2d(const QVGePoint2d& value) = 0;
  virtual QVGePoint3d ReadPoint3d() = 0;
  virtual void WritePoint3d(const QVGePoint3d& value) = 0;
  virtual QVGeVector2d ReadVector2d() = 0;
  virtual void WriteVector2d(const QVGeVector2d& value) = 0;
  virtual QVGeVector3d ReadVector3d() = 0;
  virtual void WriteVector3d(const QVGeVector3d& value) = 0;
  virtual QVGeScale3d ReadScale3d() = 0;
  virtual void WriteScale3d(const QVGeScale3d& value) = 0;
  virtual void ReadString(QVDB::String& value) = 0;
  // Fills a new string through ReadString(String&).
  virtual QVDB::String ReadString();
  virtual void WriteString(const QVDB::String& value) = 0;
  virtual void readResBuf(resbuf* rb) = 0;
  // Reads and writes come in different orders: soft ownership leads the
  // reads, hard ownership the writes.
  virtual QVDbObjectId ReadSoftOwnershipId() = 0;
  virtual QVDbObjectId ReadHardOwnershipId() = 0;
  virtual QVDbObjectId ReadHardPointerId() = 0;
  virtual QVDbObjectId ReadSoftPointerId() = 0;
  virtual void WriteHardOwnershipId(const QVDbObjectId& id) = 0;
  virtual void WriteSoftOwnershipId(const QVDbObjectId& id) = 0;
  virtual void WriteHardPointerId(const QVDbObjectId& id) = 0;
  virtual void WriteSoftPointerId(const QVDbObjectId& id) = 0;
  virtual QVDbHandle ReadDbHandle() = 0;
  virtual void WriteDbHandle(const QVDbHandle& handle) = 0;
  virtual bool isPersistentMode() const;
  // The bits a read may still take. A filer that does not read from a
  // buffer of known size knows no limit.
  virtual std::uint64_t bitsLeft() const;

  // Whether the bits left hold `count` items of `bitsEach` bits each: the
  // check of every count and length read from a stream, made before it is
  // used.
  bool bitsCover(std::uint64_t count, std::uint64_t bitsEach) const;

  // An extrusion with x and y both exactly zero travels as (0, 0, +-1): +1
  // for a positive z, -1 for any other z (zero and NaN included).
  QVGeVector3d ReadR13Extrusion();
  void WriteR13Extrusion(const QVGeVector3d& value);
  // Whether an extrusion travels so as it is.
  static bool keepsR13Extrusion(const QVGeVector3d& value);

  // The entity colour: the index as read (not checked), the reference in
  // the handle stream.
  QVDbEntityColorCode ReadEntityColor();
  // Only the index bits of `code.index` go out; `book` needs `complex`.
  void WriteEntityColor(const QVDbEntityColorCode& code);

  // Sixteen doubles, row by row.
  void ReadMatrixInRowMajorOrder(QVGeMatrix3d& matrix);
  void WriteMatrixInRowMajorOrder(const QVGeMatrix3d& matrix);

  // A 32-bit count, then the ids. A file filer drops null ids, and with
  // `filtered` also ids without an object and repeated ids; other filers
  // and memory images keep every id in its place. A file filer writes only
  // the ids that are not erased, preceded by their count.
  template <class Array>
  void ReadSoftPointerIdArray(Array& ids, bool filtered) {
    ReadArray(ids, filtered, [this] { return ReadSoftPointerId(); });
  }
  template <class Array>
  void ReadHardPointerIdArray(Array& ids, bool filtered) {
    ReadArray(ids, filtered, [this] { return ReadHardPointerId(); });
  }
  template <class Array>
  void WriteSoftPointerIdArray(const Array& ids) {
    WriteArray(ids, [this](const QVDbObjectId& id) { WriteSoftPointerId(id); });
  }
  template <class Array>
  void WriteHardPointerIdArray(const Array& ids) {
    WriteArray(ids, [this](const QVDbObjectId& id) { WriteHardPointerId(id); });
  }

  // An index of slots over a container's items and whether it is sorted,
  // as a memory image keeps a dictionary's or a table's order. Reading is
  // false for a count the data cannot hold or a slot of no item.
  template <class Index>
  void WriteSlotIndex(const Index& index, bool sorted) {
    WriteInt32(static_cast<int>(index.size()));
    for (unsigned slot : index)
      WriteInt32(static_cast<int>(slot));
    WriteBool(sorted);
  }
  template <class Index>
  bool ReadSlotIndex(Index& index, bool& sorted, std::size_t items) {
    const auto count = static_cast<unsigned>(ReadInt32());
    if (!bitsCover(count, 2))
      return false;
    index.clear();
    index.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
      const auto slot = static_cast<unsigned>(ReadInt32());
      if (slot >= items)
        return false;
      index.push_back(slot);
    }
    sorted = ReadBool();
    return true;
  }

  // Process addresses identify objects only inside the running process: a
  // file filer, whose data reaches files and round-trip data, never carries
  // them (the address operations below then read and write nothing).
  bool carriesProcessAddresses() const { return filerType() != QVDB::kFileFiler; }

  // ObjectARX-style forms, each one typed call; all return eOk unless noted.
  QVDB::ErrorStatus readItem(bool* value);
  QVDB::ErrorStatus readBoolean(bool* value);
  QVDB::ErrorStatus readBool(bool* value);
  QVDB::ErrorStatus writeItem(bool value);
  QVDB::ErrorStatus writeBoolean(bool value);
  QVDB::ErrorStatus writeBool(bool value);
  QVDB::ErrorStatus readItem(signed char* value);
  QVDB::ErrorStatus readInt8(signed char* value);
  QVDB::ErrorStatus writeItem(signed char value);
  QVDB::ErrorStatus writeInt8(signed char value);
  // Through the signed 8-bit slots, the byte reinterpreted.
  QVDB::ErrorStatus readItem(unsigned char* value);
  QVDB::ErrorStatus readUInt8(unsigned char* value);
  QVDB::ErrorStatus writeItem(unsigned char value);
  QVDB::ErrorStatus writeUInt8(unsigned char value);
  QVDB::ErrorStatus readItem(short* value);
  QVDB::ErrorStatus readInt16(short* value);
  QVDB::ErrorStatus readItem(unsigned short* value);
  QVDB::ErrorStatus readUInt16(unsigned short* value);
  QVDB::ErrorStatus writeItem(short value);
  QVDB::ErrorStatus writeInt16(short value);
  QVDB::ErrorStatus writeItem(unsigned short value);
  QVDB::ErrorStatus writeUInt16(unsigned short value);
  QVDB::ErrorStatus readItem(int* value);
  QVDB::ErrorStatus readInt32(int* value);
  QVDB::ErrorStatus readItem(unsigned int* value);
  QVDB::ErrorStatus readUInt32(unsigned int* value);
  QVDB::ErrorStatus writeItem(int value);
  QVDB::ErrorStatus writeInt32(int value);
  QVDB::ErrorStatus writeItem(unsigned int value);
  QVDB::ErrorStatus writeUInt32(unsigned int value);
  QVDB::ErrorStatus writeUInt64(unsigned long value);
  QVDB::ErrorStatus readItem(double* value);
  QVDB::ErrorStatus readDouble(double* value);
  QVDB::ErrorStatus writeItem(double value);
  QVDB::ErrorStatus writeDouble(double value);
  QVDB::ErrorStatus readItem(QVGePoint2d* value);
  QVDB::ErrorStatus readPoint2d(QVGePoint2d* value);
  QVDB::ErrorStatus writeItem(const QVGePoint2d& value);
  QVDB::ErrorStatus writePoint2d(const QVGePoint2d& value);
  QVDB::ErrorStatus readItem(QVGePoint3d* value);
  QVDB::ErrorStatus readPoint3d(QVGePoint3d* value);
  QVDB::ErrorStatus writeItem(const QVGePoint3d& value);
  QVDB::ErrorStatus writePoint3d(const QVGePoint3d& value);
  QVDB::ErrorStatus readItem(QVGeVector2d* value);
  QVDB::ErrorStatus readVector2d(QVGeVector2d* value);
  QVDB::ErrorStatus writeItem(const QVGeVector2d& value);
  QVDB::ErrorStatus writeVector2d(const QVGeVector2d& value);
  QVDB::ErrorStatus readItem(QVGeVector3d* value);
  QVDB::ErrorStatus readVector3d(QVGeVector3d* value);
  QVDB::ErrorStatus writeItem(const QVGeVector3d& value);
  QVDB::ErrorStatus writeVector3d(const QVGeVector3d& value);
  QVDB::ErrorStatus readItem(QVGeScale3d* value);
  QVDB::ErrorStatus readScale3d(QVGeScale3d* value);
  QVDB::ErrorStatus writeItem(const QVGeScale3d& value);
  QVDB::ErrorStatus writeScale3d(const QVGeScale3d& value);
  QVDB::ErrorStatus readItem(void* buffer, unsigned count);
  QVDB::ErrorStatus readBytes(void* buffer, unsigned count);
  QVDB::ErrorStatus writeItem(const void* buffer, unsigned count);
  QVDB::ErrorStatus writeBytes(const void* buffer, unsigned count);
  // The eight bytes of a pointer value, for filers that stay in the process;
  // a file filer reads and writes nothing, gives a null pointer and answers
  // eNotApplicable.
  QVDB::ErrorStatus readItem(void** value);
  QVDB::ErrorStatus readAddress(void** value);
  QVDB::ErrorStatus writeItem(const void* value);
  QVDB::ErrorStatus writeAddress(const void* value);
  QVDB::ErrorStatus readString(QVDB::String& value);
  // A copy of the text read, zero-terminated, from QVAlloc; the caller frees
  // it with QVFree.
  QVDB::ErrorStatus readItem(wchar_t** value);
  QVDB::ErrorStatus readString(wchar_t** value);
  QVDB::ErrorStatus writeItem(const QVDB::String& value);
  QVDB::ErrorStatus writeString(const QVDB::String& value);
  QVDB::ErrorStatus writeItem(const wchar_t* value);
  QVDB::ErrorStatus writeString(const wchar_t* value);
  QVDB::ErrorStatus readAcDbHandle(QVDbHandle* handle);
  QVDB::ErrorStatus writeAcDbHandle(const QVDbHandle& handle);

  // Not implemented.
  QVDB::ErrorStatus readInt64(std::int64_t* value);
  QVDB::ErrorStatus writeInt64(std::int64_t value);
  QVDB::ErrorStatus readUInt64(std::uint64_t* value);
  QVDB::ErrorStatus readBChunk(ads_binary* value);
  QVDB::ErrorStatus writeBChunk(const ads_binary& value);
  QVDB::ErrorStatus readItem(ads_binary* value);
  QVDB::ErrorStatus writeItem(const ads_binary& value);
  QVDB::ErrorStatus readQVDbHandle(QVDbHandle* handle);
  QVDB::ErrorStatus writeQVDbHandle(const QVDbHandle& handle);
  QVDB::ErrorStatus readItem(QVDbHandle* handle);
  QVDB::ErrorStatus writeItem(const QVDbHandle& handle);
  QVDB::ErrorStatus readHardOwnershipId(QVDbHardOwnershipId* id);
  QVDB::ErrorStatus writeHardOwnershipId(const QVDbHardOwnershipId& id);
  QVDB::ErrorStatus readSoftOwnershipId(QVDbSoftOwnershipId* id);
  QVDB::ErrorStatus writeSoftOwnershipId(const QVDbSoftOwnershipId& id);
  QVDB::ErrorStatus readHardPointerId(QVDbHardPointerId* id);
  QVDB::ErrorStatus writeHardPointerId(const QVDbHardPointerId& id);
  QVDB::ErrorStatus readSoftPointerId(QVDbSoftPointerId* id);
  QVDB::ErrorStatus writeSoftPointerId(const QVDbSoftPointerId& id);
  QVDB::ErrorStatus readItem(QVDbHardOwnershipId* id);
  QVDB::ErrorStatus writeItem(const QVDbHardOwnershipId& id);
  QVDB::ErrorStatus readItem(QVDbSoftOwnershipId* id);
  QVDB::ErrorStatus writeItem(const QVDbSoftOwnershipId& id);
  QVDB::ErrorStatus readItem(QVDbHardPointerId* id);
  QVDB::ErrorStatus writeItem(const QVDbHardPointerId& id);
  QVDB::ErrorStatus readItem(QVDbSoftPointerId* id);
  QVDB::ErrorStatus writeItem(const QVDbSoftPointerId& id);

 private:
  template <class Array, class ReadId>
  void ReadArray(Array& ids, bool filtered, ReadId readId) {
    const unsigned count = static_cast<unsigned>(ReadInt32());
    if (filerType() != QVDB::kFileFiler || isMemoryImage()) {
      ids.resize(count, QVDbObjectId());
      for (unsigned i = 0; i < count; ++i)
        ids[i] = readId();
      return;
    }
    ids.clear();
    unsigned attempted = 0;
    while (attempted < count) {
      const unsigned chunkEnd = count - attempted > kIdArrayChunk ? attempted + kIdArrayChunk : count;
      ids.reserve(chunkEnd);
      for (; attempted < chunkEnd; ++attempted) {
        const QVDbObjectId id = readId();
        if (keepReadId(ids, id, filtered))
          ids.push_back(id);
      }
    }
  }

  template <class Array>
  static bool keepReadId(const Array& ids, const QVDbObjectId& id, bool filtered) {
    if (id.isNull())
      return false;
    if (!filtered)
      return true;
    if (static_cast<QVDbStub*>(id)->getObject() == nullptr)
      return false;
    return std::find(ids.begin(), ids.end(), id) == ids.end();
  }

  template <class Array, class WriteId>
  void WriteArray(const Array& ids, WriteId writeId) {
    if (filerType() != QVDB::kFileFiler || isMemoryImage()) {
      WriteInt32(static_cast<int>(ids.size()));
      for (const QVDbObjectId& id : ids)
        writeId(id);
      return;
    }
    // The count leads, as the reader takes it first.
    unsigned live = 0;
    for (const QVDbObjectId& id : ids)
      if (!id.isErased())
        ++live;
    WriteInt32(static_cast<int>(live));
    for (const QVDbObjectId& id : ids)
      if (!id.isErased())
        writeId(id);
  }
};

namespace FilerHelper {

// Reads a 2D point into x and y; z keeps its value.
void read3DPointAs2D(QVDbDwgFiler* filer, QVGePoint3d& point);
// Writes x and y only.
void write3DPointAs2D(QVDbDwgFiler* filer, const QVGePoint3d& point);

}  // namespace FilerHelper
