/*
 * Links the overrules into a list and enters its head in the registry; the list points into this
 * object's own nodes, so the destructor removes the entry before they go.
 */
#include "support/OverruleChain.h"

#include <cstddef>

namespace qvtest {

OverruleChain::OverruleChain(const QVRxClass* cls, std::vector<QVRxOverrule*> overrules, OverrulingType kind)
    : m_class(cls), m_kind(kind), m_nodes(overrules.size()) {
  // Each node takes the address of the next, so the vector is sized beforehand and must not grow
  // afterwards.
  for (std::size_t i = 0; i < overrules.size(); ++i)
    m_nodes[i] = QVRxOverruleList(overrules[i], i + 1 < overrules.size() ? &m_nodes[i + 1] : nullptr, nullptr);
  QVRxOverruleInternals::m_Overrules[cls].m_iterators[kind] =
      QVRxOverruleIterator(m_nodes.empty() ? nullptr : &m_nodes[0], nullptr);
  QVRxOverrule::setIsOverruling(true);
}

OverruleChain::~OverruleChain() {
  QVRxOverruleInternals::m_Overrules.erase(m_class);
  QVRxOverrule::setIsOverruling(false);
}

QVRxOverruleIterator& OverruleChain::iterator() {
  return QVRxOverruleInternals::m_Overrules[m_class].m_iterators[m_kind];
}

}  // namespace qvtest
