#include "Names.h"

#include <tarven3d/DXFConverter.h>

#include <QV/Logger/FileName.h>
#include <gmk/GkText.h>
#include <tarven/MessageBox.h>
#include <tvhost/Host.h>

#include <algorithm>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarven3d;

namespace {

constexpr unsigned kErrorIcon = 0x10;

// Empty when written, else why not.
std::string writeFile(const std::wstring& path, const std::vector<std::string>& records) {
  std::string text = "A3D 1\n";
  for (const std::string& line : records)
    text += line + "\n";
  text += "END " + std::to_string(records.size()) + "\n";
  // As a drawing is saved: a failed write leaves the file that was there, a
  // link is followed, and what is no regular file is never replaced.
  return QVFileName::whyNotSaved(QVFileName::saveBytes(gmk::PathBytes(path), text));
}

// A model file not written is lost work: Tarven says so, as for a drawing.
bool saved(const std::wstring& path, const std::vector<std::string>& records) {
  const std::string why = writeFile(path, records);
  if (why.empty())
    return true;
  const std::wstring reason = gmk::FromUtf8(why).value_or(L"?");
  tvhost::LogEvent("a3d-save-failed path=" + tvhost::Quote(path) + " reason=" + tvhost::Quote(reason));
  SysMessageBox(L"The model cannot be saved as " + path + L": " + reason, L"Tarven", kErrorIcon);
  return false;
}

}  // namespace

DXFModelDocument::DXFModelDocument(std::wstring directory, std::wstring name, bool componentFiles)
    : m_directory(std::move(directory)), m_name(std::move(name)), m_componentFiles(componentFiles) {
  m_path = m_directory + (m_directory.empty() || m_directory.back() == L'/' ? L"" : L"/") + m_name + L".a3d";
}

namespace {

using FileId = std::pair<unsigned long long, unsigned long long>;

// The file a name is (links not followed, or followed), when there is one.
std::optional<FileId> fileOf(const std::wstring& path, bool follow) {
  struct stat info {};
  const std::string bytes = gmk::PathBytes(path);
  if ((follow ? ::stat(bytes.c_str(), &info) : ::lstat(bytes.c_str(), &info)) != 0)
    return std::nullopt;
  if (!follow && !S_ISREG(info.st_mode))
    // A link, a folder or a device: never the document's own.
    return FileId{~0ull, ~0ull};
  return FileId{static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
}

// Makes the file new under that name, as nobody else's: false when
// something is there already or it cannot be made.
bool claimed(const std::wstring& path) {
  const int file = ::open(gmk::PathBytes(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (file < 0)
    return false;
  ::close(file);
  return true;
}

// Names tried for one component beside its own name.
constexpr int kOtherNames = 9;

}  // namespace

std::wstring DXFModelDocument::componentPath(const DXFComponent& component, const std::vector<std::wstring>& taken) {
  const std::wstring folder = m_directory + (m_directory.empty() || m_directory.back() == L'/' ? L"" : L"/");
  const std::wstring own = folder + component.name + L".a3d";
  const std::optional<FileId> model = fileOf(m_path, true);
  for (int k = 0; k <= kOtherNames; ++k) {
    std::wstring path = own;
    if (k > 0) {
      // A name of its own: the block's handle, then a count, before the extension.
      const std::string tag = "_" + component.handle + (k > 1 ? "_" + std::to_string(k) : "");
      path = QVFileName::fromPath(QVFileName::besideName(QVFileName::toPath(own), tag, true));
    }
    if (std::find(taken.begin(), taken.end(), path) != taken.end())
      continue;
    const std::optional<FileId> there = fileOf(path, false);
    if (!there) {
      if (claimed(path))
        return path;
      continue;
    }
    // Only what the document wrote itself is replaced, and never the model.
    const bool written = std::find(m_written.begin(), m_written.end(), *there) != m_written.end();
    if (written && there != model)
      return path;
  }
  return {};
}

bool DXFModelDocument::Rebuild(IProgressIndicator* progress) {
  if (progress) {
    GkConverterMessage message(pbarId_Cnv_Write_Model);
    progress->Initialize(1, 1, message);
  }
  if (!saved(m_path, m_records))
    return false;
  tvhost::LogEvent("a3d-save path=" + tvhost::Quote(m_path) + " records=" + std::to_string(m_records.size()));
  if (m_componentFiles) {
    std::vector<std::wstring> taken;
    for (const DXFComponent& component : m_components) {
      // Component names were made plain names when their composites opened.
      if (!isPlainName(component.name))
        continue;
      // The composite of the model itself, named after it, is the model.
      if (component.top && component.name == m_name)
        continue;
      const std::wstring path = componentPath(component, taken);
      if (path.empty()) {
        const std::wstring own = m_directory + L"/" + component.name + L".a3d";
        tvhost::LogEvent("a3d-component-refused path=" + tvhost::Quote(own) + " handle=" + component.handle +
                         " reason=\"files of its names are there that this import did not make\"");
        SysMessageBox(L"The component " + component.name + L" is not saved: " + own +
                          L" and the names beside it are files this import did not make",
                      L"Tarven", kErrorIcon);
        continue;
      }
      taken.push_back(path);
      if (!saved(path, component.records))
        continue;
      if (const std::optional<FileId> written = fileOf(path, false))
        m_written.push_back(*written);
      tvhost::LogEvent("a3d-component path=" + tvhost::Quote(path) + " handle=" + component.handle);
    }
  }
  if (progress)
    progress->Success();
  return true;
}

void DXFModelDocument::Show() { tvhost::LogEvent("a3d-show path=" + tvhost::Quote(m_path)); }

DXFModelDocument* CreateModelDocument(const std::wstring& directory, const std::wstring& name, bool componentFiles) {
  if (!isPlainName(name)) {
    tvhost::LogEvent("a3d-name-refused name=" + tvhost::Quote(name));
    return nullptr;
  }
  auto* document = new DXFModelDocument(directory, name, componentFiles);
  tvhost::LogEvent("a3d-new path=" + tvhost::Quote(document->Path()) + " components=" + (componentFiles ? "1" : "0"));
  return document;
}
