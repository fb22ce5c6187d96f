// Builds the geometry of a legacy projection curve: gathers the faces of
// its sources into one temporary shell and the curves into one list,
// projects the curves onto the shell and chains the pieces into contours.
#pragma once

#include "LegacyExport.h"

#include <tarven3d/core/References.h>
#include <tarven3d/core/VectorParam.h>

#include <gmk/GkCurves3D.h>
#include <gmk/GkNames.h>
#include <gmk/GkRefArrays.h>
#include <gmk/GkSurfaces.h>

#include <cstdint>

// Classification of referenced objects as sources of faces or curves.
class LEGACY3D_API ProjectionCurveSourceObjectsFilterDeprecated {
 public:
  enum FacesType { ft_PartFace = 0, ft_SurfaceOperation = 1, ft_Body = 2, ft_CPlane = 3, ft_Other = 4 };
  enum CurvesType { ct_AnyCurve = 0, ct_Sketch = 1, ct_CurveArray = 2, ct_IsoParamCurvesSet = 3, ct_CAxis = 4,
                    ct_None = 5 };
  using Ref = CompTrObject<IfSomething>;

  static int GetSourceOfFacesType(const Ref& ref);
  static int GetSourceOfCurvesType(const Ref& ref);
  static bool IsObjectAPartFace(const Ref& ref);
  static bool IsObjectASurfaceOperation(const Ref& ref);
  static bool IsObjectABody(const Ref& ref);
  static bool IsObjectACPlane(const Ref& ref);
  static bool IsObjectAAnyCurve(const Ref& ref);
  static bool IsObjectASketch(const Ref& ref);
  static bool IsObjectACurveArray(const Ref& ref);
  static bool IsObjectAIsoParamCurvesSet(const Ref& ref);
  static bool IsObjectACAxis(const Ref& ref);
  static bool IsOwnComponent(const Ref& ref);
  static bool IsSuitableSourceOfFaces(const Ref& ref);
  static bool IsSuitableSourceOfCurves(const Ref& ref);
};

class LEGACY3D_API ProjectionCurveBuilderDeprecated {
 public:
  using Ref = CompTrObject<IfSomething>;
  // Half the width of the cube that bounds the fictive face of a construction plane.
  static constexpr double kCPlaneHalfWidth = 50000000.0;

  explicit ProjectionCurveBuilderDeprecated(const GkSNameMaker* names);
  ProjectionCurveBuilderDeprecated(const ProjectionCurveBuilderDeprecated&) = delete;
  ProjectionCurveBuilderDeprecated& operator=(const ProjectionCurveBuilderDeprecated&) = delete;
  ~ProjectionCurveBuilderDeprecated();

  bool BuildNearestProjection(const ReferenceContainer& faces, const ReferenceContainer& curves, bool truncate);
  bool BuildProjectionByDirection(const ReferenceContainer& faces, const ReferenceContainer& curves,
                                  const CVector3DParamBase& direction, bool truncate);
  void GetIncludedContours(const SArray<unsigned int>& excluded, IFC_Array<GkContour3D>& out) const;
  uint32_t GetBuildError() const { return m_buildError; }
  const IFC_Array<GkContour3D>& GetResult() const { return m_result; }
  bool IsBuilded() const { return m_buildError == 0 && !m_result.IsEmpty(); }
  void ResetResult();

  GkFaceShell* TakePrimitives(IFC_Array<GkCurve3D>& curves);
  bool Build(GkFaceShell& shell, const IFC_Array<GkCurve3D>& curves, const GkVector3D* direction);
  void TakeFaces(IFC_Array<GkFace const>& faces);
  void TakeCurves(IFC_Array<GkCurve3D>& curves);
  void TakeFacesFromPartFace(const Ref& source, IFC_Array<GkFace const>& faces);
  void TakeFacesFromPartSurface(const Ref& source, IFC_Array<GkFace const>& faces);
  void TakeCurvesFromAnyCurve(const Ref& source, IFC_Array<GkCurve3D>& curves);
  void TakeCurvesFromSketch(const Ref& source, IFC_Array<GkCurve3D>& curves);
  void TakeCurvesFromCurveArray(const Ref& source, IFC_Array<GkCurve3D>& curves);
  void TakeCurvesFromIsoParamCurvesSet(const Ref& source, IFC_Array<GkCurve3D>& curves);
  bool AddCurveOrContour(const GkCurve3D& curve, const GkMatrix3D& matrix, IFC_Array<GkCurve3D>& curves);
  void AddCAxis(const GkCurve3D& axis, const GkMatrix3D& matrix, const GkCube& cube, IFC_Array<GkCurve3D>& curves);
  GkCube CalcCPlaneLimitingCube(const IFC_Array<GkCurve3D>& curves) const;
  GkFaceShell* BuildFictiveFaceshell(const GkPlane& plane, const GkMatrix3D& matrix, const GkCube& cube);
  GkFaceShell* BuildFictiveFaceshell(const IFC_Array<GkFace const>& faces, const GkMatrix3D& matrix);
  void ProjectAllCurvesOnSubfaceshell(GkFaceShell& shell, const IFC_Array<GkCurve3D>& curves,
                                      const GkVector3D* direction, IFC_Array<GkCurve3D>& projected);
  void ProjectCurve(const RPArray<GkFace>& faces, const GkCurve3D& curve, const GkVector3D* direction,
                    IFC_Array<GkCurve3D>& projected);
  void AssembleContours(IFC_Array<GkCurve3D>& projected);

 private:
  bool start(const ReferenceContainer& faces, const ReferenceContainer& curves, bool truncate);

  ReferenceContainer m_faceSources;
  ReferenceContainer m_curveSources;
  bool m_truncateByBounds = false;
  GkSNameMaker m_nameMaker;
  IFC_Array<GkContour3D> m_result;
  uint32_t m_buildError = 0;
};
