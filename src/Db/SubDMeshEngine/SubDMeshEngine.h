// SUBDENGINE: Catmull-Clark subdivision with sharp creases for the
// subdivision mesh. Plain structures and free functions, no state between
// calls. A face list holds per face its vertex count and then its vertex
// indices; a slot is the position of one vertex index in that list, so
// per-slot lists have the face list's length.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/CmEntityColor.h>
#include <QV/Base/CmTransparency.h>
#include <QV/Ge/GeIntArray.h>
#include <QV/Ge/GePoint3dArray.h>

#include <cstdint>
#include <map>

class QVDbStub;
class QVGiFaceData;

namespace SUBDENGINE {

// The sharpness of an edge that is no crease.
constexpr double NOCREASE_VALUE = 0.0;

// Both directions of an edge share one key.
std::uint64_t edgeKey(int a, int b);

// The number of faces of a face list.
unsigned numFaces(const QVGeIntArray& faces);

// True when every count is at least 1, the counts fill the list exactly and
// every index is below `vertexCount`: the form every step below assumes.
bool isValidFaceList(const QVGeIntArray& faces, unsigned vertexCount);

// Crease entries viewed through three lists it does not own: entry k has the
// sharpness values[k], the vertices edges[2k] and edges[2k + 1], and the
// 1-based number ids[k] of the control edge it lies on.
struct CreaseInfo {
  QVArray<double>* values = nullptr;
  QVArray<int>* edges = nullptr;
  QVArray<unsigned>* ids = nullptr;
  // Edge key to position in `edges`, built at the first query.
  mutable std::map<std::uint64_t, unsigned> lookup;

  // The pair of the edge (a, b) in either order, or null; of two pairs with
  // one key the earlier wins.
  const int* findEdge(int a, int b, const unsigned* start = nullptr) const;
  // The entry's sharpness, its pair's position in `index`; null when none.
  const double* findCrease(int a, int b, unsigned* index = nullptr) const;
  // Appends an entry; with `checkOrder` only when a is below b.
  void addCreaseWithCheck(int a, int b, double value, unsigned id, bool checkOrder);
  unsigned size() const { return edges == nullptr ? 0u : edges->size() / 2; }
};

struct CreaseData {
  QVArray<double> slotSharpness;
  QVArray<int> vertexCreaseCount;
  QVArray<int> slotEdgeId;
};

// The half-edges of one edge while the links are built; -1 while unset.
struct edgeFaceLinksData {
  std::uint32_t forwardSlot = 0xFFFFFFFFu;
  std::uint32_t backwardSlot = 0xFFFFFFFFu;
  std::uint32_t forwardFace = 0xFFFFFFFFu;
  std::uint32_t backwardFace = 0xFFFFFFFFu;

  void set(bool forward, std::uint32_t slot, std::uint32_t face);
  bool hasPair() const { return forwardSlot != 0xFFFFFFFFu && backwardSlot != 0xFFFFFFFFu; }
};

struct EdgeCenters {
  QVGePoint3dArray points;
  QVArray<int> slotCenter;

  void resize(unsigned count);
  void freeUnused(unsigned count);
};

// Per-face attributes that follow the faces from level to level; each list
// is empty or holds one entry per face.
struct FaceData {
  std::uint32_t newDataStart = 0;
  std::int64_t defaultMarker = 0;
  QVCmEntityColor defaultColor;
  QVDbStub* defaultMaterial = nullptr;
  QVCmTransparency defaultTransparency;
  QVArray<std::int64_t> markers;
  QVArray<QVCmEntityColor> colors;
  QVArray<QVDbStub*> materials;
  QVArray<QVCmTransparency> transparencies;

  std::uint32_t startNewData();
  void applyDataFromTo(unsigned from, unsigned to);
  void removeOldData();
  // Not implemented.
  void fillGi(QVGiFaceData& data);
};

// `level` (1 to 4) levels of subdivision, the last writing the outputs; any
// other level does nothing. False when a level failed (the outputs are then
// not to be used).
bool zeroCrease(const QVGePoint3dArray& vertices, const QVGeIntArray& faces, const CreaseInfo& creases,
                QVGePoint3dArray& outVertices, QVGeIntArray& outFaces, FaceData& faceData, int level,
                CreaseInfo& outCreases, QVArray<bool>& flagsA, QVArray<bool>& flagsB);

void levelUp(const QVGePoint3dArray& vertices, const QVGeIntArray& faces, const CreaseInfo& creases,
             QVGePoint3dArray& outVertices, QVGeIntArray& outFaces, CreaseInfo& outCreases, FaceData& faceData,
             QVArray<bool>& flagsA, QVArray<bool>& flagsB);

// --- the steps of one level
void generateLinksBetweenEdges(const QVGeIntArray& faces, QVArray<int>& twinSlot, QVArray<int>& neighbourFace,
                               CreaseData& creaseData, const CreaseInfo& creases);
void fillCreaseData(const QVGeIntArray& faces, const QVGePoint3dArray& vertices, CreaseData& creaseData,
                    const CreaseInfo& creases, const QVArray<int>& twinSlot);
void calculateFaceMiddlePoint(const QVGePoint3dArray& vertices, const QVGeIntArray& faces,
                              QVGePoint3dArray& facePoints);
void calculateEdgeMiddlePoint(const QVGePoint3dArray& vertices, const QVGeIntArray& faces,
                              const CreaseData& creaseData, EdgeCenters& edgeCenters,
                              const QVArray<int>& neighbourFace, const QVArray<int>& twinSlot,
                              const QVGePoint3dArray& facePoints);
void calculateNewNode(const QVGePoint3dArray& vertices, const QVGeIntArray& faces,
                      const QVGePoint3dArray& facePoints, QVGePoint3dArray& newPositions,
                      const CreaseData& creaseData, const QVArray<int>& neighbourFace,
                      const QVArray<int>& twinSlot);
void generateNextLevel(const QVGePoint3dArray& newPositions, const QVGePoint3dArray& facePoints,
                       const EdgeCenters& edgeCenters, const QVGeIntArray& faces, const CreaseInfo& creases,
                       const CreaseData& creaseData, QVGePoint3dArray& outVertices, QVGeIntArray& outFaces,
                       CreaseInfo& outCreases, FaceData& faceData, const QVArray<int>& twinSlot,
                       QVArray<bool>& flagsA, QVArray<bool>& flagsB);

// The first half-edge from a to b (direction counts) from the face that
// begins at position `start`; `faceIndex` grows by one per face passed.
bool findEdge(const QVGeIntArray& faces, int a, int b, int& faceIndex, unsigned start, unsigned& slot);

}  // namespace SUBDENGINE
