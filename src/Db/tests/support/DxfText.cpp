/*
 * Turns groups into DXF text and back, and sets up a filer over a memory stream. The constructor
 * puts the text into the buffer and rewinds it before the filer gets its controller, so that
 * reading starts at the first group; text() returns the buffer's bytes.
 */
#include "support/DxfText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace qvtest {

std::string dxfLines(const std::vector<DxfGroup>& groups) {
  std::string out;
  char code[16];
  for (const DxfGroup& g : groups) {
    // Three columns are the least width: 5 becomes "  5", while 1071 takes four.
    std::snprintf(code, sizeof code, "%3d\r\n", g.code);
    out += code;
    out += g.value;
    out += "\r\n";
  }
  return out;
}

std::vector<DxfGroup> dxfGroups(const std::string& text) {
  std::vector<DxfGroup> groups;
  size_t at = 0;
  const auto line = [&](std::string& out) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string::npos)
      return false;
    out = text.substr(at, end - at);
    at = end + 2;
    return true;
  };
  while (at < text.size()) {
    std::string code;
    std::string value;
    if (!line(code) || !line(value)) {
      ADD_FAILURE() << "a group without its CR LF lines at byte " << at;
      break;
    }
    char* end = nullptr;
    const long number = std::strtol(code.c_str(), &end, 10);
    // strtol skips leading blanks but must end at the line's end, so "12a" fails here; the last
    // test catches a line of blanks alone.
    if (code.empty() || *end != 0 || code.find_first_not_of(' ') == std::string::npos) {
      ADD_FAILURE() << "no code on the code line '" << code << "'";
      break;
    }
    groups.push_back({static_cast<int>(number), value});
  }
  return groups;
}

DxfMemory::DxfMemory(int version, const std::string& text, QVDbFilerController* controller)
    : m_stream(m_buffer), m_pController(controller) {
  if (m_pController == nullptr) {
    m_pOwnController = std::make_unique<QVDbFilerController>();
    m_pController = m_pOwnController.get();
  }
  if (!text.empty())
    m_buffer.PutBytes(text.data(), static_cast<unsigned>(text.size()));
  m_buffer.Rewind();
  m_pController->setStream(&m_stream);
  m_pController->setDwgVersion(static_cast<QVDB::AcDbDwgVersion>(version));
  m_filer.setController(m_pController);
}

DxfMemory::~DxfMemory() {
  // A controller given by the caller can outlive this object, so it must not keep the address of
  // the stream. A stream set on it since then is left alone.
  if (m_pController->stream() == &m_stream)
    m_pController->setStream(nullptr);
}

void DxfMemory::setDatabase(QVDbDatabase* db) { m_pController->SetDatabase(db); }

std::string DxfMemory::text() const {
  const QVDB::BinaryData& bytes = m_buffer.getBuffer();
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace qvtest
