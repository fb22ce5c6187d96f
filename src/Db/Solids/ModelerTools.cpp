/*
 * Passes ACIS bodies through the geometry kernel and turns its solids into polylines. Body bytes
 * are loaded into a model by import_model; from there export_model writes them back, with or
 * without a matrix applied, or getDraw hands the solids to drawItem, which picks the isoline,
 * silhouette or vestige routine. Conversions share one property object holding the ACIS form and
 * the kernel's pending messages, so an import or export clears those messages before it returns.
 * The curve functions return raw arrays, which the caller gives back through relCurves or relDraw.
 */
#include "Solids/ModelerTools.h"

#include <QV/Db/DbMessages.h>
#include <QV/Db/DbViewportTableRecord.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Logger/Log.h>
#include <QV/XmlIO/DbConfig.h>

#include <gmk/GkAssembly.h>
#include <gmk/GkCurveEdge.h>
#include <gmk/GkFloatPolygon3D.h>
#include <gmk/GkMesh.h>
#include <gmk/GkProjection.h>
#include <gmk/GkSolid.h>
#include <gmk/GkVestiges.h>
#include <gmk/Math.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include <cstring>
#include <exception>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;

// The one kernel result that import_model and export_model count as success; any other value
// becomes false.
constexpr int kKernelDone = 0;

// Models whose box extents sum to less than this are drawn enlarged.
constexpr double kSmallModel = 100;
// getDraw divides the finished points by this same factor, so the enlargement does not show in its
// result.
constexpr double kSmallModelScale = 1000;
// The isoline mode samples finer than the kernel's visual sag.
constexpr double kIsolineSag = 0.04;
// Sampling tolerance for the plane curves of the vestige mode, which do not use
// samplingParameters().
constexpr double kVestigeSag = 0.01;
// For the test on the cosine in drawVestige, 1e-10 means a view within about 1.4e-5 radians of the
// Z axis, since 1 - cos(a) is close to a * a / 2.
constexpr double kViewEps = 1e-10;

// The numbers are compared with DbConfig's optDrawType(), so they have to stay in step with that
// setting. A value outside the list is drawn as isolines.
enum DrawType { kDrawIsolines = 0, kDrawVestiges = 1, kDrawSilhouettes = 2 };

// Common starting point for sampling space curves and meshes; drawIsolines replaces the sag with
// its own finer one.
GkStepData samplingParameters() {
  GkStepData step;
  step.stepType = 1;
  step.sag = Math::visualSag;
  step.angle = Math::deviateSag;
  step.length = 1e10;
  step.maxCount = 0;
  step.progress = nullptr;
  return step;
}

// Without a viewport the view is taken along Z, the same default drawVestige uses.
GkVector3D viewDirectionOf(const QVDbViewportTableRecord* viewport) {
  if (viewport == nullptr)
    return {0, 0, 1};
  const QVGeVector3d d = viewport->viewDirection();
  return {d.x, d.y, d.z};
}

// Widens the kernel's float coordinates to points of the drawing context. A polygon without points
// gives an empty polyline, not a missing one.
std::vector<QVGePoint3d> polylineOf(const GkFloatPolygon3D& polygon) {
  std::vector<QVGePoint3d> points;
  points.reserve(polygon.Count());
  for (std::size_t i = 0; i < polygon.Count(); ++i)
    points.emplace_back(polygon[i].x, polygon[i].y, polygon[i].z);
  return points;
}

// The curves are two-dimensional, in the plane of the projection, so their points get z = 0. Each
// curve becomes a polyline of its own, even where neighbours share an end point.
void appendPlaneCurves(const RPArray<GkCurve>& curves, modeler_tools::ModelerDrawCtx& context) {
  for (const GkCurve* curve : curves) {
    GkPolygon polygon;
    CalculatePolygon(*curve, polygon, kVestigeSag);
    SArray<GkFloatPoint> points;
    polygon.GetPoints(points);
    std::vector<QVGePoint3d> polyline;
    polyline.reserve(points.Count());
    for (std::size_t i = 0; i < points.Count(); ++i)
      polyline.emplace_back(points[i].x, points[i].y, 0.0);
    context.polylines.push_back(std::move(polyline));
  }
}

// The kernel's conversion messages by detail code; rows 5, 35 to 44 and 80 to
// 82 are fragments, as the kernel has them.
const struct {
  // The key logReport looks up. A detail the kernel can report needs a row here, because the
  // lookup throws for a code it does not find.
  std::int32_t code;
  const char* text;
} kMessageRows[] = {
    {0, "File header"},
    {1, "Error"},
    {2, "Warning"},
    {3, "Info"},
    {4, "Message"},
    {5, "file"},
    {6, "file or file is empty"},
    {7, "Cannot read file header"},
    {8, "File body does not exist or incorrect"},
    {9, "Incorrect file structure"},
    {10, "Two or more entities have the same id"},
    {11, "Root object not found"},
    {12, "Error reading floating-point number"},
    {13, "Face has an empty loop"},
    {14, "Empty Queries List"},
    {15, "List of objects is empty"},
    {16, "List of geometric objects is empty"},
    {17, "List of shells is empty"},
    {18, "List of frames is empty"},
    {19, "Composite curve has an empty list of composites"},
    {20, "List of boundary curves is empty"},
    {21, "List of edges is empty"},
    {22, "List of faces is empty"},
    {23, "List of references is empty"},
    {24, "List of references is empty or contains more than 2 items"},
    {25, "Invalid reference to base surface"},
    {26, "Invalid reference to base curve"},
    {27, "Too small radius"},
    {28, "Negative value of radius"},
    {29, "Ellipse axis is too short"},
    {30, "Ellipse axis length is negative"},
    {31, "Negative spline order"},
    {32, "Spline surface order along U is negative"},
    {33, "Spline surface order along V is negative"},
    {34, "Cannot fix spline order"},
    {35, "2 points"},
    {36, "2 points"},
    {37, "2 values"},
    {38, "2 values"},
    {39, "2 points"},
    {40, "2 values"},
    {41, "2 values"},
    {42, "2 points"},
    {43, "2 values"},
    {44, "2 values"},
    {45, "Lists size mismatch"},
    {46, "Sizes of knots and weights lists do not agree with the spline order"},
    {47, "Size of knots list does not agree with the size of the list of weights"},
    {48, "Sizes of knots and weights lists along U do not agree"},
    {49, "Sizes of knots and weights lists along V do not agree"},
    {50, "Cannot create spline, because knots are not defined"},
    {51, "Cannot create spline surface, because knots are not defined"},
    {52, "Spline surface parameters are not valid"},
    {53, "Section terminator not found"},
    {54, "Too many dots in a floating-point number"},
    {55, "Too many E signs in a floating-point number"},
    {56, "Loop is not closed"},
    {57, "contour is not closed"},
    {58, "Invalid reference"},
    {59, "Toroidal surface is degenerate"},
    {60, "Base curve not defined"},
    {61, "Generatrix curve is not defined"},
    {62, "Extrusion direction is not defined"},
    {63, "Axis is not defined"},
    {64, "Rotation axis is not defined"},
    {65, "Base surface is not defined"},
    {66, "Representation is not defined"},
    {67, "Transformation is not defined"},
    {68, "Basic object of transformation is not defined"},
    {69, "No object to transform is defined"},
    {70, "Curve is not defined"},
    {71, "Composite curve segment is not defined"},
    {72, "Direction is not defined"},
    {73, "Axis direction is not defined"},
    {74, "Degenerate object was missed"},
    {75, "Floating point value couldn't be parced; default value was used"},
    {76, "Edge based on same curves twice enters a loop"},
    {77, "Incorrect face was not added to shell"},
    {78, "Bounds of periodic face not connected with seams"},
    {79, "Intersection curve was replaced by segment"},
    {80, "solids"},
    {81, "meshes"},
    {82, "mesh"},
    {83, "Mesh without grids is skipped"},
    {84, "Triangulation failed. Object is skipped"},
    {85, "Weights are set"},
    {86, "Double .T. face inclusion"},
    {87, "Double .F. face inclusion"},
    {88, "Multiple .T. face inclusion in STEP"},
    {89, "Multiple .F. face inclusion in STEP"},
    {90, "Face geometry is not defined in STEP"},
    {91, "Too many dots in a enumeration record in STEP"},
    {92, "Point location corrected. ( by BUG_73871 "},
    {93, "Edge curve corrected in accordance with vertices. ( by BUG_73871 "},
    {94, "Flag was set as .F. in STEP"},
    {95, "Flag was set as .T. in STEP"},
    {96, "Boolean value not defined"},
    {97, "Interpolation curve type is not supported by SAT converter"},
    {98, "Parametric curve type is not supported by SAT converter"},
    {99, "Spline surface type is not supported by SAT converter"},
    {100, "Th version of file is not supported by SAT converter"},
    {101, "Cannot import this object by SAT converter"},
    {102, "Incorrect integer attribute"},
    {103, "There are grid duplicates in meshes"},
    {104, "Law intersection curve is not created"},
    {105, "Invalid external reference in IGES"},
    {106, "Too many triangles (not represented by unsigned 32-bit number) for export to binary STL"},
    {107, "Th version of file is not supported by X_T converter"},
    {108, "Th version of file is not supported by JT converter"},
    {109, "String encoding error"},
    {110, "Curve parameterization was corrected"},
    {111, "Mesh contains duplicate triangles and cannot be written"},
    {112, "Incorrect input data for intersection curve"},
    {113, "General plugin fault"},
    {114, "Plugin couldn't be activated"},
    {115, "Plugin' funtionality doesn't cover the required case"},
};

// Built from the rows on first use and kept from then on. A code listed twice would keep the text
// of its first row, since emplace does not overwrite.
const std::map<std::int32_t, std::string>& messageMap() {
  static const std::map<std::int32_t, std::string> map = [] {
    std::map<std::int32_t, std::string> m;
    for (const auto& row : kMessageRows)
      m.emplace(row.code, row.text);
    return m;
  }();
  return map;
}

}  // namespace

// The same object is handed out on each call, so the ACIS form set for one conversion and messages
// left behind by it would reach the next. That is why convert_model restores the form and
// import_model clears the messages on an exception.
ConvConvertorProperty3D* getConvProp3D() {
  static ConvConvertorProperty3D properties;
  return &properties;
}

// Kinds 0 to 2 are logged as information, 3 as a warning and 4 as an error; another kind is
// dropped without looking up its text. For a logged kind, at() throws std::out_of_range when the
// detail has no row.
void logReport(eMsgType kind, eMsgDetail detail) {
  const std::map<std::int32_t, std::string>& messages = messageMap();
  auto log = Log::Get("gmk");
  switch (static_cast<std::int32_t>(kind)) {
    case 0:
    case 1:
    case 2: log->info("%s", messages.at(detail).c_str()); break;
    case 3: log->warn("%s", messages.at(detail).c_str()); break;
    case 4: log->error("%s", messages.at(detail).c_str()); break;
    default: break;
  }
}

// Reports the messages in the order the kernel added them. It runs after a failed conversion as
// well as a good one, as the messages tell why it failed.
void emptyLogs() {
  // Taken out first: the list is empty afterwards even when a detail
  // without a row stops the reporting.
  std::vector<GkConvMessage> messages;
  messages.swap(getConvProp3D()->Messages());
  for (const GkConvMessage& message : messages)
    logReport(message.type, message.detail);
}

namespace modeler_tools {

// Loads a body into the caller's model and returns true only for the kernel's success code. The
// input may be SAT or SAB, and the caller's bytes are not handed to the kernel.
bool import_model(const char* data, unsigned long size, GkModel& model) {
  // The exchange buffer takes a non-const pointer, so the kernel gets a private copy, which is
  // freed on each way out. With size 0 the copy is skipped, and data may then be null.
  std::unique_ptr<char[]> copy(new char[size]);
  if (size != 0)
    std::memcpy(copy.get(), data, size);
  gmk::GMKExchangeBuffer buffer;
  buffer.data = copy.get();
  buffer.size = size;
  int result = 1;
  try {
    result = gmk::ImportFromBuffer(model, buffer, gkmefACIS, getConvProp3D(), nullptr);
  } catch (const std::exception&) {
    Log::Get("gmk")->error(Msg::kGmkAcisImportErrorLog);
    // What the kernel reported before it threw is not kept for the next
    // conversion to report.
    getConvProp3D()->Messages().clear();
    return false;
  }
  // Outside the try block, so an exception from the reporting is not mistaken for a failed import.
  emptyLogs();
  return result == kKernelDone;
}

// Encodes the model in the ACIS form currently set in the shared properties. The caller owns
// out.data and frees it with delete[], as the callers here do through unique_ptr<char[]>, and
// takes it over before looking at the result.
bool export_model(GkModel& model, gmk::GMKExchangeBuffer& out) {
  const int result = gmk::ExportIntoBuffer(model, gkmefACIS, out, getConvProp3D(), nullptr);
  emptyLogs();
  return result == kKernelDone;
}

// Round trip through the kernel: import, then export as text. When the import fails, out is left
// as the caller passed it.
bool convert_model(const char* data, unsigned long size, gmk::GMKExchangeBuffer& out) {
  GkModel model(0);
  if (!import_model(data, size, model))
    return false;
  // The re-encoding is for DXF, which carries SAT text: SAB bodies go out as
  // text of their version.
  struct TextForm {
    TextForm() { getConvProp3D()->SetAcisForm(acisText); }
    // The form lives in the shared properties, so it is put back in the destructor, which runs on
    // a normal return and on an exception from the export. Otherwise later calls of transform
    // would write text as well.
    ~TextForm() { getConvProp3D()->SetAcisForm(acisAsRead); }
  } text;
  return export_model(model, out);
}

// Applies the matrix to the whole model and encodes it again. Unlike convert_model it does not
// touch the ACIS form, so the shared setting decides between text and binary. The result belongs
// to the caller.
bool transform(const char* data, unsigned long size, const GkMatrix3D& matrix, gmk::GMKExchangeBuffer& out) {
  GkModel model(0);
  if (!import_model(data, size, model))
    return false;
  model.Transform(matrix, nullptr);
  return export_model(model, out);
}

#ifndef NDEBUG
// Replaces a file already there and writes the bytes unchanged, binary mode keeping line feeds as
// they are. When the file cannot be opened, nothing is written and nothing reported.
void export_to_file(const char* data, unsigned long size, const char* path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out)
    out.write(data, static_cast<std::streamsize>(size));
}

// Stores the input before the import, so it is there to look at even when the kernel refuses it.
// The prefix goes in front of the whole string: "a.sat" gives "origin_a.sat" for the input and
// "a.sat" for the re-encoded body.
void convert_model_and_export_to_file(const char* data, unsigned long size, const char* path) {
  export_to_file(data, size, (std::string("origin_") + path).c_str());
  GkModel model(0);
  if (!import_model(data, size, model))
    return;
  gmk::GMKExchangeBuffer out;
  const bool exported = export_model(model, out);
  const std::unique_ptr<char[]> owned(out.data);
  if (exported)
    export_to_file(out.data, static_cast<unsigned long>(out.size), path);
}
#endif

// Fills the context with polylines in the coordinates of the body. The model is moved and perhaps
// enlarged for sampling, and the points are mapped back at the end. After a false return the
// context may hold polylines not yet mapped back, so they are not to be used.
bool getDraw(const char* data, unsigned long size, ModelerDrawCtx& context) {
  GkModel model(0);
  if (!import_model(data, size, model))
    return false;
  GkCube box;
  box.SetEmpty();
  model.CalculateGabarit(box);
  const GkCartPoint3D max = box.max;
  // The upper corner of the box goes to the origin before any scaling, so that the way back is a
  // division followed by adding max. In the other order max itself would have to be scaled.
  model.Move(GkVector3D(-max.x, -max.y, -max.z), nullptr);
  const double extents =
      std::fabs(max.x - box.min.x) + std::fabs(max.y - box.min.y) + std::fabs(max.z - box.min.z);
  // Stays 1 for a model that is not enlarged, which turns the division at the end into a no-op.
  double factor = 1;
  if (extents < kSmallModel) {
    GkMatrix3D scale;
    scale.Scale(kSmallModelScale);
    model.Transform(scale, nullptr);
    factor = kSmallModelScale;
  }
  auto log = Log::Get("gmk");
  std::vector<const GkItem*> items;
  items.reserve(model.ItemCount());
  model.GetItems(items);
  GkCube unusedBox;
  // Solids are drawn directly and assemblies one level deep. Another top-level item is skipped
  // with a warning and the rest is still drawn, whereas an assembly part that is not a solid, a
  // nested assembly included, ends the whole call.
  for (const GkItem* item : items) {
    const int type = item->Type();
    if (type == GkItem::kSolid) {
      const auto* solid = dynamic_cast<const GkSolid*>(item);
      if (solid == nullptr) {
        log->error(Msg::kGmkSolidCastLog);
        return false;
      }
      drawItem(solid, 0.0f, unusedBox, context);
    } else if (type == GkItem::kAssembly) {
      const auto* assembly = dynamic_cast<const GkAssembly*>(item);
      if (assembly == nullptr) {
        log->error(Msg::kGmkAssemblyCastLog);
        return false;
      }
      RPArray<const GkItem> parts(assembly->ItemCount());
      assembly->GetItems(parts);
      for (const GkItem* part : parts) {
        if (part->Type() != GkItem::kSolid) {
          log->error(Msg::kGmkUnsupportedItemLog);
          return false;
        }
        const auto* solid = dynamic_cast<const GkSolid*>(part);
        if (solid == nullptr) {
          log->error(Msg::kGmkSolidCastLog);
          return false;
        }
        drawItem(solid, 0.0f, unusedBox, context);
      }
    } else {
      log->warn(Msg::kGmkUnknownDrawTypeLog);
    }
  }
  // Undoes the scaling, then the move. For a box from (10, 10, 10) to (12, 13, 14) the extents sum
  // to 9, so the factor is 1000; the lower corner was sampled at (-2000, -3000, -4000) and comes
  // back as -2000 / 1000 + 12 = 10 in x. The loop covers the context's whole list, so the list has
  // to be empty when getDraw is called.
  for (std::vector<QVGePoint3d>& polyline : context.polylines)
    for (QVGePoint3d& p : polyline)
      p.set(p.x / factor + max.x, p.y / factor + max.y, p.z / factor + max.z);
  return true;
}

// Puts the isoline counts on the faces first, then draws in the configured mode. The counts have
// to be there before drawIsolines asks the solid for its mesh.
bool drawItem(const GkSolid* solid, float, GkCube&, ModelerDrawCtx& context) {
  // The density is widened to 64 bits before 1 is added, so the largest int does not overflow. A
  // density of 4 gives a count of 5.
  const unsigned long u = static_cast<unsigned long>(static_cast<std::int64_t>(context.uIsolineDensity) + 1);
  const unsigned long v = static_cast<unsigned long>(static_cast<std::int64_t>(context.vIsolineDensity) + 1);
  RPArray<GkFace> faces;
  solid->GetFaces(faces);
  for (const GkFace* face : faces) {
    GkAttributeContainer& attributes = face->GetAttributes();
    // A face that yields a wire count attribute has it updated in place; only the others get a new
    // one, so drawing the same solid again does not pile up attributes.
    if (auto* counts = dynamic_cast<GkWireCount*>(attributes.SetSimpleAttribute(at_WireCount))) {
      counts->SetU(u);
      counts->SetV(v);
      continue;
    }
    auto* counts = new GkWireCount(u, v);
    attributes.AddAttribute(counts, true, false);
    // The use count tells whether the container kept the attribute. Below 1 nobody holds it and it
    // is freed here; otherwise deleting it would leave the face with a dangling pointer.
    if (counts->GetUseCount() < 1)
      delete counts;
  }
  // Measuring uses isolines whatever the configuration says, so its result does not depend on the
  // display setting or the viewport.
  switch (context.measuring ? static_cast<int>(kDrawIsolines) : DbConfig::get()->optDrawType()) {
    case kDrawSilhouettes: drawSilhouettes(solid, context); break;
    case kDrawVestiges: drawVestige(solid, context); break;
    default: drawIsolines(solid, context); break;
  }
  return true;
}

// Meshes the solid and copies each of the mesh's polygons to a polyline in model space. The
// viewport plays no part.
bool drawIsolines(const GkSolid* solid, ModelerDrawCtx& context) {
  GkMesh mesh(false, nullptr);
  GkStepData step = samplingParameters();
  // Has to come after samplingParameters(), which sets the coarser visual sag; the angle and
  // length limits stay as set there.
  step.sag = kIsolineSag;
  GkMeshForm form;
  const bool flags[7] = {false, true, false, true, false, true, true};
  std::copy(std::begin(flags), std::end(flags), std::begin(form.flags));
  solid->CalculateMesh(step, form, mesh);
  RPArray<GkPolygon3D> polygons;
  mesh.GetPolygons(polygons);
  for (const GkPolygon3D* polygon : polygons) {
    SArray<GkCartPoint3D> points;
    polygon->GetPoints(points);
    std::vector<QVGePoint3d> polyline;
    polyline.reserve(points.Count());
    for (std::size_t i = 0; i < points.Count(); ++i)
      polyline.emplace_back(points[i].x, points[i].y, points[i].z);
    context.polylines.push_back(std::move(polyline));
  }
  return true;
}

// Finds the silhouette of each face for the view direction and samples it. A face that fails ends
// the loop, with the curves of the faces before it already in the context.
bool drawSilhouettes(const GkSolid* solid, ModelerDrawCtx& context) {
  const GkVector3D view = viewDirectionOf(context.viewport);
  const GkStepData step = samplingParameters();
  RPArray<GkFace> faces;
  solid->GetFaces(faces);
  for (const GkFace* face : faces) {
    PArray<GkCurve3D> curves;
    if (SilhouetteCurve(*face, view, false, curves, Math::DefaultMathVersion()) != 0) {
      Log::Get("gmk")->warn(Msg::kGmkSilhouetteFailedLog);
      return false;
    }
    for (const GkCurve3D* curve : curves) {
      GkFloatPolygon3D polygon;
      CalculatePolygon(*curve, polygon, step);
      context.polylines.push_back(polylineOf(polygon));
    }
  }
  return true;
}

// Projects the solid onto a plane across the view direction and takes the resulting curves. Their
// points are coordinates within that plane, not positions in model space.
bool drawVestige(const GkSolid* solid, ModelerDrawCtx& context) {
  QVGeVector3d direction(0, 0, 1);
  double twist = 0;
  if (context.viewport != nullptr) {
    direction = context.viewport->viewDirection();
    twist = context.viewport->viewTwist();
  }
  const QVGeVector3d n = direction.normal();
  QVGeVector3d up(0, 0, 1);
  // A view along Z is parallel to the default up vector, and their cross product would have no
  // direction to normalise. With up = (0, 1, 0) and n = (0, 0, 1), x becomes (1, 0, 0) and y (0,
  // 1, 0), the usual plan view.
  if (std::fabs(std::fabs(n.dotProduct(up)) - 1) < kViewEps)
    up.set(0, 1, 0);
  const QVGeVector3d x = up.crossProduct(n).normal();
  // Needs no normalising: n and x are unit vectors at right angles.
  const QVGeVector3d y = n.crossProduct(x);
  GkPlacement3D placement(GkCartPoint3D(0, 0, 0), GkVector3D(x.x, x.y, x.z), GkVector3D(y.x, y.y, y.z));
  if (twist >= kViewEps)
    placement.Rotate(twist);

  // The array holds a pointer to this local object, so the lump is declared before the array and
  // outlives it.
  GkLump lump(*solid, GkMatrix3D(), 0, std::numeric_limits<unsigned long>::max(), true);
  RPArray<GkLump> lumps(4);
  lumps.Add(&lump);
  GkMapVisibilityMode mode;
  const bool flags[6] = {true, false, true, true, false, false};
  std::copy(std::begin(flags), std::end(flags), std::begin(mode.flags));
  mode.reserved = 0;
  GkVEFVestiges result;
  GetVestiges(placement, 0.0, lumps, GkProjectionsObjects(), result, mode, Math::DefaultMathVersion(), true,
              nullptr);

  RPArray<GkFaceVestige> faceVestiges;
  result.GetFaceVestiges(faceVestiges);
  // Faces contribute their visible curves only, while the edges below contribute the hidden ones
  // too.
  for (const GkFaceVestige* faceVestige : faceVestiges) {
    RPArray<GkCurveVestige> curveVestiges;
    faceVestige->GetCurveVestiges(curveVestiges);
    for (const GkCurveVestige* vestige : curveVestiges) {
      RPArray<GkCurve> visible;
      vestige->GetVisibleCurves(visible);
      appendPlaneCurves(visible, context);
    }
  }
  RPArray<GkCurveVestige> edgeVestiges;
  result.GetEdgeVestiges(edgeVestiges);
  for (const GkCurveVestige* vestige : edgeVestiges) {
    RPArray<GkCurve> visible;
    vestige->GetVisibleCurves(visible);
    appendPlaneCurves(visible, context);
    RPArray<GkCurve> hidden;
    vestige->GetHiddenCurves(hidden);
    appendPlaneCurves(hidden, context);
  }
  return true;
}

// Samples n curves into a new array where out[i] belongs to curves[i], with points packed as x, y,
// z: point 2 starts at index 6. The count is in points, not floats. The caller releases the result
// with relCurves, also for n = 0, which still allocates an array.
void getPointsOfCurves(GkCurve3D const** curves, unsigned long n, curve_type*& out, unsigned long& outCount) {
  out = new curve_type[n];
  const GkStepData step = samplingParameters();
  for (unsigned long i = 0; i < n; ++i) {
    GkFloatPolygon3D polygon;
    CalculatePolygon(*curves[i], polygon, step);
    out[i].points = new float[polygon.Count() * 3];
    for (std::size_t k = 0; k < polygon.Count(); ++k) {
      out[i].points[3 * k] = polygon[k].x;
      out[i].points[3 * k + 1] = polygon[k].y;
      out[i].points[3 * k + 2] = polygon[k].z;
    }
    out[i].count = polygon.Count();
  }
  outCount = n;
}

// Frees the points of each entry before the array that holds their pointers. The count has to be
// the outCount the array came with. Null is accepted, and the caller's pointer is nulled, so a
// second call does nothing.
void relCurves(curve_type*& array, unsigned long n) {
  if (array != nullptr)
    for (unsigned long i = 0; i < n; ++i)
      delete[] array[i].points;
  delete[] array;
  array = nullptr;
}

// Returns the silhouette curves of one face as a new pointer array, to be released with relDraw. A
// failure is only logged; count and curves are set from what was found, so the caller can go on in
// the same way.
void drawSilhouetteCurves(GkFace const* face, GkCurve3D**& curves, unsigned long& count,
                          QVDbViewportTableRecord* viewport) {
  RPArray<GkCurve3D> found;
  if (SilhouetteCurve(*face, viewDirectionOf(viewport), false, found, Math::DefaultMathVersion()) != 0)
    Log::Get("gmk")->warn(Msg::kGmkSilhouetteFailedLog);
  count = static_cast<unsigned long>(found.Count());
  curves = new GkCurve3D*[found.Count()];
  for (std::size_t i = 0; i < found.Count(); ++i)
    curves[i] = found[i];
}

// Frees the pointer array alone, not the curves it points to, which getSilhouetteCurves relies on.
void relDraw(GkCurve3D**& array) {
  delete[] array;
  array = nullptr;
}

// Gathers the curves of the faces into one list and samples them together. outCount is the number
// of curves, not of faces, as a face may give none or several; release the result with relCurves.
void getSilhouetteCurves(GkFace const** faces, unsigned long n, curve_type*& out, unsigned long& outCount,
                         QVDbViewportTableRecord* viewport) {
  PArray<GkCurve3D> collected;
  for (unsigned long i = 0; i < n; ++i) {
    GkCurve3D** curves = nullptr;
    unsigned long count = 0;
    drawSilhouetteCurves(faces[i], curves, count, viewport);
    for (unsigned long k = 0; k < count; ++k)
      collected.Add(curves[k]);
    // By now the curve pointers are in collected, so only their temporary array goes.
    relDraw(curves);
  }
  // Copied because getPointsOfCurves takes pointers to const curves. The curves stay with
  // collected, which lives until the sampling is done.
  std::vector<const GkCurve3D*> sampled(collected.begin(), collected.end());
  getPointsOfCurves(sampled.data(), static_cast<unsigned long>(sampled.size()), out, outCount);
}

// Gives one entry per edge in the order of the edges, so out[i] belongs to edges[i]. The curves
// are borrowed from the edges, which have to stay alive during the call; the result is released
// with relCurves.
void getSurfaceIntersectionCurves(GkCurveEdge const** edges, unsigned long n, curve_type*& out,
                                  unsigned long& outCount) {
  std::vector<const GkCurve3D*> curves;
  curves.reserve(n);
  for (unsigned long i = 0; i < n; ++i)
    curves.push_back(&edges[i]->GetCurve());
  getPointsOfCurves(curves.data(), n, out, outCount);
}

}  // namespace modeler_tools
