// A list of overrules registered in the overrule registry for one class and
// kind, with overruling switched on, for as long as the object lives; the
// registry is left as it was found (overruling off, no entry of the class).
#pragma once

#include <QV/Db/RxOverrule.h>

#include <vector>

namespace qvtest {

class OverruleChain {
 public:
  OverruleChain(const QVRxClass* cls, std::vector<QVRxOverrule*> overrules, OverrulingType kind = kTransformOverrule);
  ~OverruleChain();
  OverruleChain(const OverruleChain&) = delete;
  OverruleChain& operator=(const OverruleChain&) = delete;

  QVRxOverruleIterator& iterator();

 private:
  const QVRxClass* m_class;
  OverrulingType m_kind;
  std::vector<QVRxOverruleList> m_nodes;
};

}  // namespace qvtest
