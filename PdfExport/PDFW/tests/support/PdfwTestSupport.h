// Helpers of the PDF writing library's tests: memory managers and documents
// with recording or throwing handlers, the bytes of memory streams, temporary
// folders and the outside checkers run as black boxes.
#pragma once

#include "QV/PDFW/pdfw.h"

#include "QvTestData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pdfwtest {

// One handler call.
struct HandlerCall {
  PDFW_STATUS code;
  PDFW_STATUS detail;
};

// Records every handler call; with `reset` set it clears the error record
// from inside the handler, as a caller that lets a refused feature pass does.
struct HandlerLog {
  std::vector<HandlerCall> calls;
  PDFW_Doc doc = nullptr;
  bool reset = false;
};

void RecordingHandler(PDFW_STATUS code, PDFW_STATUS detail, void* user_data);

// What the throwing handler throws: the export plug-in's handler turns every
// raised error into an exception in the same way.
struct PdfwException {
  PDFW_STATUS code;
  PDFW_STATUS detail;
};

void ThrowingHandler(PDFW_STATUS code, PDFW_STATUS detail, void* user_data);

// An error record and a memory manager without a document.
class MMgrFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  PDFW_Error_Rec error_{};
  PDFW_MMgr mmgr_ = nullptr;
};

// A document whose handler records into log_.
class DocFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  HandlerLog log_;
  PDFW_Doc pdf_ = nullptr;
};

// A document with one page; the page's content and the handler's calls are
// read back between the steps of a test.
class PageFixture : public DocFixture {
 protected:
  void SetUp() override;

  // The codes the handler was called with since the last look.
  std::vector<PDFW_STATUS> Raised();
  // What the page's current content stream holds.
  std::string Content() const;
  // The value of an indirect object in the saved file.
  std::string ObjectText(void* obj);

  PDFW_Page page_ = nullptr;
};

// A counting allocator for PDFW_NewEx and PDFW_MMgr_New: it counts the
// blocks alive and fails every request from the `fail_at`-th on (counted from
// 0; negative: never).
namespace alloc {
void Reset(long fail_at = -1);
void FailFrom(long fail_at);
long Live();
long Count();
void* Alloc(PDFW_UINT size);
void Free(void* ptr);
}  // namespace alloc

// The bytes written into a memory stream.
std::string MemStreamBytes(PDFW_Stream stream);

// A memory stream on `mmgr` holding `bytes`.
PDFW_Stream MemStreamWith(PDFW_MMgr mmgr, const std::string& bytes, PDFW_UINT block = 0);

// What an object writes, through a fresh memory stream.
std::string Written(PDFW_MMgr mmgr, void* obj);

// The whole file a document saves, through PDFW_SaveToStream.
std::string SavedBytes(PDFW_Doc pdf);

// A folder removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

bool WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

// Outside checkers: true when the program is on PATH (or the Python module
// can be imported). Without it the test skips, and fails under CI=true.
bool HaveProgram(const std::string& name);
// The system's Python, for which the Debian package of pikepdf is installed
// (a python3 earlier on PATH may be another one).
std::string Python();
bool HavePythonModule(const std::string& module);

// Runs a command line whose arguments are the test's own paths; returns the
// exit status and the standard output (and error) in `output`.
int RunTool(const std::string& command, std::string* output);

// Pixels darker than mid-grey in the last width x height bytes of a
// portable grey map (the picture after its header).
size_t DarkPixels(const std::string& pgm, size_t width, size_t height);

// The file names in tests are the test's own: quoting keeps blanks harmless.
std::string Quote(const std::string& arg);

}  // namespace pdfwtest

// Skips the test (or fails it under CI) when an outside checker is missing.
#define PDFW_REQUIRE_TOOL(available, what)                                          \
  do {                                                                              \
    if (!(available)) {                                                             \
      if (qvtest::underCi())                                                        \
        FAIL() << what << " is missing (it belongs to the project's packages)";     \
      GTEST_SKIP() << what << " is not installed; run scripts/test.sh to install it"; \
    }                                                                               \
  } while (0)
