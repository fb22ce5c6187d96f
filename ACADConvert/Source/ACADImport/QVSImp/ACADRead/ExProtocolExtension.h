// Binds one entity converter to each engine entity class as its protocol
// extension, so that an entity's class answers the converter query.
#pragma once

#include "ACADRead/acadObj2.h"

#include <QV/Wrapper/OdStaticRxObject.h>

#include <vector>

class QVRxClass;

// One converter of each class, by value.
class Dumpers {
 public:
  // Construction builds the converters but binds none of them; that waits for addXs.
  Dumpers() = default;
  // A copy would hold its converters at other addresses than those the engine classes were given,
  // so copying is ruled out.
  Dumpers(const Dumpers&) = delete;
  Dumpers& operator=(const Dumpers&) = delete;

  // In the order the classes are bound: each engine class with the member
  // converting it. The view border's converter is bound to none.
  struct Binding {
    // Called at each bind and unbind, so a null class is noticed there and its row skipped.
    QVRxClass* (*engineClass)();
    // Points into the Dumpers that built the row; not owned.
    OdDbEntity_Dumper* converter;
  };
  std::vector<Binding> Bindings();

  // Needs OdDbEntity_Dumper registered by rxInit beforehand; without it the call returns with
  // nothing bound.
  void addXs();
  // To be called before the protocol class is unregistered and before this object is destroyed,
  // since destruction by itself does not unbind.
  void delXs();

  // Bound to the general entity class; the members below serve more specific ones. Held by value,
  // the converters live and die with this object. A member takes effect only through its row in
  // Bindings.
  OdStaticRxObject<OdDbEntity_Dumper> m_entityDumper;
  OdStaticRxObject<OdDbRegion_Dumper> m_regionDumper;
  OdStaticRxObject<OdDbPolyline_Dumper> m_polylineDumper;
  OdStaticRxObject<OdDb2dPolyline_Dumper> m_2dPolylineDumper;
  OdStaticRxObject<OdDb3dPolyline_Dumper> m_3dPolylineDumper;
  OdStaticRxObject<OdDbPolyFaceMesh_Dumper> m_polyFaceMeshDumper;
  OdStaticRxObject<OdDbPolygonMesh_Dumper> m_polygonMesh;
  OdStaticRxObject<OdDbSubDMesh_Dumper> m_SubDmesh;
  OdStaticRxObject<OdDbBlockReference_Dumper> m_blockReference;
  OdStaticRxObject<OdDbMInsertBlock_Dumper> m_mInsertBlock;
  OdStaticRxObject<OdDbSpline_Dumper> m_splineDumper;
  OdStaticRxObject<OdDbEllipse_Dumper> m_ellipseDumper;
  // For the flat, filled solid entity, not the volume body that m_3DSolidDumper handles.
  OdStaticRxObject<OdDbSolid_Dumper> m_solidDumper;
  OdStaticRxObject<OdDbTrace_Dumper> m_traceDumper;
  OdStaticRxObject<OdDb3dSolid_Dumper> m_3DSolidDumper;
  OdStaticRxObject<OdDbSurface_Dumper> m_SurfaceDumper;
  OdStaticRxObject<OdDbProxyEntity_Dumper> m_proxyEntityDumper;
  OdStaticRxObject<OdDbHatch_Dumper> m_hatchDumper;
  OdStaticRxObject<OdDbCircle_Dumper> m_circleDumper;
  OdStaticRxObject<OdDbMText_Dumper> m_mTextDumper;
  OdStaticRxObject<OdDbText_Dumper> m_textDumper;
  OdStaticRxObject<OdDbMline_Dumper> m_mlineDumper;
  OdStaticRxObject<OdDbRasterImage_Dumper> m_imageDumper;
  OdStaticRxObject<OdDbArcAlignedText_Dumper> m_arcAlignedTextDumper;
  OdStaticRxObject<OdDbPoint_Dumper> m_PointDumper;
  // Bound to OdDbLine, whose name differs from the converter's.
  OdStaticRxObject<OdDbLineSeg_Dumper> m_LineSegDumper;
  OdStaticRxObject<OdDbArc_Dumper> m_ArcDumper;
  OdStaticRxObject<OdDbViewPort_Dumper> m_ViewPortDumper;
  OdStaticRxObject<OdDbAlignedDim_Dumper> m_AlignedDim_Dumper;
  OdStaticRxObject<OdDbRotatedDim_Dumper> m_RotatedDim_Dumper;
  OdStaticRxObject<OdDb3PointAngularDim_Dumper> m_3PointAngularDim_Dumper;
  OdStaticRxObject<OdDb2LineAngularDim_Dumper> m_2LineAngularDim_Dumper;
  OdStaticRxObject<OdDbDiametricDim_Dumper> m_DiametricDim_Dumper;
  OdStaticRxObject<OdDbOrdinateDim_Dumper> m_OrdinateDim_Dumper;
  OdStaticRxObject<OdDbRadialDim_Dumper> m_RadialDim_Dumper;
  OdStaticRxObject<OdDbLeader_Dumper> m_Leader_Dumper;
  OdStaticRxObject<OdDbAttribute_Dumper> m_Attr_Dumper;
  OdStaticRxObject<OdDbAttributeDef_Dumper> m_AttrDef_Dumper;
  OdStaticRxObject<OdDbShape_Dumper> m_Shape_Dumper;
  OdStaticRxObject<OdDbFcf_Dumper> m_Fcf_Dumper;
  OdStaticRxObject<OdDbOle2Frame_Dumper> m_Ole2Frame_Dumper;
  // Bound to OdDbFace; the engine class lacks the 3D in its name.
  OdStaticRxObject<OdDb3DFace_Dumper> m_3DFace_Dumper;
  OdStaticRxObject<OdDbBody_Dumper> m_Body_Dumper;
  OdStaticRxObject<OdDbMLeader_Dumper> m_MLeader_Dumper;
  OdStaticRxObject<OdDbTable_Dumper> m_Table_Dumper;
  OdStaticRxObject<OdDbXline_Dumper> m_XLine_Dumper;
  OdStaticRxObject<OdDbViewBorder_Dumper> m_ViewBorderDumper;
  OdStaticRxObject<OdDbViewRepBlockReference_Dumper> m_ViewRepBlockRef;
  OdStaticRxObject<OdIdBlockReference_Dumper> m_IdBlockRef;
  OdStaticRxObject<OdIdComplexEntity_Dumper> m_IdComplEnt;
  OdStaticRxObject<OdIdViewArc_Dumper> m_IdViewArc;
  OdStaticRxObject<OdIdViewCircle_Dumper> m_IdViewCircle;
  OdStaticRxObject<OdIdViewEllipse_Dumper> m_IdViewEllipse;
  OdStaticRxObject<OdIdViewLine_Dumper> m_IdViewLine;
  OdStaticRxObject<OdIdViewSpline_Dumper> m_IdViewSpline;
};

// Owns the converters and limits their binding to its own lifetime: construction binds nothing,
// initialize binds, and uninitialize or the destructor unbinds.
class ExProtocolExtension {
 public:
  ExProtocolExtension() = default;
  virtual ~ExProtocolExtension();
  // The raw pointer is owned, so a copy would unbind and delete the same Dumpers a second time.
  ExProtocolExtension(const ExProtocolExtension&) = delete;
  ExProtocolExtension& operator=(const ExProtocolExtension&) = delete;

  // Has no effect when already initialised; after uninitialize it can be called again.
  void initialize();
  // Nothing when never initialised.
  void uninitialize();

  // Null unless initialised.
  Dumpers* GetDumpers() const { return m_pDumpers; }

 private:
  // Owned: created in initialize and deleted in uninitialize. Being non-null is what counts as
  // initialised.
  Dumpers* m_pDumpers = nullptr;
};
