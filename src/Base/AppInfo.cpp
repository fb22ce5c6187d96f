/*
 * Zeroes the fixed blocks and integers on construction and dumps the four strings as one XML
 * element.
 */
#include <QV/Base/AppInfo.h>

#include <QV/XmlIO/IQVXmlDBFiler.h>

#include <cstring>
#include <string>

namespace QVDB {

namespace {

// Passing the length keeps zero characters inside the text.
std::wstring wide(const String& text) { return std::wstring(text.c_str(), text.length()); }

}  // namespace

AppInfo::AppInfo() : firstInteger(0), secondInteger(0) {
  std::memset(versionBlock, 0, sizeof versionBlock);
  std::memset(commentBlock, 0, sizeof commentBlock);
  std::memset(productBlock, 0, sizeof productBlock);
}

AppInfo::~AppInfo() = default;

void AppInfo::WriteXmlDump(IQVXmlDBFiler& filer) {
  IQVXmlDBFiler* node = filer.AddChildFiler(L"QvAppInfo");
  // Without a child node there is nowhere to write, so the dump is skipped silently.
  if (node == nullptr)
    return;
  node->WriteString(wide(name), L"Name", -1, false);
  node->WriteString(wide(version), L"Version", -1, false);
  node->WriteString(wide(comment), L"Comment", -1, false);
  node->WriteString(wide(product), L"Product", -1, false);
}

}  // namespace QVDB
