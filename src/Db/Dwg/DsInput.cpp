/*
 * Implements the range checks for reading the section, each failing with the same out_of_range
 * exception, and the per-thread nesting counter that lets a guarded operation know whether it is
 * the outermost.
 */
#include "Dwg/DsInput.h"

#include <QV/Db/DbMessages.h>
#include <QV/Db/RWStream.h>

#include <limits>
#include <stdexcept>

namespace {

thread_local int g_guardLevel = 0;

[[noreturn]] void outOfRange() { throw std::out_of_range(QVDB::DbMessages::kOutOfRange); }

}  // namespace

std::uint64_t QvDsInput::left(QVDbRWStream* stream) {
  const long position = stream->Tell();
  const std::uint64_t size = stream->GetSize();
  if (position < 0 || static_cast<std::uint64_t>(position) >= size)
    return 0;
  return size - static_cast<std::uint64_t>(position);
}

void QvDsInput::need(QVDbRWStream* stream, std::uint64_t count, std::uint64_t itemSize) {
  if (count == 0 || itemSize == 0)
    return;
  const std::uint64_t bytes = left(stream);
  // Dividing avoids an overflow in count * itemSize. With 100 bytes left and 12-byte items, 8 pass
  // and 9 fail.
  if (count > bytes / itemSize)
    outOfRange();
}

void QvDsInput::seek(QVDbRWStream* stream, std::int64_t position) {
  // The position just past the last byte is allowed.
  if (position < 0 || static_cast<std::uint64_t>(position) > stream->GetSize() ||
      position > std::numeric_limits<long>::max())
    outOfRange();
  if (stream->Seek(static_cast<long>(position), QVDB::kSeekFromStart) != position)
    outOfRange();
}

std::int64_t QvDsInput::at(std::int64_t base, std::int64_t offset) {
  // The limit is moved to the other side so that the test itself cannot overflow.
  if ((offset > 0 && base > std::numeric_limits<std::int64_t>::max() - offset) ||
      (offset < 0 && base < std::numeric_limits<std::int64_t>::min() - offset))
    outOfRange();
  return base + offset;
}

QvDsInput::Depth::Depth() : m_level(++g_guardLevel) {}

QvDsInput::Depth::~Depth() { --g_guardLevel; }
