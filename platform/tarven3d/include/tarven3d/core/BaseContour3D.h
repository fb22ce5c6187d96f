// The contour base of the core: a part object whose curve is built from a
// path of referenced curves or edges (its path data). Its record: the
// object's versions, its name ids, the sense flag, then the path's references.
#pragma once

#include <tarven3d/core/PartObject.h>
#include <tarven3d/core/References.h>

#include <set>
#include <string>
#include <vector>

// Marks the core keeps with a part object.
class PartAttributes {
 public:
  bool Has(const std::string& mark) const { return m_marks.count(mark) != 0; }
  void Set(const std::string& mark) { m_marks.insert(mark); }

 private:
  std::set<std::string> m_marks;
};

namespace t3d::path {

// What a path is built from: the referenced objects in path order and the
// versions the path builder follows.
class PathData {
 public:
  ReferenceContainer& Refs() { return m_refs; }
  const ReferenceContainer& Refs() const { return m_refs; }
  std::vector<CompTrObject<IfSomething>> GetRefObjs() const { return m_refs.GetObjects(); }
  const VersionContainer& GetVersion() const { return m_version; }
  void SetVersion(const VersionContainer& version) { m_version = version; }
  // Some referenced object could not be found again.
  bool HasNonEmptyMissingObjects() const { return m_missing; }
  void SetMissingObjects(bool missing) { m_missing = missing; }

 private:
  ReferenceContainer m_refs;
  VersionContainer m_version;
  bool m_missing = false;
};

namespace outdated {

// The mark by which older path building builds once more.
void SetExtraBuild(PartAttributes& attributes);
bool IsExtraBuild(const PartAttributes& attributes);

}  // namespace outdated

}  // namespace t3d::path

class BaseContour3D : public PartObject {
 public:
  explicit BaseContour3D(IfUniqueName* names = nullptr);
  explicit BaseContour3D(TapeInit) : TapeBase(TapeInit{}), PartObject(TapeInit{}) {}
  BaseContour3D(const BaseContour3D& other) = default;

  bool Assign(const PrObject& source) override;
  void* QueryInterfaceCast(unsigned int id) const override;
  bool IsThisParent(ERelationType type, const CompTrObject<IfSomething>& ref) const override;
  void ClearReferencedObjects(RefClearType type) override;
  bool RestoreReferences(PartRebuildResult& result, GeomSearchType search, CERst rst) override;
  bool ChangeReferences(ChangeReferencesData& data) override;
  virtual void GetRefContainers(FDPArray<AbsReferenceContainer>& containers);
  virtual bool CanChangeFollow() const { return true; }
  // PartVisualObject::RenameUnique: new name ids from the source.
  virtual void RenameUnique(IfUniqueName* names);

  t3d::path::PathData& GetPathData(bool flag) {
    (void)flag;
    return m_path;
  }
  const t3d::path::PathData& GetPathData(bool flag) const {
    (void)flag;
    return m_path;
  }
  PartAttributes& AttributeContainer() { return m_attributes; }
  const PartAttributes& AttributeContainer() const { return m_attributes; }
  bool GetSenseOutdated() const { return m_sense; }

  static void Read(reader& in, BaseContour3D* object);
  static void Write(writer& out, const BaseContour3D* object);

 private:
  t3d::path::PathData m_path;
  PartAttributes m_attributes;
  bool m_sense = true;
};
