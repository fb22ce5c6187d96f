/*
 * Keeps optional arrays of properties for the edges, faces and vertices of a drawn object and
 * dumps them as XML. A null array means that the property is not given. The setters take bare
 * pointers without a length, so the caller supplies the element count again when copying or
 * dumping, and it must fit the arrays. Each array has a bit of its own, which its setter hands to
 * replace() and releaseAll() hands to release(). The counted copy constructors duplicate the
 * arrays through qvGiCopyArray, and the destructors end in releaseAll().
 */
#include <QV/Gi/GiData.h>

#include "GiDumpHelpers.h"

using QVGiDump::kNoCode;

namespace {

// One distinct bit per edge array, so that several can be combined in one mask. The setter and
// releaseAll() must name the same bit for the same field. A further array needs an unused bit, the
// next one being 0x40.
enum EdgeBits : unsigned { kEdgeColors = 0x1, kEdgeTrueColors = 0x2, kEdgeLayers = 0x4, kEdgeLinetypes = 0x8,
                           kEdgeMarkers = 0x10, kEdgeVisibility = 0x20 };
// Numbered apart from the edge bits: 0x8 means markers here but linetypes there, so a bit has a
// meaning only within its own class.
enum FaceBits : unsigned { kFaceColors = 0x1, kFaceTrueColors = 0x2, kFaceLayers = 0x4, kFaceMarkers = 0x8,
                           kFaceVisibility = 0x10, kFaceNormals = 0x20, kFaceMaterials = 0x40,
                           kFaceTransparency = 0x80, kFaceFillOrigins = 0x100, kFaceFillDirections = 0x200 };
// The orientation of the vertex data has no bit, because it is a plain value and not an array.
enum VertexBits : unsigned { kVertexNormals = 0x1, kVertexTrueColors = 0x2, kVertexMapping = 0x4 };

void writeColor(IQVXmlDBFiler& filer, unsigned short color) {
  std::uint16_t value = color;
  filer.WriteUInt16(value, L"Color", kNoCode, false);
}
void writeTrueColor(IQVXmlDBFiler& filer, const QVCmEntityColor& color) {
  filer.WriteUInt32(color.getRGBM(), L"TrueColor", kNoCode, false);
}
// The cast extends the sign, so a marker of -1 is passed on as 0xFFFFFFFFFFFFFFFF, even where long
// has 32 bits.
void writeMarker(IQVXmlDBFiler& filer, long marker) {
  QVGiDump::writeHex(filer, static_cast<std::uint64_t>(marker), L"gsMarker");
}
void writeVisibility(IQVXmlDBFiler& filer, unsigned char visibility) {
  std::uint8_t value = visibility;
  filer.WriteUInt8(value, L"Visibility", kNoCode, false);
}
void writeNormal(IQVXmlDBFiler& filer, const QVGeVector3d& normal) {
  filer.WriteVector3d(normal.x, normal.y, normal.z, L"Normal", kNoCode, false);
}

}  // namespace

// --- edge data

QVGiEdgeData::QVGiEdgeData(const QVGiEdgeData& source, unsigned long count) {
  // A failing allocation frees the copies made before it.
  try {
    // One count serves all six arrays, so each array present in the source must hold at least that
    // many elements.
    m_colors = qvGiCopyArray(source.m_colors, count);
    m_trueColors = qvGiCopyArray(source.m_trueColors, count);
    m_layers = qvGiCopyArray(source.m_layers, count);
    m_linetypes = qvGiCopyArray(source.m_linetypes, count);
    m_markers = qvGiCopyArray(source.m_markers, count);
    m_visibility = qvGiCopyArray(source.m_visibility, count);
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the cleanup has to be
    // called here. Fields not reached yet still have their initial values at this point, and
    // release() has to cope with those.
    releaseAll();
    // Rethrown so that the caller sees the failure and gets no half-copied object.
    throw;
  }
}

QVGiEdgeData::~QVGiEdgeData() { releaseAll(); }

// Used by both the destructor and the failed copy. A new array has to be added here as well as in
// the copy constructor, clear() and the dump.
void QVGiEdgeData::releaseAll() {
  release(m_colors, kEdgeColors);
  release(m_trueColors, kEdgeTrueColors);
  release(m_layers, kEdgeLayers);
  release(m_linetypes, kEdgeLinetypes);
  release(m_markers, kEdgeMarkers);
  release(m_visibility, kEdgeVisibility);
}

void QVGiEdgeData::setColors(const unsigned short* colors) { replace(m_colors, colors, kEdgeColors); }
void QVGiEdgeData::setTrueColors(const QVCmEntityColor* colors) { replace(m_trueColors, colors, kEdgeTrueColors); }
// The parameter is not const, but the cast adds const, so replace() receives the ids as read-only
// data like the other arrays.
void QVGiEdgeData::setLayers(QVDbObjectId* layers) {
  replace(m_layers, static_cast<const QVDbObjectId*>(layers), kEdgeLayers);
}
void QVGiEdgeData::setLinetypes(QVDbObjectId* linetypes) {
  replace(m_linetypes, static_cast<const QVDbObjectId*>(linetypes), kEdgeLinetypes);
}
void QVGiEdgeData::setSelectionMarkers(const long* markers) { replace(m_markers, markers, kEdgeMarkers); }
void QVGiEdgeData::setVisibility(const unsigned char* visibility) {
  replace(m_visibility, visibility, kEdgeVisibility);
}

void QVGiEdgeData::clear() {
  m_colors = nullptr;
  m_trueColors = nullptr;
  m_layers = nullptr;
  m_linetypes = nullptr;
  m_markers = nullptr;
  m_visibility = nullptr;
  forgetAll();
}

// The output is grouped by edge, not by property: with colours and layers set and a count of 2 it
// runs Color, LayerId, Color, LayerId. No index is written, so a reader finds the edge by counting
// repeats. A count of 0 leaves EdgeData without entries.
void QVGiEdgeData::WriteXmlDump(IQVXmlDBFiler& parent, unsigned long count) {
  IQVXmlDBFiler* filer = parent.AddChildFiler(L"EdgeData");
  if (!filer)
    return;
  for (unsigned long i = 0; i < count; ++i) {
    if (m_colors)
      writeColor(*filer, m_colors[i]);
    if (m_trueColors)
      writeTrueColor(*filer, m_trueColors[i]);
    if (m_layers)
      QVGiDump::writeHandle(*filer, m_layers[i], L"LayerId");
    if (m_linetypes)
      QVGiDump::writeHandle(*filer, m_linetypes[i], L"LineTypeId");
    if (m_markers)
      writeMarker(*filer, m_markers[i]);
    if (m_visibility)
      writeVisibility(*filer, m_visibility[i]);
  }
}

// --- face data

QVGiFaceData::QVGiFaceData(const QVGiFaceData& source, unsigned long count) {
  // A failing allocation frees the copies made before it.
  try {
    // The ten arrays are copied one after another. If the seventh, the materials, fails, the first
    // six are already held by their fields, which is how the catch block can reach them.
    m_colors = qvGiCopyArray(source.m_colors, count);
    m_trueColors = qvGiCopyArray(source.m_trueColors, count);
    m_layers = qvGiCopyArray(source.m_layers, count);
    m_markers = qvGiCopyArray(source.m_markers, count);
    m_visibility = qvGiCopyArray(source.m_visibility, count);
    m_normals = qvGiCopyArray(source.m_normals, count);
    m_materials = qvGiCopyArray(source.m_materials, count);
    m_transparency = qvGiCopyArray(source.m_transparency, count);
    m_fillOrigins = qvGiCopyArray(source.m_fillOrigins, count);
    m_fillDirections = qvGiCopyArray(source.m_fillDirections, count);
  } catch (...) {
    releaseAll();
    throw;
  }
}

QVGiFaceData::~QVGiFaceData() { releaseAll(); }

// Field and bit must stay paired as in the setters; with a neighbour's bit, release() would be
// told about the wrong array.
void QVGiFaceData::releaseAll() {
  release(m_colors, kFaceColors);
  release(m_trueColors, kFaceTrueColors);
  release(m_layers, kFaceLayers);
  release(m_markers, kFaceMarkers);
  release(m_visibility, kFaceVisibility);
  release(m_normals, kFaceNormals);
  release(m_materials, kFaceMaterials);
  release(m_transparency, kFaceTransparency);
  release(m_fillOrigins, kFaceFillOrigins);
  release(m_fillDirections, kFaceFillDirections);
}

void QVGiFaceData::setColors(const unsigned short* colors) { replace(m_colors, colors, kFaceColors); }
void QVGiFaceData::setTrueColors(const QVCmEntityColor* colors) { replace(m_trueColors, colors, kFaceTrueColors); }
void QVGiFaceData::setLayers(QVDbObjectId* layers) {
  replace(m_layers, static_cast<const QVDbObjectId*>(layers), kFaceLayers);
}
void QVGiFaceData::setSelectionMarkers(const long* markers) { replace(m_markers, markers, kFaceMarkers); }
void QVGiFaceData::setVisibility(const unsigned char* visibility) {
  replace(m_visibility, visibility, kFaceVisibility);
}
void QVGiFaceData::setNormals(const QVGeVector3d* normals) { replace(m_normals, normals, kFaceNormals); }
void QVGiFaceData::setMaterials(QVDbObjectId* materials) {
  replace(m_materials, static_cast<const QVDbObjectId*>(materials), kFaceMaterials);
}
void QVGiFaceData::setTransparency(const QVCmTransparency* transparency) {
  replace(m_transparency, transparency, kFaceTransparency);
}
void QVGiFaceData::setFillOrigins(const QVGePoint2d* origins) { replace(m_fillOrigins, origins, kFaceFillOrigins); }
void QVGiFaceData::setFillDirections(const QVGeVector2d* directions) {
  replace(m_fillDirections, directions, kFaceFillDirections);
}

void QVGiFaceData::clear() {
  m_colors = nullptr;
  m_trueColors = nullptr;
  m_layers = nullptr;
  m_markers = nullptr;
  m_visibility = nullptr;
  m_normals = nullptr;
  m_materials = nullptr;
  m_transparency = nullptr;
  m_fillOrigins = nullptr;
  m_fillDirections = nullptr;
  forgetAll();
}

// The order of the tests is the order of the elements within a face. Normals come before
// visibility here, unlike in the constructor and releaseAll(), so rearranging these blocks to
// match would change the dump.
void QVGiFaceData::WriteXmlDump(IQVXmlDBFiler& parent, unsigned long count) {
  IQVXmlDBFiler* filer = parent.AddChildFiler(L"FaceData");
  if (!filer)
    return;
  for (unsigned long i = 0; i < count; ++i) {
    if (m_colors)
      writeColor(*filer, m_colors[i]);
    if (m_trueColors)
      writeTrueColor(*filer, m_trueColors[i]);
    if (m_layers)
      QVGiDump::writeHandle(*filer, m_layers[i], L"LayerId");
    if (m_markers)
      writeMarker(*filer, m_markers[i]);
    if (m_normals)
      writeNormal(*filer, m_normals[i]);
    if (m_visibility)
      writeVisibility(*filer, m_visibility[i]);
    if (m_materials)
      QVGiDump::writeHandle(*filer, m_materials[i], L"Material");
    // Method 2 writes the low eight bits of the value, so 128 gives 128. With any other method the
    // entry is 255, whatever value() holds, so each face still gets a Transparency element once
    // the array is set.
    if (m_transparency) {
      // Only a transparency given by alpha has an alpha of its own.
      std::uint8_t alpha = m_transparency[i].method() == 2 ? static_cast<std::uint8_t>(m_transparency[i].value())
                                                           : std::uint8_t(255);
      filer->WriteUInt8(alpha, L"Transparency", kNoCode, false);
    }
    if (m_fillOrigins) {
      QVGePoint2d origin = m_fillOrigins[i];
      filer->WritePoint2d(origin.x, origin.y, L"FillOrigin", kNoCode, false);
    }
    if (m_fillDirections) {
      QVGeVector2d direction = m_fillDirections[i];
      filer->WriteVector2d(direction.x, direction.y, L"FillDirection", kNoCode, false);
    }
  }
}

// --- vertex data

QVGiVertexData::QVGiVertexData(const QVGiVertexData& source, unsigned long count)
    : m_orientation(source.m_orientation) {
  // A failing allocation frees the copies made before it.
  try {
    // The orientation is already copied in the initialiser list. It owns no memory, so just the
    // arrays need the try block.
    m_normals = qvGiCopyArray(source.m_normals, count);
    m_trueColors = qvGiCopyArray(source.m_trueColors, count);
    m_mappingCoords = qvGiCopyArray(source.m_mappingCoords, count);
  } catch (...) {
    releaseAll();
    throw;
  }
}

QVGiVertexData::~QVGiVertexData() { releaseAll(); }

void QVGiVertexData::releaseAll() {
  release(m_normals, kVertexNormals);
  release(m_trueColors, kVertexTrueColors);
  release(m_mappingCoords, kVertexMapping);
}

void QVGiVertexData::setNormals(const QVGeVector3d* normals) { replace(m_normals, normals, kVertexNormals); }
void QVGiVertexData::setTrueColors(const QVCmEntityColor* colors) {
  replace(m_trueColors, colors, kVertexTrueColors);
}
// The channel is ignored and there is a single array: coordinates set for a second channel take
// the place of the first, and mappingCoords() answers with that same array whichever channel it is
// asked for.
void QVGiVertexData::setMappingCoords(MapChannel, const QVGePoint3d* coords) {
  replace(m_mappingCoords, coords, kVertexMapping);
}
const QVGePoint3d* QVGiVertexData::mappingCoords(MapChannel) const { return m_mappingCoords; }

void QVGiVertexData::clear() {
  m_normals = nullptr;
  m_trueColors = nullptr;
  m_mappingCoords = nullptr;
  forgetAll();
}

void QVGiVertexData::WriteXmlDump(IQVXmlDBFiler& parent, unsigned long count) {
  IQVXmlDBFiler* filer = parent.AddChildFiler(L"VertexData");
  if (!filer)
    return;
  // The orientation applies to the whole vertex list, so it is written once, ahead of the loop and
  // even for a count of 0. The signed type keeps a negative value negative.
  std::int8_t orientation = static_cast<std::int8_t>(m_orientation);
  filer->WriteInt8(orientation, L"Prop", kNoCode, false);
  // A vertex adds an element just for the arrays that are set. With none set, the dump holds Prop
  // alone, whatever the count.
  for (unsigned long i = 0; i < count; ++i) {
    if (m_normals)
      writeNormal(*filer, m_normals[i]);
    if (m_trueColors)
      writeTrueColor(*filer, m_trueColors[i]);
    if (m_mappingCoords) {
      QVGePoint3d p = m_mappingCoords[i];
      filer->WritePoint3d(p.x, p.y, p.z, L"MappingCoord", kNoCode, false);
    }
  }
}
