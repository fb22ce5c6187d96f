// Hidden-line projection of solids onto a view plane: lumps of solids go
// in, face and edge vestiges with their visible and hidden plane curves
// come out, in the coordinates of the view placement.
#pragma once

#include <gmk/GkArrays.h>
#include <gmk/GkCurve.h>
#include <gmk/GkMatrix3D.h>
#include <gmk/GkPlacement.h>
#include <gmk/GkRect.h>
#include <gmk/GkRegion.h>

#include <cstdint>

class GkSolid;

// A solid made ready for projection: the solid (not held) seen through a matrix.
class GkLump {
 public:
  GkLump(const GkSolid& solid, const GkMatrix3D& matrix, unsigned int flags, unsigned long name, bool flag);
  const GkSolid& GetSolid() const { return *m_solid; }
  const GkMatrix3D& GetMatrix() const { return m_matrix; }
  unsigned int GetFlags() const { return m_flags; }
  unsigned long GetName() const { return m_name; }
  bool GetFlag() const { return m_flag; }

 private:
  const GkSolid* m_solid;
  GkMatrix3D m_matrix;
  unsigned int m_flags;
  unsigned long m_name;
  bool m_flag;
};

// The box of a lump, which callers may hand in to spare the kernel its work.
struct GkLumpCube {
  const GkLump* lump = nullptr;
  GkCube cube;
};

// Other objects to project with the lumps; none here.
class GkProjectionsObjects {};

// What to find, six switches in the kernel's order and a reserved word.
struct GkMapVisibilityMode {
  bool flags[6] = {};
  uint64_t reserved = 0;
};

// The pieces of one face or edge that the view shows and hides; owns its curves.
class GkCurveVestige {
 public:
  GkCurveVestige() = default;
  GkCurveVestige(const GkCurveVestige&) = delete;
  GkCurveVestige& operator=(const GkCurveVestige&) = delete;
  void AddVisible(GkCurve* curve) { m_visible.Add(curve); }
  void AddHidden(GkCurve* curve) { m_hidden.Add(curve); }
  void GetVisibleCurves(RPArray<GkCurve>& curves) const;
  void GetHiddenCurves(RPArray<GkCurve>& curves) const;

 private:
  PArray<GkCurve> m_visible;
  PArray<GkCurve> m_hidden;
};

// The vestiges of one face: curve vestiges of its outline.
class GkFaceVestige {
 public:
  GkFaceVestige() = default;
  GkFaceVestige(const GkFaceVestige&) = delete;
  GkFaceVestige& operator=(const GkFaceVestige&) = delete;
  // Owns the vestige.
  void AddCurveVestige(GkCurveVestige* vestige) { m_vestiges.Add(vestige); }
  void GetCurveVestiges(RPArray<GkCurveVestige>& vestiges) const;

 private:
  PArray<GkCurveVestige> m_vestiges;
};

// The result of a projection: face vestiges and edge vestiges, owned.
class GkVEFVestiges {
 public:
  GkVEFVestiges() = default;
  GkVEFVestiges(const GkVEFVestiges&) = delete;
  GkVEFVestiges& operator=(const GkVEFVestiges&) = delete;
  void AddFaceVestige(GkFaceVestige* vestige) { m_faces.Add(vestige); }
  void AddEdgeVestige(GkCurveVestige* vestige) { m_edges.Add(vestige); }
  void GetFaceVestiges(RPArray<GkFaceVestige>& vestiges) const;
  void GetEdgeVestiges(RPArray<GkCurveVestige>& vestiges) const;

 private:
  PArray<GkFaceVestige> m_faces;
  PArray<GkCurveVestige> m_edges;
};

// Projects the lumps onto the placement's xy plane, in parallel when
// `perspective` is 0. The stand-in records the call and fills `result` as
// the test seam scripts (gmk/testing/GmkScript.h); without a script, solids
// read from ACIS data give a face vestige per curved face with an outline
// for the view (its outline curves, visible) and an edge vestige per edge
// (visible: hidden lines are not removed). Answers 0.
int GetVestiges(const GkPlacement3D& view, double perspective, const RPArray<GkLump>& lumps,
                const GkProjectionsObjects& objects, GkVEFVestiges& result, const GkMapVisibilityMode& mode,
                unsigned int mathVersion, bool flag, const RPArray<GkLumpCube>* cubes = nullptr);

// The plane curve stepped by `sag` into the polygon (replacing what it held).
void CalculatePolygon(const GkCurve& curve, GkPolygon& polygon, double sag);
