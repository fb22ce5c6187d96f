// A byte buffer over a C stdio file.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Db/IRWFileBuf.h>

#include <cstdio>
#include <memory>

class QVDbRWFileBuf : public IQVDbRWFileBuf {
 public:
  // Opens path for reading; the integer is not used. Throws logic_error
  // "Can't open file. " followed by the path.
  QVDbRWFileBuf(const wchar_t* path, int);
  // Opens path with the stdio mode. Throws logic_error "Can't create an
  // output file." followed by the path.
  QVDbRWFileBuf(const wchar_t* path, const wchar_t* mode);
  // Writes (and reads) the open file of the descriptor with the stdio
  // mode, through a duplicate of it that Close() closes; the descriptor
  // stays its owner's. Throws logic_error "Can't create an output file."
  // followed by `shownName` when the duplicate cannot be made.
  QVDbRWFileBuf(int descriptor, const wchar_t* mode, const wchar_t* shownName);
  // Closes the file; a failing flush is only logged here, so a writer calls
  // Close() itself to learn of it.
  ~QVDbRWFileBuf() override;
  QVDbRWFileBuf(const QVDbRWFileBuf&) = delete;
  QVDbRWFileBuf& operator=(const QVDbRWFileBuf&) = delete;

  // Flushes and closes; a failing flush or close (a full disk) throws
  // logic_error "the file could not be written: " and the system's reason,
  // the file being closed anyway.
  void Close() override;
  bool IsOpen() override;
  // A copy of the whole file, valid until the next call; the position stays.
  // Null when closed.
  unsigned char* GetData() override;
  uint64_t GetSize() override;
  uint64_t GetFileSize();
  // -1 when closed; an unknown origin leaves the position.
  long Seek(long offset, QVDB::SeekType origin) override;
  long Tell() override;
  // Compares with the size taken at the first call.
  bool IsEof() override;
  // 0 when closed.
  unsigned char GetByte() override;
  // Nothing when closed.
  void GetBytes(void* dst, unsigned int count) override;
  // A write that fails, or one to a closed file, throws logic_error.
  void PutByte(unsigned char byte) override;
  void PutBytes(const void* src, unsigned int count) override;
  void Truncate() override;
  long Rewind() override;

 private:
  void open(const wchar_t* path, const wchar_t* mode, const char* failure);
  // What both opens do with the file once it is open.
  void opened(const wchar_t* mode);
  // The position from the file itself: after a seek, a failed transfer, or
  // always for a file opened to append (its writes go to the end).
  long syncPosition();
  // Makes the block of the position the window, reading it when no block
  // holds it; false at the end of the file.
  bool fillWindow();
  // Up to count bytes of the file from offset (fewer at its end).
  size_t readAt(unsigned char* dst, size_t count, long offset);
  // Takes what the window holds from the position, up to count bytes.
  unsigned takeFromWindow(unsigned char* dst, unsigned count);

  FILE* m_pFile = nullptr;
  // The position kept here: stdio's ftello asks the system each time, and
  // readers ask for it at every line.
  long m_position = 0;
  bool m_appending = false;
  // The byte of the last GetByte, until another transfer or seek: a line
  // reader steps back over it, which stdio's push-back does without a seek.
  int m_lastByte = -1;
  // A byte is pushed back: a write must seek first, as stdio asks.
  bool m_pushedBack = false;
  void seekBeforeWrite();
  long m_cachedSize = -1;
  QVDB::BinaryData m_data;
  // A file opened only to read is read through blocks of its own: readers
  // seek before every record, and a seek of stdio's reaches the system even
  // inside its buffer. The file's own position is then left as it may be.
  // Records read in map order go back and forth between a few places of the
  // file: a few blocks are kept, the one used longest ago read over.
  struct Block {
    std::unique_ptr<unsigned char[]> bytes;
    long start = 0;
    unsigned length = 0;
    unsigned long used = 0;
  };
  static constexpr unsigned kBlocks = 8;
  bool m_readOnly = false;
  std::unique_ptr<Block[]> m_blocks;
  unsigned long m_uses = 0;
  // The block of the last transfer.
  const unsigned char* m_window = nullptr;
  long m_windowStart = 0;
  unsigned m_windowLength = 0;
};

// fopen with a wide path and mode, both taken to the file system's bytes
// (QVFileName) whatever the locale; null when either holds a character no
// name holds (errno EILSEQ) or fopen fails.
FILE* _wfopen(const wchar_t* path, const wchar_t* mode);

// Whether the path names something that is there but no regular file (a
// folder, a device, a FIFO, or a link to one); false for a path that is not
// there or cannot be converted.
bool isNonRegularFile(const wchar_t* path);
