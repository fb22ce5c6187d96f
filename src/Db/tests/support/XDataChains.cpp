/*
 * Builds linked resbuf chains one typed item at a time and prints such a chain as text lines that
 * tests can compare. The setters append a buffer first, then store the value in it and return the
 * builder, so calls can be strung together. The builder owns the chain until take() hands it over;
 * describeChain only reads, choosing the getter by the type of the group code.
 */
#include "support/XDataChains.h"

#include <QV/Base/DxfCode.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Logger/Log.h>

#include <cstdio>

namespace qvtest {

// The head is null after take(), so a chain handed over is not released here.
ChainBuilder::~ChainBuilder() { relRb(m_head); }

resbuf* ChainBuilder::append(int code) {
  // Without a tail the new item becomes the head; later ones hang on the tail, which keeps the
  // order of the calls.
  resbuf* rb = newRb(code);
  (m_tail ? m_tail->next : m_head) = rb;
  m_tail = rb;
  return rb;
}

ChainBuilder& ChainBuilder::text(int code, const QVDB::String& value) {
  ResBufHelper::setString(append(code), value);
  return *this;
}

ChainBuilder& ChainBuilder::int8(int code, signed char value) {
  ResBufHelper::setInt8(append(code), value);
  return *this;
}

ChainBuilder& ChainBuilder::int16(int code, short value) {
  ResBufHelper::setInt16(append(code), value);
  return *this;
}

ChainBuilder& ChainBuilder::int32(int code, int value) {
  ResBufHelper::setInt32(append(code), value);
  return *this;
}

ChainBuilder& ChainBuilder::real(int code, double value) {
  ResBufHelper::setDouble(append(code), value);
  return *this;
}

ChainBuilder& ChainBuilder::point(int code, const QVGePoint3d& value) {
  ResBufHelper::set3DPoint(append(code), value);
  return *this;
}

ChainBuilder& ChainBuilder::bytes(int code, const QVDB::BinaryData& value) {
  ResBufHelper::setBinaryData(append(code), value);
  return *this;
}

ChainBuilder& ChainBuilder::handle(int code, const QVDbHandle& value) {
  ResBufHelper::setHandle(append(code), value);
  return *this;
}

resbuf* ChainBuilder::take() {
  resbuf* chain = m_head;
  // Clearing both pointers lets the builder start a fresh chain.
  m_head = m_tail = nullptr;
  return chain;
}

std::vector<std::string> describeChain(const resbuf* chain) {
  std::vector<std::string> lines;
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->next) {
    std::string line = std::to_string(rb->restype) + " ";
    // A number takes at most 24 characters in this format, so a point needs 3 * 24 + 2 commas +
    // the end mark = 75.
    char buffer[96];
    switch (QVDxfCode::GetType(rb->restype)) {
      case QVDxfCode::Name:
      case QVDxfCode::String:
      case QVDxfCode::LayerName:
      case QVDxfCode::Handle: {
        const QVDB::String* text = ResBufHelper::getString(rb);
        line += text ? Log::wconv(text->c_str()) : std::string("(none)");
        break;
      }
      case QVDxfCode::Integer16:
        line += std::to_string(ResBufHelper::getInt16(rb));
        break;
      case QVDxfCode::Integer32:
        line += std::to_string(ResBufHelper::getInt32(rb));
        break;
      case QVDxfCode::Double:
      case QVDxfCode::Angle:
        // Seventeen significant digits tell different finite doubles apart: 0.1 gives
        // 0.10000000000000001.
        std::snprintf(buffer, sizeof buffer, "%.17G", ResBufHelper::getDouble(rb));
        line += buffer;
        break;
      case QVDxfCode::Point: {
        const QVGePoint3d p = ResBufHelper::get3DPoint(rb);
        std::snprintf(buffer, sizeof buffer, "%.17G,%.17G,%.17G", p.x, p.y, p.z);
        line += buffer;
        break;
      }
      case QVDxfCode::BinaryChunk: {
        const QVDB::BinaryData* bytes = ResBufHelper::getBinaryData(rb);
        if (bytes == nullptr)
          break;
        for (unsigned char b : *bytes) {
          std::snprintf(buffer, sizeof buffer, "%02X", b);
          line += buffer;
        }
        break;
      }
      default:
        line += std::to_string(ResBufHelper::getInt64(rb));
        break;
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace qvtest
