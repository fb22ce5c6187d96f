// FtwStream: a FreeType stream over a font file. FreeType reads it through
// the stream's read function and closes the file through its close
// function when it lets the face go; the next read opens the file again.
// The record points back at the object, which therefore never moves. Reads
// go through a few cached blocks of the file: FreeType reads every glyph's
// data anew, and a seek and read per glyph would cost more than measuring.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <cstdint>
#include <fstream>
#include <memory>
#include <vector>

namespace textmetrics {

class FtwStream {
 public:
  FtwStream();
  ~FtwStream();
  FtwStream(const FtwStream&) = delete;
  FtwStream& operator=(const FtwStream&) = delete;

  // Takes the file's size and leaves it open; 1 when the path is not a
  // regular file (a pipe would block the reader) or cannot be read.
  int Open(const std::filesystem::path& path);
  void Close();
  // Keeps the path of a file known to open, without opening it: the first
  // read or Reopen opens it.
  void SetPath(const std::filesystem::path& path);
  // Opens the kept path again.
  int Reopen();
  bool IsOpen() const;
  bool IsValid() const { return m_error == 0; }
  int error() const { return m_error; }
  const std::filesystem::path& path() const { return m_path; }

  void SetReadStreamCoolback();
  void SetCloseStreamCoolback();

  FT_Stream record() { return &m_record; }

 private:
  static unsigned long read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count);
  static void close(FT_Stream stream);
  bool openFile();
  // The cached block that holds the offset, read when missing; null when
  // the file cannot give it.
  const std::vector<unsigned char>* block(unsigned long offset);

  struct Block {
    unsigned long start = 0;
    std::uint64_t used = 0;
    std::vector<unsigned char> bytes;
  };

  FT_StreamRec m_record;
  std::vector<Block> m_blocks;
  std::uint64_t m_uses = 0;
  std::unique_ptr<std::ifstream> m_file;
  std::filesystem::path m_path;
  int m_error = 1;
};

}  // namespace textmetrics
