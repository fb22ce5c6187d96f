// QVDbDxfSatR24Stream: the stream into which a modeler-based entity puts the
// SAT text of its body for DXF. It cuts the text into lines, each written to
// the DXF filer as a group 1, a line longer than the buffer as group 3
// chunks before its group 1, and it applies the character transform of
// modeler data in files (each printable byte c becomes 0x9F - c) when the
// filer writes a file. It only writes.
#pragma once

#include <QV/Base/AnsiString.h>
#include <QV/Db/RWStream.h>

class QVDbAsciiDxfFiler;
class QVDbDxfFiler;

class QVDbDxfSatR24Stream : public QVDbRWStream {
 public:
  // The length of a group 3 chunk.
  static constexpr unsigned long kChunkLength = 256;

  // The buffer is not owned; bytes are put through putBytes.
  explicit QVDbDxfSatR24Stream(IQVDbRWFileBuf& buffer);
  // Writes the line not ended yet.
  ~QVDbDxfSatR24Stream() override;

  // Not owned; set before any byte is put.
  void setFiler(QVDbDxfFiler* filer);
  void putBytes(const unsigned char* bytes, unsigned count);
  void PutByte(unsigned char byte) override;
  // The stream has no positions of its own: both answer the bytes put.
  long Seek(long offset, QVDB::SeekType origin) override;
  long Tell() override;

 private:
  // The line buffer as a group of `code`, then the buffer emptied.
  void writePiece(int code);

  QVDbDxfFiler* m_pFiler = nullptr;
  QVDbAsciiDxfFiler* m_pAsciiFiler = nullptr;
  bool m_bAsciiFiler = false;
  bool m_bTransform = true;
  AnsiString m_line;
  long m_putCount = 0;
};
