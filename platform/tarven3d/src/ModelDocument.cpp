#include "Names.h"

#include <tarven3d/DXFConverter.h>

#include <QV/Logger/FileName.h>
#include <gmk/GkText.h>
#include <tarven/MessageBox.h>
#include <tvhost/Host.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarven3d;

namespace {

constexpr unsigned kErrorIcon = 0x10;
// The model's line that names one of its component files.
constexpr char kComponentLine[] = "component file=";

std::string modelText(const std::vector<std::string>& records, const std::vector<std::string>& more = {}) {
  std::string text = "A3D 1\n";
  for (const std::string& line : records)
    text += line + "\n";
  for (const std::string& line : more)
    text += line + "\n";
  text += "END " + std::to_string(records.size() + more.size()) + "\n";
  return text;
}

// A model file not written is lost work: Tarven says so, as for a drawing.
bool shownIfNotSaved(const std::wstring& path, const QVFileName::Saved& saved) {
  const std::string why = QVFileName::whyNotSaved(saved);
  if (why.empty())
    return true;
  const std::wstring reason = gmk::FromUtf8(why).value_or(L"?");
  tvhost::LogEvent("a3d-save-failed path=" + tvhost::Quote(path) + " reason=" + tvhost::Quote(reason));
  SysMessageBox(L"The model cannot be saved as " + path + L": " + reason, L"Tarven", kErrorIcon);
  return false;
}

// As a drawing is saved: a failed write leaves the file that was there, a
// link is followed, and what is no regular file is never replaced.
bool saved(const std::wstring& path, const std::string& text) {
  return shownIfNotSaved(path, QVFileName::saveBytes(gmk::PathBytes(path), text));
}

using FileId = std::pair<unsigned long long, unsigned long long>;

// The file a name leads to, when there is one.
std::optional<FileId> fileOf(const std::wstring& path) {
  struct stat info {};
  if (::stat(gmk::PathBytes(path).c_str(), &info) != 0)
    return std::nullopt;
  return FileId{static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
}

// The component files the model at `path` names, which its import made,
// and the model's owner; nothing for a model that is no model file.
struct Named {
  std::vector<std::wstring> files;
  uid_t owner = 0;
};

Named namedComponents(const std::wstring& path) {
  Named named;
  // The file the model's save replaces, links followed as the save follows them.
  const QVFileName::SaveTarget target = QVFileName::saveTarget(gmk::PathBytes(path));
  struct stat info {};
  if (target.kind != QVFileName::SaveTarget::kRegular || ::stat(target.file.c_str(), &info) != 0)
    return named;
  named.owner = info.st_uid;
  std::ifstream in(target.file, std::ios::binary);
  std::string line;
  if (!std::getline(in, line) || line != "A3D 1")
    return named;
  while (std::getline(in, line)) {
    if (line.rfind(kComponentLine, 0) != 0)
      continue;
    std::size_t at = sizeof kComponentLine - 1;
    const std::optional<std::wstring> file = tvhost::Unquote(line, at);
    if (file && isPlainName(*file))
      named.files.push_back(*file);
  }
  return named;
}

// Names tried for one component beside its own name.
constexpr int kOtherNames = 9;

// A component's file, chosen before the model that names it is written.
struct Placed {
  const DXFComponent* component = nullptr;
  std::wstring path;
  // The file at the name that the component replaces: one this import
  // claimed, or one the earlier model names.
  struct stat only {};
  std::unique_ptr<QVFileName::Claim> claim;
};

// The file of a component in the model's folder: its name's, or a name of
// its own beside it; false (`why` then says why) when none is free to it.
bool placeComponent(const std::wstring& folder, const std::optional<FileId>& model, const DXFComponent& component,
                    const std::vector<std::wstring>& taken, const Named& earlier, Placed& placed, std::string& why) {
  const std::wstring own = folder + component.name + L".a3d";
  why = "files of those names are there that the model it replaces does not name";
  for (int k = 0; k <= kOtherNames; ++k) {
    std::wstring path = own;
    if (k > 0) {
      // A name of its own: the block's handle, then a count, before the extension.
      const std::string tag = "_" + component.handle + (k > 1 ? "_" + std::to_string(k) : "");
      path = QVFileName::fromPath(QVFileName::besideName(QVFileName::toPath(own), tag, true));
    }
    if (std::find(taken.begin(), taken.end(), path) != taken.end())
      continue;
    const std::filesystem::path bytes = QVFileName::toPath(path);
    struct stat info {};
    if (::lstat(bytes.c_str(), &info) != 0) {
      // Nobody holds the name: it is made new, never over what another puts there meanwhile.
      auto claim = std::make_unique<QVFileName::Claim>(bytes);
      if (!claim->claimed()) {
        if (claim->error() != EEXIST)
          why = QVFileName::errorText(claim->error());
        continue;
      }
      placed = Placed{&component, path, claim->made(), std::move(claim)};
      return true;
    }
    // What the model this save replaces names as its own, and nothing else:
    // no link, another's file, nor the model itself.
    const std::wstring name = QVFileName::fromPath(bytes.filename());
    const bool named = std::find(earlier.files.begin(), earlier.files.end(), name) != earlier.files.end();
    const FileId id{static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
    if (named && S_ISREG(info.st_mode) && info.st_uid == earlier.owner && id != model) {
      placed = Placed{&component, path, info, nullptr};
      return true;
    }
  }
  return false;
}

}  // namespace

DXFModelDocument::DXFModelDocument(std::wstring directory, std::wstring name, bool componentFiles)
    : m_directory(std::move(directory)), m_name(std::move(name)), m_componentFiles(componentFiles) {
  m_path = m_directory + (m_directory.empty() || m_directory.back() == L'/' ? L"" : L"/") + m_name + L".a3d";
}

bool DXFModelDocument::Rebuild(IProgressIndicator* progress) {
  if (progress) {
    GkConverterMessage message(pbarId_Cnv_Write_Model);
    progress->Initialize(1, 1, message);
  }
  // Each component's file is chosen first, so that the model names them.
  std::vector<Placed> placed;
  if (m_componentFiles) {
    const Named earlier = namedComponents(m_path);
    const std::wstring folder = m_directory + (m_directory.empty() || m_directory.back() == L'/' ? L"" : L"/");
    const std::optional<FileId> model = fileOf(m_path);
    std::vector<std::wstring> taken;
    for (const DXFComponent& component : m_components) {
      // Component names were made plain names when their composites opened.
      if (!isPlainName(component.name))
        continue;
      // The composite of the model itself, named after it, is the model.
      if (component.top && component.name == m_name)
        continue;
      Placed place;
      std::string why;
      if (!placeComponent(folder, model, component, taken, earlier, place, why)) {
        const std::wstring own = m_directory + L"/" + component.name + L".a3d";
        const std::wstring reason = gmk::FromUtf8(why).value_or(L"?");
        tvhost::LogEvent("a3d-component-refused path=" + tvhost::Quote(own) + " handle=" + component.handle +
                         " reason=" + tvhost::Quote(reason));
        SysMessageBox(L"The component " + component.name + L" is not saved as " + own +
                          L" nor under a name beside it: " + reason,
                      L"Tarven", kErrorIcon);
        continue;
      }
      taken.push_back(place.path);
      placed.push_back(std::move(place));
    }
  }
  std::vector<std::string> named;
  for (const Placed& place : placed) {
    const std::wstring file = QVFileName::fromPath(QVFileName::toPath(place.path).filename());
    named.push_back(kComponentLine + tvhost::Quote(file) + " handle=" + place.component->handle);
  }
  if (!saved(m_path, modelText(m_records, named)))
    return false;
  tvhost::LogEvent("a3d-save path=" + tvhost::Quote(m_path) + " records=" + std::to_string(m_records.size()));
  for (Placed& place : placed) {
    // Only the file chosen for it: a link or another's file put there since
    // is refused, not written through or over.
    QVFileName::Replacement replacement(QVFileName::toPath(place.path), place.only);
    if (!shownIfNotSaved(place.path, QVFileName::saveBytes(replacement, modelText(place.component->records))))
      continue;
    if (place.claim)
      place.claim->keep();
    tvhost::LogEvent("a3d-component path=" + tvhost::Quote(place.path) + " handle=" + place.component->handle);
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
