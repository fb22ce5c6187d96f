// Feeds arbitrary bytes to the DWG/DXF import as Tarven runs it: the input
// goes to a file, the import plug-in's converter reads it into a new Tarven
// document of the stand-in host, which is started afresh for every input.
// Every input must end in the converter's answer, never in a crash, a hang,
// an exception that crosses into Tarven or a read out of bounds.
#include "QVSImpMain.h"

#include <tvapi/tvapi.h>
#include <tvhost/Host.h>
#include <tvhost/ScratchRoot.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

// Import command ids of Tarven's open machinery.
constexpr int kReadDxf = 3;
constexpr int kReadDwg = 7;

struct Scratch {
  // The host's folders and the files of one input, removed at exit.
  tvhost::ScratchRoot root{"qv_fuzz_import"};
  std::filesystem::path dwg = root.folder() / "input.dwg";
  std::filesystem::path dxf = root.folder() / "input.dxf";
  std::filesystem::path document = root.folder() / "input.frw";
};

Scratch& scratch() {
  static Scratch* s = new Scratch;
  static const bool removed = [] {
    std::atexit([] { delete s; });
    return true;
  }();
  (void)removed;
  return *s;
}

bool write(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr)
    return false;
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Scratch& s = scratch();
  // A DWG file starts with its version; anything else goes to the DXF read,
  // as Tarven picks the command by the file's type.
  const bool dwg = size >= 2 && data[0] == 'A' && data[1] == 'C';
  const std::filesystem::path& input = dwg ? s.dwg : s.dxf;
  std::error_code ignored;
  std::filesystem::remove(s.document, ignored);
  if (!write(input, data, size))
    return 0;
  tvhost::Reset();
  tvapi::ILibraryConverter* converter = GetImportConverter();
  if (converter == nullptr)
    return 0;
  // Tarven's side, as tvhost runs a conversion: held for the call, asked
  // about unloading, released.
  converter->AddRef();
  converter->Convert(input.wstring(), s.document.wstring(), dwg ? kReadDwg : kReadDxf, false);
  converter->CanUnloadLibrary();
  converter->Release();
  // The document closed and the log emptied before the next input: what an
  // input leaves allocated is then a leak libFuzzer can tell apart.
  tvhost::Reset();
  std::filesystem::remove(input, ignored);
  return 0;
}
