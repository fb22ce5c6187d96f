/*
 * Feeds a font file to FreeType through a stream record whose callbacks find their object in
 * descriptor.pointer. Open records the file's size and clears the error, and read refuses to serve
 * while an error stands. read copies its answer out of cached blocks, which block loads on demand,
 * opening the file again if it was closed. Close keeps the path, size and error state, so that
 * reading can go on afterwards.
 */
#include "Text/FtwStream.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace textmetrics {
namespace {

constexpr unsigned long kBlockSize = 16384;
constexpr size_t kMaxBlocks = 8;

}  // namespace

FtwStream::FtwStream() {
  std::memset(&m_record, 0, sizeof(m_record));
  m_record.descriptor.pointer = this;
  SetReadStreamCoolback();
  SetCloseStreamCoolback();
}

FtwStream::~FtwStream() = default;

void FtwStream::SetReadStreamCoolback() { m_record.read = &FtwStream::read; }

void FtwStream::SetCloseStreamCoolback() { m_record.close = &FtwStream::close; }

bool FtwStream::openFile() {
  m_file = std::make_unique<std::ifstream>(m_path, std::ios::binary);
  return m_file->is_open();
}

int FtwStream::Open(const std::filesystem::path& path) {
  m_path = path;
  m_blocks.clear();
  // The error stands until every step below has passed, so each early return reports failure.
  m_error = 1;
  m_record.size = 0;
  m_record.pos = 0;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    m_file.reset();
    return m_error;
  }
  if (!openFile()) {
    m_file.reset();
    return m_error;
  }
  m_file->seekg(0, std::ios::end);
  const std::streamoff size = m_file->tellg();
  if (!*m_file || size < 0) {
    m_file.reset();
    return m_error;
  }
  m_file->seekg(0, std::ios::beg);
  m_record.size = static_cast<unsigned long>(size);
  m_error = 0;
  return m_error;
}

void FtwStream::SetPath(const std::filesystem::path& path) {
  m_path = path;
  m_blocks.clear();
  m_file.reset();
  m_record.size = 0;
  m_record.pos = 0;
  m_error = 0;
}

void FtwStream::Close() {
  if (m_file)
    m_file->close();
  m_blocks.clear();
  m_blocks.shrink_to_fit();
}

int FtwStream::Reopen() {
  if (m_file && !m_file->is_open())
    m_file.reset();
  return Open(m_path);
}

bool FtwStream::IsOpen() const { return m_file && m_file->is_open(); }

const std::vector<unsigned char>* FtwStream::block(unsigned long offset) {
  // Rounds down to a block edge: offset 20000 gives start 16384.
  const unsigned long start = offset - offset % kBlockSize;
  for (Block& b : m_blocks)
    if (b.start == start) {
      b.used = ++m_uses;
      return &b.bytes;
    }
  if (!IsOpen() && !openFile())
    return nullptr;
  std::ifstream& file = *m_file;
  // A stream still marked as failed refuses to seek, so its flags are cleared first.
  file.clear();
  file.seekg(static_cast<std::streamoff>(start), std::ios::beg);
  if (!file)
    return nullptr;
  Block fresh;
  fresh.start = start;
  fresh.used = ++m_uses;
  // The last block is short: a size of 20000 leaves 3616 bytes from 16384. The offset must lie
  // below the size, or the subtraction wraps; read's loop condition sees to that.
  fresh.bytes.resize(std::min<unsigned long>(kBlockSize, m_record.size - start));
  file.read(reinterpret_cast<char*>(fresh.bytes.data()), static_cast<std::streamsize>(fresh.bytes.size()));
  fresh.bytes.resize(static_cast<size_t>(std::max<std::streamsize>(file.gcount(), 0)));
  file.clear();
  if (m_blocks.size() < kMaxBlocks) {
    m_blocks.push_back(std::move(fresh));
    return &m_blocks.back().bytes;
  }
  // With the cache full, the block with the lowest use count gives way. The returned pointer holds
  // only until the next call, which may replace or move blocks.
  Block& oldest = *std::min_element(m_blocks.begin(), m_blocks.end(),
                                    [](const Block& a, const Block& b) { return a.used < b.used; });
  oldest = std::move(fresh);
  return &oldest.bytes;
}

unsigned long FtwStream::read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  auto* self = static_cast<FtwStream*>(stream->descriptor.pointer);
  // FreeType reads a count of 0 as a seek: 0 is success there, any other
  // value failure; for reads the answer is the count read.
  if (self == nullptr || self->m_error != 0 || offset > stream->size)
    return count == 0 ? 1 : 0;
  if (count == 0)
    return 0;
  unsigned long done = 0;
  // A read may cross block edges: 10 bytes from offset 16380 come as 4 from one block and 6 from
  // the next.
  while (done < count && offset + done < stream->size) {
    const unsigned long at = offset + done;
    const std::vector<unsigned char>* bytes = self->block(at);
    const unsigned long inBlock = at % kBlockSize;
    // A missing or short block ends the loop, and the caller gets the smaller count.
    if (bytes == nullptr || inBlock >= bytes->size())
      break;
    const unsigned long n = std::min<unsigned long>(count - done, static_cast<unsigned long>(bytes->size()) - inBlock);
    std::memcpy(buffer + done, bytes->data() + inBlock, n);
    done += n;
  }
  return done;
}

void FtwStream::close(FT_Stream stream) {
  if (auto* self = static_cast<FtwStream*>(stream->descriptor.pointer))
    self->Close();
}

}  // namespace textmetrics
