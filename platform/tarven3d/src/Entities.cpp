#include "Format.h"

#include <tarven3d/DXFConverter.h>

#include <tvhost/Host.h>

#include <istream>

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
  converter.Record("mesh rows=" + std::to_string(rows) + " columns=" + std::to_string(columns) +
                       " closed=" + (m_closedM ? "1" : "0") + "," + (m_closedN ? "1" : "0") +
                       " corners=" + point(m_grid(0, 0)) + point(m_grid(0, columns - 1)) +
                       point(m_grid(rows - 1, columns - 1)) + point(m_grid(rows - 1, 0)),
                   *this);
  return true;
}

bool DXFPolyfaceMesh::Convert(DXFConverter& converter) {
  if (m_faces.IsEmpty())
    return false;
  converter.Record("polyface faces=" + std::to_string(m_faces.Count()), *this);
  for (const DXFFace* face : m_faces) {
    converter.Record("  face " + points(face->Outline()) + " holes=" + std::to_string(face->Holes().Count()));
    for (const SArray<GkCartPoint3D>& hole : face->Holes())
      converter.Record("    hole " + points(hole));
  }
  return true;
}

bool DXFModelerGeometry::Convert(DXFConverter& converter) {
  // The caller may have moved the read position anywhere: the data is the whole stream.
  const std::streampos kept = m_data.tellg();
  m_data.clear();
  m_data.seekg(0, std::ios::end);
  const std::streamoff size = m_data.tellg();
  if (size <= 0) {
    m_data.clear();
    m_data.seekg(kept);
    return false;
  }
  m_data.seekg(0, std::ios::beg);
  unsigned char head[kHeadBytes] = {};
  m_data.read(reinterpret_cast<char*>(head), std::streamsize(std::min<std::streamoff>(size, kHeadBytes)));
  const std::size_t got = std::size_t(m_data.gcount());
  m_data.clear();
  m_data.seekg(kept);
  converter.Record("modeler bytes=" + std::to_string(size) + " head=" + hex(head, got), *this);
  return true;
}
