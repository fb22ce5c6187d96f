/*
 * Draws a collected shell as a single primitive. For each attribute array that has entries, draw
 * gives an edge, face or vertex record its own copy through copyOf, while the vertices and the
 * face list go to the geometry straight from the builder's arrays. The builder is left unchanged,
 * so the same shell can be drawn again.
 */
#include "Curves/GeShell.h"

#include <QV/Gi/GiData.h>
#include <QV/Gi/GiGeometry.h>

#include <algorithm>

namespace {

// A new array with the entries, for a record that takes ownership; null for
// an empty attribute.
template <class Out, class In>
Out* copyOf(const QVArray<In>& values) {
  if (values.empty())
    return nullptr;
  // std::copy converts entry by entry, so Out may differ from In: the std::int64_t markers land in
  // an array of long.
  Out* copy = new Out[values.size()];
  std::copy(values.begin(), values.end(), copy);
  return copy;
}

}  // namespace

void QVGeShell::draw(QVGiGeometry& geometry) const {
  QVGiEdgeData edges;
  if (!edgeColors.empty())
    edges.setColors(copyOf<unsigned short>(edgeColors));
  if (!edgeTrueColors.empty())
    edges.setTrueColors(copyOf<QVCmEntityColor>(edgeTrueColors));
  if (!edgeLayers.empty())
    edges.setLayers(copyOf<QVDbObjectId>(edgeLayers));
  if (!edgeLinetypes.empty())
    edges.setLinetypes(copyOf<QVDbObjectId>(edgeLinetypes));
  if (!edgeSelectionMarkers.empty())
    edges.setSelectionMarkers(copyOf<long>(edgeSelectionMarkers));
  if (!edgeVisibility.empty())
    edges.setVisibility(copyOf<unsigned char>(edgeVisibility));

  QVGiFaceData faces;
  if (!faceColors.empty())
    faces.setColors(copyOf<unsigned short>(faceColors));
  if (!faceTrueColors.empty())
    faces.setTrueColors(copyOf<QVCmEntityColor>(faceTrueColors));
  if (!faceLayers.empty())
    faces.setLayers(copyOf<QVDbObjectId>(faceLayers));
  if (!faceNormals.empty())
    faces.setNormals(copyOf<QVGeVector3d>(faceNormals));
  if (!faceSelectionMarkers.empty())
    faces.setSelectionMarkers(copyOf<long>(faceSelectionMarkers));
  if (!faceVisibility.empty())
    faces.setVisibility(copyOf<unsigned char>(faceVisibility));
  if (!faceMaterials.empty())
    faces.setMaterials(copyOf<QVDbObjectId>(faceMaterials));
  if (!faceTransparency.empty())
    faces.setTransparency(copyOf<QVCmTransparency>(faceTransparency));

  QVGiVertexData vertexData;
  // One filled array is enough for the vertex record to be passed; with neither, the geometry gets
  // null.
  const bool hasVertexData = !vertexMappingCoords.empty() || !vertexNormals.empty();
  if (!vertexMappingCoords.empty())
    vertexData.setMappingCoords(QVGiVertexData::kAllChannels, copyOf<QVGePoint3d>(vertexMappingCoords));
  if (!vertexNormals.empty())
    vertexData.setNormals(copyOf<QVGeVector3d>(vertexNormals));

  // The second count is that of list entries, not of faces: a lone triangle stored as 3, 0, 1, 2
  // passes 4.
  geometry.shell(vertices.size(), vertices.data(), faceList.size(), faceList.data(), &edges, &faces,
                 hasVertexData ? &vertexData : nullptr, nullptr, true);
}
