#include "support/SaveAdditions.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDictionaryIterator.h>
#include <QV/Db/DbTypedOpen.h>
#include <QV/Db/DbVisualStyle.h>

#include "Dictionaries/DbVisualStyleImpl.h"

#include <cwctype>
#include <memory>
#include <vector>

namespace qvtest {

namespace {

std::wstring upper(std::wstring text) {
  for (wchar_t& c : text)
    c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

bool isVariableDictionaryKey(const std::wstring& key) { return upper(key) == L"ACDBVARIABLEDICTIONARY"; }

std::uint64_t handleOf(const QVDbObjectId& id) { return id.isNull() ? 0 : static_cast<std::uint64_t>(id.handle()); }

// Every entry of the dictionary, as key and id.
std::vector<std::pair<std::wstring, QVDbObjectId>> entriesOf(const QVDbObjectId& dictionaryId) {
  std::vector<std::pair<std::wstring, QVDbObjectId>> entries;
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
    if (isSaveAddedRootKey(key) && held.count(handleOf(id)) == 0)
      addWithEntries(id, added);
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
  return added;
}

std::set<std::uint64_t> stylesASaveDrops(QVDbDatabase& db) {
  std::set<std::uint64_t> dropped;
  for (const auto& [key, id] : entriesOf(db.visualStyleDictionaryId(false)))
    if (auto* style = id.openObject<QVDbVisualStyle>())
      if (QVDbVisualStyleImpl::getImpl(style)->m_type == QVGiVisualStyle::kCustom && !key.empty() && key[0] == L'*' &&
          !doesVisualStyleHaveReferences(&db, id))
        dropped.insert(handleOf(id));
  return dropped;
}

}  // namespace qvtest
