#include "Dictionaries/DbXrecordImpl.h"

#include <QV/Base/DxfCode.h>
#include <QV/Base/String.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

// Items of this code carry no value of the xrecord's own.
constexpr int kSkippedCode = 5000;
constexpr int kLastGroupCode = 4999;
// What an item of a code outside the group codes reports; it is still stored.
constexpr QVDB::ErrorStatus kNotAGroupCode = static_cast<QVDB::ErrorStatus>(78);
// The length fields of texts (16 bits) and byte chunks (8 bits).
constexpr unsigned kMaxTextUnits = 0xFFFF;
constexpr unsigned kMaxChunkBytes = 0xFF;

bool isText(int type) {
  return type == QVDxfCode::Name || type == QVDxfCode::String || type == QVDxfCode::LayerName ||
         type == QVDxfCode::Handle;
}

bool isId(int type) { return type >= QVDxfCode::ObjectId && type <= QVDxfCode::HardOwnershipId; }

// The bytes an item of a fixed-size type holds behind its code; 0 otherwise.
unsigned fixedSize(int type) {
  switch (type) {
    case QVDxfCode::Bool:
    case QVDxfCode::Integer8:
      return 1;
    case QVDxfCode::Integer16:
      return 2;
    case QVDxfCode::Integer32:
      return 4;
    case QVDxfCode::Point:
      return 24;
    case QVDxfCode::Double:
    case QVDxfCode::Angle:
    case QVDxfCode::Integer64:
      return 8;
    default:
      return isId(type) ? 8 : 0;
  }
}

// The room one item may need; the whole chain is reserved at once.
unsigned reserveSize(const resbuf* rb) {
  const int type = QVDxfCode::GetType(rb->restype);
  if (isText(type)) {
    const QVDB::String* text = ResBufHelper::getString(rb);
    return 2 * (text ? text->length() : 0u) + 4;
  }
  if (type == QVDxfCode::BinaryChunk) {
    const QVDB::BinaryData* bytes = ResBufHelper::getBinaryData(rb);
    return (bytes ? bytes->size() : 0u) + 3;
  }
  if (const unsigned size = fixedSize(type))
    return size + 2;
  throw std::logic_error(QVDB::DbMessages::kXrecordRbSize);
}

template <class T>
void put(QVDB::BinaryData& data, T value) {
  const unsigned at = data.size();
  data.resize(at + sizeof value);
  std::memcpy(data.data() + at, &value, sizeof value);
}

// Reads the packed values; every take is checked against the data's end.
class Reader {
 public:
  explicit Reader(const QVDB::BinaryData& data) : m_p(data.data()), m_left(data.size()) {}

  bool done() const { return m_left == 0; }
  unsigned left() const { return m_left; }

  template <class T>
  T take() {
    T value;
    std::memcpy(&value, bytes(sizeof value), sizeof value);
    return value;
  }
  const unsigned char* bytes(unsigned count) {
    if (count > m_left)
      throw std::out_of_range(QVDB::DbMessages::kOutOfRange);
    const unsigned char* at = m_p;
    m_p += count;
    m_left -= count;
    return at;
  }

 private:
  const unsigned char* m_p;
  unsigned m_left;
};

struct ChainDeleter {
  void operator()(resbuf* rb) const { relRb(rb); }
};

resbuf* readItem(Reader& reader) {
  const int code = reader.take<std::uint16_t>();
  const int type = QVDxfCode::GetType(code);
  if (type == QVDxfCode::Unknown)
    throw std::logic_error(QVDB::DbMessages::kInvalidGroupCode);
  std::unique_ptr<resbuf, ChainDeleter> rb(newRb(code));
  if (isText(type)) {
    unsigned units = reader.take<std::uint16_t>();
    if (units > reader.left() / 2)
      units = reader.left() / 2;
    const unsigned char* p = reader.bytes(2 * units);
    QVDB::String text;
    for (unsigned i = 0; i < units; ++i) {
      std::uint16_t unit;
      std::memcpy(&unit, p + 2 * i, sizeof unit);
      text += static_cast<wchar_t>(unit);
    }
    ResBufHelper::setString(rb.get(), text);
  } else if (type == QVDxfCode::BinaryChunk) {
    unsigned size = reader.take<std::uint8_t>();
    if (size > reader.left())
      size = reader.left();
    const unsigned char* p = reader.bytes(size);
    QVDB::BinaryData bytes;
    bytes.resize(size);
    if (size != 0)
      std::memcpy(bytes.data(), p, size);
    ResBufHelper::setBinaryData(rb.get(), bytes);
  } else if (isId(type)) {
    const std::uint64_t handle = reader.take<std::uint64_t>();
    // Codes of the ADS range carry no handle of their own.
    if (code <= kLastGroupCode)
      ResBufHelper::setHandle(rb.get(), QVDbHandle(handle));
  } else {
    switch (type) {
      case QVDxfCode::Bool:
        ResBufHelper::setBool(rb.get(), reader.take<std::uint8_t>() != 0);
        break;
      case QVDxfCode::Integer8:
        ResBufHelper::setInt8(rb.get(), reader.take<std::int8_t>());
        break;
      case QVDxfCode::Integer16:
        ResBufHelper::setInt16(rb.get(), reader.take<std::int16_t>());
        break;
      case QVDxfCode::Integer32:
        ResBufHelper::setInt32(rb.get(), reader.take<std::int32_t>());
        break;
      case QVDxfCode::Integer64:
        ResBufHelper::setInt64(rb.get(), reader.take<std::int64_t>());
        break;
      case QVDxfCode::Point:
        for (double& coordinate : rb->resval.rpoint)
          coordinate = reader.take<double>();
        break;
      default:
        ResBufHelper::setDouble(rb.get(), reader.take<double>());
        break;
    }
  }
  return rb.release();
}

}  // namespace

QVDB::ErrorStatus QVDbXrecordImpl::setFromRbChain(const resbuf* chain) {
  m_binData.resize(0);
  return appendRbChain(chain);
}

QVDB::ErrorStatus QVDbXrecordImpl::appendRbChain(const resbuf* chain) {
  unsigned total = m_binData.size();
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->next)
    if (rb->restype != kSkippedCode)
      total += reserveSize(rb);
  m_binData.reserve(total);
  QVDB::ErrorStatus result = QVDB::eOk;
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->next) {
    if (rb->restype == kSkippedCode)
      continue;
    const int code = rb->restype;
    const int type = QVDxfCode::GetType(code);
    QVDB::ErrorStatus status = (code >= 1 && code <= kLastGroupCode) ? QVDB::eOk : kNotAGroupCode;
    if (isText(type)) {
      const QVDB::String* text = ResBufHelper::getString(rb);
      const unsigned units = text ? text->length() : 0u;
      if (units > kMaxTextUnits) {
        result = QVDB::eInvalidInput;
        continue;
      }
      put(m_binData, static_cast<std::uint16_t>(code));
      put(m_binData, static_cast<std::uint16_t>(units));
      for (unsigned i = 0; i < units; ++i)
        put(m_binData, static_cast<std::uint16_t>((*text)[i]));
    } else if (type == QVDxfCode::BinaryChunk) {
      const QVDB::BinaryData* bytes = ResBufHelper::getBinaryData(rb);
      const unsigned size = bytes ? bytes->size() : 0u;
      if (size > kMaxChunkBytes) {
        result = QVDB::eInvalidInput;
        continue;
      }
      put(m_binData, static_cast<std::uint16_t>(code));
      put(m_binData, static_cast<std::uint8_t>(size));
      for (unsigned i = 0; i < size; ++i)
        put(m_binData, (*bytes)[i]);
    } else if (isId(type)) {
      if (code > kLastGroupCode)
        throw std::out_of_range(QVDB::DbMessages::kOutOfRange);
      put(m_binData, static_cast<std::uint16_t>(code));
      put(m_binData, static_cast<std::uint64_t>(ResBufHelper::getHandle(rb)));
    } else {
      put(m_binData, static_cast<std::uint16_t>(code));
      switch (type) {
        case QVDxfCode::Bool:
          put(m_binData, static_cast<std::uint8_t>(ResBufHelper::getBool(rb) ? 1 : 0));
          break;
        case QVDxfCode::Integer8:
          put(m_binData, static_cast<std::int8_t>(ResBufHelper::getInt8(rb)));
          break;
        case QVDxfCode::Integer16:
          put(m_binData, static_cast<std::int16_t>(ResBufHelper::getInt16(rb)));
          break;
        case QVDxfCode::Integer32:
          put(m_binData, static_cast<std::int32_t>(ResBufHelper::getInt32(rb)));
          break;
        case QVDxfCode::Integer64:
          put(m_binData, static_cast<std::int64_t>(ResBufHelper::getInt64(rb)));
          break;
        case QVDxfCode::Point:
          for (double coordinate : rb->resval.rpoint)
            put(m_binData, coordinate);
          break;
        default:
          put(m_binData, ResBufHelper::getDouble(rb));
          break;
      }
    }
    if (status != QVDB::eOk)
      result = status;
  }
  return result;
}

resbuf* QVDbXrecordImpl::rbChain(QVDB::ErrorStatus& status) const {
  status = QVDB::eOk;
  resbuf* head = nullptr;
  resbuf** tail = &head;
  Reader reader(m_binData);
  try {
    while (!reader.done()) {
      *tail = readItem(reader);
      tail = &(*tail)->next;
    }
  } catch (const std::exception&) {
    status = QVDB::eInvalidInput;
  }
  return head;
}
