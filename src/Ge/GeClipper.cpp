#include <QV/Ge/GeClipper.h>

#include "GeClipAlloc.h"
#include "GeClipContourOutput.h"
#include "GeClipStripOutput.h"
#include "GeClipSweep.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

bool validOp(pclip_clip_op op) {
  return op == PCLIP_OP_DIFFERENCE || op == PCLIP_OP_INTERSECTION || op == PCLIP_OP_XOR || op == PCLIP_OP_UNION;
}

bool empty(const pclip_poly* p) {
  return !p || !p->contours || p->contour_count <= 0;
}

// Results that need no sweep: nothing on either side, or an operation that
// keeps nothing of the side that is present.
bool trivialEmpty(pclip_clip_op op, const pclip_poly* subject, const pclip_poly* clip) {
  if (!validOp(op))
    return true;
  if (empty(subject) && empty(clip))
    return true;
  if (empty(subject) && (op == PCLIP_OP_INTERSECTION || op == PCLIP_OP_DIFFERENCE))
    return true;
  return empty(clip) && op == PCLIP_OP_INTERSECTION;
}

// A result that is also one of the inputs: its old contents go once the
// inputs have been read.
void releaseAliasedResult(pclip_poly* result, const pclip_poly* subject, const pclip_poly* clip, bool& released) {
  if (!released && (result == subject || result == clip))
    pclip_free_polygon(result);
  released = true;
}

void setEmpty(pclip_poly* p) {
  p->contour_count = 0;
  p->hole_flags = nullptr;
  p->contours = nullptr;
}

void setEmpty(pclip_strip_set* s) {
  s->count = 0;
  s->strips = nullptr;
}

// --- text form

constexpr std::size_t kMaxItem = 512;  // longer items are not numbers we write or expect

// One white-space separated item, left in `item`; false at the end of the
// input, on a read error or for an item too long to be a number.
bool readItem(FILE* stream, char (&item)[kMaxItem]) {
  int c;
  do
    c = std::getc(stream);
  while (c != EOF && std::isspace(c));
  std::size_t n = 0;
  while (c != EOF && !std::isspace(c)) {
    if (n + 1 >= kMaxItem)
      return false;
    item[n++] = static_cast<char>(c);
    c = std::getc(stream);
  }
  if (c != EOF)
    std::ungetc(c, stream);
  item[n] = '\0';
  return n > 0;
}

bool readInt(FILE* stream, long least, long most, int& value) {
  char item[kMaxItem];
  if (!readItem(stream, item))
    return false;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(item, &end, 10);
  if (errno != 0 || end == item || *end != '\0' || v < least || v > most)
    return false;
  value = static_cast<int>(v);
  return true;
}

bool readCount(FILE* stream, int& count) {
  return readInt(stream, 0, PCLIP_MAX_READ_COUNT, count);
}

bool readCoordinate(FILE* stream, double& value) {
  char item[kMaxItem];
  if (!readItem(stream, item))
    return false;
  char* end = nullptr;
  value = std::strtod(item, &end);
  return end != item && *end == '\0' && std::isfinite(value);
}

// Arrays sized from a count in the text grow as their items arrive, so that a
// count the text does not back costs no memory.
template <class T>
void growTo(T*& array, int& capacity, int needed, int count) {
  if (needed <= capacity)
    return;
  int grown = capacity < 1024 ? 1024 : (capacity > count / 2 ? count : capacity * 2);
  if (grown < needed)
    grown = needed;
  if (grown > count)
    grown = count;
  array = static_cast<T*>(qvGeClipReallocate(array, static_cast<std::size_t>(grown) * sizeof(T)));
  capacity = grown;
}

bool readVertices(FILE* stream, int count, pclip_point_list& contour) {
  pclip_point* points = nullptr;
  int capacity = 0;
  for (int i = 0; i < count; ++i) {
    pclip_point p;
    if (!readCoordinate(stream, p.x) || !readCoordinate(stream, p.y)) {
      std::free(points);
      return false;
    }
    try {
      growTo(points, capacity, i + 1, count);
    } catch (const std::bad_alloc&) {
      std::free(points);
      return false;
    }
    points[i] = p;
  }
  contour = {count, points};
  return true;
}

bool readPolygon(FILE* stream, int readHoleFlags, pclip_poly& result) {
  int count = 0;
  if (!readCount(stream, count))
    return false;
  pclip_poly p{0, nullptr, nullptr};
  int flagCapacity = 0, contourCapacity = 0;
  for (int i = 0; i < count; ++i) {
    int vertices = 0, hole = 0;
    pclip_point_list contour{0, nullptr};
    bool ok = readCount(stream, vertices) && (!readHoleFlags || readInt(stream, INT_MIN, INT_MAX, hole)) &&
              readVertices(stream, vertices, contour);
    if (ok) {
      try {
        growTo(p.hole_flags, flagCapacity, i + 1, count);
        growTo(p.contours, contourCapacity, i + 1, count);
      } catch (const std::bad_alloc&) {
        std::free(contour.points);
        ok = false;
      }
    }
    if (!ok) {
      pclip_free_polygon(&p);
      return false;
    }
    p.hole_flags[i] = hole;
    p.contours[i] = contour;
    p.contour_count = i + 1;
  }
  result = p;
  return true;
}

}  // namespace

extern "C" {

void pclip_free_polygon(pclip_poly* polygon) {
  if (!polygon)
    return;
  if (polygon->contours)
    for (int c = 0; c < polygon->contour_count; ++c) {
      std::free(polygon->contours[c].points);
      polygon->contours[c].points = nullptr;
    }
  std::free(polygon->hole_flags);
  std::free(polygon->contours);
  setEmpty(polygon);
}

void pclip_free_tristrip(pclip_strip_set* result) {
  if (!result)
    return;
  if (result->strips)
    for (int s = 0; s < result->count; ++s) {
      std::free(result->strips[s].points);
      result->strips[s].points = nullptr;
    }
  std::free(result->strips);
  setEmpty(result);
}

int pclip_read_polygon(FILE* stream, int readHoleFlags, pclip_poly* polygon) {
  if (!polygon)
    return 0;
  setEmpty(polygon);
  return stream && readPolygon(stream, readHoleFlags, *polygon) ? 1 : 0;
}

void pclip_write_polygon(FILE* stream, int writeHoleFlags, pclip_poly* polygon) {
  if (!stream || !polygon)
    return;
  std::fprintf(stream, "%d\n", polygon->contour_count);
  for (int c = 0; c < polygon->contour_count; ++c) {
    const pclip_point_list& contour = polygon->contours[c];
    std::fprintf(stream, "%d\n", contour.count);
    if (writeHoleFlags)
      std::fprintf(stream, "%d\n", polygon->hole_flags ? polygon->hole_flags[c] : 0);
    for (int v = 0; v < contour.count; ++v)
      std::fprintf(stream, "% .*lf % .*lf\n", 15, contour.points[v].x, 15, contour.points[v].y);
  }
}

void pclip_add_contour(pclip_poly* polygon, pclip_point_list* contour, int hole) {
  if (!polygon || !contour)
    return;
  const int old = polygon->contour_count > 0 ? polygon->contour_count : 0;
  if (old == INT_MAX)
    throw std::bad_alloc();
  const std::size_t n = static_cast<std::size_t>(old) + 1;
  const int vertices = contour->count > 0 ? contour->count : 0;
  int* flags = qvGeClipAllocateArray<int>(n);
  pclip_point_list* contours = nullptr;
  pclip_point* points = nullptr;
  try {
    contours = qvGeClipAllocateArray<pclip_point_list>(n);
    if (vertices > 0)
      points = qvGeClipAllocateArray<pclip_point>(static_cast<std::size_t>(vertices));
  } catch (...) {
    std::free(flags);
    std::free(contours);
    throw;
  }
  if (old > 0) {
    std::memcpy(flags, polygon->hole_flags, static_cast<std::size_t>(old) * sizeof(int));
    std::memcpy(contours, polygon->contours, static_cast<std::size_t>(old) * sizeof(pclip_point_list));
  }
  if (vertices > 0)
    std::memcpy(points, contour->points, static_cast<std::size_t>(vertices) * sizeof(pclip_point));
  flags[old] = hole;
  contours[old] = {vertices, points};
  // The old contours' points move into the new array.
  std::free(polygon->hole_flags);
  std::free(polygon->contours);
  polygon->hole_flags = flags;
  polygon->contours = contours;
  polygon->contour_count = old + 1;
}

void pclip_polygon_clip(pclip_clip_op op, pclip_poly* subject, pclip_poly* clip, pclip_poly* result) {
  if (!result)
    return;
  bool released = false;
  try {
    if (trivialEmpty(op, subject, clip)) {
      releaseAliasedResult(result, subject, clip, released);
      setEmpty(result);
      return;
    }
    QVGeClipSweep sweep(op, subject, clip);
    const bool any = sweep.build();
    releaseAliasedResult(result, subject, clip, released);
    setEmpty(result);
    if (!any)
      return;
    QVGeClipContourOutput out;
    sweep.run(out);
    out.takeResult(*result);
  } catch (...) {
    releaseAliasedResult(result, subject, clip, released);
    setEmpty(result);
    throw;
  }
}

void pclip_tristrip_clip(pclip_clip_op op, pclip_poly* subject, pclip_poly* clip, pclip_strip_set* result) {
  if (!result)
    return;
  setEmpty(result);
  if (trivialEmpty(op, subject, clip))
    return;
  QVGeClipSweep sweep(op, subject, clip);
  if (!sweep.build())
    return;
  QVGeClipStripOutput out;
  sweep.run(out);
  out.takeResult(*result);
}

void pclip_polygon_to_tristrip(pclip_poly* polygon, pclip_strip_set* result) {
  pclip_poly none{0, nullptr, nullptr};
  pclip_tristrip_clip(PCLIP_OP_DIFFERENCE, polygon, &none, result);
}

}  // extern "C"
