/*
 * Creates memory managers, documents and pages for tests and turns what the library wrote back
 * into strings that can be compared. Handler calls collect in a HandlerLog, while memory streams,
 * page contents and saved files are flattened through MemStreamBytes. The checks for outside
 * programs and Python modules go through RunTool and judge by its exit status. The counting
 * allocator keeps its numbers in file-level variables, so they carry over from one test to the
 * next until alloc::Reset is called.
 */
#include "support/PdfwTestSupport.h"

#include "QvTestData.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ftw.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace pdfwtest {

void RecordingHandler(PDFW_STATUS code, PDFW_STATUS detail, void* user_data) {
  auto* log = static_cast<HandlerLog*>(user_data);
  log->calls.push_back({code, detail});
  // While PDFW_New is still running, `doc` is null: an error raised then is recorded but not
  // reset.
  if (log->reset && log->doc)
    PDFW_ResetError(log->doc);
}

// The exception leaves through the library function that raised the error, so the code after its
// handler call does not run.
void ThrowingHandler(PDFW_STATUS code, PDFW_STATUS detail, void*) {
  throw PdfwException{code, detail};
}

namespace alloc {
namespace {
long g_live = 0;
long g_count = 0;
long g_fail_at = -1;
}  // namespace

void Reset(long fail_at) {
  g_live = 0;
  g_count = 0;
  g_fail_at = fail_at;
}

// Unlike Reset this keeps the counters, so the limit is compared with the requests made since the
// last Reset: FailFrom(Count()) refuses the next one.
void FailFrom(long fail_at) {
  g_fail_at = fail_at;
}

long Live() {
  return g_live;
}

long Count() {
  return g_count;
}

void* Alloc(PDFW_UINT size) {
  // With a limit of 2, requests 0 and 1 succeed and request 2 and later ones return null. Refused
  // requests are counted too, so Count() gives requests made, not blocks granted.
  if (g_fail_at >= 0 && g_count >= g_fail_at) {
    ++g_count;
    return nullptr;
  }
  ++g_count;
  // malloc(0) may return null, which would look like a failed request; one byte avoids that.
  void* p = std::malloc(size ? size : 1);
  if (p)
    ++g_live;
  return p;
}

void Free(void* ptr) {
  // A null pointer was not counted as a live block, so it must not lower the balance.
  if (ptr)
    --g_live;
  std::free(ptr);
}
}  // namespace alloc

void MMgrFixture::SetUp() {
  PDFW_Error_Init(&error_, nullptr);
  mmgr_ = PDFW_MMgr_New(&error_, 0, nullptr, nullptr);
  ASSERT_NE(mmgr_, nullptr);
}

void MMgrFixture::TearDown() {
  PDFW_MMgr_Free(mmgr_);
}

void DocFixture::SetUp() {
  pdf_ = PDFW_New(RecordingHandler, &log_);
  ASSERT_NE(pdf_, nullptr);
  // Filled in last because the handle exists only now; RecordingHandler needs it to reset errors.
  log_.doc = pdf_;
}

void DocFixture::TearDown() {
  PDFW_Free(pdf_);
}

void PageFixture::SetUp() {
  DocFixture::SetUp();
  page_ = PDFW_AddPage(pdf_);
  ASSERT_NE(page_, nullptr);
}

std::vector<PDFW_STATUS> PageFixture::Raised() {
  std::vector<PDFW_STATUS> codes;
  for (const HandlerCall& c : log_.calls)
    codes.push_back(c.code);
  // Emptying the log makes the next call report only what was raised after this one.
  log_.calls.clear();
  return codes;
}

std::string PageFixture::Content() const {
  return MemStreamBytes(static_cast<PDFW_PageAttr>(page_->attr)->stream);
}

std::string PageFixture::ObjectText(void* obj) {
  // Each call saves the document anew, so the text shows the object's present state. A failed save
  // gives an empty string and ends in "<not in file>".
  const std::string saved = SavedBytes(pdf_);
  const std::string head = std::to_string(PDFW_ObjHeader(obj)->obj_id & PDFW_OBJ_ID_MASK) + " 0 obj\n";
  // The leading line break ties the number to the start of a line; otherwise "1 0 obj" would also
  // match inside "11 0 obj".
  const size_t at = saved.find("\n" + head);
  if (at == std::string::npos)
    return "<not in file>";
  const size_t start = at + 1 + head.size();
  return saved.substr(start, saved.find("\nendobj\n", start) - start);
}

std::string MemStreamBytes(PDFW_Stream stream) {
  std::string out;
  for (PDFW_UINT i = 0; i < PDFW_MemStream_GetBufCount(stream); ++i) {
    PDFW_UINT len = 0;
    PDFW_BYTE* block = PDFW_MemStream_GetBufPtr(stream, i, &len);
    out.append(reinterpret_cast<const char*>(block), len);
  }
  return out;
}

PDFW_Stream MemStreamWith(PDFW_MMgr mmgr, const std::string& bytes, PDFW_UINT block) {
  PDFW_Stream stream = PDFW_MemStream_New(mmgr, block);
  if (stream && !bytes.empty())
    PDFW_Stream_Write(stream, reinterpret_cast<const PDFW_BYTE*>(bytes.data()),
                      static_cast<PDFW_UINT>(bytes.size()));
  return stream;
}

std::string Written(PDFW_MMgr mmgr, void* obj) {
  PDFW_Stream stream = PDFW_MemStream_New(mmgr, 0);
  PDFW_Obj_Write(obj, stream, nullptr);
  std::string out = MemStreamBytes(stream);
  PDFW_Stream_Free(stream);
  return out;
}

std::string SavedBytes(PDFW_Doc pdf) {
  if (PDFW_SaveToStream(pdf) != PDFW_OK)
    return {};
  return MemStreamBytes(pdf->stream);
}

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  return std::remove(path);
}

}  // namespace

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string templ = std::string(base && *base ? base : "/tmp") + "/pdfw_test_XXXXXX";
  std::vector<char> buf(templ.begin(), templ.end());
  // mkdtemp replaces the X's in place and so needs a writable, null-terminated buffer. If it
  // fails, path_ stays empty and the destructor removes nothing.
  buf.push_back(0);
  if (mkdtemp(buf.data()))
    path_ = buf.data();
}

TempDir::~TempDir() {
  // FTW_DEPTH visits a folder's contents before the folder, which can be removed only when empty;
  // FTW_PHYS removes symbolic links instead of following them.
  if (!path_.empty())
    nftw(path_.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Quote(const std::string& arg) {
  std::string out = "'";
  for (char c : arg) {
    // Nothing can be escaped within single quotes, so the quote is closed, an escaped one added
    // and the quoting reopened: it's becomes 'it'\''s'.
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

int RunTool(const std::string& command, std::string* output) {
  std::string line = command + " 2>&1";
  FILE* pipe = popen(line.c_str(), "r");
  if (!pipe)
    return -1;
  std::string text;
  char buf[4096];
  size_t n;
  // The output is read to its end before pclose, since a child blocked on a full pipe would not
  // exit.
  while ((n = fread(buf, 1, sizeof(buf), pipe)) > 0)
    text.append(buf, n);
  const int status = pclose(pipe);
  if (output)
    *output = text;
  // A command ended by a signal gives -1, as does a pipe that could not be opened.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HaveProgram(const std::string& name) {
  return RunTool("command -v " + Quote(name), nullptr) == 0;
}

std::string Python() {
  return access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
}

bool HavePythonModule(const std::string& module) {
  return RunTool(Python() + " -c " + Quote("import " + module), nullptr) == 0;
}

size_t DarkPixels(const std::string& pgm, size_t width, size_t height) {
  const size_t n = width * height;
  // Too little data gives 0, the same answer as a picture without dark pixels.
  if (pgm.size() < n)
    return 0;
  size_t dark = 0;
  // Counting from the end skips the header without parsing it. The cast matters where char is
  // signed: a light 200 would otherwise be negative and count as dark.
  for (size_t i = pgm.size() - n; i < pgm.size(); ++i)
    dark += static_cast<unsigned char>(pgm[i]) < 128;
  return dark;
}

}  // namespace pdfwtest
