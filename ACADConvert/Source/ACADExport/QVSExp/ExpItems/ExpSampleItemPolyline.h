// Tarven's polylines as lightweight polylines: the segments and arcs the
// host breaks a curve into become vertices with bulges.
#pragma once

#include "ExpSampleItemCurve.h"

#include <QV/Wrapper/OdDbPolyline.h>

#include <vector>

class ExpSampleItemPolyline : public ExpSampleItemCurve {
 public:
  using ExpSampleItemCurve::ExpSampleItemCurve;
  bool EndWrite(OdDbDatabasePtr&, OdDbBlockTableRecordPtr&) override { return true; }
  bool Write(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock) override;
  using ExpSampleItemCurve::SetEntityLineweight;
  // The style's line width as the polyline's constant width when
  // "ExpLineWeight" is on; never a DWG line weight. Always true.
  virtual bool SetEntityLineweight(OdDbEntityPtr& pEntity, int nStyle);

  // The bulge of an arc vertex between two Tarven angles (degrees);
  // negative for a clockwise arc, exactly ±1 for a half circle.
  static double Bulge(double angle1, double angle2, bool clockwise);
  struct Vertex {
    double x;
    double y;
    double bulge;
  };
  // The vertices of the group's segments and arcs; an open curve gets the
  // end of its last part too. A full-turn arc is two half arcs: a single
  // vertex cannot hold it.
  static std::vector<Vertex> VerticesOf(const tvapi::IDrawingGroupPtr& group, bool closed);

 protected:
  // The writing pattern for the decomposition of the held object: the
  // polyline is appended when it has a vertex. `ownWeight` picks this
  // item's line weight over the inherited one.
  bool WriteGroup(OdDbDatabasePtr& pDb, OdDbBlockTableRecordPtr& pOuterBlock, const tvapi::IDrawingGroupPtr& group,
                  int style, bool closed, bool ownWeight);
};
