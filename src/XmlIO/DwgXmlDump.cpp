#include <QV/XmlIO/DwgXmlDump.h>

#include "FsPath.h"
#include "XmlText.h"

#include <QV/Logger/Log.h>
#include <QV/XmlIO/FS.h>
#include <QV/XmlIO/XmlIOMessages.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

using namespace QVXmlIOMessages;

const wchar_t kObjectsSection[] = L"AcDb:AcDbObjects";

// UTF-8 for log lines; never throws.
std::string printable(const std::wstring& text) {
  std::string out;
  QVXmlText::toXmlUtf8(text, out);
  return out;
}

void logCantCreate(const std::wstring& folder) {
  Log::Get("xml")->error(kCantCreateDirectory, printable(folder).c_str());
}

bool copyPath(const std::wstring& path, wchar_t* buffer, unsigned long capacity) {
  if (!buffer || path.size() >= capacity)
    return false;
  std::fill(buffer, buffer + capacity, L'\0');
  std::copy(path.begin(), path.end(), buffer);
  return true;
}

// The escaped file-system form of a section or file name; names that would
// step out of their folder ("", ".", "..") are refused.
bool fsNameOf(const std::wstring& name, std::wstring& fsName) {
  std::wstring escaped;
  if (!QVFS::StringToFSName(SectionNameToFsName(name), escaped))
    return false;
  if (escaped.empty() || escaped == L"." || escaped == L"..") {
    Log::Get("xml")->error(kBadFsName, printable(name).c_str());
    return false;
  }
  fsName.swap(escaped);
  return true;
}

}  // namespace

std::wstring SectionNameToFsName(const std::wstring& name) {
  if (name.compare(0, 5, L"AcDb:") == 0)
    return name.substr(5);
  if (name.compare(0, 7, L"*1AcDb:") == 0)
    return name.substr(7);
  return name;
}

std::wstring FsNameToSectionName(const std::wstring& name) {
  if (name.find(L"AcDb:") != std::wstring::npos)
    return name;
  return L"AcDb:" + name;
}

bool ForReplace(wchar_t c) { return c == L'\\'; }

QVDwgXmlDump::QVDwgXmlDump(const wchar_t* drawingPath, bool create, const wchar_t* suffix) {
  m_drawingPath = drawingPath ? drawingPath : L"";
  const std::wstring extension = suffix ? suffix : L"";
  m_rootDir = m_drawingPath + extension;
  m_tempDir = m_rootDir + L"/temp";
  m_sectionMapFile = m_tempDir + L"/sections_map.xml";
  m_pageMapFile = m_tempDir + L"/pages_map.xml";
  m_sectionsDir = m_rootDir + L"/sections";

  std::wstring slashed = m_drawingPath;
  std::replace_if(slashed.begin(), slashed.end(), ForReplace, L'/');
  const std::wstring::size_type slash = slashed.rfind(L'/');
  const std::wstring fileName = slash == std::wstring::npos ? slashed : slashed.substr(slash + 1);
  m_rootXmlName = fileName.size() >= 3 ? fileName.substr(0, fileName.size() - 3) + L"xml" : fileName + L".xml";
  m_rootXmlFile = m_rootDir + L"/" + m_rootXmlName;

  if (!create)
    return;
  // Without a suffix the root folder would be the drawing itself.
  if (extension.empty()) {
    m_bRefused = true;
    logCantCreate(m_rootDir);
    return;
  }
  createFolders();
}

QVDwgXmlDump::~QVDwgXmlDump() { Close(); }

bool QVDwgXmlDump::isEarlierDump() const {
  const std::filesystem::path root = QVFsPath::toPath(m_rootDir);
  std::error_code error;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(root, error)) || error)
    return false;
  const std::string names[] = {QVFsPath::toUtf8(m_rootXmlName), "temp", "sections", "xrefs"};
  std::filesystem::directory_iterator it(root, error);
  if (error)
    return false;
  for (const auto& entry : it) {
    const std::string name = entry.path().filename().string();
    if (std::find(std::begin(names), std::end(names), name) == std::end(names))
      return false;
  }
  return true;
}

void QVDwgXmlDump::createFolders() {
  m_bValid = true;
  if (QVFS::IsDirectoryExists(m_rootDir.c_str())) {
    if (!isEarlierDump()) {
      m_bValid = false;
      m_bRefused = true;
      Log::Get("xml")->error(kNotAnEarlierDump, printable(m_rootDir).c_str(), printable(m_drawingPath).c_str());
      return;
    }
    QVFS::QVRemoveDirectory(m_rootDir.c_str());
  }
  if (!QVFS::QVCreateDirectory(m_rootDir.c_str())) {
    m_bValid = false;
    logCantCreate(m_rootDir);
  }
  for (const std::wstring* folder : {&m_sectionsDir, &m_tempDir}) {
    if (!QVFS::QVCreateDirectory(folder->c_str())) {
      m_bValid = false;
      logCantCreate(*folder);
    }
  }
  if (!m_bValid)
    return;
  m_pIndexFiler = std::make_unique<QVDB2XmlWriter>(m_rootXmlFile, kQvdbDocumentRoot);
  m_pSectionMapFiler = std::make_unique<QVDB2XmlWriter>(m_sectionMapFile, kQvdbDocumentRoot);
  m_pPageMapFiler = std::make_unique<QVDB2XmlWriter>(m_pageMapFile, kQvdbDocumentRoot);
}

void QVDwgXmlDump::Close() {
  m_pIndexFiler.reset();
  m_pSectionMapFiler.reset();
  m_pPageMapFiler.reset();
  for (auto& entry : m_sectionFilers)
    entry.second.reset();
  m_sectionFilers.clear();
  m_bClosed = true;
}

QVDB2XmlWriter* QVDwgXmlDump::IndexFiler() const { return m_pIndexFiler.get(); }
QVDB2XmlWriter* QVDwgXmlDump::SectionMapFiler() const { return m_pSectionMapFiler.get(); }
QVDB2XmlWriter* QVDwgXmlDump::PageMapFiler() const { return m_pPageMapFiler.get(); }

bool QVDwgXmlDump::sectionPath(const std::wstring& section, std::wstring& folder, std::wstring& fsName) const {
  if (m_bRefused || !fsNameOf(section, fsName))
    return false;
  const std::wstring& base = m_tempSections.count(section) ? m_tempDir : m_sectionsDir;
  folder = base + L"/" + fsName;
  return true;
}

bool QVDwgXmlDump::makeSectionFolder(const std::wstring& folder, const std::wstring& fsName) {
  if (QVFS::IsDirectoryExists(folder.c_str()))
    return true;
  if (!QVFS::QVCreateDirectory(folder.c_str())) {
    logCantCreate(folder);
    return false;
  }
  std::FILE* bin = std::fopen(QVFsPath::toUtf8(folder + L"/" + fsName + L".bin").c_str(), "wb");
  if (bin)
    std::fclose(bin);
  return true;
}

bool QVDwgXmlDump::sectionFolder(const std::wstring& section, std::wstring& folder) {
  std::wstring fsName;
  return sectionPath(section, folder, fsName) && makeSectionFolder(folder, fsName);
}

bool QVDwgXmlDump::SectionDir(const wchar_t* section, wchar_t* buffer, unsigned long capacity) {
  std::wstring folder, fsName;
  if (!section || !sectionPath(section, folder, fsName) || !buffer || folder.size() >= capacity)
    return false;
  return makeSectionFolder(folder, fsName) && copyPath(folder, buffer, capacity);
}

QVDB2XmlWriter* QVDwgXmlDump::SectionFiler(const wchar_t* section) {
  // A closed dump has written its files; a new writer would truncate one.
  if (!section || m_bClosed)
    return nullptr;
  const auto found = m_sectionFilers.find(section);
  if (found != m_sectionFilers.end())
    return found->second.get();
  std::unique_ptr<QVDB2XmlWriter> writer;
  std::wstring folder, fsName;
  if (sectionPath(section, folder, fsName) && makeSectionFolder(folder, fsName))
    writer = std::make_unique<QVDB2XmlWriter>(folder + L"/" + fsName + L".xml", kQvdbDocumentRoot);
  QVDB2XmlWriter* raw = writer.get();
  m_sectionFilers.emplace(section, std::move(writer));
  return raw;
}

bool QVDwgXmlDump::SectionsDir(wchar_t* buffer, unsigned long capacity) const {
  return copyPath(m_sectionsDir, buffer, capacity);
}

bool QVDwgXmlDump::RootXmlFile(wchar_t* buffer, unsigned long capacity) const {
  return copyPath(m_rootXmlFile, buffer, capacity);
}

bool QVDwgXmlDump::TemporaryDir(wchar_t* buffer, unsigned long capacity) const {
  return copyPath(m_tempDir, buffer, capacity);
}

bool QVDwgXmlDump::DxfChunksObjectsDir(wchar_t* buffer, unsigned long capacity) {
  if (m_dxfChunksDir.empty()) {
    std::wstring folder;
    if (!sectionFolder(kObjectsSection, folder))
      return false;
    const std::wstring chunks = folder + L"/dxf_chunks";
    if (!QVFS::IsDirectoryExists(chunks.c_str()) && !QVFS::QVCreateDirectory(chunks.c_str()))
      return false;
    m_dxfChunksDir = chunks;
  }
  return copyPath(m_dxfChunksDir, buffer, capacity);
}

bool QVDwgXmlDump::GiChunksObjectsDir(wchar_t* buffer, unsigned long capacity) {
  if (m_giChunksDir.empty()) {
    std::wstring folder;
    if (!SectionFiler(kObjectsSection) || !sectionFolder(kObjectsSection, folder))
      return false;
    const std::wstring chunks = folder + L"/gi_chunks";
    if (!QVFS::QVCreateDirectory(chunks.c_str()))
      return false;
    m_giChunksDir = chunks;
  }
  return copyPath(m_giChunksDir, buffer, capacity);
}

bool QVDwgXmlDump::WriteBinData(const wchar_t* folder, const wchar_t* name, const void* data, unsigned long count,
                                bool append) {
  std::wstring fsName;
  if (!folder || !name || (!data && count != 0) || !fsNameOf(name, fsName))
    return false;
  std::string path;
  try {
    path = QVFsPath::toUtf8(std::wstring(folder) + L"/" + fsName);
  } catch (const std::runtime_error&) {
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), append ? "ab" : "wb");
  if (!file)
    return false;
  const bool written = count == 0 || std::fwrite(data, 1, count, file) == count;
  const bool closed = std::fclose(file) == 0;
  return written && closed;
}
