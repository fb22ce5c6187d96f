/*
 * Walks lists of primitives to find one by its curve, and reads the face lists of part operations.
 * Faces come back wrapped with the holding and context of the reference they were asked through.
 */
#include <tarven3d/core/Sources.h>

#include <gmk/GkProjection.h>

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
  // The item is fetched before the position advances, and Stepped runs after it.
  IfSomething* item = m_items[m_at++];
  Stepped();
  return item;
}

PrimIteratorForPreviousVersion::PrimIteratorForPreviousVersion(const std::vector<IfSomething*>& container)
    : PrimIterator(container) {
  MakeBranchCopy();
}

long PrimIteratorForPreviousVersion::BranchCopies() { return branchCopies().load(); }

// Adds to a process-wide atomic count, once for each iterator constructed from a container.
void PrimIteratorForPreviousVersion::MakeBranchCopy() { ++branchCopies(); }

// Starts at the iterator's current position and leaves it on the match, so a caller must step on
// before searching for the next one. The same curve object matches without a geometric comparison.
IfSomething* FindPrimitive(PrimIterator& iterator, const GkCurve3D& curve) {
  for (; iterator.More(); iterator.Next()) {
    IfSomething* item = iterator.Current();
    const auto* any = QueryAs<IfAnyCurve>(item, coreid::AnyCurve);
    const GkCurve3D* own = any ? any->GetCurve() : nullptr;
    if (own && (own == &curve || IsSameCurve(*own, curve, 1e-10)))
      return item;
  }
  return nullptr;
}

namespace {

std::vector<CompTrObject<IfSomething>> facesAs(const std::vector<IfSomething*>& faces,
                                               const CompTrObject<IfSomething>& ref) {
  std::vector<CompTrObject<IfSomething>> out;
  for (IfSomething* face : faces)
    out.emplace_back(face, ref.holding, ref.context);
  return out;
}

}  // namespace

// An object that is not a part operation gives an empty list.
std::vector<CompTrObject<IfSomething>> WrapperUtil::GetFacesFromWrapper(const CompTrObject<IfSomething>& ref, bool) {
  const auto* operation = QueryAs<IfPartOperation>(ref.object.get(), coreid::PartOperation);
  return operation ? facesAs(operation->wrapperFaces, ref) : std::vector<CompTrObject<IfSomething>>();
}

std::vector<CompTrObject<IfSomething>> GetOwnerFaces(const CompTrObject<IfSomething>& ref) {
  const auto* operation = QueryAs<IfPartOperation>(ref.object.get(), coreid::PartOperation);
  return operation ? facesAs(operation->ownerFaces, ref) : std::vector<CompTrObject<IfSomething>>();
}
