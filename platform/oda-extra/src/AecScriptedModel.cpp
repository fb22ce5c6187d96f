/*
 * Keeps one scripted model per database pointer and routes the display objects' calls to it, so
 * that a call is logged as text before its effect or lookup. Configuration, sets and
 * representations draw their ids from one counter, so a number names one thing within a model. The
 * mutex guards the map of models alone: a model's own contents are changed without a lock.
 */
#include <oda-extra/AECDbDispRepClasses.h>
#include <oda-extra/AECDisplayManager.h>
#include <oda-extra/AecScriptedModel.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/String.h>
#include <QV/Wrapper/OdRxObject.h>

#include <mutex>

namespace {

// Makes log text plain ASCII: each character from 0x80 up becomes '?', so L"Plän" is logged as
// "Pl?n" and two different names can give the same line.
std::string narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text)
    out += c < 0x80 ? char(c) : '?';
  return out;
}

std::mutex& modelsMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<const OdDbDatabase*, std::unique_ptr<AecScriptedModel>>& models() {
  static std::map<const OdDbDatabase*, std::unique_ptr<AecScriptedModel>> map;
  return map;
}

}  // namespace

// The map owns each model through a pointer, so the reference stays good while other databases are
// added; it ends with reset(). A null database is a key like another.
AecScriptedModel& AecScriptedModel::of(const OdDbDatabase* db) {
  std::lock_guard<std::mutex> lock(modelsMutex());
  std::unique_ptr<AecScriptedModel>& model = models()[db];
  if (!model)
    model = std::make_unique<AecScriptedModel>();
  return *model;
}

void AecScriptedModel::reset() {
  std::lock_guard<std::mutex> lock(modelsMutex());
  models().clear();
}

// On a new model the configuration takes id 1 and a default set made here id 2. A second call
// replaces the configuration under a new id, and the old id no longer opens.
void AecScriptedModel::setConfiguration(const std::wstring& defaultSetName) {
  const unsigned id = m_next++;
  m_config = std::make_unique<Entry<AECDbDispRepConfig>>(
      Entry<AECDbDispRepConfig>{id, std::make_shared<AECDbDispRepConfig>(*this, id, L"Standard")});
  if (!defaultSetName.empty()) {
    AecObjectId set = setId(defaultSetName);
    if (!set.isValid())
      set = addSet(defaultSetName);
    m_config->object->defaultSet = set.value();
  }
}

// Doesn't look for an existing set of that name; lookups by name then give the first one added.
// Nothing is logged, so a test's own setup stays out of the calls.
AecObjectId AecScriptedModel::addSet(const std::wstring& name) {
  const unsigned id = m_next++;
  m_sets.push_back(Entry<AECDbDispRepSet>{id, std::make_shared<AECDbDispRepSet>(*this, id, name)});
  return AecObjectId(this, id);
}

AecObjectId AecScriptedModel::setId(const std::wstring& name) {
  for (const auto& entry : m_sets)
    if (entry.object->GetName().c_str() == name)
      return AecObjectId(this, entry.value);
  return AecObjectId();
}

std::shared_ptr<AECDbDispRepSet> AecScriptedModel::set(const std::wstring& name) const {
  for (const auto& entry : m_sets)
    if (entry.object->GetName().c_str() == name)
      return entry.object;
  return nullptr;
}

AecObjectId AecScriptedModel::createSet(const std::wstring& name) {
  record("CreateAECObject " + narrow(name));
  return addSet(name);
}

AecObjectId AecScriptedModel::representationId(const std::wstring& className) {
  // A class not seen before is inserted with 0, which the counter, starting at 1, doesn't hand out
  // first; 0 therefore means "no id yet".
  unsigned& id = m_representations[className];
  if (id == 0)
    id = m_next++;
  return AecObjectId(this, id);
}

// Finds only the configuration and the sets. A representation's id has no object behind it, so
// opening one is logged as failed and gives null.
AecObjectPtr AecScriptedModel::open(unsigned id, OdDb::OpenMode mode) {
  std::shared_ptr<AECDbDictRecord> object;
  if (m_config && m_config->value == id)
    object = m_config->object;
  for (const auto& entry : m_sets)
    if (entry.value == id)
      object = entry.object;
  if (!object) {
    record("open " + std::to_string(id) + " failed");
    return nullptr;
  }
  // The mode changes the log text alone: whatever isn't kForRead is logged as a write.
  record("open " + std::to_string(id) + (mode == OdDb::kForRead ? " for read" : " for write"));
  // The handle shares the object; its last copy closes it.
  std::shared_ptr<void> closer(nullptr, [this, id](void*) { record("close " + std::to_string(id)); });
  // The pair keeps the object and the closer together. A shared_ptr runs its deleter even when it
  // holds null, so "close 3" is logged when the last owner lets go. The deleter uses the model,
  // which must outlive the handle.
  auto holder = std::make_shared<std::pair<std::shared_ptr<AECDbDictRecord>, std::shared_ptr<void>>>(object, closer);
  return AecObjectPtr(holder, holder->first.get());
}

// An invalid id gives null without a log line, unlike a valid id that finds nothing.
AecObjectPtr AecObjectId::openObject(OdDb::OpenMode mode) const {
  return isValid() ? m_model->open(m_value, mode) : nullptr;
}

OdString AECDbDictRecord::GetName() const { return OdString(m_name.c_str()); }

// With no configuration scripted, the id returned carries the value 0.
AecObjectId AECDbDispRepConfig::GetStandardAECObject(OdDbDatabase* db) {
  AecScriptedModel& model = AecScriptedModel::of(db);
  model.record("GetStandardAECObject");
  return model.configurationId();
}

AecObjectId AECDbDispRepConfig::GetDefaultDisplaySet() const {
  m_model.record("GetDefaultDisplaySet");
  return AecObjectId(&m_model, defaultSet);
}

void AECDbDispRepConfig::SetAsDefault() {
  m_model.record("SetAsDefault");
  isDefault = true;
}

void AECDbDispRepConfig::SetIsViewportDependent(bool dependent) {
  m_model.record(std::string("SetIsViewportDependent ") + (dependent ? "true" : "false"));
  viewportDependent = dependent;
}

// Logs the view as its number, then the set's id: view 2 with set 5 gives "AssignDisplaySet 2 5".
// A later call for the same view replaces the set.
void AECDbDispRepConfig::AssignDisplaySet(AecViewKind view, const AecObjectId& set) {
  m_model.record("AssignDisplaySet " + std::to_string(int(view)) + " " + std::to_string(set.value()));
  assigned[view] = set.value();
}

void AECDbDispRepConfig::SetFixedDisplaySet(const AecObjectId& set) {
  m_model.record("SetFixedDisplaySet " + std::to_string(set.value()));
  fixedSet = set.value();
}

// Only looks up; an unknown name gives a default-constructed id and makes no set.
AecObjectId AECDbDispRepSet::GetAECObject(OdDbDatabase* db, const OdString& name) {
  AecScriptedModel& model = AecScriptedModel::of(db);
  model.record("GetAECObject " + narrow(name.c_str()));
  return model.setId(name.c_str());
}

// The call is logged inside createSet, so logging it here too would double the line.
AecObjectId AECDbDispRepSet::CreateAECObject(OdDbDatabase* db, const OdString& name) {
  return AecScriptedModel::of(db).createSet(name.c_str());
}

// Appends in call order and keeps duplicates.
void AECDbDispRepSet::AddDispRep(const AecObjectId& representation) {
  m_model.record("AddDispRep " + std::to_string(representation.value()));
  representations.push_back(representation.value());
}

AECDisplayManager::AECDisplayManager(OdDbDatabase* db) : m_model(AecScriptedModel::of(db)) {}

// Asking with create set changes the model for good: later calls without it find the dictionary
// too.
AecObjectId AECDisplayManager::GetDisplayRepresentationDictionaryId(bool create) {
  m_model.record(std::string("GetDisplayRepresentationDictionaryId ") + (create ? "true" : "false"));
  if (create)
    m_model.setDictionary(true);
  // The dictionary has no object of its own here: any non-zero id will do.
  return m_model.hasDictionary() ? AecObjectId(&m_model, ~0u) : AecObjectId();
}

// The id depends on the class name alone; the second argument is ignored. Null classes share the
// id of the empty name.
AecObjectId AECDisplayManager::UpdateDisplayRepresentation(OdRxClass* cls, const OdString&) {
  const std::wstring name = cls ? std::wstring(cls->name().c_str()) : std::wstring();
  m_model.record("UpdateDisplayRepresentation " + narrow(name));
  return m_model.representationId(name);
}

OdRxClass* aecRepresentationClass(const wchar_t* name) {
  static std::mutex mutex;
  // Held over both the check and the registration, so two threads asking for one name can't both
  // try to register it, which the registry refuses.
  std::lock_guard<std::mutex> lock(mutex);
  const QVDB::String key(name);
  if (QVDbCoreModule::isRegistered(key))
    return QVDbCoreModule::classMapDesc(key);
  return QVDbCoreModule::newQVRxClass(key, OdRxObject::desc(), nullptr, 0, 0, 0, QVDB::String(), QVDB::String(), 0);
}
