/*
 * Gives byte access to a disk file in two ways, chosen by the mode string at opening. A read-only
 * file is read with pread into a few cached, aligned blocks, and m_position alone says where the
 * next read starts. A file that can be written goes through the stdio stream, and m_position
 * mirrors the stream's place so that Tell rarely has to ask for it. After a seek or a failed
 * transfer the mirror is taken from the stream again. Failures to open, read or write are thrown
 * as std::logic_error.
 */
#include <QV/Db/RWFileBuf.h>

#include <QV/Base/String.h>
#include <QV/Db/DbMessages.h>
#include <QV/Logger/FileName.h>
#include <QV/Logger/Log.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

namespace Msg = QVDB::DbMessages;

// Records often lie just before the one read last: a block is read from an
// aligned start, around the position.
constexpr unsigned kReadWindow = 16 * 1024;

// The path for an error text.
std::string pathText(const wchar_t* path) { return QVFileName::shown(path); }

// The reason is formatted into a fixed buffer, so a long one is cut at 255 characters; the
// exception keeps its own copy of the text.
[[noreturn]] void writeFailed(const char* why) {
  char text[256];
  std::snprintf(text, sizeof text, Msg::kWriteFailed, why);
  throw std::logic_error(text);
}

}  // namespace

FILE* _wfopen(const wchar_t* path, const wchar_t* mode) {
  std::string mbPath;
  std::string mbMode;
  // A null argument and a name that can't be converted both report EILSEQ, so a caller sees one
  // kind of failure, a null stream with errno set.
  if (path == nullptr || mode == nullptr || !QVFileName::toBytes(path, mbPath) || !QVFileName::toBytes(mode, mbMode)) {
    errno = EILSEQ;
    return nullptr;
  }
  return std::fopen(mbPath.c_str(), mbMode.c_str());
}

bool isNonRegularFile(const wchar_t* path) {
  std::string mbPath;
  struct stat info {};
  // A path that can't be examined, such as a missing one, answers false just as a regular file
  // does. Since stat follows symbolic links, a link is judged by its target.
  if (path == nullptr || !QVFileName::toBytes(path, mbPath) || ::stat(mbPath.c_str(), &info) != 0)
    return false;
  return !S_ISREG(info.st_mode);
}

// The unnamed int only selects this overload, which opens for reading.
QVDbRWFileBuf::QVDbRWFileBuf(const wchar_t* path, int) {
  open(path, L"r", Msg::kCantOpenFile);
}

QVDbRWFileBuf::QVDbRWFileBuf(const wchar_t* path, const wchar_t* mode) {
  open(path, mode, Msg::kCantCreateOutputFile);
}

QVDbRWFileBuf::QVDbRWFileBuf(int descriptor, const wchar_t* mode, const wchar_t* shownName) {
  std::string mbMode;
  // The stream gets its own duplicate, because fclose closes the descriptor under it and the
  // caller's one must stay open. The duplicate still shares the file offset with the original, and
  // it is not inherited across exec.
  const int copy = descriptor >= 0 && mode != nullptr && QVFileName::toBytes(mode, mbMode)
                       ? ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0)
                       : -1;
  m_pFile = copy >= 0 ? ::fdopen(copy, mbMode.c_str()) : nullptr;
  m_cachedSize = -1;
  if (m_pFile == nullptr) {
    // A failed fdopen does not take over the descriptor, so the duplicate has to be closed here.
    if (copy >= 0)
      ::close(copy);
    throw std::logic_error(std::string(Msg::kCantCreateOutputFile) +
                           (shownName != nullptr ? pathText(shownName) : std::string()));
  }
  opened(mode);
}

void QVDbRWFileBuf::open(const wchar_t* path, const wchar_t* mode, const char* failure) {
  m_pFile = _wfopen(path, mode);
  m_cachedSize = -1;
  if (m_pFile == nullptr)
    throw std::logic_error(std::string(failure) + (path != nullptr ? pathText(path) : std::string()));
  opened(mode);
}

void QVDbRWFileBuf::opened(const wchar_t* mode) {
  m_appending = std::wcschr(mode, L'a') != nullptr;
  // Read-only means that none of w, a and + occurs: "rb" qualifies, "r+b" does not. The flag
  // decides which of the two access paths each later call takes, and setvbuf must come before any
  // other use of the stream.
  m_readOnly = std::wcschr(mode, L'w') == nullptr && !m_appending && std::wcschr(mode, L'+') == nullptr;
  // The window is the only buffer a read needs.
  if (m_readOnly)
    std::setvbuf(m_pFile, nullptr, _IONBF, 0);
  syncPosition();
}

bool QVDbRWFileBuf::fillWindow() {
  if (!m_blocks)
    m_blocks.reset(new Block[kBlocks]);
  // Rounds down to a multiple of the window size: position 20000 gives start 16384, and the byte
  // wanted is then at offset 3616. Aligned starts make a cached block findable by comparing one
  // number.
  const long start = m_position - m_position % kReadWindow;
  Block* block = nullptr;
  for (unsigned i = 0; i < kBlocks && block == nullptr; ++i)
    if (m_blocks[i].bytes && m_blocks[i].start == start)
      block = &m_blocks[i];
  if (block == nullptr) {
    // No block holds this start, so the one with the smallest use stamp, the least recently used,
    // is overwritten.
    block = &m_blocks[0];
    for (unsigned i = 1; i < kBlocks; ++i)
      if (m_blocks[i].used < block->used)
        block = &m_blocks[i];
    if (!block->bytes)
      block->bytes.reset(new unsigned char[kReadWindow]);
    block->start = start;
    block->length = static_cast<unsigned>(readAt(block->bytes.get(), kReadWindow, start));
  }
  block->used = ++m_uses;
  m_window = block->bytes.get();
  m_windowStart = block->start;
  m_windowLength = block->length;
  // False means that the block ends at or before the position, which callers treat as a failed
  // read. On true, takeFromWindow delivers at least one byte, so the loop in GetBytes makes
  // progress.
  return m_position - m_windowStart < static_cast<long>(m_windowLength);
}

unsigned QVDbRWFileBuf::takeFromWindow(unsigned char* dst, unsigned count) {
  // A position before the window wraps to a large offset.
  const unsigned long at = static_cast<unsigned long>(m_position - m_windowStart);
  if (at >= m_windowLength)
    return 0;
  const unsigned n = std::min(count, static_cast<unsigned>(m_windowLength - at));
  std::memcpy(dst, m_window + at, n);
  m_position += static_cast<long>(n);
  return n;
}

void QVDbRWFileBuf::seekBeforeWrite() {
  // After ungetc the stream still holds the pushed-back byte. The seek discards it and puts the
  // stream at m_position, and stdio also requires such a repositioning between a read and a write.
  if (m_pushedBack && m_pFile != nullptr)
    fseeko(m_pFile, m_position, SEEK_SET);
  m_pushedBack = false;
}

long QVDbRWFileBuf::syncPosition() {
  // The remembered byte belongs to the old place; pushing it back after a move would make the next
  // read return the wrong value.
  m_lastByte = -1;
  m_pushedBack = false;
  const off_t here = m_pFile == nullptr ? 0 : ftello(m_pFile);
  m_position = here < 0 ? 0 : static_cast<long>(here);
  return m_position;
}

QVDbRWFileBuf::~QVDbRWFileBuf() {
  // An exception leaving a destructor would end the program, so the failure is only logged. Code
  // that must know whether its last bytes were written has to call Close itself.
  try {
    Close();
  } catch (const std::exception& e) {
    Log::Get("core")->error(Msg::kCloseFailedLog, e.what());
  }
}

void QVDbRWFileBuf::Close() {
  m_data = QVDB::BinaryData();
  m_blocks.reset();
  m_window = nullptr;
  m_windowLength = 0;
  if (m_pFile == nullptr)
    return;
  const bool flushed = std::fflush(m_pFile) == 0;
  // Saved at once, since fclose may change errno. If both calls fail, the flush error is the one
  // reported.
  const int error = errno;
  const bool closed = std::fclose(m_pFile) == 0;
  const int closeError = errno;
  // Cleared before the throw: fclose has released the stream even if it failed, and a second
  // Close, such as the destructor's, must return early.
  m_pFile = nullptr;
  if (!flushed || !closed)
    writeFailed(std::strerror(flushed ? closeError : error));
}

bool QVDbRWFileBuf::IsOpen() {
  return m_pFile != nullptr;
}

size_t QVDbRWFileBuf::readAt(unsigned char* dst, size_t count, long offset) {
  // One call a block, at the block's own place: the stream's position is
  // not used for reading.
  const int fd = fileno(m_pFile);
  size_t got = 0;
  while (got < count) {
    const ssize_t n = ::pread(fd, dst + got, count - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR)
      continue;
    // End of file and a read error both stop the loop, so callers learn of either only through a
    // count smaller than they asked for.
    if (n <= 0)
      break;
    got += static_cast<size_t>(n);
  }
  return got;
}

uint64_t QVDbRWFileBuf::GetFileSize() {
  if (m_pFile == nullptr)
    return 0;
  // A file opened for reading only keeps its size while it is read.
  if (m_readOnly && m_cachedSize >= 0)
    return static_cast<uint64_t>(m_cachedSize);
  const off_t here = ftello(m_pFile);
  // Seeking to the end also writes out the stream's buffered bytes, so the size includes them; the
  // old place is restored afterwards.
  fseeko(m_pFile, 0, SEEK_END);
  const off_t size = ftello(m_pFile);
  fseeko(m_pFile, here, SEEK_SET);
  const uint64_t known = size < 0 ? 0 : static_cast<uint64_t>(size);
  if (m_readOnly)
    m_cachedSize = static_cast<long>(known);
  return known;
}

uint64_t QVDbRWFileBuf::GetSize() {
  return GetFileSize();
}

unsigned char* QVDbRWFileBuf::GetData() {
  // The returned pointer belongs to m_data, so it lasts only until the next GetData or Close. The
  // whole file is read through the stream, whose place is put back, and m_position does not
  // change.
  m_data = QVDB::BinaryData();
  if (m_pFile == nullptr)
    return nullptr;
  const uint64_t size = GetFileSize();
  if (size > 0xFFFFFFFFu)
    throw std::logic_error(Msg::kReadErrorGetData);
  m_data.resize(static_cast<unsigned>(size));
  const off_t here = ftello(m_pFile);
  fseeko(m_pFile, 0, SEEK_SET);
  const size_t got = std::fread(m_data.data(), 1, m_data.size(), m_pFile);
  fseeko(m_pFile, here, SEEK_SET);
  if (got != m_data.size())
    throw std::logic_error(Msg::kReadErrorGetData);
  return m_data.data();
}

long QVDbRWFileBuf::Seek(long offset, QVDB::SeekType origin) {
  if (m_pFile == nullptr)
    return -1;
  if (m_readOnly) {
    // As stdio does: a target before the start leaves the position.
    long target = m_position;
    if (origin == QVDB::kSeekFromStart)
      target = offset;
    else if (origin == QVDB::kSeekFromCurrent)
      target = m_position + offset;
    else if (origin == QVDB::kSeekFromEnd)
      target = static_cast<long>(GetFileSize()) + offset;
    // Targets past the end are accepted here; the next read from there throws.
    if (target >= 0)
      m_position = target;
    return m_position;
  }
  // Stepping back over the byte just read is done with ungetc, which keeps the stream's buffer.
  // After GetByte moves from 10 to 11, this returns to 10. Clearing m_lastByte sends a second step
  // back through fseeko, as stdio guarantees only one pushed-back byte.
  if (origin == QVDB::kSeekFromCurrent && offset == -1 && m_lastByte >= 0 &&
      ungetc(m_lastByte, m_pFile) != EOF) {
    m_lastByte = -1;
    m_pushedBack = true;
    return --m_position;
  }
  switch (origin) {
    case QVDB::kSeekFromStart:
      fseeko(m_pFile, offset, SEEK_SET);
      break;
    case QVDB::kSeekFromCurrent:
      fseeko(m_pFile, offset, SEEK_CUR);
      break;
    case QVDB::kSeekFromEnd:
      fseeko(m_pFile, offset, SEEK_END);
      break;
    default:
      break;
  }
  return syncPosition();
}

long QVDbRWFileBuf::Tell() {
  if (m_pFile == nullptr)
    return 0;
  // In append mode writes land at the end of the file wherever the position was, so counting bytes
  // is not enough and the stream is asked.
  return m_appending ? syncPosition() : m_position;
}

bool QVDbRWFileBuf::IsEof() {
  if (m_cachedSize < 0)
    m_cachedSize = static_cast<long>(GetSize());
  return Tell() >= m_cachedSize;
}

unsigned char QVDbRWFileBuf::GetByte() {
  if (m_pFile == nullptr)
    return 0;
  if (m_readOnly) {
    // A position before the window wraps to a huge offset, so one comparison rejects both sides.
    const unsigned long at = static_cast<unsigned long>(m_position - m_windowStart);
    if (at < m_windowLength) {
      ++m_position;
      return m_window[at];
    }
    if (!fillWindow())
      throw std::logic_error(Msg::kReadErrorGetByte);
    return m_window[static_cast<unsigned>(m_position++ - m_windowStart)];
  }
  // One thread owns a file buffer: the unlocked forms spare a lock per byte.
  const int c = getc_unlocked(m_pFile);
  if (c == EOF)
    throw std::logic_error(Msg::kReadErrorGetByte);
  ++m_position;
  m_lastByte = c;
  m_pushedBack = false;
  return static_cast<unsigned char>(c);
}

void QVDbRWFileBuf::GetBytes(void* dst, unsigned int count) {
  if (m_pFile == nullptr || count == 0)
    return;
  if (m_readOnly) {
    // A short read moves the position over what was there, as stdio does.
    auto* out = static_cast<unsigned char*>(dst);
    unsigned done = takeFromWindow(out, count);
    while (done < count) {
      const unsigned left = count - done;
      // With the first block as a full window, 40000 bytes from position 16000 take 384 from it;
      // the remaining 39616 exceed a window and are read directly from 16384. Smaller remainders
      // go through a block, so that nearby reads can reuse it.
      if (left < kReadWindow) {
        if (!fillWindow())
          throw std::logic_error(Msg::kReadErrorGetBytes);
        done += takeFromWindow(out + done, left);
        continue;
      }
      // A block larger than the window goes straight to the caller.
      const size_t got = readAt(out + done, left, m_position);
      m_position += static_cast<long>(got);
      done += static_cast<unsigned>(got);
      if (got != left)
        throw std::logic_error(Msg::kReadErrorGetBytes);
    }
    return;
  }
  if (fread_unlocked(dst, 1, count, m_pFile) != count) {
    // A short read has moved the stream by an unknown amount, so the position is fetched again
    // before throwing.
    syncPosition();
    throw std::logic_error(Msg::kReadErrorGetBytes);
  }
  m_position += static_cast<long>(count);
  m_lastByte = -1;
  m_pushedBack = false;
}

void QVDbRWFileBuf::PutByte(unsigned char byte) {
  if (m_readOnly)
    writeFailed(Msg::kWriteFailedReadOnly);
  seekBeforeWrite();
  if (m_pFile == nullptr)
    writeFailed(Msg::kWriteFailedClosed);
  if (putc_unlocked(byte, m_pFile) == EOF) {
    // Kept before syncPosition, whose ftello may overwrite errno.
    const int error = errno;
    syncPosition();
    writeFailed(std::strerror(error));
  }
  ++m_position;
  m_lastByte = -1;
}

void QVDbRWFileBuf::PutBytes(const void* src, unsigned int count) {
  if (m_pFile == nullptr)
    writeFailed(Msg::kWriteFailedClosed);
  if (m_readOnly) {
    // Writing zero bytes to a read-only file is accepted and does nothing.
    if (count != 0)
      writeFailed(Msg::kWriteFailedReadOnly);
    return;
  }
  seekBeforeWrite();
  if (count != 0 && fwrite_unlocked(src, 1, count, m_pFile) != count) {
    const int error = errno;
    syncPosition();
    writeFailed(std::strerror(error));
  }
  m_position += static_cast<long>(count);
  m_lastByte = -1;
}

void QVDbRWFileBuf::Truncate() {
  // Buffered bytes would otherwise land after the cut when they are flushed.
  if (m_pFile == nullptr || m_readOnly || std::fflush(m_pFile) != 0)
    throw std::logic_error(Msg::kTruncateFailed);
  // The cut is made at the stream's current place: bytes before it stay, the rest go.
  const off_t here = ftello(m_pFile);
  if (here < 0 || ::ftruncate(fileno(m_pFile), here) != 0)
    throw std::logic_error(Msg::kTruncateFailed);
}

long QVDbRWFileBuf::Rewind() {
  return Seek(0, QVDB::kSeekFromStart);
}
