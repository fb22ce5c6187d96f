// References of the 3D core: components, an object seen through a component
// transform, and containers of such references with their stream form.
#pragma once

#include <tarven3d/core/Something.h>

#include <gmk/GkMatrix3D.h>
#include <gmk/Tape.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class PartItem;
class RefByName;

// A component of an assembly. The stand-in answers the matrices, the
// own-component tests and the bodies it was given.
class IfComponent {
 public:
  explicit IfComponent(uint32_t id = 0) : m_id(id) {}
  uint32_t Id() const { return m_id; }
  // The transform from `holding` to this component; the identity unless set.
  GkMatrix3D GetMatrix(const IfComponent* holding, bool inverse) const;
  void SetMatrix(const IfComponent* holding, const GkMatrix3D& matrix) { m_matrices[holding] = matrix; }
  bool IsOwnComponent(const IfComponent* context) const { return context == this || m_own.count(context) != 0; }
  void SetOwnComponent(const IfComponent* context) { m_own.insert(context); }
  // The body (part item) of that index, or null.
  PartItem* GetBody(int index, bool flag) const {
    (void)flag;
    const auto at = m_bodies.find(index);
    return at == m_bodies.end() ? nullptr : at->second;
  }
  void SetBody(int index, PartItem* body) { m_bodies[index] = body; }
  // The component's origin object and its standard objects by index (0 to 6), or null.
  IfSomething* GetOriginObject() const { return m_origin; }
  void SetOriginObject(IfSomething* origin) { m_origin = origin; }
  IfSomething* GetStandardObject(int index) const {
    const auto at = m_standard.find(index);
    return at == m_standard.end() ? nullptr : at->second;
  }
  void SetStandardObject(int index, IfSomething* object) { m_standard[index] = object; }

 private:
  uint32_t m_id;
  std::map<int, PartItem*> m_bodies;
  IfSomething* m_origin = nullptr;
  std::map<int, IfSomething*> m_standard;
  std::map<const IfComponent*, GkMatrix3D> m_matrices;
  std::set<const IfComponent*> m_own;
};

// An object with the component that holds it and the one it is seen from.
template <class T>
struct CompTrObject {
  CountedPtr<T> object;
  const IfComponent* holding = nullptr;
  const IfComponent* context = nullptr;

  CompTrObject() = default;
  CompTrObject(T* obj, const IfComponent* hold, const IfComponent* ctx = nullptr)
      : object(obj), holding(hold), context(ctx ? ctx : hold) {}
  bool operator==(const CompTrObject& other) const {
    return object.get() == other.object.get() && holding == other.holding && context == other.context;
  }
};

// The matrix the context component gives for the holding one; the identity
// when they are the same or either is missing.
GkMatrix3D ComponentTransform(const CompTrObject<IfSomething>& ref);

enum class ERelationType : int { Any = 0, Direct = 1 };
enum class RefClearType : int { All = 0, Deleted = 1 };
enum class GeomSearchType : int { Default = 0 };
enum class CERst : int { Default = 0 };

// What a rebuild collects; the stand-in keeps the restore calls. Its list
// of entries names, per component path, an object of another model that
// this rebuild follows.
struct PartRebuildResult {
  struct Entry {
    std::vector<uint32_t> path;
    CountedPtr<IfSomething> object;
  };
  std::vector<std::string> calls;
  std::vector<Entry> entries;
  // The component the stand-in's InternalRebuildObject rebuilds in.
  const IfComponent* component = nullptr;
  bool generalTolerance = false;
  int recalcMethod = 0;
  bool GetFlagGeneralTolerance() const { return generalTolerance; }
  int GetRecalcMethod() const { return recalcMethod; }
};

// One object to put in place of another.
struct ChangeReferencesData {
  const IfSomething* from = nullptr;
  IfSomething* to = nullptr;
};

// References with the keys a stream stores for them. A reference read from
// a stream has its key only until RestoreReferences finds the object.
class AbsReferenceContainer {
 public:
  virtual ~AbsReferenceContainer() = default;

  std::size_t Count() const { return m_refs.size(); }
  const CompTrObject<IfSomething>& GetObjectTrans(std::size_t i) const { return m_refs[i]; }
  uint32_t Key(std::size_t i) const { return m_keys[i]; }
  void Add(const CompTrObject<IfSomething>& ref);
  // A duplicate of a stored reference, its key kept when it is unresolved.
  void Add(const RefByName& ref);
  // The stored reference: the object, its key as the name and the holding
  // component's id as the path.
  RefByName operator[](std::size_t i) const;
  void AddObject(const CompTrObject<IfSomething>& ref) { Add(ref); }
  // The index of the reference to that object in that component, or -1.
  std::ptrdiff_t FindObject(const CompTrObject<IfSomething>& ref) const;
  void DeleteInd(std::size_t i);
  // Slot i holds the reference from now on; a reference without object
  // empties the slot (the last slot leaves the container).
  void SetRObject(std::size_t i, const CompTrObject<IfSomething>& ref);
  // The last index (-1 when empty).
  std::ptrdiff_t MaxIndex() const { return std::ptrdiff_t(m_refs.size()) - 1; }
  std::vector<CompTrObject<IfSomething>> GetObjects() const { return m_refs; }
  // Takes the references of `other`.
  void Init(const AbsReferenceContainer& other);
  void Reset();
  // Drops the objects, keeping their keys.
  void ClearObjects(RefClearType type);
  bool IsThisParent(ERelationType type, const CompTrObject<IfSomething>& ref) const;
  // True when every reference has its object afterwards; keys are looked up
  // among the live fake model objects.
  bool RestoreReferences(PartRebuildResult& result, GeomSearchType search, CERst rst, bool flag);
  bool ChangeReferences(ChangeReferencesData& data);

  friend writer& operator<<(writer& out, const AbsReferenceContainer& refs);
  friend reader& operator>>(reader& in, AbsReferenceContainer& refs);

 private:
  std::vector<CompTrObject<IfSomething>> m_refs;
  std::vector<uint32_t> m_keys;
};

class ReferenceContainer : public AbsReferenceContainer {};

// A container of fixed slots, each with a 16-bit marker; the stand-in keeps one.
class ReferenceContainerFix : public AbsReferenceContainer {
 public:
  // The reference of the slot, or an empty one.
  const CompTrObject<IfSomething>& Slot(std::size_t i) const;
  uint16_t Marker(std::size_t i) const { return i == 0 ? m_marker : 0; }
  void SetMarker(std::size_t i, uint16_t marker) {
    if (i == 0)
      m_marker = marker;
  }

 private:
  uint16_t m_marker = 0;
};
