#include <QV/Db/DbDxfSatR24Stream.h>

#include <QV/Base/String.h>
#include <QV/Db/DbAsciiDxfFiler.h>
#include <QV/Db/DbMessages.h>
#include <QV/Logger/Log.h>

#include <exception>

namespace {

bool isLineEnd(unsigned char c) { return c == '\n' || c == '\r'; }

bool allAscii(const AnsiString& text) {
  for (unsigned long i = 0; i < text.length(); ++i)
    if (static_cast<unsigned char>(text[i]) >= 0x80)
      return false;
  return true;
}

// Readers take a caret and the character after it as one escape: every
// caret of the text ('A' transformed is one) goes as a caret and a blank.
AnsiString withCaretsEscaped(const AnsiString& text) {
  AnsiString out;
  out.reserve(text.length() + 8);
  for (unsigned long i = 0; i < text.length(); ++i) {
    out += text[i];
    if (text[i] == '^')
      out += ' ';
  }
  return out;
}

}  // namespace

QVDbDxfSatR24Stream::QVDbDxfSatR24Stream(IQVDbRWFileBuf& buffer) : QVDbRWStream(buffer) {
  m_line.reserve(kChunkLength);
}

QVDbDxfSatR24Stream::~QVDbDxfSatR24Stream() {
  try {
    if (!m_line.isEmpty() && m_pFiler != nullptr)
      writePiece(1);
  } catch (const std::exception& e) {
    Log::Get("core")->error(QVDB::DbMessages::kDxfSatFinalWriteLog, e.what());
  }
  m_pFiler = nullptr;
}

void QVDbDxfSatR24Stream::setFiler(QVDbDxfFiler* filer) {
  m_pFiler = filer;
  if (filer == nullptr)
    return;
  m_bTransform = filer->filerType() == QVDB::kFileFiler;
  m_pAsciiFiler = dynamic_cast<QVDbAsciiDxfFiler*>(filer);
  m_bAsciiFiler = m_pAsciiFiler != nullptr;
}

void QVDbDxfSatR24Stream::writePiece(int code) {
  if (m_bAsciiFiler && allAscii(m_line))
    m_pAsciiFiler->WriteAnsiString(code, withCaretsEscaped(m_line));
  else  // bytes beyond ASCII become the characters of their values: none is lost
    m_pFiler->WriteString(code, QVDB::String(m_line.begin(), m_line.end()));
  m_line.clear();
}

void QVDbDxfSatR24Stream::putBytes(const unsigned char* bytes, unsigned count) {
  m_putCount += static_cast<long>(count);
  for (unsigned i = 0; i < count; ++i) {
    const unsigned char c = bytes[i];
    const bool full = m_line.length() == kChunkLength;
    if (c == '\t' || c == ' ') {
      if (full)
        writePiece(3);
      m_line += ' ';
    } else if (isLineEnd(c)) {
      if (!m_line.isEmpty())
        writePiece(1);
      // CR LF and LF CR end one line.
      if (i + 1 < count && isLineEnd(bytes[i + 1]))
        ++i;
    } else {
      if (full)
        writePiece(3);
      m_line += static_cast<char>(m_bTransform && c <= 0x7E ? static_cast<unsigned char>(0x9F - c) : c);
    }
  }
}

void QVDbDxfSatR24Stream::PutByte(unsigned char byte) { putBytes(&byte, 1); }

long QVDbDxfSatR24Stream::Seek(long, QVDB::SeekType) { return m_putCount; }

long QVDbDxfSatR24Stream::Tell() { return m_putCount; }
