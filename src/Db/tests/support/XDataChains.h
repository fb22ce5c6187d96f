// Result-buffer chains of extended data for the tests: a builder, and a
// description of a chain as one line per item ("1001 APP", "1070 5",
// "1010 1,2,3", "1004 0A0B", "1005 1A").
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Base/DbHandle.h>
#include <QV/Base/String.h>
#include <QV/Ge/GePoint3d.h>

#include <string>
#include <vector>

struct resbuf;

namespace qvtest {

class ChainBuilder {
 public:
  ChainBuilder() = default;
  ChainBuilder(const ChainBuilder&) = delete;
  ChainBuilder& operator=(const ChainBuilder&) = delete;
  // Releases the chain unless it was taken.
  ~ChainBuilder();

  ChainBuilder& app(const QVDB::String& name) { return text(1001, name); }
  ChainBuilder& text(int code, const QVDB::String& value);
  ChainBuilder& int8(int code, signed char value);
  ChainBuilder& int16(int code, short value);
  ChainBuilder& int32(int code, int value);
  ChainBuilder& real(int code, double value);
  ChainBuilder& point(int code, const QVGePoint3d& value);
  ChainBuilder& bytes(int code, const QVDB::BinaryData& value);
  ChainBuilder& handle(int code, const QVDbHandle& value);

  resbuf* chain() const { return m_head; }
  // The chain becomes the caller's.
  resbuf* take();

 private:
  resbuf* append(int code);
  resbuf* m_head = nullptr;
  resbuf* m_tail = nullptr;
};

std::vector<std::string> describeChain(const resbuf* chain);

}  // namespace qvtest
