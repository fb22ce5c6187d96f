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
#ifndef NDEBUG
// Debugging aids, in debug builds only: the bytes into the file `path`
// (silently nothing when it cannot be written), and the bytes as given into
// "origin_" + path beside the kernel's writing of them into `path`. Paths
// come from the developer, never from a drawing.
void export_to_file(const char* data, unsigned long size, const char* path);
void convert_model_and_export_to_file(const char* data, unsigned long size, const char* path);
#endif
// The body's solids as polylines appended to `context`; false when the
// bytes cannot be read. Items of kinds other than solids and assemblies are
// skipped with a warning.
bool getDraw(const char* data, unsigned long size, ModelerDrawCtx& context);

}  // namespace modeler_tools
