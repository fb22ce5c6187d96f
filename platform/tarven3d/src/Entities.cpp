/*
 * Writes drawing entities into a converter as text records. An entity's Convert hands itself over
 * with its headline record, so that the converter can add the colour, and puts parts such as
 * segments, faces and holes into indented records after it. Size checks come before the first
 * record, so a false result leaves nothing behind. Modeler data goes a longer way: the stream is
 * read whole, imported and exported again by the kernel, and the rewritten bytes are recorded
 * after a headline with their counts.
 */
#include "Format.h"

#include <tarven3d/DXFConverter.h>

#include <gmk/GkModel.h>
#include <gmk/GmkExchange.h>
#include <tvhost/Host.h>

#include <algorithm>
#include <istream>
#include <memory>
#include <string>
#include <vector>

using namespace tarven3d;

namespace {

// The leading bytes of modeler data a record shows.
constexpr std::size_t kHeadBytes = 16;

}  // namespace

DXFPolyline::DXFSegment::DXFSegment(GkCurve& segment2d, double startWidth, double endWidth)
    : m_curve(segment2d.Duplicate()), m_startWidth(startWidth), m_endWidth(endWidth) {}

bool DXFPoint::Convert(DXFConverter& converter) {
  converter.Record("point at=" + point(m_point) + " thickness=" + vector(m_thickness), *this);
  return true;
}

bool DXFCurve::Convert(DXFConverter& converter) {
  converter.Record("curve " + curve(m_curve) + " extrusion=" + vector(m_extrusion), *this);
  return true;
}

bool DXFCurve3D::Convert(DXFConverter& converter) {
  converter.Record("curve3d " + curve(m_curve), *this);
  return true;
}

bool DXFPolyline::Convert(DXFConverter& converter) {
  if (m_segments.IsEmpty())
    return false;
  converter.Record("polyline closed=" + std::string(m_closed ? "1" : "0") +
                       " segments=" + std::to_string(m_segments.Count()) + " origin=" + point(m_plane.GetOrigin()) +
                       " x=" + vector(m_plane.GetAxisX()) + " y=" + vector(m_plane.GetAxisY()) +
                       " extrusion=" + vector(m_extrusion),
                   *this);
  // The segment curves are two-dimensional; the origin and axes in the headline place them in
  // space. The two leading spaces add to the indent of the open composites.
  for (const DXFSegment* s : m_segments)
    converter.Record("  segment " + curve(s->Curve()) + " widths=" + tvhost::Real(s->StartWidth()) + "," +
                     tvhost::Real(s->EndWidth()));
  return true;
}

namespace {

std::string points(const SArray<GkCartPoint3D>& outline) {
  std::string out = "points=" + std::to_string(outline.Count());
  for (const GkCartPoint3D& p : outline)
    out += " " + point(p);
  return out;
}

}  // namespace

bool DXFFace::Convert(DXFConverter& converter) {
  // Fewer than three points bound no area. Holes are not held to this: one of two points is still
  // recorded, which keeps the headline's count right.
  if (m_outline.Count() < 3)
    return false;
  converter.Record("face " + points(m_outline) + " holes=" + std::to_string(m_holes.Count()), *this);
  for (const SArray<GkCartPoint3D>& hole : m_holes)
    converter.Record("  hole " + points(hole));
  return true;
}

bool DXFPolygonMesh::Convert(DXFConverter& converter) {
  const std::size_t rows = m_grid.Rows(), columns = m_grid.Columns();
  if (rows < 2 || columns < 2)
    return false;
  SArray<GkCartPoint3D> grid;
  // Row by row, so a reader finds row r, column c at r * columns + c: with 3 rows of 4 columns,
  // row 1, column 2 is index 6 of 12.
  for (std::size_t r = 0; r < rows; ++r)
    for (std::size_t c = 0; c < columns; ++c)
      grid.Add(m_grid(r, c));
  converter.Record("mesh rows=" + std::to_string(rows) + " columns=" + std::to_string(columns) +
                       " closed=" + (m_closedM ? "1" : "0") + "," + (m_closedN ? "1" : "0") + " " + points(grid),
                   *this);
  return true;
}

bool DXFPolyfaceMesh::Convert(DXFConverter& converter) {
  if (m_faces.IsEmpty())
    return false;
  converter.Record("polyface faces=" + std::to_string(m_faces.Count()), *this);
  // Faces are not passed to DXFFace::Convert: it would drop one of fewer than three points, and
  // the count above would no longer match.
  for (const DXFFace* face : m_faces) {
    converter.Record("  face " + points(face->Outline()) + " holes=" + std::to_string(face->Holes().Count()));
    for (const SArray<GkCartPoint3D>& hole : face->Holes())
      converter.Record("    hole " + points(hole));
  }
  return true;
}

namespace {

// The kernel's reading of ACIS data: the body as the model holds it
// (written in the form it was read in) and what each body of it holds;
// false, with the kernel's reason, when it cannot read them.
bool readBodies(const std::string& data, std::string& written, std::vector<gmk::AcisBodyCounts>& bodies,
                std::string& reason) {
  GkModel model(0);
  gmk::GMKExchangeBuffer in;
  // The buffer's pointer is not const, as it also serves for output, hence the cast. The bytes
  // still belong to `data`.
  in.data = const_cast<char*>(data.data());
  in.size = data.size();
  if (gmk::ImportFromBuffer(model, in, gkmefACIS, nullptr, nullptr) != 0) {
    // The import reports through the properties only; the description says why.
    gmk::DescribeAcis(data.data(), data.size(), bodies, &reason);
    // The description may have filled in bodies although the import failed; a refused entity must
    // not hand on counts.
    bodies.clear();
    if (reason.empty())
      reason = "refused";
    return false;
  }
  gmk::GMKExchangeBuffer out;
  if (gmk::ExportIntoBuffer(model, gkmefACIS, out, nullptr, nullptr) != 0) {
    reason = "not written";
    return false;
  }
  // The exported array is owned from here on, so the early returns below free it too.
  const std::unique_ptr<char[]> owned(out.data);
  written.assign(out.data, std::size_t(out.size));
  // Counted from the exported bytes, not the input, so the numbers fit what the model holds.
  if (!gmk::DescribeAcis(written.data(), written.size(), bodies, &reason))
    return false;
  if (bodies.empty()) {
    reason = "no body";
    return false;
  }
  return true;
}

bool isSab(const std::string& data) { return data.rfind("ACIS BinaryFile", 0) == 0 || data.rfind("ASM BinaryFile", 0) == 0; }

}  // namespace

bool DXFModelerGeometry::Convert(DXFConverter& converter) {
  // The caller may have moved the read position anywhere: the data is the whole stream.
  const std::streampos kept = m_data.tellg();
  // Error flags left by an earlier read would make the seek fail, so they go first.
  m_data.clear();
  m_data.seekg(0, std::ios::end);
  const std::streamoff size = m_data.tellg();
  std::string data;
  // A failed tellg gives -1, which is skipped here just as an empty stream is.
  if (size > 0) {
    data.resize(std::size_t(size));
    m_data.seekg(0, std::ios::beg);
    m_data.read(&data[0], std::streamsize(size));
    // A short read leaves zero bytes at the tail; only what arrived is kept.
    data.resize(std::size_t(m_data.gcount()));
  }
  // That short read also sets the fail flag, which would stop the seek back to the caller's
  // position.
  m_data.clear();
  m_data.seekg(kept);
  if (data.empty())
    return false;
  // The model takes the body its kernel reads; data it cannot read makes
  // nothing, and the caller draws the entity instead.
  std::string written, reason;
  std::vector<gmk::AcisBodyCounts> bodies;
  if (!readBodies(data, written, bodies, reason)) {
    tvhost::LogEvent("a3d-modeler-refused bytes=" + std::to_string(data.size()) + " reason=" + tvhost::Quote(std::wstring(reason.begin(), reason.end())));
    return false;
  }
  int faces = 0, edges = 0, vertices = 0;
  for (const gmk::AcisBodyCounts& body : bodies) {
    faces += body.faces;
    edges += body.edges;
    vertices += body.vertices;
  }
  const auto* head = reinterpret_cast<const unsigned char*>(data.data());
  // Size and head describe the data as it came in, while the counts and the next record describe
  // the kernel's rewriting, so the two byte sizes can differ.
  converter.Record("modeler bytes=" + std::to_string(data.size()) +
                       " head=" + hex(head, std::min(data.size(), kHeadBytes)) + " bodies=" +
                       std::to_string(bodies.size()) + " faces=" + std::to_string(faces) +
                       " edges=" + std::to_string(edges) + " vertices=" + std::to_string(vertices),
                   *this);
  converter.Record("  acis form=" + std::string(isSab(written) ? "sab" : "sat") +
                   " bytes=" + std::to_string(written.size()) +
                   " data=" + hex(reinterpret_cast<const unsigned char*>(written.data()), written.size()));
  return true;
}
