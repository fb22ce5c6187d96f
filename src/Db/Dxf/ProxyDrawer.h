// ProxyDrawer: replays the graphics an entity keeps of a record saved by
// another program (a stream of primitive records: size, opcode, payload)
// through the graphics interface, one handler per opcode.
//
// Every read is bounded by the end of the record being decoded and by the
// end of the buffer: a record, count or text that would run past either
// ends the draw as an overrun, so a damaged stream never reads outside the
// entity's buffer. A record that fails otherwise loses only its primitive.
#pragma once

#include <QV/Base/AnsiString.h>
#include <QV/Base/BinaryData.h>
#include <QV/Base/DbHandle.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Ge/GeMatrix3d.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

class QVDbDatabase;
class QVDbEntityImpl;
class QVGiWorldDraw;

// The overrun of a record: reading past its end or the buffer's.
class ProxyOverrun : public std::logic_error {
 public:
  ProxyOverrun();
};

class ProxyDrawer {
 public:
  static constexpr int kGrLast = 52;
  using DrawFunc = std::function<void(ProxyDrawer*, QVGiWorldDraw*)>;

  explicit ProxyDrawer(QVDbEntityImpl* entity);
  // Over a bare stream, for callers without an entity (the fuzzer).
  ProxyDrawer(const QVDB::BinaryData* data, QVDbDatabase* database);

  // Decodes the whole stream into draw; always true.
  bool worldDraw(QVGiWorldDraw* draw);

  QVDbObjectId layerIdByIndex(int index, const QVDbObjectId& fallback);
  QVDbObjectId linetypeIdByIndex(int index, const QVDbObjectId& fallback);

  // --- typed readers, bounded by the record and the buffer
  bool ReadBool();
  std::int8_t ReadInt8();
  std::uint8_t ReadUInt8();
  std::int16_t ReadInt16();
  std::uint16_t ReadUInt16();
  std::int32_t ReadInt32();
  std::uint32_t ReadUInt32();
  std::int64_t ReadInt64();
  std::uint64_t ReadUInt64();
  double ReadDouble();
  const unsigned char* ReadBytes(std::size_t n);
  // 2n bytes rounded up to a multiple of 4.
  const unsigned char* ReadInt16n(std::size_t n);
  const unsigned char* ReadInt32n(std::size_t n);
  const unsigned char* ReadInt64n(std::size_t n);
  QVGePoint3d ReadPoint3d();
  QVGeVector3d ReadVector3d();
  // n points as an aligned array: in place when the buffer allows, else
  // copied into storage.
  const QVGePoint3d* ReadPoints3d(std::size_t n, std::vector<QVGePoint3d>& storage);
  const QVGeVector3d* ReadVectors3d(std::size_t n, std::vector<QVGeVector3d>& storage);
  QVGeMatrix3d ReadMatrix();
  // Up to the zero byte, which must lie inside the record.
  AnsiString ReadText8();
  QVDB::String ReadText16();
  QVDbHandle ReadHandle();
  QVDbObjectId ReadObjectId();
  // 0 without reading when the record holds no more: a shell's optional flag
  // words are sought inside its own record.
  std::uint32_t ReadFlags();
  // Bytes the record still holds.
  std::size_t left() const;

  const unsigned char* position() const { return m_it; }
  const unsigned char* primitiveEnd() const { return m_primitiveEnd; }
  QVDbDatabase* database() const { return m_database; }
  int grType() const { return m_grType; }
  int& transformCount() { return m_nTransformCount; }
  std::size_t bufferSize() const;

 private:
  // Throws the overrun unless n more bytes lie inside the record.
  void need(std::size_t n) const;
  template <class T>
  T take();

  const QVDB::BinaryData* m_bd = nullptr;
  const unsigned char* m_it = nullptr;
  const unsigned char* m_primitiveEnd = nullptr;
  QVDbDatabase* m_database = nullptr;
  int m_grType = 0;
  int m_nTransformCount = 0;

  // Filled when the library loads, one entry per opcode.
  static const std::array<DrawFunc, kGrLast> m_drawFuncs;
};
