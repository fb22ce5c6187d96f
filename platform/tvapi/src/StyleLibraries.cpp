// The style definitions of documents, kept per document by its serial, and
// style libraries read from the host's own text form.
#include "Application.h"
#include "HostState.h"
#include "Text.h"

#include <tarven/StyleLibrary.h>
#include <tvhost/Host.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Declared ahead because containers() registers it as a hook, while its body in turn calls
// containers().
void resetContainers();

// Built on first use, which also registers the reset hook exactly once. The map is not destroyed
// at exit, and its nodes stay put, so a pointer to one document's container survives the adding of
// others but not a reset.
std::map<int, WsStyleDefinitionContainer>& containers() {
  static auto* all = [] {
    tvhost::state::addResetHook(&resetContainers);
    return new std::map<int, WsStyleDefinitionContainer>;
  }();
  return *all;
}

void resetContainers() { containers().clear(); }

std::wstring widen(const std::string& utf8) { return std::filesystem::u8path(utf8).wstring(); }

}  // namespace

WsStyleDefinitionContainer::WsStyleDefinitionContainer(const WsStyleDefinitionContainer& other) {
  *this = other;
}

WsStyleDefinitionContainer& WsStyleDefinitionContainer::operator=(const WsStyleDefinitionContainer& other) {
  // Without this check the clear below would empty the source as well.
  if (this == &other)
    return *this;
  m_definitions.clear();
  // Each definition is cloned, so the two containers share none. Null entries stay null, which
  // keeps the indexes of both alike.
  for (const auto& definition : other.m_definitions)
    m_definitions.push_back(definition ? definition->Clone() : nullptr);
  return *this;
}

const WsStyleDefinition* WsStyleDefinitionContainer::GetDefinition(std::size_t i) const {
  return i < m_definitions.size() ? m_definitions[i].get() : nullptr;
}

// Takes ownership and returns the id the definition answers to. When an equal one is already held,
// the id of that one is returned and the newcomer is destroyed.
WsStyleId WsStyleDefinitionContainer::AddDefinition(std::unique_ptr<WsStyleDefinition> definition) {
  if (!definition)
    return WsStyleId();
  // A definition of one of the document's own styles comes with its local id.
  const WsStyleId preset = definition->GetStyleId();
  if (!preset.IsNull()) {
    for (const auto& held : m_definitions)
      if (held && held->GetStyleId().value == preset.value)
        return preset;
    m_definitions.push_back(std::move(definition));
    return preset;
  }
  const auto* library = dynamic_cast<const WsStyleLibDefinition*>(definition.get());
  int highest = 0;
  // Local ids also name the document's curve styles by their low part.
  const tvhost::model::DocumentObject* active = tvhost::model::application().active();
  // The count comes before the subscript, which would otherwise insert an empty container. Only
  // the active document's own container has curve styles to stay clear of.
  if (active && containers().count(active->serial()) && &containers()[active->serial()] == this) {
    tvapi::IStylesManagerPtr styles(tvhost::model::application().GetActiveDocument());
    tvapi::IStylesPtr curves = styles ? styles->GetCurveStyles() : tvapi::IStylesPtr();
    for (std::size_t i = 0, n = curves ? curves->GetCount() : 0; i < n; ++i)
      if (tvapi::ICurveStylePtr curve{curves->GetItem(i)})
        highest = std::max(highest, WsStyleId(uint16_t(curve->GetNumber())).Number());
  }
  // One pass both looks for the same library entry, by number and path with a null path equal to
  // an empty one, and gathers the highest number. With curve styles up to 3 and definitions up to
  // 5, the new id gets 6.
  for (const auto& held : m_definitions) {
    if (!held)
      continue;
    const auto* heldLibrary = dynamic_cast<const WsStyleLibDefinition*>(held.get());
    if (library && heldLibrary && heldLibrary->GetNumber() == library->GetNumber() &&
        (heldLibrary->GetPath() ? *heldLibrary->GetPath() : std::wstring()) ==
            (library->GetPath() ? *library->GetPath() : std::wstring()))
      return held->GetStyleId();
    highest = std::max(highest, held->GetStyleId().Number());
  }
  const WsStyleId id(highest + 1, WsStyleId::cs_local);
  definition->SetStyleId(id);
  m_definitions.push_back(std::move(definition));
  return id;
}

// Uses find, so that asking about a document does not create a container for it.
int tvhost::model::highestDefinitionNumber(const DocumentObject& document) {
  const auto found = containers().find(document.serial());
  if (found == containers().end())
    return 0;
  int highest = 0;
  for (std::size_t i = 0; i < found->second.GetCount(); ++i)
    if (const WsStyleDefinition* held = found->second.GetDefinition(i))
      highest = std::max(highest, held->GetStyleId().Number());
  return highest;
}

// The first request for a document creates its empty container. The map keeps ownership.
WsStyleDefinitionContainer* GrCurveStylesBank::GetCurrentContainer() {
  const tvhost::model::DocumentObject* active = tvhost::model::application().active();
  return active ? &containers()[active->serial()] : nullptr;
}

// The result points into the library, so it is gone after CloseStyleLibrary.
const GrUserCurveStyle* StyleLibrary::FindStyle(const StylePath& path) const {
  if (path.dir != 0)
    return nullptr;
  const auto found = m_styles.find(path.id);
  return found == m_styles.end() ? nullptr : &found->second;
}

StyleLibrary* OpenStyleLibrary(const std::wstring& path, const std::wstring& kind, void*, bool, bool,
                               tvapi::WindowHandle) {
  std::ifstream in(std::filesystem::path(tvhost::text::pathBytes(path)), std::ios::binary);
  std::string magic;
  std::string kindLine;
  // The stream is binary, so a carriage return at a line's end stays in the text and makes the
  // comparison fail.
  const bool opened = in && std::getline(in, magic) && magic == "TVSTYLELIB 1" &&
                      std::getline(in, kindLine) && widen(kindLine) == kind;
  tvhost::LogEvent("stylelib open path=" + tvhost::Quote(path) + " answer=" + (opened ? "1" : "0"));
  if (!opened)
    return nullptr;
  auto* library = new StyleLibrary;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    int number = 0;
    // Lines that don't start with a number, blank ones included, are skipped.
    if (!(fields >> number))
      continue;
    std::string name;
    // The name is the rest of the line with its inner spaces: "3 Thin dashed" gives 3 and "Thin
    // dashed". If a number occurs twice, the later line wins.
    std::getline(fields >> std::ws, name);
    library->m_styles[number] = GrUserCurveStyle(number, widen(name));
  }
  return library;
}

void CloseStyleLibrary(StyleLibrary* library) { delete library; }
