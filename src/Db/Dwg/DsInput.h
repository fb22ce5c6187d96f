// Checked reading of the data-storage section. Every count, size and
// position taken from the section goes through here; a count that the bytes
// left cannot hold, or a position outside the stream, fails as a read past
// the end would, before anything is allocated for it. The reading operations
// run guarded: a failure of the stream ends the current load through
// custom_fatal, once, at the outermost guarded operation.
#pragma once

#include <QV/Base/Hooks.h>

#include <cstdint>
#include <exception>

class QVDbRWStream;

class QvDsInput {
 public:
  // Bytes from the position to the end of the stream; 0 past the end.
  static std::uint64_t left(QVDbRWStream* stream);
  // out_of_range "Out of range" unless `count` items of `itemSize` bytes
  // each lie within what is left.
  static void need(QVDbRWStream* stream, std::uint64_t count, std::uint64_t itemSize);
  // Moves to an absolute stream position; out_of_range "Out of range" when
  // it lies outside the stream or the stream refuses it.
  static void seek(QVDbRWStream* stream, std::int64_t position);
  // `base` + `offset` as a stream position; out_of_range "Out of range" when
  // the sum leaves the 64-bit range.
  static std::int64_t at(std::int64_t base, std::int64_t offset);

  template <class Read>
  static auto guarded(const char* function, Read&& read) -> decltype(read()) {
    Depth depth;
    try {
      return read();
    } catch (const std::exception&) {
      if (!depth.outermost())
        throw;
      custom_fatal(__FILE__, __LINE__, function);
    }
  }

 private:
  // Counts the guarded operations running on this thread.
  class Depth {
   public:
    Depth();
    ~Depth();
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;
    bool outermost() const { return m_level == 1; }

   private:
    int m_level;
  };
};
