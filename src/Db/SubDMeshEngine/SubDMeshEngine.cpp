#include "SubDMeshEngine/SubDMeshEngine.h"

#include <QV/Base/Hooks.h>

#include <cmath>
#include <cstdlib>
#include <exception>
#include <unordered_map>
#include <vector>

namespace SUBDENGINE {

namespace {

constexpr std::uint32_t kUnset = 0xFFFFFFFFu;

// Calls `visit(face, first slot, count)` for every face of a list.
template <class Visit>
void forEachFace(const QVGeIntArray& faces, Visit visit) {
  unsigned face = 0;
  for (unsigned position = 0; position < faces.size(); ++face) {
    const unsigned count = static_cast<unsigned>(faces[position]);
    visit(face, position + 1, count);
    position += count + 1;
  }
}

// The slot after `slot` within its face, the last going back to the first.
inline unsigned nextSlot(unsigned first, unsigned count, unsigned slot) {
  return slot + 1 < first + count ? slot + 1 : first;
}

inline unsigned previousSlot(unsigned first, unsigned count, unsigned slot) {
  return slot > first ? slot - 1 : first + count - 1;
}

inline std::uint64_t directedKey(int a, int b) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

// A positive sharpness falls by one per level; 0, negative values and NaN
// stay as they are.
inline double lowered(double sharpness) { return sharpness > 0.0 ? sharpness - 1.0 : sharpness; }

// Lists of a working CreaseInfo between two levels.
struct CreaseStore {
  QVArray<double> values;
  QVArray<int> edges;
  QVArray<unsigned> ids;
  CreaseInfo info;
  CreaseStore() {
    info.values = &values;
    info.edges = &edges;
    info.ids = &ids;
  }
  CreaseStore(const CreaseStore&) = delete;
  CreaseStore& operator=(const CreaseStore&) = delete;
};

}  // namespace

std::uint64_t edgeKey(int a, int b) {
  const std::uint32_t ua = static_cast<std::uint32_t>(a);
  const std::uint32_t ub = static_cast<std::uint32_t>(b);
  const std::uint32_t high = ua > ub ? ua : ub;
  const std::uint32_t low = ua > ub ? ub : ua;
  return (static_cast<std::uint64_t>(high) << 32) + low;
}

unsigned numFaces(const QVGeIntArray& faces) {
  unsigned count = 0;
  for (unsigned position = 0; position < faces.size(); ++count)
    position += static_cast<unsigned>(std::abs(faces[position])) + 1;
  return count;
}

bool isValidFaceList(const QVGeIntArray& faces, unsigned vertexCount) {
  unsigned position = 0;
  while (position < faces.size()) {
    const int count = faces[position];
    if (count < 1 || static_cast<unsigned>(count) > faces.size() - position - 1)
      return false;
    for (unsigned i = 1; i <= static_cast<unsigned>(count); ++i)
      if (faces[position + i] < 0 || static_cast<unsigned>(faces[position + i]) >= vertexCount)
        return false;
    position += static_cast<unsigned>(count) + 1;
  }
  return true;
}

// ================================================================ CreaseInfo

const int* CreaseInfo::findEdge(int a, int b, const unsigned* start) const {
  if (edges == nullptr)
    return nullptr;
  if (lookup.empty()) {
    for (unsigned position = start != nullptr ? *start : 0; position + 1 < edges->size(); position += 2)
      lookup.emplace(edgeKey((*edges)[position], (*edges)[position + 1]), position);
  }
  const auto found = lookup.find(edgeKey(a, b));
  return found == lookup.end() ? nullptr : edges->data() + found->second;
}

const double* CreaseInfo::findCrease(int a, int b, unsigned* index) const {
  const int* pair = findEdge(a, b);
  if (pair == nullptr)
    return nullptr;
  const unsigned position = static_cast<unsigned>(pair - edges->data());
  if (index != nullptr)
    *index = position;
  const unsigned entry = position / 2;
  if (values == nullptr || entry >= values->size())
    return &NOCREASE_VALUE;
  return values->data() + entry;
}

void CreaseInfo::addCreaseWithCheck(int a, int b, double value, unsigned id, bool checkOrder) {
  if (checkOrder && !(a < b))
    return;
  edges->push_back(a);
  edges->push_back(b);
  values->push_back(value);
  ids->push_back(id);
  lookup.clear();
}

// ================================================================ records

void edgeFaceLinksData::set(bool forward, std::uint32_t slot, std::uint32_t face) {
  std::uint32_t& ownSlot = forward ? forwardSlot : backwardSlot;
  std::uint32_t& ownFace = forward ? forwardFace : backwardFace;
  if (ownSlot != kUnset)
    return;
  ownSlot = slot;
  ownFace = face;
}

void EdgeCenters::resize(unsigned count) {
  points.resize(count, QVGePoint3d());
  slotCenter.resize(count, -1);
}

void EdgeCenters::freeUnused(unsigned count) {
  if (count < points.size())
    points.resize(count);
}

// ================================================================ FaceData

std::uint32_t FaceData::startNewData() {
  unsigned length = 0;
  if (!colors.empty())
    length = colors.size();
  else if (!markers.empty())
    length = markers.size();
  else if (!materials.empty())
    length = materials.size();
  else if (!transparencies.empty())
    length = transparencies.size();
  else
    return 0;
  newDataStart = length;
  return length;
}

namespace {

template <class T>
void applyOne(QVArray<T>& list, const T& fill, unsigned from, unsigned to) {
  if (list.empty())
    return;
  if (to >= list.size())
    list.resize(to + 1, fill);
  list[to] = list[from];
}

template <class T>
void removeFirst(QVArray<T>& list, unsigned count) {
  if (list.empty())
    return;
  list.erase(list.begin(), list.begin() + (count < list.size() ? count : list.size()));
}

}  // namespace

void FaceData::applyDataFromTo(unsigned from, unsigned to) {
  applyOne(markers, defaultMarker, from, to);
  applyOne(colors, defaultColor, from, to);
  applyOne(materials, defaultMaterial, from, to);
  applyOne(transparencies, defaultTransparency, from, to);
}

void FaceData::removeOldData() {
  removeFirst(markers, newDataStart);
  removeFirst(colors, newDataStart);
  removeFirst(materials, newDataStart);
  removeFirst(transparencies, newDataStart);
  newDataStart = 0;
}

void FaceData::fillGi(QVGiFaceData&) { QV_NOT_IMPLEMENTED("fillGi"); }

// ================================================================ the steps

void generateLinksBetweenEdges(const QVGeIntArray& faces, QVArray<int>& twinSlot, QVArray<int>& neighbourFace,
                               CreaseData& creaseData, const CreaseInfo& creases) {
  std::map<std::uint64_t, edgeFaceLinksData> records;
  forEachFace(faces, [&](unsigned face, unsigned first, unsigned count) {
    for (unsigned slot = first; slot < first + count; ++slot) {
      const int a = faces[slot];
      const int b = faces[nextSlot(first, count, slot)];
      records[edgeKey(a, b)].set(a < b, slot, face);
    }
  });
  const unsigned slots = faces.size();
  twinSlot.clear();
  twinSlot.resize(slots, -1);
  neighbourFace.clear();
  neighbourFace.resize(slots, -1);
  creaseData.slotEdgeId.clear();
  creaseData.slotEdgeId.resize(slots, 0);
  creaseData.slotSharpness.clear();
  creaseData.slotSharpness.resize(slots, 0.0);
  for (const auto& [key, record] : records) {
    const int a = static_cast<int>(key >> 32);
    const int b = static_cast<int>(key & 0xFFFFFFFFu);
    double value = NOCREASE_VALUE;
    int id = 0;
    if (const int* pair = creases.findEdge(a, b)) {
      const unsigned entry = static_cast<unsigned>(pair - creases.edges->data()) / 2;
      if (creases.values != nullptr && entry < creases.values->size())
        value = (*creases.values)[entry];
      if (creases.ids != nullptr && entry < creases.ids->size())
        id = static_cast<int>((*creases.ids)[entry]);
    }
    const auto give = [&](std::uint32_t slot) {
      creaseData.slotSharpness[slot] = value;
      creaseData.slotEdgeId[slot] = id;
    };
    if (record.hasPair()) {
      twinSlot[record.forwardSlot] = static_cast<int>(record.backwardSlot);
      twinSlot[record.backwardSlot] = static_cast<int>(record.forwardSlot);
      neighbourFace[record.forwardSlot] = static_cast<int>(record.backwardFace);
      neighbourFace[record.backwardSlot] = static_cast<int>(record.forwardFace);
      give(record.forwardSlot);
      give(record.backwardSlot);
    } else {
      give(record.forwardSlot != kUnset ? record.forwardSlot : record.backwardSlot);
    }
  }
}

void fillCreaseData(const QVGeIntArray& faces, const QVGePoint3dArray& vertices, CreaseData& creaseData,
                    const CreaseInfo& creases, const QVArray<int>& twinSlot) {
  creaseData.vertexCreaseCount.clear();
  creaseData.vertexCreaseCount.resize(vertices.size(), 0);
  if (creases.size() == 0)
    return;
  // The first slot of every directed half-edge.
  std::unordered_map<std::uint64_t, unsigned> firstSlot;
  firstSlot.reserve(faces.size());
  forEachFace(faces, [&](unsigned, unsigned first, unsigned count) {
    for (unsigned slot = first; slot < first + count; ++slot)
      firstSlot.emplace(directedKey(faces[slot], faces[nextSlot(first, count, slot)]), slot);
  });
  const QVArray<int>& edges = *creases.edges;
  for (unsigned entry = 0; entry < creases.size(); ++entry) {
    const double value = creases.values != nullptr && entry < creases.values->size() ? (*creases.values)[entry]
                                                                                      : NOCREASE_VALUE;
    if (value == 0.0)
      continue;
    const int a = edges[2 * entry];
    const int b = edges[2 * entry + 1];
    const auto found = firstSlot.find(directedKey(a, b));
    if (found == firstSlot.end() || twinSlot[found->second] < 0)
      continue;
    ++creaseData.vertexCreaseCount[static_cast<unsigned>(a)];
    ++creaseData.vertexCreaseCount[static_cast<unsigned>(b)];
  }
}

void calculateFaceMiddlePoint(const QVGePoint3dArray& vertices, const QVGeIntArray& faces,
                              QVGePoint3dArray& facePoints) {
  facePoints.clear();
  facePoints.reserve(numFaces(faces));
  forEachFace(faces, [&](unsigned, unsigned first, unsigned count) {
    double x = 0.0, y = 0.0, z = 0.0;
    for (unsigned slot = first; slot < first + count; ++slot) {
      const QVGePoint3d& p = vertices[static_cast<unsigned>(faces[slot])];
      x += p.x;
      y += p.y;
      z += p.z;
    }
    facePoints.push_back(QVGePoint3d(x / count, y / count, z / count));
  });
}

void calculateEdgeMiddlePoint(const QVGePoint3dArray& vertices, const QVGeIntArray& faces,
                              const CreaseData& creaseData, EdgeCenters& edgeCenters,
                              const QVArray<int>& neighbourFace, const QVArray<int>& twinSlot,
                              const QVGePoint3dArray& facePoints) {
  edgeCenters.resize(faces.size());
  unsigned used = 0;
  forEachFace(faces, [&](unsigned face, unsigned first, unsigned count) {
    for (unsigned slot = first; slot < first + count; ++slot) {
      if (edgeCenters.slotCenter[slot] != -1)
        continue;
      const QVGePoint3d& a = vertices[static_cast<unsigned>(faces[slot])];
      const QVGePoint3d& b = vertices[static_cast<unsigned>(faces[nextSlot(first, count, slot)])];
      QVGePoint3d point;
      if (creaseData.slotSharpness[slot] != 0.0 || neighbourFace[slot] == -1) {
        point.set((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
      } else {
        const QVGePoint3d& f = facePoints[face];
        const QVGePoint3d& g = facePoints[static_cast<unsigned>(neighbourFace[slot])];
        point.set((a.x + b.x + f.x + g.x) / 4, (a.y + b.y + f.y + g.y) / 4, (a.z + b.z + f.z + g.z) / 4);
      }
      edgeCenters.points[used] = point;
      edgeCenters.slotCenter[slot] = static_cast<int>(used);
      if (twinSlot[slot] >= 0)
        edgeCenters.slotCenter[static_cast<unsigned>(twinSlot[slot])] = static_cast<int>(used);
      ++used;
    }
  });
  edgeCenters.freeUnused(used);
}

void calculateNewNode(const QVGePoint3dArray& vertices, const QVGeIntArray& faces,
                      const QVGePoint3dArray& facePoints, QVGePoint3dArray& newPositions,
                      const CreaseData& creaseData, const QVArray<int>& neighbourFace,
                      const QVArray<int>& twinSlot) {
  const unsigned count = vertices.size();
  struct Sums {
    double s[3] = {0, 0, 0};
    double c[3] = {0, 0, 0};
    double b[3] = {0, 0, 0};
    int valence = 0;
    int boundary = 0;
  };
  std::vector<Sums> sums(count);
  const auto add = [](double* sum, const QVGePoint3d& p) {
    sum[0] += p.x;
    sum[1] += p.y;
    sum[2] += p.z;
  };
  forEachFace(faces, [&](unsigned face, unsigned first, unsigned n) {
    for (unsigned slot = first; slot < first + n; ++slot) {
      const unsigned v = static_cast<unsigned>(faces[slot]);
      const unsigned w = static_cast<unsigned>(faces[nextSlot(first, n, slot)]);
      const unsigned incoming = previousSlot(first, n, slot);
      const int creased = creaseData.vertexCreaseCount[v];
      Sums& own = sums[v];
      if (creased == 2) {
        if (creaseData.slotSharpness[slot] != 0.0)
          add(own.c, vertices[w]);
      } else if (creased < 2) {
        own.valence += 1;
        add(own.s, facePoints[face]);
        add(own.s, vertices[w]);
        if (neighbourFace[incoming] == -1)
          own.valence += 1;
      }
      if (twinSlot[slot] < 0) {
        own.boundary += 1;
        sums[w].boundary += 1;
        add(own.b, vertices[w]);
        add(sums[w].b, vertices[v]);
      }
    }
  });
  newPositions.clear();
  newPositions.reserve(count);
  for (unsigned v = 0; v < count; ++v) {
    const QVGePoint3d& p = vertices[v];
    const Sums& own = sums[v];
    const int creased = creaseData.vertexCreaseCount[v];
    const auto smooth = [&]() {
      // A vertex that no face uses has no neighbours to move to.
      if (own.valence == 0)
        return p;
      const double m = own.valence;
      const double k = (m - 2.0) / m;
      return QVGePoint3d(own.s[0] / (m * m) + k * p.x, own.s[1] / (m * m) + k * p.y, own.s[2] / (m * m) + k * p.z);
    };
    const auto rim = [&](const double* sum) {
      return QVGePoint3d(sum[0] / 8 + 0.75 * p.x, sum[1] / 8 + 0.75 * p.y, sum[2] / 8 + 0.75 * p.z);
    };
    QVGePoint3d moved = p;
    if (creased == 2) {
      if (own.boundary == 0)
        moved = rim(own.c);
    } else if (creased == 1) {
      if (own.boundary == 0)
        moved = smooth();
    } else if (creased == 0) {
      if (own.boundary == 0)
        moved = smooth();
      else if (own.boundary == 2 && own.valence > 2)
        moved = rim(own.b);
    }
    newPositions.push_back(moved);
  }
}

void generateNextLevel(const QVGePoint3dArray& newPositions, const QVGePoint3dArray& facePoints,
                       const EdgeCenters& edgeCenters, const QVGeIntArray& faces, const CreaseInfo&,
                       const CreaseData& creaseData, QVGePoint3dArray& outVertices, QVGeIntArray& outFaces,
                       CreaseInfo& outCreases, FaceData& faceData, const QVArray<int>& twinSlot,
                       QVArray<bool>& flagsA, QVArray<bool>& flagsB) {
  const int nV = static_cast<int>(newPositions.size());
  const int nF = static_cast<int>(facePoints.size());
  const int edgeBase = nV + nF;
  outVertices.clear();
  outVertices.reserve(newPositions.size() + facePoints.size() + edgeCenters.points.size());
  for (const QVGePoint3d& p : newPositions)
    outVertices.push_back(p);
  for (const QVGePoint3d& p : facePoints)
    outVertices.push_back(p);
  for (const QVGePoint3d& p : edgeCenters.points)
    outVertices.push_back(p);

  unsigned corners = 0;
  forEachFace(faces, [&](unsigned, unsigned, unsigned n) { corners += n; });
  outFaces.clear();
  outFaces.resize(5 * corners, 0);
  outCreases.edges->clear();
  outCreases.values->clear();
  outCreases.ids->clear();
  outCreases.lookup.clear();
  faceData.startNewData();
  QVArray<bool> newFlagsA;
  QVArray<bool> newFlagsB;
  unsigned written = 0;
  unsigned quad = static_cast<unsigned>(nF);
  const auto addEntry = [&](unsigned slot, int a, int b) {
    const double sharpness = lowered(creaseData.slotSharpness[slot]);
    const int id = creaseData.slotEdgeId[slot];
    if (sharpness != 0.0 || id != 0)
      outCreases.addCreaseWithCheck(a, b, sharpness, static_cast<unsigned>(id), twinSlot[slot] >= 0);
  };
  forEachFace(faces, [&](unsigned face, unsigned first, unsigned n) {
    for (unsigned i = 0; i < n; ++i) {
      const unsigned slot = first + i;
      const unsigned next = nextSlot(first, n, slot);
      const int corner = faces[next];
      const int before = edgeBase + edgeCenters.slotCenter[slot];
      const int after = edgeBase + edgeCenters.slotCenter[next];
      outFaces[written++] = 4;
      outFaces[written++] = before;
      outFaces[written++] = corner;
      outFaces[written++] = after;
      outFaces[written++] = nV + static_cast<int>(face);
      addEntry(slot, before, corner);
      addEntry(next, corner, after);
      faceData.applyDataFromTo(face, quad++);
      if (!flagsA.empty())
        newFlagsA.push_back(face < flagsA.size() ? flagsA[face] : false);
      if (!flagsB.empty())
        newFlagsB.push_back(face < flagsB.size() ? flagsB[face] : false);
    }
  });
  faceData.removeOldData();
  if (!flagsA.empty())
    flagsA.swap(newFlagsA);
  if (!flagsB.empty())
    flagsB.swap(newFlagsB);
}

void levelUp(const QVGePoint3dArray& vertices, const QVGeIntArray& faces, const CreaseInfo& creases,
             QVGePoint3dArray& outVertices, QVGeIntArray& outFaces, CreaseInfo& outCreases, FaceData& faceData,
             QVArray<bool>& flagsA, QVArray<bool>& flagsB) {
  outVertices.clear();
  outFaces.clear();
  QVArray<int> twinSlot;
  QVArray<int> neighbourFace;
  CreaseData creaseData;
  generateLinksBetweenEdges(faces, twinSlot, neighbourFace, creaseData, creases);
  fillCreaseData(faces, vertices, creaseData, creases, twinSlot);
  QVGePoint3dArray facePoints;
  calculateFaceMiddlePoint(vertices, faces, facePoints);
  EdgeCenters edgeCenters;
  calculateEdgeMiddlePoint(vertices, faces, creaseData, edgeCenters, neighbourFace, twinSlot, facePoints);
  QVGePoint3dArray newPositions;
  calculateNewNode(vertices, faces, facePoints, newPositions, creaseData, neighbourFace, twinSlot);
  generateNextLevel(newPositions, facePoints, edgeCenters, faces, creases, creaseData, outVertices, outFaces,
                    outCreases, faceData, twinSlot, flagsA, flagsB);
}

bool zeroCrease(const QVGePoint3dArray& vertices, const QVGeIntArray& faces, const CreaseInfo& creases,
                QVGePoint3dArray& outVertices, QVGeIntArray& outFaces, FaceData& faceData, int level,
                CreaseInfo& outCreases, QVArray<bool>& flagsA, QVArray<bool>& flagsB) {
  if (level < 1 || level > 4)
    return true;
  try {
    QVGePoint3dArray workVertices[2];
    QVGeIntArray workFaces[2];
    CreaseStore workCreases[2];
    const QVGePoint3dArray* inVertices = &vertices;
    const QVGeIntArray* inFaces = &faces;
    const CreaseInfo* inCreases = &creases;
    for (int step = 0; step < level; ++step) {
      const bool last = step + 1 == level;
      const int side = step % 2;
      QVGePoint3dArray& nextVertices = last ? outVertices : workVertices[side];
      QVGeIntArray& nextFaces = last ? outFaces : workFaces[side];
      CreaseInfo& nextCreases = last ? outCreases : workCreases[side].info;
      levelUp(*inVertices, *inFaces, *inCreases, nextVertices, nextFaces, nextCreases, faceData, flagsA, flagsB);
      inVertices = &nextVertices;
      inFaces = &nextFaces;
      inCreases = &nextCreases;
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool findEdge(const QVGeIntArray& faces, int a, int b, int& faceIndex, unsigned start, unsigned& slot) {
  for (unsigned position = start; position < faces.size();) {
    const unsigned count = static_cast<unsigned>(std::abs(faces[position]));
    const unsigned first = position + 1;
    for (unsigned s = first; s < first + count && s < faces.size(); ++s) {
      const unsigned next = s + 1 < first + count ? s + 1 : first;
      if (next < faces.size() && faces[s] == a && faces[next] == b) {
        slot = s;
        return true;
      }
    }
    ++faceIndex;
    position += count + 1;
  }
  return false;
}

}  // namespace SUBDENGINE
