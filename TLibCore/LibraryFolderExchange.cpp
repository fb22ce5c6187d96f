// Folder import and export of a library, with the name map that carries
// display names and descriptions through the file system.
#include "Library.h"

#include "Paths.h"
#include "QV/TLibCore/Converters.h"
#include "QV/TLibCore/FileSystem.h"
#include "XmlNames.h"

#include <QV/Logger/FileName.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

struct ElemInfo {
  std::wstring name;
  std::wstring comment;
  fs::path fileName;
};

struct ExportElemInfo {
  std::wstring name;
  std::wstring comment;
};

// Written name (UTF-8, so that the map's order is the byte order) to item.
using NameMap = std::map<std::string, ExportElemInfo>;

// The name map of one source folder.
class LibElementNameGenerator {
 public:
  explicit LibElementNameGenerator(const fs::path& folder) {
    // A missing or broken map leaves every file its own name.
    if (!m_doc.load_file((folder / XmlNames::kNameMapFile).c_str()))
      m_doc.reset();
  }

  void GetElInfo(const fs::path& fileName, ElemInfo& info) const {
    info.name = WideFromPath(fileName);
    info.comment.clear();
    const std::string& wanted = fileName.native();
    for (const pugi::xml_node file : m_doc.child(XmlNames::kNameMapRoot).children(XmlNames::kNameMapItem)) {
      if (wanted != file.attribute(XmlNames::kNameMapFileName).value())
        continue;
      if (const pugi::xml_attribute name = file.attribute(XmlNames::kNameMapElementName))
        info.name = Converters::FromUtf8(name.value());
      info.comment = Converters::FromUtf8(file.child(XmlNames::kNameMapComment).text().get());
      return;
    }
  }

 private:
  pugi::xml_document m_doc;
};

pugi::xml_node AddElementNode(pugi::xml_node parent, const ElemInfo& info, bool folder) {
  const std::string name = Converters::ToUtf8(info.name);
  const char* kind = folder ? XmlNames::kFolder : XmlNames::kElement;
  for (const pugi::xml_node child : parent.children()) {
    const pugi::xml_attribute displayName = child.attribute(XmlNames::kDisplayName);
    if (!displayName || name != displayName.value())
      continue;
    // Of the other kind: what would go below it is dropped.
    return std::string(child.name()) == kind ? child : pugi::xml_node();
  }
  pugi::xml_node node = parent.append_child(kind);
  node.append_attribute(XmlNames::kDisplayName) = name.c_str();
  if (!folder)
    node.append_attribute(XmlNames::kFile) = info.fileName.c_str();
  if (!info.comment.empty())
    node.append_child(XmlNames::kDescription).text() = Converters::ToUtf8(info.comment).c_str();
  return node;
}

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return !b.empty() && fs::equivalent(a, b, ec);
}

// The name under which an item is written into `folder`: characters that
// file systems or the editor's own paths do not take become '@', the
// extension is kept, and a name that something already holds (a file of an
// earlier export, an item of this one, the map's own file) is numbered.
// Empty when the item cannot get a name.
fs::path WrittenName(const ExportElemInfo& info, const std::wstring& extension, int folder) {
  std::wstring name = info.name;
  for (wchar_t& ch : name) {
    switch (ch) {
      case L'/': case L'<': case L'>': case L'"': case L'*': case L'?': case L':': case L'|':
        ch = L'@';
        break;
      default:
        break;
    }
  }
  if (WideFromPath(PathFromWide(name).extension()) != extension)
    name += extension;
  if (name.empty() || name == L"." || name == L"..")
    return {};
  const auto reserved = [](const fs::path& candidate) {
    return candidate == XmlNames::kNameMapFile;
  };
  return FileSystem::CreateUniqueNameIn(folder, PathFromWide(name), reserved);
}

// A new file `name` of the folder open as `folder`, made as a new file is
// (never over anything there, never through a link), filled by `fill` and
// given the mode of a new file once written.
bool WriteNewFile(int folder, const fs::path& shown, const fs::path& name, const std::function<int(int)>& fill) {
  const int file = QVFileName::makeFileIn(folder, name.c_str());
  if (file < 0)
    return false;
  QVFileName::detail::seam(QVFileName::SaveStep::kMade, shown, name.native(), shown / name);
  const bool written = fill(file) == 0 && ::fchmod(file, QVFileName::detail::newFileMode()) == 0;
  return ::close(file) == 0 && written;
}

bool SaveFileSNameMap(const NameMap& map, int folder, const fs::path& shown) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child(XmlNames::kNameMapRoot);
  for (const auto& [written, info] : map) {
    pugi::xml_node file = root.append_child(XmlNames::kNameMapItem);
    file.append_attribute(XmlNames::kNameMapFileName) = written.c_str();
    file.append_attribute(XmlNames::kNameMapElementName) = Converters::ToUtf8(info.name).c_str();
    if (!info.comment.empty())
      file.append_child(XmlNames::kNameMapComment).text() = Converters::ToUtf8(info.comment).c_str();
  }
  // Into the folder the export has just made: a new file there.
  std::ostringstream text;
  doc.save(text, "\t", pugi::format_indent);
  const std::string bytes = text.str();
  return WriteNewFile(folder, shown, XmlNames::kNameMapFile,
                      [&](int file) { return QVFileName::writeAll(file, bytes); });
}

}  // namespace

std::size_t Library::AddFileStruct(pugi::xml_node node, const fs::path& source, bool copy) {
  const LibElementNameGenerator names(source);
  const fs::path ownFolder = GetTmpFolder();
  std::size_t count = 0;
  std::error_code ec;
  fs::directory_iterator it(source, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path& path = it->path();
    const fs::file_status status = it->symlink_status(ec);
    // Links are not followed: a link to a folder above would never end.
    if (ec || fs::is_symlink(status))
      continue;
    ElemInfo info;
    names.GetElInfo(path.filename(), info);
    if (fs::is_directory(status)) {
      // The library's own folder lies below the system's temporary one.
      if (SameFile(path, ownFolder))
        continue;
      count += AddFileStruct(AddElementNode(node, info, true), path, copy);
    } else if (fs::is_regular_file(status) && path.filename() != XmlNames::kNameMapFile) {
      const fs::path internalName = FormFileName(path);
      if (internalName.empty() || !AddFile(path, WideFromPath(internalName), copy))
        continue;  // an element without its file would point at nothing
      info.fileName = internalName;
      AddElementNode(node, info, false);
      ++count;
    }
  }
  return count;
}

namespace {

// The export writes into the folders it makes relative to their
// descriptors, each made new and private while it is filled: a user who may
// write the destination and moves one away, or puts a link in its place,
// turns no file aside.
struct ExportRun {
  Library& library;
  bool complete = true;

  // `folder` open, `shown` its path as the user named it.
  void Export(const pugi::xml_node node, int folder, const fs::path& shown, NameMap& map) {
    const pugi::xml_attribute displayName = node.attribute(XmlNames::kDisplayName);
    const ExportElemInfo info{Converters::FromUtf8(displayName.value()),
                              Converters::FromUtf8(node.child(XmlNames::kDescription).text().get())};
    if (std::string(node.name()) == XmlNames::kElement) {
      const pugi::xml_attribute file = node.attribute(XmlNames::kFile);
      const std::wstring internalName = Converters::FromUtf8(file.value());
      if (!displayName || !file || !Library::IsPlainFileName(internalName))
        return;
      const fs::path written =
          WrittenName(info, WideFromPath(PathFromWide(internalName).extension()), folder);
      if (written.empty())
        return;
      fs::path unpacked;
      library.GetTmpFileName(internalName, unpacked);
      // From the library's own private folder.
      const int source = unpacked.empty() ? -1 : ::open(unpacked.c_str(), O_RDONLY | O_CLOEXEC);
      const bool copied = source >= 0 && WriteNewFile(folder, shown, written, [&](int file) {
                            return QVFileName::copyAll(source, file);
                          });
      if (source >= 0)
        ::close(source);
      if (!copied) {
        complete = false;
        return;
      }
      map.emplace(written.native(), info);
      return;
    }
    if (!displayName || !node.first_child())
      return;
    const fs::path written = WrittenName(info, std::wstring(), folder);
    if (written.empty())
      return;
    int error = 0;
    const int inner = QVFileName::makeOwnFolderIn(folder, shown, written.c_str(), error);
    if (inner < 0) {
      complete = false;
      return;
    }
    map.emplace(written.native(), info);
    NameMap innerMap;
    for (const pugi::xml_node child : node.children())
      Export(child, inner, shown / written, innerMap);
    if (!innerMap.empty() && !SaveFileSNameMap(innerMap, inner, shown / written))
      complete = false;
    // Open to others as a folder the user makes, once filled.
    if (::fchmod(inner, 0777 & ~QVFileName::detail::processMask()) != 0)
      complete = false;
    ::close(inner);
  }
};

}  // namespace

bool Library::ExportFiles(const std::wstring& items, const fs::path& destination) {
  pugi::xml_document doc;
  if (!doc.load_buffer(items.data(), items.size() * sizeof(wchar_t), pugi::parse_default,
                       pugi::encoding_wchar))
    return false;
  // The destination the user chose, links followed as they lead there.
  const int folder = ::open(destination.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0)
    return false;
  ExportRun run{*this};
  // The destination itself gets no name map: its items keep the names asked for.
  NameMap top;
  run.Export(doc.first_child(), folder, destination, top);
  ::close(folder);
  return run.complete;
}
