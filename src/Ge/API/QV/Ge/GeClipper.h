/* General polygon clipper: difference, intersection, exclusive-or and union of
 * two polygons, each a set of closed contours that may overlap, nest or cross
 * themselves (every contour counts by the even-odd rule, whatever its
 * orientation or hole flag). Results come as contours with a hole flag each,
 * or as triangle strips.
 *
 * The interface is C: the caller owns the structures, their arrays come from
 * malloc and are released with pclip_free_polygon and pclip_free_tristrip.
 *
 * Input polygons are only read. A contour with a coordinate that is not a
 * finite number takes no part; an operation code outside pclip_clip_op gives
 * an empty result.
 *
 * Memory exhaustion: the clipping functions and pclip_add_contour throw
 * std::bad_alloc (so only C++ callers can recover from it); a clipping result
 * is then left empty and pclip_add_contour leaves its polygon unchanged.
 * pclip_read_polygon reports every failure through its return value.
 */
#pragma once

#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef enum pclip_clip_op {
  PCLIP_OP_DIFFERENCE = 0, /* subject minus clip */
  PCLIP_OP_INTERSECTION = 1,
  PCLIP_OP_XOR = 2,
  PCLIP_OP_UNION = 3
} pclip_clip_op;

typedef struct pclip_point {
  double x;
  double y;
} pclip_point;

typedef struct pclip_point_list {
  int count;
  pclip_point* points; /* count points; null when count is 0 */
} pclip_point_list;

typedef struct pclip_poly {
  int contour_count;
  int* hole_flags; /* one per contour, 1 hole, 0 outer; null without contours */
  pclip_point_list* contours;
} pclip_poly;

/* Each strip's triangles are its vertices (j, j + 1, j + 2); consecutive
 * triangles alternate in orientation. Every strip has at least 3 vertices. */
typedef struct pclip_strip_set {
  int count;
  pclip_point_list* strips; /* null when count is 0 */
} pclip_strip_set;

/* Next horizontal-edge state, [state][2 * (exists - 1) + parity]. */
extern const int next_h_state[3][6];

/* The result may be the subject or the clip structure, whose old contents are
 * then freed; any other result is overwritten without being freed. */
void pclip_polygon_clip(pclip_clip_op op, pclip_poly* subject, pclip_poly* clip, pclip_poly* result);

/* The result is overwritten without being freed. */
void pclip_tristrip_clip(pclip_clip_op op, pclip_poly* subject, pclip_poly* clip, pclip_strip_set* result);

/* Triangulates one polygon: its difference with an empty clip. */
void pclip_polygon_to_tristrip(pclip_poly* polygon, pclip_strip_set* result);

/* Largest contour or vertex count that pclip_read_polygon accepts. */
#define PCLIP_MAX_READ_COUNT 67108864

/* Text form: the contour count, then per contour its vertex count, its hole
 * flag (only with readHoleFlags) and one "x y" pair per vertex, all separated
 * by white space. Returns 1 when a polygon was read. Returns 0 when the text
 * is malformed or truncated, holds a negative count, a count above
 * PCLIP_MAX_READ_COUNT or a coordinate that is not a finite number, or when
 * memory runs out; the polygon is then left empty. Previous contents of the polygon are not freed. */
int pclip_read_polygon(FILE* stream, int readHoleFlags, pclip_poly* polygon);

void pclip_write_polygon(FILE* stream, int writeHoleFlags, pclip_poly* polygon);

/* Appends a copy of the contour with the given hole flag. */
void pclip_add_contour(pclip_poly* polygon, pclip_point_list* contour, int hole);

void pclip_free_polygon(pclip_poly* polygon);
void pclip_free_tristrip(pclip_strip_set* result);

#ifdef __cplusplus
}
#endif
