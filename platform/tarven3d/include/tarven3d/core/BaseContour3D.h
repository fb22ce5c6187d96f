// The contour base of the core: a part object whose curve is built from a
// path of referenced curves or edges (its path data). Its record: the
// object's versions, its name ids, the sense flag, then the path's references.
#pragma once

#include <tarven3d/core/CCurveByWireFrame.h>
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

// What a path build reports: 0, or the code of its failure.
struct BuildPathRes {
  int code = 0;
  int GetCode() const { return code; }
};

// The path builders: the path's references' curves (their 2013 parts) moved
// by their component transforms, one edge each in path order; null without
// curves. Each build is logged in BuildLog(): "build version=<hex>" (the
// application version of component 1 of the data's version) or "outdated
// sense=0/1 extra=0/1"; a code a test set with SetBuildCode fails every
// build with it (no wire frame).
CountedPtr<GkWireFrame> BuildPath(const PathData& data, BuildPathRes* res);
std::vector<std::string>& BuildLog();
void SetBuildCode(int code);

namespace outdated {

// The mark by which older path building builds once more.
void SetExtraBuild(PartAttributes& attributes);
bool IsExtraBuild(const PartAttributes& attributes);
CountedPtr<GkWireFrame> BuildPath(const PathData& data, bool flag, bool sense, bool extra, BuildPathRes& res);

}  // namespace outdated

}  // namespace t3d::path

class BaseContour3D;

// 2233: the path of a contour curve.
class IfContourPath {
 public:
  explicit IfContourPath(const BaseContour3D* owner) : m_owner(owner) {}
  const t3d::path::PathData& GetPathData(bool flag) const;

 private:
  const BaseContour3D* m_owner;
};

class BaseContour3D : public CCurveByWireFrame {
 public:
  explicit BaseContour3D(IfUniqueName* names = nullptr);
  explicit BaseContour3D(TapeInit) : TapeBase(TapeInit{}), CCurveByWireFrame(TapeInit{}) {}
  // The path cache is not copied.
  BaseContour3D(const BaseContour3D& other);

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
  // The last path built (owned; null when none is built).
  WireFrameWrapper* GetPathCache() const { return m_pathCache.get(); }
  // Replaces the cache; the old wrapper is deleted.
  void SetPathCache(WireFrameWrapper* cache) const { m_pathCache.reset(cache); }

  static void Read(reader& in, BaseContour3D* object);
  static void Write(writer& out, const BaseContour3D* object);

 private:
  t3d::path::PathData m_path;
  PartAttributes m_attributes;
  bool m_sense = true;
  mutable std::unique_ptr<WireFrameWrapper> m_pathCache;
  IfContourPath m_pathPart{this};
};
