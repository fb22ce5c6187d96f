/*
 * Translates between contour positions and the stored keys of removed curves. Each contour is
 * resolved through its segments to named curves, and segments without a name are passed over.
 * Marking writes the keys of a whole contour, while the query is satisfied by one key, so
 * normalising is what makes partly marked contours consistent after the path or names change.
 */
#include "PathDeletedKeys.h"

namespace legacy {

namespace {

const Curve3DNamedDeprecated* namedOf(const CurveArrayDeprecated& names, const GkCurve3D* segment) {
  return segment ? names.Find(*segment) : nullptr;
}

const GkContour3D* contourAt(const IFC_Array<GkContour3D>& path, uint64_t index) {
  return index < path.Count() ? path[std::size_t(index)] : nullptr;
}

}  // namespace

void InitDeletedKeys(SSArray<BaseNamedDeprecated>& deleted, const SSArray<BaseNamedDeprecated>& keys) {
  // Clearing first would empty the input too if both arguments were the same array.
  if (&keys == &deleted)
    return;
  deleted.Clear();
  for (const BaseNamedDeprecated& key : keys)
    deleted.vector().push_back(key);
}

void SetDeletedKeys(const IFC_Array<GkContour3D>& path, const CurveArrayDeprecated& names,
                    SSArray<BaseNamedDeprecated>& deleted, uint64_t index, bool flag) {
  // An index past the end and a null contour both leave the keys untouched.
  const GkContour3D* contour = contourAt(path, index);
  if (!contour)
    return;
  for (std::size_t s = 0; s < contour->GetSegmentsCount(); ++s) {
    const Curve3DNamedDeprecated* named = namedOf(names, contour->GetSegment(s));
    if (!named)
      continue;
    const BaseNamedDeprecated key(*named);
    if (flag) {
      deleted.Add(key);
    } else if (const std::ptrdiff_t at = FindIndex(deleted, key); at != -1) {
      deleted.RemoveAt(std::size_t(at));
    }
  }
}

bool IsDeletedKeys(const IFC_Array<GkContour3D>& path, const CurveArrayDeprecated& names,
                   const SSArray<BaseNamedDeprecated>& deleted, uint64_t index) {
  const GkContour3D* contour = contourAt(path, index);
  if (!contour)
    return false;
  for (std::size_t s = 0; s < contour->GetSegmentsCount(); ++s)
    if (const Curve3DNamedDeprecated* named = namedOf(names, contour->GetSegment(s)))
      if (FindIndex(deleted, *named) != -1)
        return true;
  return false;
}

void NormaliseDeletedKeys(const IFC_Array<GkContour3D>& path, const CurveArrayDeprecated& names,
                          SSArray<BaseNamedDeprecated>& deleted) {
  // Going backwards keeps the positions still to be visited valid after a removal.
  for (std::size_t k = deleted.Count(); k > 0; --k)
    if (!names.Find(deleted[k - 1]))
      deleted.RemoveAt(k - 1);
  // The old keys move aside and deleted is refilled contour by contour. With segments A, B, C and
  // the sole key B, all three are written back; a key found in no contour stays in working and is
  // lost.
  SSArray<BaseNamedDeprecated> working;
  std::swap(working.vector(), deleted.vector());
  for (const GkContour3D* contour : path) {
    if (working.IsEmpty())
      break;
    if (!contour)
      continue;
    bool marked = false;
    for (std::size_t s = 0; s < contour->GetSegmentsCount() && !marked; ++s) {
      const Curve3DNamedDeprecated* named = namedOf(names, contour->GetSegment(s));
      marked = named && FindIndex(working, *named) != -1;
    }
    if (!marked)
      continue;
    for (std::size_t s = 0; s < contour->GetSegmentsCount(); ++s) {
      const Curve3DNamedDeprecated* named = namedOf(names, contour->GetSegment(s));
      if (!named)
        continue;
      if (const std::ptrdiff_t at = FindIndex(working, *named); at != -1)
        working.RemoveAt(std::size_t(at));
      deleted.Add(BaseNamedDeprecated(*named));
    }
  }
}

}  // namespace legacy
