// The interfaces by which the legacy builders take faces and curves from
// the model objects they refer to. Each is a part that a model object
// answers for its interface id (FakeModelObject::Answer in tests); the
// stand-in parts simply hold what they give.
#pragma once

#include <tarven3d/core/PartObject.h>
#include <tarven3d/core/References.h>

#include <gmk/GkContour.h>
#include <gmk/GkCurveEdge.h>
#include <gmk/GkPlacement.h>
#include <gmk/GkSurfaces.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace coreid {
constexpr unsigned int ObjectLister = 2009;
constexpr unsigned int SketchElement = 2010;
constexpr unsigned int PointObject = 2012;
constexpr unsigned int AnyCurve = 2013;
constexpr unsigned int SurfaceFace = 2015;
constexpr unsigned int PartFace = 2017;
constexpr unsigned int PartEdge = 2020;
constexpr unsigned int Sketch = 2027;
constexpr unsigned int RefObject = 2021;
constexpr unsigned int CPlane = 2031;
constexpr unsigned int CAxis = 2035;
constexpr unsigned int PartOperation = 2050;
constexpr unsigned int ObjectList = 2070;
constexpr unsigned int CurveResultOwner = 2125;
constexpr unsigned int SketchCurve = 2137;
constexpr unsigned int Origin = 2171;
constexpr unsigned int Body = 2143;
constexpr unsigned int BodySecond = 2193;
constexpr unsigned int IsoParamContents = 2200;
constexpr unsigned int CurveArray = 2213;
constexpr unsigned int ContourPath = 2233;
constexpr unsigned int IsoParamSet = 2243;
constexpr unsigned int SketchContours = 2386;
constexpr unsigned int CurveState = 8002;
}  // namespace coreid

// 2017: a face of a part.
struct IfPartFace {
  GkFace* face = nullptr;
  const GkFace* GetFace() const { return face; }
};

// 2015: a face with a surface.
struct IfSurfaceFace {
  GkSurface* surface = nullptr;
  // The face keeps its surface's orientation.
  bool sameSense = true;
  // False where the host cannot carry the surface into the context
  // component: its surface in context coordinates is then none.
  bool placeable = true;
  // Its own validity test, as direction objects ask it.
  bool IsValid() const { return surface != nullptr; }
  // The placement of a plane surface; false for any other.
  bool GetPlacement(GkPlacement3D& out) const {
    const auto* plane = dynamic_cast<const GkPlane*>(surface);
    if (plane)
      out = plane->GetPlacement();
    return plane != nullptr;
  }
};

// 2010: an element of a sketch, with its owners.
struct IfSketchElement {
  IfSomething* owner = nullptr;
  IfSomething* GetOwner(int index) const { return index == 0 ? owner : nullptr; }
};

// 2137: marks a curve that lies in a sketch.
struct IfSketchCurve {};

// 2021: a primitive of the topology, with its name.
struct IfRefObject {
  GkName name;
  // The kind of primitive and its list of values.
  int kind = 0;
  std::vector<uint32_t> values;
  const GkName& GetName() const { return name; }
};

// 2020: an edge of a part, with the faces it joins and its first curve edge.
struct IfPartEdge {
  bool valid = true;
  GkFace* plus = nullptr;
  GkFace* minus = nullptr;
  const GkCurveEdge* firstCurveEdge = nullptr;
};

namespace primitives {

inline bool IsValid(const IfPartEdge* edge) { return edge && edge->valid; }
inline const GkFace* GetFacePlus(const IfPartEdge* edge) { return edge ? edge->plus : nullptr; }
inline const GkFace* GetFaceMinus(const IfPartEdge* edge) { return edge ? edge->minus : nullptr; }
inline const GkCurveEdge* GetFirstCurveEdge(const IfPartEdge* edge) { return edge ? edge->firstCurveEdge : nullptr; }

}  // namespace primitives

// 2009: lists the objects of a component (the coordinate axes of an origin).
struct IfObjectLister {
  bool succeeds = true;
  std::vector<IfSomething*> objects;
  bool List(const IfComponent& component, std::vector<IfSomething*>& out) const {
    (void)component;
    if (succeeds)
      out = objects;
    return succeeds;
  }
};

// 2012: a point object.
struct IfPointObject {
  GkCartPoint3D point;
  const GkCartPoint3D& GetPoint() const { return point; }
};

// 2031: a construction plane.
struct IfCPlane {
  GkPlane plane;
  const GkPlane& GetPlane() const { return plane; }
};

// 2143 and 2193: a body.
struct IfBodyIndex {
  int bodyIndex = -1;
  int GetBodyIndex() const { return bodyIndex; }
};

// 8002: the state of a curve.
struct IfCurveState {
  bool flag = false;
};

// A curve answering 2013, with its 8002 part.
class FakeAnyCurve : public IfAnyCurve {
 public:
  explicit FakeAnyCurve(const GkCurve3D* curve, IfCurveState* state = nullptr) : m_curve(curve), m_state(state) {}
  const GkCurve3D* GetCurve() const override { return m_curve; }
  void* QueryCurveInterface(unsigned int id) const override {
    return id == coreid::CurveState ? m_state : nullptr;
  }

 private:
  const GkCurve3D* m_curve;
  IfCurveState* m_state;
};

// 2070: a list of referenced objects.
struct IfObjectList {
  std::vector<CompTrObject<IfSomething>> objects;
  void GetObjects(std::vector<CompTrObject<IfSomething>>& out) const { out = objects; }
};

// 2213: a curve array; its 2070 part lists the curves.
struct IfCurveArray {
  IfObjectList* list = nullptr;
  IfObjectList* GetObjectList() const { return list; }
};

// 2200: the items of a set of iso-parametric curves.
struct IfIsoParamContents {
  std::vector<IfSomething*> items;
  std::size_t GetItemCount() const { return items.size(); }
  IfSomething* GetItem(std::size_t i) const { return items[i]; }
};

// A contour of a sketch: its outer contour.
class ComparableContour {
 public:
  explicit ComparableContour(std::shared_ptr<GkContour> outer) : m_outer(std::move(outer)) {}
  const GkContour& GetOutContour() const { return *m_outer; }

 private:
  std::shared_ptr<GkContour> m_outer;
};

class ArrContours {
 public:
  std::size_t Count() const { return m_items.size(); }
  std::shared_ptr<ComparableContour> operator[](std::size_t i) const { return m_items[i]; }
  void Add(std::shared_ptr<ComparableContour> contour) { m_items.push_back(std::move(contour)); }

 private:
  std::vector<std::shared_ptr<ComparableContour>> m_items;
};

// 2386: the sketch's placement and contours.
struct IfSketchContours {
  bool placementKnown = true;
  GkPlacement3D placement;
  ArrContours contours;
  bool GetPlacement(GkPlacement3D& out) const {
    if (placementKnown)
      out = placement;
    return placementKnown;
  }
};

// 2027: a sketch; per contour and segment, the object of that segment.
struct IfSketch {
  std::map<std::pair<std::size_t, std::size_t>, IfSomething*> segments;
  IfSomething* GetSegmentObject(std::size_t contour, std::size_t segment) const {
    const auto at = segments.find({contour, segment});
    return at == segments.end() ? nullptr : at->second;
  }
};

// The faces of one shell of an operation's result.
class PartItem {
 public:
  std::vector<IfSomething*> faces;
  const std::vector<IfSomething*>& GetFaces() const { return faces; }
};

struct OpResultForPart {
  std::vector<PartItem*> shells;  // entries may be null
  std::size_t GetShellCount() const { return shells.size(); }
  PartItem* GetShellThreadRes(std::size_t i) const { return shells[i]; }
};

// 2050: a part operation; kindFlag false for a surface operation. The
// stand-in gives the faces its wrapper and its owner show as set.
struct IfPartOperation {
  bool kindFlag = false;
  std::vector<OpResultForPart> results;
  std::vector<IfSomething*> wrapperFaces;
  std::vector<IfSomething*> ownerFaces;
};

// Walks the faces of a primitive container.
class PrimIterator {
 public:
  explicit PrimIterator(const std::vector<IfSomething*>& container) : m_items(container) {}
  virtual ~PrimIterator() = default;
  bool More() const { return m_at < m_items.size(); }
  // The primitive it steps past.
  IfSomething* Next();
  void Restart() { m_at = 0; }
  // The primitive it stands at, or null at the end.
  IfSomething* Current() const { return More() ? m_items[m_at] : nullptr; }

 protected:
  virtual void Stepped() {}

 private:
  const std::vector<IfSomething*>& m_items;
  std::size_t m_at = 0;
};

// The walk of models before 0x12000019: a copy of the current branch is
// taken when it is made and after every step (counted in BranchCopies()).
class PrimIteratorForPreviousVersion : public PrimIterator {
 public:
  explicit PrimIteratorForPreviousVersion(const std::vector<IfSomething*>& container);
  static long BranchCopies();

 protected:
  void Stepped() override { MakeBranchCopy(); }

 private:
  void MakeBranchCopy();
};

// The primitive whose curve (its 2013 part) is the curve, searched from the
// iterator's position; null when none is. The iterator stays at it.
IfSomething* FindPrimitive(PrimIterator& iterator, const GkCurve3D& curve);

namespace WrapperUtil {

// The faces of a part operation (its 2050 part) as references seen like the
// operation's; empty when the reference has no operation.
std::vector<CompTrObject<IfSomething>> GetFacesFromWrapper(const CompTrObject<IfSomething>& ref, bool flag);

}  // namespace WrapperUtil

// The faces the operation's owner holds, as references seen like the operation's.
std::vector<CompTrObject<IfSomething>> GetOwnerFaces(const CompTrObject<IfSomething>& ref);
