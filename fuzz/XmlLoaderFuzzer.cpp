// Feeds arbitrary bytes to the XML drawing loader as the root file of a dump:
// every input must end in a status, never in a crash, a hang or a read out of
// bounds. The loader reads files, so each input goes to one file of the
// process first.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/InitApp.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = [] {
    initApp();
    return "/tmp/qv_fuzz_xml_" + std::to_string(::getpid()) + ".xml";
  }();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr)
    return 0;
  if (size != 0)
    std::fwrite(data, 1, size, file);
  std::fclose(file);
  QVDbDatabase db(false, true);
  // Every failure is a status of the read.
  db.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  return 0;
}
