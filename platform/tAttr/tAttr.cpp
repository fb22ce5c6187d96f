// Stand-in for Tarven's attribute library: its ExportLib writes a small
// library into the target folder and names it. What it does is chosen
// through the environment (see README.md).
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int UI_AppVersion();

namespace {

const char* Setting(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file)
    return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

bool MakeFolder(const std::string& path) {
  return ::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

// The file name of the source without its extension.
std::string BaseName(const std::string& source) {
  const std::size_t slash = source.rfind('/');
  std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// A folder with a name map and an element it does not list, and an element
// at the top.
void WriteLibrary(const std::string& target, const std::string& base) {
  const std::string fasteners = target + "/Fasteners";
  if (!MakeFolder(target) || !MakeFolder(fasteners))
    return;
  WriteFile(fasteners + "/Bolt.frw", "bolt of " + base + "\n");
  WriteFile(fasteners + "/Nut.frw", "nut of " + base + "\n");
  WriteFile(fasteners + "/FileNameMap.xml",
            "<?xml version=\"1.0\"?>\n<FileNamesMap>\n"
            "\t<File FileName=\"Bolt.frw\" ElementName=\"Bolt M10\">\n"
            "\t\t<Comment>hexagon head</Comment>\n\t</File>\n</FileNamesMap>\n");
  WriteFile(target + "/Plate.m3d", "plate of " + base + "\n");
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void ExportLib(const char* source,
                                                                 const char* target, char* name,
                                                                 int size) {
  const std::string from = source ? source : "";
  const std::string to = target ? target : "";
  if (const char* record = Setting("TATTR_RECORD")) {
    WriteFile(record, from + "\n" + to + "\n" + std::to_string(size) + "\n" +
                          "UI_App " + std::to_string(UI_AppVersion()) + "\n");
  }
  if (!Setting("TATTR_NO_FILES"))
    WriteLibrary(to, BaseName(from));
  if (!name || size <= 0)
    return;
  if (Setting("TATTR_FILL_NAME")) {
    // The whole buffer and no NUL: a caller must stop at the buffer's end.
    std::memset(name, 'L', static_cast<std::size_t>(size));
    return;
  }
  const char* given = Setting("TATTR_NAME");
  const std::string text = given ? given : BaseName(from);
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size) - 1);
  std::memcpy(name, text.data(), length);
  name[length] = '\0';
}
