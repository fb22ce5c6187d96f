#include <QV/XmlIO/DwgXmlDump.h>

#include "FsPath.h"
#include "XmlText.h"

#include <QV/Logger/Log.h>
#include <QV/XmlIO/FS.h>
#include <QV/XmlIO/XmlIOMessages.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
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

// The format with its two "%s" replaced, whatever their length and what
// they hold.
std::string formatted(const char* format, const std::string& first, const std::string& second) {
  std::string text = format;
  std::string::size_type at = 0;
  for (const std::string* value : {&first, &second}) {
    at = text.find("%s", at);
    if (at == std::string::npos)
      break;
    text.replace(at, 2, *value);
    at += value->size();
  }
  return text;
}

// Makes the folder with its parents: true when it made it; false with
// `error` the system's error number, or 0 when it was there already.
bool makeFolder(const std::wstring& folder, int& error) {
  std::error_code code;
  const bool made = std::filesystem::create_directories(QVFsPath::toPath(folder), code);
  error = code ? code.value() : 0;
  return made && !code;
}

// Whether anything is at the path, of any file type; a path that cannot be
// looked at (a name too long) is left to the making of it, which says why.
bool anythingAt(const std::wstring& path) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(QVFsPath::toPath(path), ignored));
}

bool copyPath(const std::wstring& path, wchar_t* buffer, unsigned long capacity) {
  if (!buffer || path.size() >= capacity)
    return false;
  std::fill(buffer, buffer + capacity, L'\0');
  std::copy(path.begin(), path.end(), buffer);
  return true;
}

// The escaped file-system form of a section or file name; names that would
// step out of their folder ("", ".", "..") are refused, and so are names
// too long: `why` then says so.
bool fsNameOf(const std::wstring& name, std::wstring& fsName, std::string& why) {
  std::wstring escaped;
  if (!QVFS::StringToFSName(SectionNameToFsName(name), escaped)) {
    why = std::strerror(ENAMETOOLONG);
    return false;
  }
  if (escaped.empty() || escaped == L"." || escaped == L"..") {
    Log::Get("xml")->error(kBadFsName, printable(name).c_str());
    why = kNoNameOfItsOwn;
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
    folderFailed(m_rootDir, EINVAL);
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
  if (anythingAt(m_rootDir)) {
    if (!isEarlierDump()) {
      m_bValid = false;
      m_bRefused = true;
      Log::Get("xml")->error(kNotAnEarlierDump, printable(m_rootDir).c_str(), printable(m_drawingPath).c_str());
      folderFailed(m_rootDir, EEXIST);
      return;
    }
    std::error_code code;
    std::filesystem::remove_all(QVFsPath::toPath(m_rootDir), code);
    if (code) {
      m_bValid = false;
      m_bRefused = true;
      folderFailed(m_rootDir, code.value());
      return;
    }
  }
  for (const std::wstring* folder : {&m_rootDir, &m_sectionsDir, &m_tempDir}) {
    int error = 0;
    if (!makeFolder(*folder, error)) {
      m_bValid = false;
      logCantCreate(*folder);
      folderFailed(*folder, error != 0 ? error : EEXIST);
    }
  }
  if (!m_bValid)
    return;
  m_pIndexFiler = openWriter(m_rootXmlFile);
  m_pSectionMapFiler = openWriter(m_sectionMapFile);
  m_pPageMapFiler = openWriter(m_pageMapFile);
}

std::unique_ptr<QVDB2XmlWriter> QVDwgXmlDump::openWriter(const std::wstring& file) {
  auto writer = std::make_unique<QVDB2XmlWriter>(file, kQvdbDocumentRoot);
  if (writer->opened())
    return writer;
  // Not handed out: adding to it would throw, and the failure is the dump's.
  fileFailed(file, writer->error());
  return nullptr;
}

void QVDwgXmlDump::finishWriter(std::unique_ptr<QVDB2XmlWriter>& writer) {
  if (writer && !writer->finish())
    fileFailed(writer->fileName(), writer->error());
  writer.reset();
}

void QVDwgXmlDump::failedWith(std::string text) {
  if (m_failure.empty())
    m_failure = std::move(text);
}

void QVDwgXmlDump::folderFailed(const std::wstring& folder, int error) {
  failedWith(formatted(kFolderNotMade, printable(folder), std::strerror(error != 0 ? error : EIO)));
}

void QVDwgXmlDump::fileFailed(const std::wstring& file, int error) {
  failedWith(formatted(kFileNotWritten, printable(file), std::strerror(error != 0 ? error : EIO)));
}

void QVDwgXmlDump::partFailed(const QVDwgXmlDump& part) {
  if (part.failed())
    failedWith(part.failure());
}

void QVDwgXmlDump::Close() {
  finishWriter(m_pIndexFiler);
  finishWriter(m_pSectionMapFiler);
  finishWriter(m_pPageMapFiler);
  for (auto& entry : m_sectionFilers)
    finishWriter(entry.second);
  m_sectionFilers.clear();
  m_bClosed = true;
}

QVDB2XmlWriter* QVDwgXmlDump::IndexFiler() const { return m_pIndexFiler.get(); }
QVDB2XmlWriter* QVDwgXmlDump::SectionMapFiler() const { return m_pSectionMapFiler.get(); }
QVDB2XmlWriter* QVDwgXmlDump::PageMapFiler() const { return m_pPageMapFiler.get(); }

bool QVDwgXmlDump::sectionPath(const std::wstring& section, std::wstring& folder, std::wstring& fsName) {
  // A dump refused at its root has failed already.
  if (m_bRefused)
    return false;
  std::string why;
  if (!fsNameOf(section, fsName, why)) {
    failedWith(formatted(kSectionNotMade, printable(section), why));
    return false;
  }
  const std::wstring& base = m_tempSections.count(section) ? m_tempDir : m_sectionsDir;
  folder = base + L"/" + fsName;
  return true;
}

bool QVDwgXmlDump::makeSectionFolder(const std::wstring& folder, const std::wstring& fsName) {
  if (anythingAt(folder))
    return true;
  int error = 0;
  if (!makeFolder(folder, error)) {
    logCantCreate(folder);
    folderFailed(folder, error != 0 ? error : EEXIST);
    return false;
  }
  const std::wstring bin = folder + L"/" + fsName + L".bin";
  std::FILE* file = std::fopen(QVFsPath::toUtf8(bin).c_str(), "wb");
  if (file == nullptr || std::fclose(file) != 0)
    fileFailed(bin, errno);
  return true;
}

bool QVDwgXmlDump::sectionFolder(const std::wstring& section, std::wstring& folder) {
  std::wstring fsName;
  return sectionPath(section, folder, fsName) && makeSectionFolder(folder, fsName);
}

bool QVDwgXmlDump::SectionDir(const wchar_t* section, wchar_t* buffer, unsigned long capacity) {
  std::wstring folder, fsName;
  if (!section || !sectionPath(section, folder, fsName) || !buffer)
    return false;
  // The caller cannot write into a folder whose name it cannot hold.
  if (folder.size() >= capacity) {
    folderFailed(folder, ENAMETOOLONG);
    return false;
  }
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
    writer = openWriter(folder + L"/" + fsName + L".xml");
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
    int error = 0;
    if (!anythingAt(chunks) && !makeFolder(chunks, error)) {
      folderFailed(chunks, error != 0 ? error : EEXIST);
      return false;
    }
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
    int error = 0;
    if (!makeFolder(chunks, error)) {
      // One there already is refused without a failure of the system.
      if (error != 0)
        folderFailed(chunks, error);
      return false;
    }
    m_giChunksDir = chunks;
  }
  return copyPath(m_giChunksDir, buffer, capacity);
}

bool QVDwgXmlDump::WriteBinData(const wchar_t* folder, const wchar_t* name, const void* data, unsigned long count,
                                bool append) {
  std::wstring fsName;
  std::string why;
  if (!folder || !name || (!data && count != 0))
    return false;
  if (!fsNameOf(name, fsName, why)) {
    failedWith(formatted(kFileNotWritten, printable(std::wstring(folder) + L"/" + name), why));
    return false;
  }
  const std::wstring file = std::wstring(folder) + L"/" + fsName;
  std::string path;
  try {
    path = QVFsPath::toUtf8(file);
  } catch (const std::runtime_error&) {
    fileFailed(file, EILSEQ);
    return false;
  }
  std::FILE* out = std::fopen(path.c_str(), append ? "ab" : "wb");
  if (!out) {
    fileFailed(file, errno);
    return false;
  }
  int error = 0;
  errno = 0;
  if (count != 0 && std::fwrite(data, 1, count, out) != count)
    error = errno != 0 ? errno : EIO;
  if (std::fclose(out) != 0 && error == 0)
    error = errno;
  if (error != 0)
    fileFailed(file, error);
  return error == 0;
}
