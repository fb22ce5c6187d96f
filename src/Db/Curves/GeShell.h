// QVGeShell: the vertices, face list and per-edge, per-face and per-vertex
// attributes of a shell, collected while an entity walks its data and then
// drawn as one shell primitive. An attribute array is empty or holds one
// entry per edge, face or vertex; edges run face by face, corner by corner.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/CmEntityColor.h>
#include <QV/Base/CmTransparency.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>

#include <cstdint>

class QVGiGeometry;

class QVGeShell {
 public:
  // Position in faceList of the count of the face being built; -1 with none.
  std::int32_t faceStart = -1;
  QVArray<QVGePoint3d> vertices;
  QVArray<std::int32_t> faceList;
  QVArray<std::uint16_t> edgeColors;
  QVArray<QVCmEntityColor> edgeTrueColors;
  QVArray<QVDbObjectId> edgeLayers;
  QVArray<QVDbObjectId> edgeLinetypes;
  QVArray<std::int64_t> edgeSelectionMarkers;
  QVArray<std::uint8_t> edgeVisibility;
  QVArray<std::uint16_t> faceColors;
  QVArray<QVCmEntityColor> faceTrueColors;
  QVArray<QVDbObjectId> faceLayers;
  QVArray<QVGeVector3d> faceNormals;
  QVArray<std::int64_t> faceSelectionMarkers;
  QVArray<std::uint8_t> faceVisibility;
  QVArray<QVDbObjectId> faceMaterials;
  QVArray<QVCmTransparency> faceTransparency;
  QVArray<QVGePoint3d> vertexMappingCoords;
  QVArray<QVGeVector3d> vertexNormals;

  // The collected shell to the geometry; the graphics records get copies,
  // the builder keeps its arrays.
  void draw(QVGiGeometry& geometry) const;
};
