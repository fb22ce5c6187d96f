#include <QV/Db/RxOverrule.h>

bool QVRxOverrule::s_bIsOverruling = false;

std::map<const QVRxClass*, QVRxOverrulesArray> QVRxOverruleInternals::m_Overrules;

QVRxOverrule::~QVRxOverrule() = default;

void QVRxOverrule::setIsOverruling(bool on) { s_bIsOverruling = on; }

bool QVRxOverrule::isOverruling() { return s_bIsOverruling; }

QVRxOverrule* QVRxOverruleIterator::getNextOverrule(const QVRxObject* object) {
  while (m_current != nullptr && m_current != m_end) {
    if (m_current->m_overrule != nullptr && m_current->m_overrule->appliesTo(object))
      return m_current->m_overrule;
    m_current = m_current->m_next;
  }
  return nullptr;
}

QVRxOverruleIterator* QVRxOverruleInternals::getOverrulesIterator(const QVRxObject* object, OverrulingType kind) {
  if (object == nullptr || !QVRxOverrule::isOverruling() || kind < 0 || kind >= kOverrulingTypeCount)
    return nullptr;
  auto found = m_Overrules.find(object->isA());
  if (found == m_Overrules.end()) {
    m_Overrules.emplace(object->isA(), QVRxOverrulesArray());
    return nullptr;
  }
  QVRxOverruleIterator& iterator = found->second.m_iterators[kind];
  return iterator.isEmpty() ? nullptr : &iterator;
}

bool QVRxOverruleInternals::hasOverrule(const QVRxObject* object, QVRxClass*) {
  return object != nullptr && m_Overrules.count(object->isA()) != 0;
}
