// modeler_tools: the bridge through which the engine hands the ACIS bytes of
// solids, bodies and surfaces to the geometric kernel: read into a kernel
// model, written back as the kernel's own ACIS data, transformed, and drawn
// as wire polylines. Every operation builds and drops its own model.
#pragma once

#include <QV/Ge/GePoint3d.h>

#include <gmk/GkCurve3D.h>
#include <gmk/GkMatrix3D.h>
#include <gmk/GkModel.h>
#include <gmk/GkRect.h>
#include <gmk/GmkExchange.h>

#include <cstdint>
#include <vector>

class GkCurveEdge;
class GkFace;
class GkSolid;
class QVDbViewportTableRecord;

// The process-wide properties of every conversion, made on first use.
ConvConvertorProperty3D* getConvProp3D();
// One kernel message on the log channel "gmk": kinds 0 to 2 as info, 3 as a
// warning, 4 as an error, others dropped. A detail code without a text
// throws std::out_of_range.
void logReport(eMsgType kind, eMsgDetail detail);
// Reports the messages collected so far, in order, and empties the list
// (also when a report throws).
void emptyLogs();

namespace modeler_tools {

// What a drawing asks for and what it gives back.
struct ModelerDrawCtx {
  // Output: one polyline per drawn curve, in the body's coordinates.
  std::vector<std::vector<QVGePoint3d>> polylines;
  // Input: a surface's isoline densities; 0 for other entities.
  std::int32_t uIsolineDensity = 0;
  std::int32_t vIsolineDensity = 0;
  // Input: the viewport whose view silhouettes are drawn for; may be null.
  QVDbViewportTableRecord* viewport = nullptr;
  // Input: drawn to be measured. Extents are those of the body, not of a
  // view of it: the isolines are drawn whatever the option drawType says.
  bool measuring = false;
};

// Copies the bytes and has the kernel read them into `model`; false when the
// kernel refuses them or throws (logged on "gmk").
bool import_model(const char* data, unsigned long size, GkModel& model);
// The model as ACIS bytes in `out`, whose data the caller frees with array
// delete.
bool export_model(GkModel& model, gmk::GMKExchangeBuffer& out);
// The bytes re-encoded by the kernel as SAT text (SAB bodies become the SAT
// text of their version); `out` untouched when they cannot be read.
bool convert_model(const char* data, unsigned long size, gmk::GMKExchangeBuffer& out);
// The bytes read, transformed by `matrix` and written back into `out`;
// `out` untouched when they cannot be read.
bool transform(const char* data, unsigned long size, const GkMatrix3D& matrix, gmk::GMKExchangeBuffer& out);
#ifndef NDEBUG
// Debugging aids, in debug builds only: the bytes into the file `path`
// (silently nothing when it cannot be written), and the bytes as given into
// "origin_" + path beside the kernel's writing of them into `path`. Paths
// come from the developer, never from a drawing.
void export_to_file(const char* data, unsigned long size, const char* path);
void convert_model_and_export_to_file(const char* data, unsigned long size, const char* path);
#endif
// The body's solids as polylines appended to `context`, in drawing
// coordinates; false when the bytes cannot be read or an item that claims
// to be a solid or assembly is none (or an assembly holds other than
// solids): the polylines appended by then stay, unmapped, for nobody to
// draw. Other top-level items are skipped with a warning. The model is
// drawn moved to end at the origin, and enlarged 1000 times when small, so
// that the kernel's tolerances suit it.
bool getDraw(const char* data, unsigned long size, ModelerDrawCtx& context);

// One sampled curve: `count` float triples x, y, z, allocated with array new.
struct curve_type {
  float* points = nullptr;
  std::uint64_t count = 0;
};

// The solid's faces get isoline counts of the densities + 1, then the solid
// is drawn in the mode that the option drawType names (2 silhouettes, 1
// vestiges, anything else isolines), in the isoline mode when the context
// is measuring. The float and the box are not used.
bool drawItem(const GkSolid* solid, float unused, GkCube& unusedBox, ModelerDrawCtx& context);
// The kernel's wire-frame mesh, one polyline per polygon.
bool drawIsolines(const GkSolid* solid, ModelerDrawCtx& context);
// One polyline per silhouette curve of each face for the viewport's view;
// false when the kernel fails on a face (what earlier faces gave stays).
bool drawSilhouettes(const GkSolid* solid, ModelerDrawCtx& context);
// The visible and hidden curves of a projection onto the view plane, in the
// plane's coordinates at height 0.
bool drawVestige(const GkSolid* solid, ModelerDrawCtx& context);

// The n curves sampled into a new array of n sampled curves; free it with relCurves.
void getPointsOfCurves(GkCurve3D const** curves, unsigned long n, curve_type*& out, unsigned long& outCount);
void relCurves(curve_type*& array, unsigned long n);
// The face's silhouette curves for the viewport's view, in a new array; the
// caller owns the curves and the array, relDraw frees the array only.
void drawSilhouetteCurves(GkFace const* face, GkCurve3D**& curves, unsigned long& count,
                          QVDbViewportTableRecord* viewport);
void relDraw(GkCurve3D**& array);
// The silhouette curves of all the faces, sampled.
void getSilhouetteCurves(GkFace const** faces, unsigned long n, curve_type*& out, unsigned long& outCount,
                         QVDbViewportTableRecord* viewport);
// The edges' curves (the edges keep them), sampled.
void getSurfaceIntersectionCurves(GkCurveEdge const** edges, unsigned long n, curve_type*& out,
                                  unsigned long& outCount);

}  // namespace modeler_tools
