/*
 * Holds a part's references as two parallel lists, the references themselves and a numeric key for
 * each. Keys outlive the objects: clearing drops the objects, streaming carries only keys, and
 * RestoreReferences looks the objects up again by key. Each method that adds, removes or resizes
 * must therefore treat both lists alike.
 */
#include <tarven3d/core/FakeModel.h>
#include <tarven3d/core/PartObject.h>
#include <tarven3d/core/RefByName.h>
#include <tarven3d/core/References.h>

GkMatrix3D IfComponent::GetMatrix(const IfComponent* holding, bool inverse) const {
  (void)inverse;
  const auto at = m_matrices.find(holding);
  return at == m_matrices.end() ? GkMatrix3D() : at->second;
}

// A default matrix is used when either component is missing or both are the same, since there is
// then no change of component to account for.
GkMatrix3D ComponentTransform(const CompTrObject<IfSomething>& ref) {
  if (!ref.holding || !ref.context || ref.holding == ref.context)
    return GkMatrix3D();
  return ref.context->GetMatrix(ref.holding, false);
}

namespace {

// Gives 0 for null and for objects of any other type, which later lookups treat as no object.
uint32_t keyOf(const IfSomething* object) {
  const auto* fake = dynamic_cast<const FakeModelObject*>(object);
  return fake ? fake->Id() : 0;
}

}  // namespace

void AbsReferenceContainer::Add(const CompTrObject<IfSomething>& ref) {
  m_refs.push_back(ref);
  m_keys.push_back(keyOf(ref.object.get()));
}

void AbsReferenceContainer::Add(const RefByName& ref) {
  m_refs.push_back(ref.GetWrapper());
  const uint32_t key = keyOf(ref.GetWrapper().object.get());
  // An object without a key of its own falls back to the main name, so a reference given only by
  // name can still be restored later.
  m_keys.push_back(key ? key : ref.GetId().GetMainName());
}

RefByName AbsReferenceContainer::operator[](std::size_t i) const {
  const CompTrObject<IfSomething>& ref = m_refs[i];
  std::vector<uint32_t> path;
  if (ref.holding)
    path.push_back(ref.holding->Id());
  return RefByName(ref, GkName(m_keys[i]), GkPath(std::move(path)));
}

// Holding must match as well as the object, so one object in two components counts as two
// references. Cleared slots never match.
std::ptrdiff_t AbsReferenceContainer::FindObject(const CompTrObject<IfSomething>& ref) const {
  for (std::size_t i = 0; i < m_refs.size(); ++i)
    if (m_refs[i].object && m_refs[i].object.get() == ref.object.get() && m_refs[i].holding == ref.holding)
      return std::ptrdiff_t(i);
  return -1;
}

void AbsReferenceContainer::DeleteInd(std::size_t i) {
  if (i >= m_refs.size())
    return;
  m_refs.erase(m_refs.begin() + std::ptrdiff_t(i));
  m_keys.erase(m_keys.begin() + std::ptrdiff_t(i));
}

// An empty reference deletes the slot and shifts later ones down. An index past the end grows the
// lists: with two entries, index 4 makes five, leaving 2 and 3 empty with key 0.
void AbsReferenceContainer::SetRObject(std::size_t i, const CompTrObject<IfSomething>& ref) {
  if (!ref.object) {
    if (i < m_refs.size())
      DeleteInd(i);
    return;
  }
  if (i >= m_refs.size()) {
    m_refs.resize(i + 1);
    m_keys.resize(i + 1, 0);
  }
  m_refs[i] = ref;
  m_keys[i] = keyOf(ref.object.get());
}

const CompTrObject<IfSomething>& ReferenceContainerFix::Slot(std::size_t i) const {
  // The result is a reference, so an index out of range needs an empty object that outlives the
  // call.
  static const CompTrObject<IfSomething> none;
  return i < Count() ? GetObjectTrans(i) : none;
}

void AbsReferenceContainer::Init(const AbsReferenceContainer& other) {
  if (this == &other)
    return;
  m_refs = other.m_refs;
  m_keys = other.m_keys;
}

void AbsReferenceContainer::Reset() {
  m_refs.clear();
  m_keys.clear();
}

// Slots and keys stay, which is what allows RestoreReferences to fill the objects in again.
void AbsReferenceContainer::ClearObjects(RefClearType) {
  for (auto& ref : m_refs)
    ref.object.reset();
}

bool AbsReferenceContainer::IsThisParent(ERelationType, const CompTrObject<IfSomething>& ref) const {
  CoreCallLog().push_back("IsThisParent " + CoreObjectTag(this));
  for (const auto& held : m_refs)
    if (held.object && held.object.get() == ref.object.get())
      return true;
  return false;
}

bool AbsReferenceContainer::RestoreReferences(PartRebuildResult& result, GeomSearchType search, CERst rst, bool) {
  result.calls.push_back("restore container " + std::to_string(int(search)) + " " + std::to_string(int(rst)));
  bool all = true;
  for (std::size_t i = 0; i < m_refs.size(); ++i) {
    // Objects still held are left alone. The loop goes on after a miss, so one lost object does
    // not keep the others from being restored.
    if (!m_refs[i].object)
      m_refs[i].object = CountedPtr<IfSomething>(FakeModelObject::Find(m_keys[i]));
    all = all && m_refs[i].object;
  }
  return all;
}

bool AbsReferenceContainer::ChangeReferences(ChangeReferencesData& data) {
  bool changed = false;
  for (std::size_t i = 0; i < m_refs.size(); ++i)
    if (m_refs[i].object && m_refs[i].object.get() == data.from) {
      m_refs[i].object = CountedPtr<IfSomething>(data.to);
      // The key has to follow the object, or a later restore would bring the old one back.
      m_keys[i] = keyOf(data.to);
      changed = true;
    }
  return changed;
}

writer& operator<<(writer& out, const AbsReferenceContainer& refs) {
  out.writeCount(refs.m_keys.size());
  for (uint32_t key : refs.m_keys)
    out.writeUInt32(key);
  return out;
}

reader& operator>>(reader& in, AbsReferenceContainer& refs) {
  refs.Reset();
  const uint64_t count = in.readCount(4);
  for (uint64_t i = 0; i < count && in.good(); ++i) {
    refs.m_keys.push_back(in.readUInt32());
    // An empty reference accompanies each key to keep the lists equally long until the objects are
    // restored.
    refs.m_refs.emplace_back();
  }
  return in;
}
