// ASCII DXF text in memory for the filer and writer tests: a filer over a
// memory stream with a controller of the version wanted, to read given text
// or to collect what is written.
#pragma once

#include <QV/Db/DbAsciiDxfFiler.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Db/RWBinaryRamBuf.h>
#include <QV/Db/RWStream.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

class QVDbDatabase;

namespace qvtest {

// One group as the tests give it: the code and the value line's text.
struct DxfGroup {
  int code;
  std::string value;
};

inline bool operator==(const DxfGroup& a, const DxfGroup& b) { return a.code == b.code && a.value == b.value; }
inline std::ostream& operator<<(std::ostream& out, const DxfGroup& g) { return out << g.code << " '" << g.value << "'"; }

// The groups as a file lays them out: the code right-aligned in three
// columns, each line ended by CR LF.
std::string dxfLines(const std::vector<DxfGroup>& groups);

// The groups of a DXF text as written: every line ends with CR LF, the code
// line holds the code (blanks before it), the value line the value as it is.
// A text that breaks this layout fails the test that reads it (gtest
// failure, no groups after the break).
std::vector<DxfGroup> dxfGroups(const std::string& text);

// A controller and filer over a memory stream. The controller may be given
// (a DXF writer or loader); by default it is a plain controller of its own.
class DxfMemory {
 public:
  explicit DxfMemory(int version = 33, const std::string& text = std::string(),
                     QVDbFilerController* controller = nullptr);
  ~DxfMemory();
  DxfMemory(const DxfMemory&) = delete;
  DxfMemory& operator=(const DxfMemory&) = delete;

  QVDbAsciiDxfFiler& filer() { return m_filer; }
  QVDbFilerController& controller() { return *m_pController; }
  QVDbRWStream& stream() { return m_stream; }
  void setDatabase(QVDbDatabase* db);
  // Everything written so far.
  std::string text() const;

 private:
  QVDbRWBinaryRamBuf m_buffer;
  QVDbRWStream m_stream;
  std::unique_ptr<QVDbFilerController> m_pOwnController;
  QVDbFilerController* m_pController;
  QVDbAsciiDxfFiler m_filer;
};

}  // namespace qvtest
