/*
 * Walks a curve result recursively and gives each plain curve and its points a key hashed from the
 * curve's index path. Each level of contour nesting adds one component to the path, and a curve
 * that is not a contour ends the descent. Segment numbering depends on the application version and
 * on the indices to skip.
 */
#include "CurveResultNames.h"

#include "LegacyStream.h"

#include <tarven3d/core/WireFrame.h>

#include <algorithm>
#include <vector>

namespace legacy {

uint32_t PathKey(const GkIdArr& path) {
  if (path.CachedHash() != GkIdArr::kNoHash)
    return path.CachedHash();
  // The bytes are laid out lowest first whatever the host's byte order: 0x01020304 gives 04 03 02
  // 01. The key therefore depends on the path alone.
  std::vector<unsigned char> bytes;
  bytes.reserve(path.Count() * 4);
  for (std::size_t i = 0; i < path.Count(); ++i) {
    const uint32_t id = path[i];
    for (int shift = 0; shift < 32; shift += 8)
      bytes.push_back(static_cast<unsigned char>(id >> shift));
  }
  const uint32_t key = HashNameBytes(bytes.data(), bytes.size(), kNameHashSeed);
  path.SetHash(key);
  return key;
}

namespace {

bool skipped(const SArray<unsigned int>& skip, uint32_t index) {
  return std::find(skip.begin(), skip.end(), index) != skip.end();
}

void addContour(const std::vector<const GkCurve3D*>& segments, bool closed, uint32_t version,
                const SArray<unsigned int>& skip, CurveResult3D& result, GkIdArr path) {
  // The path is a copy that may bring the outer path's cached hash, which no longer fits once a
  // component is added.
  path.ClearHash();
  path.Add(0);
  if (segments.empty())
    return;
  const SArray<unsigned int> none;
  uint32_t index = 0;
  for (std::size_t j = 0; j < segments.size(); ++j) {
    // Skipped numbers leave gaps: three segments with 1 skipped are numbered 0, 2 and 3, or 0, 2
    // and 0xFFFFFFFF from the mark version on. Nested contours get an empty skip list, so the gaps
    // arise at the outermost level only.
    while (skipped(skip, index))
      ++index;
    const bool last = j + 1 == segments.size();
    const uint32_t component = last && version >= kLastSegmentMarkVersion ? 0xFFFFFFFFu : index;
    path.SetLast(component);
    AddCurveResultWithNames(segments[j], version, none, result, path, last && !closed);
    index = component + 1;
  }
}

}  // namespace

void AddCurveResultWithNames(const GkCurve3D* curve, uint32_t appVersion, const SArray<unsigned int>& skip,
                             CurveResult3D& result, const GkIdArr& path, bool addEnd) {
  if (const GkContour3D* contour = m3dutil::GetContour(curve)) {
    std::vector<const GkCurve3D*> segments;
    for (std::size_t i = 0; i < contour->GetSegmentsCount(); ++i)
      segments.push_back(contour->GetSegment(i));
    addContour(segments, contour->IsClosed(), appVersion, skip, result, path);
    return;
  }
  if (!curve)
    return;
  const uint32_t key = PathKey(path);
  const unsigned int start = 1;
  const unsigned int end = 2;
  // Both points share the curve's key and are told apart by the numbers 1 and 2.
  result.AddIdPoint(curve->StartPoint(), key, false, &start);
  if (addEnd)
    result.AddIdPoint(curve->EndPoint(), key, false, &end);
  result.AddIdCurve(*curve, key, nullptr);
}

}  // namespace legacy
