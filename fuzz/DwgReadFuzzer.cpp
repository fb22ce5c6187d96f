// Feeds arbitrary bytes to the database's file reading as a DWG file: every
// input must end in a status or an error of the engine, never in a crash, a
// hang or a read out of bounds. Each input is read into a fresh database.
#include <QV/Base/Error.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/InitApp.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <unistd.h>

namespace {

// One file of this process, rewritten for every input.
const std::string& inputPath() {
  static const std::string path = "/tmp/qv_fuzz_dwg_" + std::to_string(::getpid()) + ".dwg";
  return path;
}

bool writeInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(inputPath().c_str(), "wb");
  if (file == nullptr)
    return false;
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool initialized = [] {
    initApp();
    return true;
  }();
  (void)initialized;
  if (!writeInput(data, size))
    return 0;
  const std::wstring path(inputPath().begin(), inputPath().end());
  QVDbDatabase db(false, true);
  try {
    db.ReadFile(path.c_str());
  } catch (const std::exception&) {
    // Errors the callers of the read report.
  } catch (const QVError&) {
  }
  return 0;
}
