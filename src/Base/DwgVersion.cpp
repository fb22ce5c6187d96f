#include <QV/Base/DwgVersion.h>

#include <QV/Base/Hooks.h>

namespace QVDB {

namespace {

// Indexed by version - kFirstVersion; null where a version has no magic.
constexpr int kFirstVersion = 20;
constexpr const char* kMagics[] = {
    "AC1013",  // 20
    "AC1014",  // 21
    "AC1500",  // 22
    "AC1015",  // 23
    "AC1018",  // 24
    "AC1018",  // 25
    "AC701a",  // 26
    "AC1021",  // 27
    nullptr,   // 28
    "AC1024",  // 29
    nullptr,   // 30
    "AC1027",  // 31
    nullptr,   // 32
    "AC1032",  // 33
};
constexpr int kMagicCount = sizeof kMagics / sizeof kMagics[0];

}  // namespace

const char* GetFileFormatVersionAsString(AcDbDwgVersion version) {
  const int index = static_cast<int>(version) - kFirstVersion;
  if (index < 0 || index >= kMagicCount || kMagics[index] == nullptr)
    custom_fatal(__FILE__, __LINE__, "GetFileFormatVersionAsString");
  return kMagics[index];
}

std::string printableVersionText(const char* text) {
  constexpr std::size_t kShown = 16;
  std::string shown;
  for (std::size_t i = 0; text != nullptr && text[i] != 0 && i < kShown; ++i)
    shown += text[i] >= 0x20 && text[i] < 0x7F ? text[i] : '?';
  return shown;
}

}  // namespace QVDB
