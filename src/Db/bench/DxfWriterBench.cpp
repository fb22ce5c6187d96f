// Writing whole drawings as ASCII DXF into memory: a drawing of 20,000
// xrecords of mixed values (texts, points, doubles, integers, references),
// and the largest shared DWG drawing when the shared folder is there. The
// rate is the DXF bytes written per second.
#include <QV/Db/DbAsciiDxfFiler.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDxfWriter.h>
#include <QV/Db/DbXrecord.h>
#include <QV/Db/InitApp.h>
#include <QV/Db/RWStream.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "Database/DatabaseImpl.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

constexpr int kXrecords = 20000;

// One xrecord's values: a text, a point, two doubles, integers and a
// reference to the previous xrecord.
void fill(QVDbXrecord* xrecord, int i, QVDbObjectId previous, QVDbDatabase* db) {
  const ResBufChain head(
      ResBufHelper::newString(1, QVDB::String((L"record number " + std::to_wstring(i)).c_str())));
  resbuf* tail = head.get();
  const auto add = [&tail](int code) {
    tail->next = newRb(code);
    tail = tail->next;
    return tail;
  };
  ResBufHelper::set3DPoint(add(10), QVGePoint3d(i * 0.125, i / 3.0, -i * 1e-3));
  ResBufHelper::setDouble(add(40), 1.0 / (i + 1));
  ResBufHelper::setDouble(add(41), i * 1234.5678);
  ResBufHelper::setInt16(add(70), static_cast<short>(i % 1000));
  ResBufHelper::setInt32(add(90), i * 7);
  if (!previous.isNull())
    ResBufHelper::setObjectId(add(330), previous);
  xrecord->setFromRbChain(*head, db);
}

std::unique_ptr<QVDbDatabase> xrecordDrawing() {
  initApp();
  auto db = std::make_unique<QVDbDatabase>(false, true);
  auto* root = new QVDbDictionary;
  QVDbObjectId rootId;
  db->addAcDbObject(rootId, root);
  QVDbDatabaseImpl::getImpl(db.get())->setNamedObjectsDictionaryId(rootId);
  QVDbObjectId previous;
  for (int i = 0; i < kXrecords; ++i) {
    auto* xrecord = new QVDbXrecord;
    const QVDbObjectId id = root->setAt((L"R" + std::to_wstring(i)).c_str(), xrecord);
    fill(xrecord, i, previous, db.get());
    previous = id;
  }
  return db;
}

std::string largestDrawing() {
  const char* dir = std::getenv("QV_TESTDATA_DIR");
  const std::string base = dir != nullptr ? dir : "../shared/testdata/drawings";
  return base + "/libopencad/tests/data/r2000/24127_circles_128_lines.dwg";
}

// Memory that only takes bytes, like a file opened for writing.
class Sink : public IQVDbRWFileBuf {
 public:
  explicit Sink(std::string& bytes) : m_bytes(bytes) { m_bytes.clear(); }
  void Close() override {}
  bool IsOpen() override { return true; }
  unsigned char* GetData() override { return reinterpret_cast<unsigned char*>(&m_bytes[0]); }
  uint64_t GetSize() override { return m_bytes.size(); }
  long Seek(long, QVDB::SeekType) override { return Tell(); }
  long Tell() override { return static_cast<long>(m_bytes.size()); }
  bool IsEof() override { return true; }
  unsigned char GetByte() override { return 0; }
  void GetBytes(void*, unsigned int) override {}
  void PutByte(unsigned char byte) override { m_bytes += static_cast<char>(byte); }
  void PutBytes(const void* src, unsigned int count) override { m_bytes.append(static_cast<const char*>(src), count); }
  void Truncate() override {}
  long Rewind() override { return 0; }

 private:
  std::string& m_bytes;
};

// The bytes of one whole DXF file of the drawing; the memory is kept from
// one file to the next, as a file's would be.
std::uint64_t writeOnce(QVDbDatabase* db) {
  static std::string bytes;
  Sink buffer(bytes);
  QVDbRWStream stream(buffer);
  QVDbAsciiDxfFiler filer;
  QVDbDxfWriter writer;
  writer.setFiler(&filer);
  writer.setStream(&stream);
  writer.writeDatabase(db);
  return buffer.GetSize();
}

void run(benchmark::State& state, QVDbDatabase* db) {
  std::uint64_t bytes = 0;
  for (auto _ : state)
    bytes += writeOnce(db);
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.counters["file_bytes"] = static_cast<double>(bytes / state.iterations());
}

void BM_WriteXrecordDrawing(benchmark::State& state) {
  static std::unique_ptr<QVDbDatabase> db = xrecordDrawing();
  run(state, db.get());
}
BENCHMARK(BM_WriteXrecordDrawing)->Unit(benchmark::kMillisecond);

void BM_WriteSharedDrawing(benchmark::State& state) {
  static std::unique_ptr<QVDbDatabase> db = [] {
    initApp();
    const std::string path = largestDrawing();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
      return std::unique_ptr<QVDbDatabase>();
    auto read = std::make_unique<QVDbDatabase>(false, true);
    if (read->ReadFile(std::wstring(path.begin(), path.end()).c_str()) != QVDB::eOk)
      return std::unique_ptr<QVDbDatabase>();
    return read;
  }();
  if (!db) {
    state.SkipWithError("the shared drawing 24127_circles_128_lines.dwg was not found or read");
    return;
  }
  run(state, db.get());
}
BENCHMARK(BM_WriteSharedDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
