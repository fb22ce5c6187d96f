/*
 * Records meshes and shells with optional edge, face and vertex data, and dumps them as XML. The
 * data objects don't carry a size that this code relies on, so counts are worked out here and
 * passed both when copying and when dumping. A mesh derives its counts from rows and columns
 * whenever they are needed, while a shell finds them by walking its face list once and stores
 * them.
 */
#include <QV/Gi/GiPrimitiveSurfaces.h>

#include "GiDumpHelpers.h"

#include <limits>
#include <new>

using QVGiDump::kNoCode;

namespace {

// Widening before the product keeps it exact: 65536 by 65536 gives 4294967296, which would wrap to
// 0 in 32 bits and slip past the constructor's limit.
std::uint64_t meshVertexCount(unsigned rows, unsigned columns) {
  return static_cast<std::uint64_t>(rows) * columns;
}

template <class Data>
std::unique_ptr<Data> copyData(const Data* source, std::uint64_t count) {
  // A null source stays null, which is how writeData knows to leave that kind of data out.
  return source ? std::make_unique<Data>(*source, static_cast<unsigned long>(count)) : nullptr;
}

void writePoint(IQVXmlDBFiler& filer, QVGePoint3d p, const wchar_t* name) {
  filer.WritePoint3d(p.x, p.y, p.z, name, kNoCode, false);
}

// The data copies follow their primitive's element as its siblings.
void writeData(IQVXmlDBFiler& filer, QVGiEdgeData* edges, std::uint64_t edgeCount, QVGiFaceData* faces,
               std::uint64_t faceCount, QVGiVertexData* vertexData, std::uint64_t vertexCount) {
  if (edges)
    edges->WriteXmlDump(filer, static_cast<unsigned long>(edgeCount));
  if (faces)
    faces->WriteXmlDump(filer, static_cast<unsigned long>(faceCount));
  if (vertexData)
    vertexData->WriteXmlDump(filer, static_cast<unsigned long>(vertexCount));
}

}  // namespace

QVGiPrimitiveMesh::QVGiPrimitiveMesh(std::uint64_t owner, unsigned rows, unsigned columns,
                                     const QVGePoint3d* vertices, const QVGiEdgeData* edges,
                                     const QVGiFaceData* faces, const QVGiVertexData* vertexData, bool)
    : QVGiPrimitiveBase(owner), m_rows(rows), m_columns(columns) {
  const std::uint64_t count = meshVertexCount(rows, columns);
  // Rejected before anything is reserved or read from the caller's arrays.
  if (count > std::numeric_limits<unsigned>::max())
    throw std::bad_alloc();
  if (vertices && count) {
    m_vertices.reserve(static_cast<unsigned>(count));
    for (std::uint64_t i = 0; i < count; ++i)
      m_vertices.push_back(vertices[i]);
  }
  // edgeCount and faceCount read m_rows and m_columns, which the initializer list has already set.
  // These copies are made even when vertices is null.
  m_edges = copyData(edges, edgeCount());
  m_faces = copyData(faces, faceCount());
  m_vertexData = copyData(vertexData, count);
}

QVGiPrimitiveMesh::~QVGiPrimitiveMesh() = default;

std::uint64_t QVGiPrimitiveMesh::edgeCount() const {
  // Without rows or columns there is nothing to count (and nothing to wrap below zero).
  if (m_rows == 0 || m_columns == 0)
    return 0;
  // Adds the edges between neighboring rows to those between neighboring columns. For 3 rows and 4
  // columns that is 2 * 4 + 3 * 3 = 17.
  return static_cast<std::uint64_t>(m_rows - 1) * m_columns + static_cast<std::uint64_t>(m_rows) * (m_columns - 1);
}

std::uint64_t QVGiPrimitiveMesh::faceCount() const {
  if (m_rows == 0 || m_columns == 0)
    return 0;
  // One face per grid cell: 3 rows and 4 columns give 2 * 3 = 6, and a single row gives 0.
  return static_cast<std::uint64_t>(m_rows - 1) * (m_columns - 1);
}

void QVGiPrimitiveMesh::WriteXmlDump(IQVXmlDBFiler& parent) {
  IQVXmlDBFiler* filer = beginElement(parent, L"Mesh");
  if (!filer)
    return;
  filer->WriteUInt32(m_rows, L"Rows", kNoCode, false);
  filer->WriteUInt32(m_columns, L"Columns", kNoCode, false);
  for (const QVGePoint3d& p : m_vertices)
    writePoint(*filer, p, L"Vertex");
  writeData(parent, m_edges.get(), edgeCount(), m_faces.get(), faceCount(), m_vertexData.get(),
            meshVertexCount(m_rows, m_columns));
}

QVGiPrimitiveShell::QVGiPrimitiveShell(std::uint64_t owner, unsigned vertexCount, const QVGePoint3d* vertices,
                                       unsigned faceListSize, const int* faceList, const QVGiEdgeData* edges,
                                       const QVGiFaceData* faces, const QVGiVertexData* vertexData, const resbuf*,
                                       bool)
    : QVGiPrimitiveBase(owner) {
  // With the size forced to 0, neither the walk nor the copy below touches a null list.
  if (!faceList)
    faceListSize = 0;
  std::uint64_t edgeCount = 0;
  // The list is a run of loops, each a count n followed by |n| entries. A negative count adds
  // edges but no face: {4,0,1,2,3,-3,4,5,6} gives 1 face and 4 + 3 = 7 edges. Edges are counted
  // per loop, so one shared by two faces counts twice.
  for (std::uint64_t index = 0; index < faceListSize;) {
    const std::int64_t n = faceList[index];
    // n was widened to 64 bits first, so negating even the smallest int can't overflow.
    const std::uint64_t loop = static_cast<std::uint64_t>(n < 0 ? -n : n);
    if (n > 0)
      ++m_faceCount;
    edgeCount += loop;
    // The extra 1 steps over the count itself, and it also keeps the walk moving when a count is
    // 0.
    index += loop + 1;
  }
  m_edgeCount = static_cast<unsigned>(edgeCount);
  if (vertices && vertexCount) {
    m_vertices.reserve(vertexCount);
    for (unsigned i = 0; i < vertexCount; ++i)
      m_vertices.push_back(vertices[i]);
  }
  if (faceListSize) {
    m_faceList.reserve(faceListSize);
    for (unsigned i = 0; i < faceListSize; ++i)
      m_faceList.push_back(faceList[i]);
  }
  m_edges = copyData(edges, m_edgeCount);
  m_faces = copyData(faces, m_faceCount);
  // Uses the number of stored vertices, not vertexCount, so a null vertex array gives a count of 0
  // here.
  m_vertexData = copyData(vertexData, m_vertices.size());
}

QVGiPrimitiveShell::~QVGiPrimitiveShell() = default;

void QVGiPrimitiveShell::WriteXmlDump(IQVXmlDBFiler& parent) {
  IQVXmlDBFiler* filer = beginElement(parent, L"Shell");
  if (!filer)
    return;
  for (const QVGePoint3d& p : m_vertices)
    writePoint(*filer, p, L"Vertex");
  // The list goes out raw, so loop counts and vertex indices appear under the same name and a
  // reader has to walk them as the constructor does.
  for (int value : m_faceList) {
    std::int32_t face = value;
    filer->WriteInt32(face, L"Face", kNoCode, false);
  }
  writeData(parent, m_edges.get(), m_edgeCount, m_faces.get(), m_faceCount, m_vertexData.get(), m_vertices.size());
}
