/*
 * Works out, from the state of an open drawing, which handles a comparison with its saved file
 * must expect to differ. Additions are found by walking the named-objects dictionary for known
 * keys and dropping what was held before. Omissions are found by testing visual styles for
 * references and by following owner chains up to an erased object. Results are sets of plain
 * handles, so callers can merge them and an object reached twice counts once.
 */
#include "support/SaveAdditions.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbLight.h>
#include <QV/Db/DbVisualStyle.h>
#include <QV/Db/HandleTreeIterator.h>

#include "Database/DatabaseImpl.h"
#include "Dictionaries/DbVisualStyleImpl.h"
#include "Rendering/DbLightImpl.h"
#include "support/FileObjects.h"

#include <cwctype>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace qvtest {

namespace {

std::wstring upper(std::wstring text) {
  for (wchar_t& c : text)
    c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

// The key is compared without regard to case, so the variables inside are examined however the
// drawing spells the dictionary's name.
bool isVariableDictionaryKey(const std::wstring& key) { return upper(key) == L"ACDBVARIABLEDICTIONARY"; }

// A null id becomes 0, which objectsOfErasedOwners reads as having no owner.
std::uint64_t handleOf(const QVDbObjectId& id) { return id.isNull() ? 0 : static_cast<std::uint64_t>(id.handle()); }

// Every entry of the dictionary, as key and id.
std::vector<std::pair<std::wstring, QVDbObjectId>> entriesOf(const QVDbObjectId& dictionaryId) {
  std::vector<std::pair<std::wstring, QVDbObjectId>> entries;
  // An id that opens as something other than a dictionary gives an empty list. That lets
  // addWithEntries ask this of any object, and its recursion ends there.
  auto* dictionary = dictionaryId.openObject<QVDbDictionary>();
  if (dictionary == nullptr)
    return entries;
  std::unique_ptr<QVDbDictionaryIterator> it(dictionary->newIterator());
  for (; !it->done(); it->next())
    entries.emplace_back(it->name() != nullptr ? it->name() : L"", it->objectId());
  return entries;
}

// The object and, for a dictionary, all it holds.
void addWithEntries(const QVDbObjectId& id, std::set<std::uint64_t>& added) {
  // The insertion doubles as the visited mark: a handle already in the set is not entered again,
  // so dictionaries that hold each other cannot make this run forever.
  if (id.isNull() || !added.insert(handleOf(id)).second)
    return;
  for (const auto& entry : entriesOf(id))
    addWithEntries(entry.second, added);
}

}  // namespace

bool isSaveAddedRootKey(const std::wstring& key) {
  return key == L"ACAD_DETAILVIEWSTYLE" || key == L"ACAD_SECTIONVIEWSTYLE" || key == L"ACAD_SCALELIST" ||
         key == L"ACAD_MATERIAL" || key == L"AcDbVariableDictionary";
}

// A save makes the standard materials a drawing lacks.
bool isStandardMaterial(const std::wstring& key) { return key == L"ByLayer" || key == L"ByBlock" || key == L"Global"; }

bool isSaveAddedVariable(const std::wstring& key) {
  return key == L"CANNOSCALE" || key == L"CTABLESTYLE" || key == L"CMLEADERSTYLE";
}

std::set<std::uint64_t> objectsASaveAdded(QVDbDatabase& saved, const std::set<std::uint64_t>& held) {
  std::set<std::uint64_t> added;
  for (const auto& [key, id] : entriesOf(saved.getNamedObjectsDictionaryId())) {
    // Only the entry itself is looked up in `held`. Once it is new, everything below it is counted
    // as added without a further lookup.
    if (isSaveAddedRootKey(key) && held.count(handleOf(id)) == 0)
      addWithEntries(id, added);
    // The material dictionary may be older than the save while single materials in it are new, so
    // its entries are tested one by one. If the whole dictionary was new, the set absorbs the
    // repeats.
    if (key == L"ACAD_MATERIAL")
      for (const auto& [name, material] : entriesOf(id))
        if (isStandardMaterial(name) && held.count(handleOf(material)) == 0)
          added.insert(handleOf(material));
    if (!isVariableDictionaryKey(key))
      continue;
    for (const auto& [name, variable] : entriesOf(id))
      if (isSaveAddedVariable(name) && held.count(handleOf(variable)) == 0)
        added.insert(handleOf(variable));
  }
  for (const std::uint64_t handle : takenPhotometricRecords(saved))
    if (held.count(handle) == 0)
      added.insert(handle);
  return added;
}

std::set<std::uint64_t> takenPhotometricRecords(QVDbDatabase& db) {
  std::set<std::uint64_t> taken;
  forEachHandleObject(db, [&](std::uint64_t, QVDbObject* object) {
    auto* light = dynamic_cast<QVDbLight*>(object);
    if (light == nullptr)
      return;
    const QVDbLightImpl* data = QVDbLightImpl::getImpl(light);
    // A light can carry either handle without the other, so each is tested for null by itself.
    for (const QVDbHandle& handle : {data->m_takenRecord, data->m_takenDictionary})
      if (!handle.isNull())
        taken.insert(static_cast<std::uint64_t>(handle));
  });
  return taken;
}

bool savesRemakeObjects(QVDbDatabase& db) { return !takenPhotometricRecords(db).empty(); }

std::set<std::uint64_t> stylesASaveDrops(QVDbDatabase& db) {
  std::set<std::uint64_t> dropped;
  for (const auto& [key, id] : entriesOf(db.visualStyleDictionaryId(false)))
    if (auto* style = id.openObject<QVDbVisualStyle>())
      if (QVDbVisualStyleImpl::getImpl(style)->m_type == QVGiVisualStyle::kCustom && !key.empty() && key[0] == L'*' &&
          !doesVisualStyleHaveReferences(&db, id))
        dropped.insert(handleOf(id));
  return dropped;
}

// Works in two passes: the handle tree is walked to note each live object's owner and each erased
// handle, then every live object's chain is followed upward. With 20 erased, 21 owned by 20 and 22
// owned by 21, the result is 21 and 22. Handle 20 is not in it, because erased objects never enter
// `owners`.
std::set<std::uint64_t> objectsOfErasedOwners(QVDbDatabase& db) {
  // Owner by handle, for the objects that open; the erased ones apart.
  std::map<std::uint64_t, std::uint64_t> owners;
  std::set<std::uint64_t> erased;
  for (QVHandleTreeIterator it(QVDbDatabaseImpl::getImpl(&db)->handleTree()); !it.done(); it.step()) {
    QVDbStub* stub = it.getCurrentObjectId();
    if (stub == nullptr)
      continue;
    const QVDbObjectId id(stub);
    if (id.isErased()) {
      erased.insert(handleOf(id));
      continue;
    }
    auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead));
    // An object is noted only if it gives back the id it was opened by, so each owner is filed
    // under the object's own handle.
    if (object != nullptr && object->objectId() == id)
      owners[handleOf(id)] = handleOf(object->ownerId());
  }
  std::map<std::uint64_t, bool> known;
  const std::function<bool(std::uint64_t, int)> ofErased = [&](std::uint64_t handle, int depth) {
    if (erased.count(handle) != 0)
      return true;
    const auto found = known.find(handle);
    if (found != known.end())
      return found->second;
    const auto owner = owners.find(handle);
    // A chain that comes back to itself reaches no erased owner.
    known[handle] = false;
    // The depth bound limits the recursion: a chain still unresolved after 256 steps counts as not
    // erased. The answer is then remembered, so objects with a common owner do not climb the same
    // chain again.
    const bool gone = owner != owners.end() && owner->second != 0 && depth < 256 && ofErased(owner->second, depth + 1);
    known[handle] = gone;
    return gone;
  };
  std::set<std::uint64_t> dropped;
  for (const auto& entry : owners)
    if (ofErased(entry.first, 0))
      dropped.insert(entry.first);
  return dropped;
}

}  // namespace qvtest
