// The scan-beam sweep of the polygon clipper. The plane is cut into horizontal
// beams at every vertex y; the edges crossing a beam sit in the active edge
// table ordered by x, coincident edges are bundled, and every edge event on a
// beam boundary and every crossing inside a beam is classified by which of the
// four regions around it lie inside the result. What an event produces is up
// to the output: contours or triangle strips.
#pragma once

#include "GeClipAlloc.h"

#include <QV/Ge/GeClipper.h>

#include <cstddef>

namespace QVGeClip {

enum { kAbove = 0, kBelow = 1 };
enum { kClip = 0, kSubject = 1 };
enum { kSingle = 0, kBundleHead = 1, kBundleTail = 2 };

// One edge of a bound; all of a run's edges live until the run ends.
struct Edge {
  double botX = 0, botY = 0;
  double topX = 0, topY = 0;
  double xb = 0;  // x at the bottom of the current beam
  double xt = 0;  // x at its top
  double dx = 0;  // change of x per unit of y
  int type = kClip;
  int bundle[2][2] = {{0, 0}, {0, 0}};  // [above/below][clip/subject]
  int side[2] = {0, 0};                 // [clip/subject], 0 left, 1 right
  int bstate[2] = {kSingle, kSingle};   // [above/below]
  long out[2] = {-1, -1};               // output node fed [above/below], -1 none
  Edge* prev = nullptr;                 // active edge table
  Edge* next = nullptr;
  Edge* succ = nullptr;  // next edge up the bound
};

// Receives the contributing events of a run, in sweep order.
class Output {
 public:
  virtual ~Output() = default;
  virtual void beginBoundary(double yb) = 0;
  virtual void boundaryEvent(Edge& edge, int cls, double yb) = 0;
  virtual void crossing(Edge& e0, Edge& e1, int cls, double x, double y) = 0;
};

}  // namespace QVGeClip

class QVGeClipSweep {
 public:
  // Null polygons count as empty. The polygons are only read, and only by
  // build(): after it they may be freed.
  QVGeClipSweep(pclip_clip_op op, const pclip_poly* subject, const pclip_poly* clip);

  // The overlap test, the local minima and the beam boundaries. False when no
  // contour contributes an edge, so that the result is empty.
  bool build();

  void run(QVGeClip::Output& out);

  // After build(): whether a contour of the subject or the clip takes part,
  // and the beam boundaries.
  bool contourUsed(int type, std::size_t index) const;
  const QVGeClipVector<double>& beams() const { return m_beams; }

 private:
  struct Bound {
    double y;
    QVGeClip::Edge* first;
  };
  struct Minimum {
    double y;
    std::size_t begin, end;  // range in m_bounds
  };
  struct Crossing {
    QVGeClip::Edge* e0;
    QVGeClip::Edge* e1;
    double x, y;  // y relative to the beam bottom
  };
  struct Sorted {
    QVGeClip::Edge* edge;
    double xb, xt, dx;
    long next;
  };

  void switchOffDisjoint();
  void addContour(const pclip_point_list& contour, int type);
  QVGeClip::Edge* addEdge(const pclip_point& bottom, const pclip_point& top, int type, QVGeClip::Edge* below);
  void insertMinimum(const Minimum& m);
  void bundleEdges(double yb);
  void classifyEdges(double yb, QVGeClip::Output& out);
  void removeEnded(double yb, bool hasNext, double yt);
  void buildCrossings(double dy);
  void processCrossings(double yb, QVGeClip::Output& out);
  void prepareNextBeam(double yt);
  int classOf(int c1, int s1, int c2, int s2, int c4, int s4, int c8, int s8) const;

  pclip_clip_op m_op;
  const pclip_poly* m_subject;
  const pclip_poly* m_clip;

  QVGeClipVector<char> m_use[2];  // [clip/subject] per contour
  QVGeClipVector<QVGeClip::Edge> m_edges;
  QVGeClipVector<Bound> m_bounds;
  QVGeClipVector<Minimum> m_minima;
  QVGeClipVector<double> m_beams;
  QVGeClipVector<pclip_point> m_reduced;  // scratch: one contour without its inner horizontal vertices
  QVGeClipVector<Crossing> m_crossings;
  QVGeClipVector<Sorted> m_sorted;

  QVGeClip::Edge* m_aet = nullptr;
  int m_parity[2] = {0, 0};
};
