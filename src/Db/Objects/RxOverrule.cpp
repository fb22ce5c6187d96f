/*
 * Holds the global overruling switch and the per-class lists that a lookup consults before an
 * object's default behaviour is replaced. getOverrulesIterator checks the switch, finds the lists
 * of the object's class and returns the one for the requested kind; getNextOverrule then picks the
 * entries that apply to the object. The switch and the map are static and shared by all callers.
 */
#include <QV/Db/RxOverrule.h>

#include <QV/Base/Hooks.h>

bool QVRxOverrule::s_bIsOverruling = false;

std::map<const QVRxClass*, QVRxOverrulesArray> QVRxOverruleInternals::m_Overrules;

void QVRxOverrule::setIsOverruling(bool on) { s_bIsOverruling = on; }

bool QVRxOverrule::isOverruling() { return s_bIsOverruling; }

QVDB::ErrorStatus QVRxOverrule::addOverrule(QVRxClass* cls, QVRxOverrule* overrule, bool) {
  if (cls == nullptr || overrule == nullptr)
    return QVDB::eInvalidInput;
  // Nothing is registered: a success would promise behaviour that never
  // comes.
  return QVDB::eNotImplementedYet;
}

QVDB::ErrorStatus QVRxOverrule::removeOverrule(QVRxClass* cls, QVRxOverrule* overrule) {
  if (cls == nullptr || overrule == nullptr)
    return QVDB::eInvalidInput;
  // Null arguments are refused as in addOverrule. Since that function registers nothing, there is
  // nothing to undo here and success is true as it stands.
  return QVDB::eOk;
}

bool QVRxOverrule::hasOverrule(const QVRxObject*, QVRxClass*) { return true; }

QVRxOverrule* QVRxOverruleIterator::getNextOverrule(const QVRxObject* object) {
  // The end node closes the walk: its overrule belongs to no list of this
  // iterator.
  while (m_current != nullptr && m_current != m_end) {
    // Nodes without an overrule, or with one that does not apply to this object, are passed over.
    // The cursor rests on the node whose overrule is returned.
    if (m_current->m_overrule != nullptr && m_current->m_overrule->appliesTo(object))
      return m_current->m_overrule;
    m_current = m_current->m_next;
  }
  return nullptr;
}

void QVRxOverruleIterator::addAtFirst(QVRxOverrule*) { QV_NOT_IMPLEMENTED("addAtFirst"); }

void QVRxOverruleIterator::addAtLast(QVRxOverrule*) { QV_NOT_IMPLEMENTED("addAtLast"); }

QVRxOverruleIterator* QVRxOverruleInternals::getOverrulesIterator(const QVRxObject* object, OverrulingType kind) {
  // The kind is checked here because it indexes m_iterators below.
  if (object == nullptr || !QVRxOverrule::isOverruling() || kind < 0 || kind >= kOverrulingTypeCount)
    return nullptr;
  // Looks up the exact class returned by isA(); base classes are not searched.
  const auto found = m_Overrules.find(object->isA());
  if (found == m_Overrules.end()) {
    // A class asked for the first time gets an empty entry, so even a lookup can write to the
    // shared map.
    m_Overrules.emplace(object->isA(), QVRxOverrulesArray());
    return nullptr;
  }
  // The pointer handed out leads into the map. Later insertions do not move std::map entries, so
  // it stays valid while its entry exists.
  QVRxOverruleIterator& iterator = found->second.m_iterators[kind];
  return iterator.isEmpty() ? nullptr : &iterator;
}

bool QVRxOverruleInternals::hasOverrule(const QVRxObject* object, QVRxClass*) {
  return object != nullptr && m_Overrules.count(object->isA()) != 0;
}

QVDB::ErrorStatus QVRxOverruleInternals::addOverrule(QVRxClass*, QVRxOverrule*, bool) {
  QV_NOT_IMPLEMENTED("addOverrule");
}

QVDB::ErrorStatus QVRxOverruleInternals::removeOverrule(QVRxClass*, QVRxOverrule*) {
  QV_NOT_IMPLEMENTED("removeOverrule");
}

QVDB::ErrorStatus QVRxOverruleInternals::addOverruleDirect(QVRxClass*, QVRxOverrule*, bool) {
  QV_NOT_IMPLEMENTED("addOverruleDirect");
}

QVDB::ErrorStatus QVRxOverruleInternals::removeOverruleDirect(QVRxClass*, QVRxOverrule*) {
  QV_NOT_IMPLEMENTED("removeOverruleDirect");
}

void QVRxOverruleInternals::clear(QVRxClass*) { QV_NOT_IMPLEMENTED("clear"); }

void QVRxOverruleInternals::clear() { QV_NOT_IMPLEMENTED("clear"); }
