#include "Text/FtwStream.h"

#include <cstring>
#include <system_error>

namespace textmetrics {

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

void FtwStream::Close() {
  if (m_file)
    m_file->close();
}

int FtwStream::Reopen() {
  if (m_file && !m_file->is_open())
    m_file.reset();
  return Open(m_path);
}

bool FtwStream::IsOpen() const { return m_file && m_file->is_open(); }

unsigned long FtwStream::read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  auto* self = static_cast<FtwStream*>(stream->descriptor.pointer);
  // FreeType reads a count of 0 as a seek: 0 is success there, any other
  // value failure; for reads the answer is the count read.
  const unsigned long failed = count == 0 ? 1 : 0;
  if (self == nullptr || self->m_error != 0)
    return failed;
  if (!self->IsOpen() && !self->openFile())
    return failed;
  if (offset > stream->size)
    return failed;
  std::ifstream& file = *self->m_file;
  file.clear();
  file.seekg(static_cast<std::streamoff>(offset), std::ios::beg);
  if (!file)
    return failed;
  if (count == 0)
    return 0;
  file.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(count));
  const std::streamsize got = file.gcount();
  file.clear();
  return got > 0 ? static_cast<unsigned long>(got) : 0;
}

void FtwStream::close(FT_Stream stream) {
  if (auto* self = static_cast<FtwStream*>(stream->descriptor.pointer))
    self->Close();
}

}  // namespace textmetrics
