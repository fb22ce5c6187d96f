#include <tarven3d/core/Sources.h>

#include <atomic>

namespace {

std::atomic<long>& branchCopies() {
  static std::atomic<long> count{0};
  return count;
}

}  // namespace

IfSomething* PrimIterator::Next() {
  if (!More())
    return nullptr;
  IfSomething* item = m_items[m_at++];
  Stepped();
  return item;
}

PrimIteratorForPreviousVersion::PrimIteratorForPreviousVersion(const std::vector<IfSomething*>& container)
    : PrimIterator(container) {
  MakeBranchCopy();
}

long PrimIteratorForPreviousVersion::BranchCopies() { return branchCopies().load(); }

void PrimIteratorForPreviousVersion::MakeBranchCopy() { ++branchCopies(); }
