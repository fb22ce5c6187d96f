// modeler_tools: the bridge through which the engine hands the ACIS bytes of
// solids, bodies and surfaces to the geometric kernel: read into a kernel
// model, written back as the kernel's own ACIS data, transformed, and drawn
// as wire polylines. Every operation builds and drops its own model.
#pragma once

#include <QV/Ge/GePoint3d.h>

#include <gmk/GkMatrix3D.h>
#include <gmk/GkModel.h>
#include <gmk/GmkExchange.h>

#include <cstdint>
#include <vector>

class QVDbViewportTableRecord;

// The process-wide properties of every conversion, made on first use.
ConvConvertorProperty3D* getConvProp3D();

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
};

// Copies the bytes and has the kernel read them into `model`; false when the
// kernel refuses them or throws (logged on "gmk").
bool import_model(const char* data, unsigned long size, GkModel& model);
// The model as ACIS bytes in `out`, whose data the caller frees with array
// delete.
bool export_model(GkModel& model, gmk::GMKExchangeBuffer& out);
// The bytes re-encoded by the kernel; `out` untouched when they cannot be
// read.
bool convert_model(const char* data, unsigned long size, gmk::GMKExchangeBuffer& out);
// The bytes read, transformed by `matrix` and written back into `out`;
// `out` untouched when they cannot be read.
bool transform(const char* data, unsigned long size, const GkMatrix3D& matrix, gmk::GMKExchangeBuffer& out);
// The body's solids as polylines appended to `context`; false when the
// bytes cannot be read. Items of kinds other than solids and assemblies are
// skipped with a warning.
bool getDraw(const char* data, unsigned long size, ModelerDrawCtx& context);

}  // namespace modeler_tools
