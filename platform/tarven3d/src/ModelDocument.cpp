#include "Names.h"

#include <tarven3d/DXFConverter.h>

#include <QV/Logger/FileName.h>
#include <gmk/GkText.h>
#include <tarven/MessageBox.h>
#include <tvhost/Host.h>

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
    : m_directory(std::move(directory)), m_componentFiles(componentFiles) {
  m_path = m_directory + (m_directory.empty() || m_directory.back() == L'/' ? L"" : L"/") + name + L".a3d";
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
    // Component names were made plain names when their composites opened.
    const std::wstring folder = m_directory + (m_directory.empty() || m_directory.back() == L'/' ? L"" : L"/");
    for (const DXFComponent& component : m_components) {
      if (!isPlainName(component.name))
        continue;
      const std::wstring path = folder + component.name + L".a3d";
      // The composite named after the model is the model itself.
      if (path == m_path)
        continue;
      if (saved(path, component.records))
        tvhost::LogEvent("a3d-component path=" + tvhost::Quote(path));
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
