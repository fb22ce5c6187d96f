// Recorded meshes and shells with copies of their edge, face and vertex data.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Gi/GiData.h>
#include <QV/Gi/GiPrimitiveBase.h>

#include <memory>

// Records two kinds of faceted surface for WriteXmlDump: a mesh, whose vertices form a grid of
// rows and columns, and a shell, whose faces are given by an integer list beside its vertices.
// Both own their edge, face and vertex data through pointers that are null when there is none.
class QVGiPrimitiveMesh : public QVGiPrimitiveBase {
 public:
  // A mesh without rows or columns has no vertices, edges or faces.
  QVGiPrimitiveMesh(std::uint64_t owner, unsigned rows, unsigned columns, const QVGePoint3d* vertices,
                    const QVGiEdgeData* edges, const QVGiFaceData* faces, const QVGiVertexData* vertexData,
                    bool autoGenerate);
  ~QVGiPrimitiveMesh() override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  // The mesh counts are 64 bits wide because a grid grows with the product of two unsigned
  // numbers: 70000 rows by 70000 columns is 4,900,000,000, past the 32-bit limit of 4,294,967,295.
  std::uint64_t edgeCount() const;
  std::uint64_t faceCount() const;
  const QVArray<QVGePoint3d>& vertices() const { return m_vertices; }

 private:
  unsigned m_rows;
  unsigned m_columns;
  QVArray<QVGePoint3d> m_vertices;
  std::unique_ptr<QVGiEdgeData> m_edges;
  std::unique_ptr<QVGiFaceData> m_faces;
  std::unique_ptr<QVGiVertexData> m_vertexData;
};

class QVGiPrimitiveShell : public QVGiPrimitiveBase {
 public:
  QVGiPrimitiveShell(std::uint64_t owner, unsigned vertexCount, const QVGePoint3d* vertices, unsigned faceListSize,
                     const int* faceList, const QVGiEdgeData* edges, const QVGiFaceData* faces,
                     const QVGiVertexData* vertexData, const resbuf* xdata, bool autoGenerate);
  ~QVGiPrimitiveShell() override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;

  unsigned edgeCount() const { return m_edgeCount; }
  unsigned faceCount() const { return m_faceCount; }

 private:
  QVArray<QVGePoint3d> m_vertices;
  QVArray<int> m_faceList;
  std::unique_ptr<QVGiEdgeData> m_edges;
  std::unique_ptr<QVGiFaceData> m_faces;
  std::unique_ptr<QVGiVertexData> m_vertexData;
  // The shell stores its counts, where the mesh has no count field. Both start at 0.
  unsigned m_edgeCount = 0;
  unsigned m_faceCount = 0;
};
