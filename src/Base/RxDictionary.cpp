#include <QV/Base/RxDictionary.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/XmlIO/IQVXmlDBFiler.h>

#include "CollatedRxDictionaryIterator.h"
#include "RxDictionaryImpl.h"

#include <string>

namespace {

constexpr wchar_t kClassName[] = L"QVRxDictionary";

QVDB::String keyOf(const wchar_t* key) { return QVDB::String(key ? key : L""); }

}  // namespace

QVRxDictionary::QVRxDictionary() : m_pImpl(new QVRxDictionaryImpl) {}

QVRxDictionary& QVRxDictionary::operator=(const QVRxDictionary& other) {
  if (this != &other)
    *m_pImpl = *other.m_pImpl;
  return *this;
}

QVRxDictionary::~QVRxDictionary() { delete m_pImpl; }

void QVRxDictionary::WriteXmlDump(IQVXmlDBFiler& filer) {
  for (const auto& entry : m_pImpl->m_entries) {
    IQVXmlDBFiler* pair = filer.AddChildFiler(L"Pair");
    if (pair == nullptr)
      continue;
    const QVDB::String& key = entry.first;
    pair->WriteString(std::wstring(key.c_str(), key.length()), L"Key", -1, false);
    if (entry.second != nullptr)
      entry.second->WriteXmlDump(*pair);
  }
}

QVRxObject* QVRxDictionary::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVRxDictionary*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVRxObject::queryX(protocol);
}

QVRxClass* QVRxDictionary::isA() const { return desc(); }

unsigned QVRxDictionary::numEntries() const { return static_cast<unsigned>(m_pImpl->m_entries.size()); }

bool QVRxDictionary::has(const wchar_t* key) const { return m_pImpl->m_entries.count(keyOf(key)) != 0; }

QVRxObject* QVRxDictionary::at(const wchar_t* key) const {
  const auto it = m_pImpl->m_entries.find(keyOf(key));
  return it == m_pImpl->m_entries.end() ? nullptr : it->second;
}

QVRxObject* QVRxDictionary::remove(const wchar_t* key) {
  const auto it = m_pImpl->m_entries.find(keyOf(key));
  if (it == m_pImpl->m_entries.end())
    return nullptr;
  QVRxObject* object = it->second;
  m_pImpl->m_entries.erase(it);
  return object;
}

QVRxDictionaryIterator* QVRxDictionary::newIterator(QVDB::DictIterType type) {
  if (type != QVDB::kDictCollated)
    QV_NOT_IMPLEMENTED("newIterator");
  return new CollatedRxDictionaryIterator(m_pImpl->m_entries.begin(), m_pImpl->m_entries.end());
}

bool QVRxDictionary::deletesObjects() const { return false; }

QVRxObject* QVRxDictionary::atPut(const wchar_t* key, QVRxObject* object) {
  bool isNew = false;
  return put(key, object, isNew);
}

QVRxObject* QVRxDictionary::atPut(const wchar_t* key, QVRxObject* object, unsigned int* id) {
  bool isNew = false;
  QVRxObject* previous = put(key, object, isNew);
  const QVDB::String entryKey = keyOf(key);
  QVArray<QVDB::String>& sequence = m_pImpl->m_idSequence;
  unsigned place = 0;
  if (!isNew) {
    for (unsigned i = 0; i < sequence.size() && place == 0; ++i)
      if (sequence[i] == entryKey)
        place = i + 1;
  }
  if (place == 0) {
    sequence.push_back(entryKey);
    place = sequence.size();
  }
  if (id != nullptr)
    *id = place;
  return previous;
}

QVRxObject* QVRxDictionary::put(const wchar_t* key, QVRxObject* object, bool& isNew) {
  auto inserted = m_pImpl->m_entries.emplace(keyOf(key), object);
  isNew = inserted.second;
  if (isNew)
    return nullptr;
  QVRxObject* previous = inserted.first->second;
  inserted.first->second = object;
  return previous;
}

QVRxClass* QVRxDictionary::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVRxDictionary::pseudoConstructor() { return new QVRxDictionary; }

void QVRxDictionary::rxInit() {
  newQVRxClass(kClassName, QVRxObject::desc(), &QVRxDictionary::pseudoConstructor, 0, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

void QVRxDictionary::rxInit(void (*)()) { rxInit(); }

void QVRxDictionary::rxUninit() { deleteQVRxClass(desc()); }
