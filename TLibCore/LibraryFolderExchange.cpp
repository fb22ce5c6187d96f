// Folder import and export of a library, with the name map that carries
// display names and descriptions through the file system.
#include "Library.h"

#include "Paths.h"
#include "QV/TLibCore/Converters.h"
#include "QV/TLibCore/FileSystem.h"
#include "XmlNames.h"

#include <QV/Logger/FileName.h>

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
fs::path WrittenName(const ExportElemInfo& info, const std::wstring& extension,
                     const fs::path& folder) {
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
  return FileSystem::CreateUniqueName(folder, PathFromWide(name), reserved).filename();
}

bool SaveFileSNameMap(const NameMap& map, const fs::path& folder) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child(XmlNames::kNameMapRoot);
  for (const auto& [written, info] : map) {
    pugi::xml_node file = root.append_child(XmlNames::kNameMapItem);
    file.append_attribute(XmlNames::kNameMapFileName) = written.c_str();
    file.append_attribute(XmlNames::kNameMapElementName) = Converters::ToUtf8(info.name).c_str();
    if (!info.comment.empty())
      file.append_child(XmlNames::kNameMapComment).text() = Converters::ToUtf8(info.comment).c_str();
  }
  // Saved as every save writes a file, into a folder another may share.
  std::ostringstream text;
  doc.save(text, "\t", pugi::format_indent);
  return QVFileName::saveBytes(folder / XmlNames::kNameMapFile, text.str()).written();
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

struct ExportRun {
  Library& library;
  bool complete = true;

  void Export(const pugi::xml_node node, const fs::path& folder, NameMap& map) {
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
      std::error_code ec;
      if (unpacked.empty() || !fs::copy_file(unpacked, folder / written, fs::copy_options::none, ec) || ec) {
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
    std::error_code ec;
    if (!fs::create_directory(folder / written, ec) || ec) {
      complete = false;
      return;
    }
    map.emplace(written.native(), info);
    NameMap inner;
    for (const pugi::xml_node child : node.children())
      Export(child, folder / written, inner);
    if (!inner.empty() && !SaveFileSNameMap(inner, folder / written))
      complete = false;
  }
};

}  // namespace

bool Library::ExportFiles(const std::wstring& items, const fs::path& destination) {
  pugi::xml_document doc;
  if (!doc.load_buffer(items.data(), items.size() * sizeof(wchar_t), pugi::parse_default,
                       pugi::encoding_wchar))
    return false;
  ExportRun run{*this};
  // The destination itself gets no name map: its items keep the names asked for.
  NameMap top;
  run.Export(doc.first_child(), destination, top);
  return run.complete;
}
