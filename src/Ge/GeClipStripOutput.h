// Output of the polygon clipper as triangle strips: each event appends
// vertices to the left or right side of strips, whose vertices taken
// alternately from both sides form the triangles of the result.
#pragma once

#include "GeClipSweep.h"

class QVGeClipStripOutput : public QVGeClip::Output {
 public:
  void beginBoundary(double yb) override;
  void boundaryEvent(QVGeClip::Edge& edge, int cls, double yb) override;
  void crossing(QVGeClip::Edge& e0, QVGeClip::Edge& e1, int cls, double x, double y) override;

  // The strips of at least three vertices in the order they were started.
  // Throws std::bad_alloc without touching `result`.
  void takeResult(pclip_strip_set& result) const;

 private:
  enum { kLeft = 0, kRight = 1 };
  struct Vertex {
    double x, y;
    long next;
  };
  struct Strip {
    long count;
    long first[2];  // [left/right] vertex lists
    long last[2];
  };

  void append(const QVGeClip::Edge* e, int side, int list, double x, double y);
  void newStrip(QVGeClip::Edge* e, double x, double y);
  // The nearest edge before (after) e in the active edge table that feeds a
  // strip, and its x at y.
  static QVGeClip::Edge* previousEdge(const QVGeClip::Edge& e, double y, double& x);
  static QVGeClip::Edge* nextEdge(const QVGeClip::Edge& e, double y, double& x);
  // Left vertex and new strip for the edge carried from an earlier event.
  void restartCarried(double yb);

  QVGeClipVector<Vertex> m_vertices;
  QVGeClipVector<Strip> m_strips;
  QVGeClip::Edge* m_cf = nullptr;  // edge carried from event to event
  int m_cft = 0;                   // class of the last event of class 10, 11 or 14; 0 none
};
