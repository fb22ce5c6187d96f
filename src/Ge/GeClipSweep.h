// The sweep of the polygon clipper. A horizontal line sweeps upwards over the
// edges of both polygons; it stops only where something happens: at vertices
// and at crossings of edges, both kept in one order of event points. The
// edges that cross the line sit in a balanced tree in their order along it,
// and crossings are only looked for between edges that become neighbours
// there. All event points with one y form a scan line; on it the sweep also
// stops where an edge crosses a horizontal edge, and hands the output one
// item per stop, left to right, with the edges that arrive at it from below
// and leave it upwards and which of the regions around it lie inside the
// result. What an item produces is up to the output: contours or triangle
// strips. The work per scan line is proportional to what changes on it, plus
// a logarithmic search per stop.
#pragma once

#include "GeClipAlloc.h"
#include "GeClipEdgeTree.h"
#include "GeClipExact.h"

#include <QV/Ge/GeClipper.h>

#include <cfloat>
#include <cstddef>

class QVGeClipSweep;

namespace QVGeClip {

enum { kClip = 0, kSubject = 1 };

struct Edge : TreeNode {
  Line line;
  double dx = 0;  // change of x per unit of y
  int type = kClip;
  int id = 0;
  // Parities of clip (bit 0) and subject (bit 1) just left of the edge.
  unsigned char leftParity = 0;
  unsigned char toggle = 0;  // the bit of its own polygon
  long out = -1;             // output contour or strip the edge bounds, -1 none
  unsigned stamp = 0;        // the scan line on which the edge meets a stop
  // The crossing with its right neighbour, when there is one ahead.
  int heapIndex = -1;
  Edge* crossWith = nullptr;
  Point crossing;

  // x on the edge's line at y: exact at both ends, in between the bottom x
  // plus dx times the height above the bottom.
  double xAt(double y) const;
};

// An edge, or a bundle of coincident edges, that bounds the result on one
// side of a stop: below it (arriving) or above it (leaving).
struct Ray {
  Edge* holder;      // the edge of the bundle that carries the output link
  long link;         // for arriving rays: the link they carried
  bool insideLeft;   // the result lies left of the ray
  bool insideRight;  // the result lies right of the ray
};

// One stop of a scan line. Below and above mean just below and just above
// the line, left and right just left and right of the stop.
struct Item {
  double x = 0, y = 0;
  bool insideBelowLeft = false, insideBelowRight = false;
  bool insideAboveLeft = false, insideAboveRight = false;
  int below = 0, belowCount = 0;  // arriving rays in the line's ray array, left to right
  int above = 0, aboveCount = 0;  // leaving rays, left to right
  // An edge that only passes through the stop (where it crosses a horizontal
  // edge): one bundle, both below and above; its holder.
  bool passing = false;
  Edge* passingHolder = nullptr;
  // The only bounding ray below and the only one above are one edge going
  // straight through the stop.
  bool straight = false;
  // Some polygon has a horizontal edge along the stretch right of the stop.
  bool horizontalRight = false;
  // For stops at event points: the exact point and the edges around it.
  const Point* point = nullptr;
  Edge* leftNeighbour = nullptr;   // last edge left of the stop
  Edge* rightNeighbour = nullptr;  // first edge right of it
};

// A scan line as the output sees it.
struct ScanLine {
  const Item* items;
  std::size_t count;
  const Ray* rays;
  double y;
  const QVGeClipSweep* sweep;

  // For stops next to a stretch without horizontal edges: the first edge
  // bounding the result after stop i and before stop i + 1 (or anywhere
  // after stop i when it is the last), and the last one before stop i and
  // after stop i - 1. Null when there is none. Only for outputs that ask
  // for bounds.
  Edge* boundAfter(std::size_t i) const;
  Edge* boundBefore(std::size_t i) const;
};

// Receives the scan lines of a run, from the bottom up.
class Output {
 public:
  virtual ~Output() = default;
  // Whether the sweep keeps track of the edges that bound the result, for
  // ScanLine::boundAfter and boundBefore.
  virtual bool wantsBounds() const { return false; }
  virtual void scanLine(const ScanLine& line) = 0;
};

}  // namespace QVGeClip

class QVGeClipSweep {
 public:
  // Null polygons count as empty. The polygons are only read, and only by
  // build(): after it they may be freed.
  QVGeClipSweep(pclip_clip_op op, const pclip_poly* subject, const pclip_poly* clip);

  // The overlap test, the edges and the event points. False when no contour
  // contributes an edge, so that the result is empty.
  bool build();

  void run(QVGeClip::Output& out);

  // After build(): whether a contour of the subject or the clip takes part,
  // and the distinct vertex y values.
  bool contourUsed(int type, std::size_t index) const;
  const QVGeClipVector<double>& beams() const { return m_beams; }

 private:
  friend struct QVGeClip::ScanLine;
  struct Vertex {
    double x, y;
    std::size_t startBegin, startEnd;  // range of edges starting here in m_starting
    QVGeClip::Edge* ending;            // an edge ending here, or null
  };
  // One event point of the scan line being processed.
  struct Stop {
    QVGeClip::Point point;
    std::size_t startBegin = 0, startEnd = 0;
    QVGeClip::Edge* hint = nullptr;  // an edge through the point, when known
    QVGeClip::Edge* blockFirst = nullptr;
    QVGeClip::Edge* blockLast = nullptr;
    QVGeClip::Edge* leftNeighbour = nullptr;
    QVGeClip::Edge* rightNeighbour = nullptr;
    unsigned char hLeft = 0, hRight = 0;
    std::size_t leavingBegin = 0, leavingEnd = 0;  // in m_leaving
  };
  // New parity and bound flag of an edge, applied once the output has seen
  // the scan line.
  struct Update {
    QVGeClip::Edge* edge;
    unsigned char parity;
    bool bound;
  };

  void switchOffDisjoint();
  void addContour(const pclip_point_list& contour, int type);
  bool member(unsigned char parity) const;

  bool nextPoint(QVGeClip::Point& p) const;
  void gatherLine(const QVGeClip::Point& first);
  void locate(Stop& s);
  void buildItems();
  void addStopItem(Stop& s);
  void addPassingItems(QVGeClip::Edge* from, QVGeClip::Edge* to, unsigned char h);
  void restructure();
  void checkCrossing(QVGeClip::Edge* e);
  void outputCoordinates(const Stop& s, double& x, double& y) const;

  void heapPush(QVGeClip::Edge* e);
  void heapRemove(QVGeClip::Edge* e);
  void heapSiftUp(std::size_t i);
  void heapSiftDown(std::size_t i);
  bool heapLess(const QVGeClip::Edge* a, const QVGeClip::Edge* b) const;

  pclip_clip_op m_op;
  const pclip_poly* m_subject;
  const pclip_poly* m_clip;

  QVGeClipVector<char> m_use[2];  // [clip/subject] per contour
  QVGeClipVector<QVGeClip::Edge> m_edges;
  QVGeClipVector<QVGeClip::Edge*> m_starting;  // by bottom point
  QVGeClipVector<Vertex> m_vertices;           // event points at vertices, by (y, x)
  QVGeClipVector<double> m_beams;
  // A vertex of a contour without its inner horizontal vertices, with the
  // edges that start at it and one that ends at it (indices, -1 none).
  struct Kept {
    double x, y;
    int start[2];
    int end;
  };
  QVGeClipVector<pclip_point> m_contour;  // scratch: one contour's kept vertices
  QVGeClipVector<Kept> m_kept;            // of all contours

  QVGeClipEdgeTree m_tree;
  QVGeClipVector<QVGeClip::Edge*> m_heap;  // crossings ahead, owned by the left edge
  std::size_t m_nextVertex = 0;
  bool m_bounds = false;

  // The scan line being processed.
  unsigned m_stamp = 0;
  QVGeClip::Point m_linePoint;
  double m_lineY = 0;
  double m_lastLineY = -DBL_MAX;
  bool m_lineAtVertex = false;
  double m_beamBottom = 0;
  QVGeClipVector<Stop> m_stops;
  QVGeClipVector<QVGeClip::Item> m_items;
  QVGeClipVector<QVGeClip::Ray> m_rays;
  QVGeClipVector<Update> m_leaving;  // edges leaving the stops, left to right per stop
  QVGeClipVector<Update> m_passing;  // edges that pass through stops on horizontal edges
  QVGeClipVector<QVGeClip::Edge*> m_block;    // scratch
  QVGeClipVector<QVGeClip::Edge*> m_touched;  // edges whose right neighbour changed
};
