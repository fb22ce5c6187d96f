/*
 * Decodes the saved graphics of a proxy entity and draws them. The stream has a header of two
 * 32-bit values, the second being the number of records; each record has its size, its type and
 * its data. worldDraw sets m_primitiveEnd to the end of the record and calls the draw function for
 * the type, which takes its data through the Read methods. These advance m_it and throw
 * ProxyOverrun rather than pass m_primitiveEnd, so that bound has to be set before any of them is
 * used.
 */
#include "Dxf/ProxyDrawer.h"

#include "Entity/EntityImpl.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbUtils.h>
#include <QV/Gi/GiContext.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>
#include <QV/Logger/Log.h>

#include <cstring>

namespace {
constexpr char kOverrunText[] = "Field size of primitive  is less than actual size of primitive!";
}  // namespace

ProxyOverrun::ProxyOverrun() : std::logic_error(kOverrunText) {}

// The drawer points into the entity's buffer without copying it, so the buffer must neither go
// away nor change while the drawer is in use. m_it is initialised from m_bd, which therefore has
// to be declared before it.
ProxyDrawer::ProxyDrawer(QVDbEntityImpl* entity)
    : m_bd(&entity->getGraphicData()), m_it(m_bd->data()), m_database(entity->database()) {}

ProxyDrawer::ProxyDrawer(const QVDB::BinaryData* data, QVDbDatabase* database)
    : m_bd(data), m_it(data->data()), m_database(database) {}

std::size_t ProxyDrawer::bufferSize() const { return m_bd->size(); }

std::size_t ProxyDrawer::left() const { return static_cast<std::size_t>(m_primitiveEnd - m_it); }

void ProxyDrawer::need(std::size_t n) const {
  // The position is tested first because left() is unsigned: past the end it would wrap to a huge
  // number and let any n through.
  if (m_it > m_primitiveEnd || n > left())
    throw ProxyOverrun();
}

template <class T>
T ProxyDrawer::take() {
  need(sizeof(T));
  T value;
  // Copied bytewise because a value may start at an address not aligned for its type.
  std::memcpy(&value, m_it, sizeof(T));
  m_it += sizeof(T);
  return value;
}

// A flag takes four bytes in the stream, not one.
bool ProxyDrawer::ReadBool() { return take<std::uint32_t>() != 0; }
std::int8_t ProxyDrawer::ReadInt8() { return take<std::int8_t>(); }
std::uint8_t ProxyDrawer::ReadUInt8() { return take<std::uint8_t>(); }
std::int16_t ProxyDrawer::ReadInt16() { return take<std::int16_t>(); }
std::uint16_t ProxyDrawer::ReadUInt16() { return take<std::uint16_t>(); }
std::int32_t ProxyDrawer::ReadInt32() { return take<std::int32_t>(); }
std::uint32_t ProxyDrawer::ReadUInt32() { return take<std::uint32_t>(); }
std::int64_t ProxyDrawer::ReadInt64() { return take<std::int64_t>(); }
std::uint64_t ProxyDrawer::ReadUInt64() { return take<std::uint64_t>(); }
double ProxyDrawer::ReadDouble() { return take<double>(); }

const unsigned char* ProxyDrawer::ReadBytes(std::size_t n) {
  need(n);
  const unsigned char* at = m_it;
  m_it += n;
  return at;
}

const unsigned char* ProxyDrawer::ReadInt16n(std::size_t n) {
  // Dividing what is left, instead of multiplying n, keeps a huge count from overflowing the
  // product.
  if (n > left() / 2)
    throw ProxyOverrun();
  // Rounded up to a multiple of four: three values are 6 bytes, and (6 + 3) & ~3 moves on by 8.
  // ReadBytes checks again with the padding included.
  return ReadBytes((2 * n + 3) & ~std::size_t(3));
}

const unsigned char* ProxyDrawer::ReadInt32n(std::size_t n) {
  if (n > left() / 4)
    throw ProxyOverrun();
  return ReadBytes(4 * n);
}

const unsigned char* ProxyDrawer::ReadInt64n(std::size_t n) {
  if (n > left() / 8)
    throw ProxyOverrun();
  return ReadBytes(8 * n);
}

QVGePoint3d ProxyDrawer::ReadPoint3d() {
  // x and y are read in statements of their own because the order in which arguments are evaluated
  // is not fixed.
  const double x = ReadDouble();
  const double y = ReadDouble();
  return QVGePoint3d(x, y, ReadDouble());
}

QVGeVector3d ProxyDrawer::ReadVector3d() {
  const double x = ReadDouble();
  const double y = ReadDouble();
  return QVGeVector3d(x, y, ReadDouble());
}

namespace {
// Doubles may lie anywhere in the stream: hand out the bytes in place only
// where they are aligned for the type.
template <class T>
const T* alignedArray(const unsigned char* at, std::size_t n, std::vector<T>& storage) {
  // The caller has to use the returned pointer, not the storage, which stays untouched when the
  // bytes are aligned. The pointer is good only while the graphics buffer, or else the storage, is
  // unchanged.
  if (reinterpret_cast<std::uintptr_t>(at) % alignof(T) == 0)
    return reinterpret_cast<const T*>(at);
  storage.resize(n);
  if (n)
    std::memcpy(static_cast<void*>(storage.data()), at, n * sizeof(T));
  return storage.data();
}
}  // namespace

const QVGePoint3d* ProxyDrawer::ReadPoints3d(std::size_t n, std::vector<QVGePoint3d>& storage) {
  // 24 bytes are three doubles, and the cast in alignedArray relies on the point type having just
  // that layout.
  if (n > left() / 24)
    throw ProxyOverrun();
  return alignedArray(ReadBytes(24 * n), n, storage);
}

const QVGeVector3d* ProxyDrawer::ReadVectors3d(std::size_t n, std::vector<QVGeVector3d>& storage) {
  if (n > left() / 24)
    throw ProxyOverrun();
  return alignedArray(ReadBytes(24 * n), n, storage);
}

QVGeMatrix3d ProxyDrawer::ReadMatrix() {
  QVGeMatrix3d matrix;
  for (unsigned row = 0; row < 4; ++row)
    for (unsigned col = 0; col < 4; ++col)
      matrix(row, col) = ReadDouble();
  return matrix;
}

AnsiString ProxyDrawer::ReadText8() {
  // Asks for no bytes but makes sure the position is inside the record, so that left() is a true
  // length for the search.
  need(0);
  const auto* zero = static_cast<const unsigned char*>(std::memchr(m_it, 0, left()));
  if (!zero)
    throw ProxyOverrun();
  const std::size_t length = static_cast<std::size_t>(zero - m_it);
  AnsiString text(reinterpret_cast<const char*>(m_it), static_cast<unsigned long>(length));
  if (m_database)
    text.setCodepage(m_database->getDWGCODEPAGE());
  // Skips the text, its zero and the padding to four bytes: length 3 takes 4 bytes, while length 4
  // takes 8.
  ReadBytes((length + 4) & ~std::size_t(3));
  return text;
}

QVDB::String ProxyDrawer::ReadText16() {
  need(0);
  const std::size_t units = left() / 2;
  std::wstring text;
  std::size_t n = 0;
  for (;; ++n) {
    if (n == units)
      throw ProxyOverrun();
    std::uint16_t unit;
    // Characters are 16 bits wide in the stream whatever the size of wchar_t, so they are taken
    // one by one.
    std::memcpy(&unit, m_it + 2 * n, 2);
    if (unit == 0)
      break;
    text.push_back(static_cast<wchar_t>(unit));
  }
  ReadBytes((2 * (n + 1) + 3) & ~std::size_t(3));
  return QVDB::String(text.c_str(), static_cast<unsigned long>(text.size()));
}

QVDbHandle ProxyDrawer::ReadHandle() { return QVDbHandle(ReadUInt64()); }

QVDbObjectId ProxyDrawer::ReadObjectId() {
  const QVDbHandle handle = ReadHandle();
  QVDbObjectId id;
  // Without a database, or with a null handle, the id stays null.
  if (m_database && !handle.isNull())
    m_database->getAcDbObjectId(id, false, handle);
  return id;
}

std::uint32_t ProxyDrawer::ReadFlags() {
  // A record may end before its flags, which then count as 0. One to three remaining bytes still
  // throw.
  if (m_it >= m_primitiveEnd)
    return 0;
  return ReadUInt32();
}

QVDbObjectId ProxyDrawer::layerIdByIndex(int index, const QVDbObjectId& fallback) {
  QVDbObjectId id = QVDbUtils::layerIdByIndex(index, m_database, fallback);
  id.convertToRedirectedId();
  return id;
}

QVDbObjectId ProxyDrawer::linetypeIdByIndex(int index, const QVDbObjectId& fallback) {
  QVDbObjectId id = QVDbUtils::linetypeIdByIndex(index, m_database, fallback);
  id.convertToRedirectedId();
  return id;
}

bool ProxyDrawer::worldDraw(QVGiWorldDraw* draw) {
  if (m_bd->empty())
    return true;
  m_nTransformCount = 0;
  const unsigned char* const bufferEnd = m_bd->data() + m_bd->size();
  try {
    // The stream header is bounded by the buffer alone.
    m_primitiveEnd = bufferEnd;
    ReadUInt32();
    std::uint32_t count = ReadUInt32();
    if (!m_database) {
      if (QVGiContext* context = draw->context())
        m_database = context->database();
    }
    for (; count > 0; --count) {
      // The size field of the next record is not covered by the previous record's bound, so the
      // limit goes back to the whole buffer.
      m_primitiveEnd = bufferEnd;
      const unsigned char* const start = m_it;
      const std::uint32_t size = ReadUInt32();
      m_grType = ReadInt32();
      // A record that claims more than the buffer holds, or less than its
      // own header, cannot be skipped safely.
      if (size < 8 || size > static_cast<std::size_t>(bufferEnd - start))
        throw ProxyOverrun();
      m_primitiveEnd = start + size;
      // The size counts its own header of 4 + 4 bytes, so size 32 means 24 bytes of data. A type
      // outside the table is passed over by that size.
      if (m_grType >= 0 && m_grType < kGrLast) {
        try {
          m_drawFuncs[static_cast<std::size_t>(m_grType)](this, draw);
        } catch (const ProxyOverrun&) {
          // An overrun means the sizes can no longer be relied on, so it ends the whole stream;
          // other exceptions cost one record. This handler has to come before the general one.
          throw;
        } catch (...) {
          // The record's primitive is lost; the next record is decoded.
        }
      }
      if (m_it > m_primitiveEnd)
        throw ProxyOverrun();
      // Skips whatever the draw function did not read, so the next record starts at the right
      // place.
      m_it = m_primitiveEnd;
    }
  } catch (const std::logic_error& error) {
    // What was drawn before the error stays, and the result is still true.
    Log::Get("gi")->error("%s", error.what());
  }
  // Whatever the stream left pushed goes: the world draw's transform stack
  // must not keep a damaged entity's transforms.
  for (; m_nTransformCount > 0; --m_nTransformCount)
    draw->geometry().popModelTransform();
  return true;
}
