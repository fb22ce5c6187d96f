// Output of the polygon clipper as contours: each event grows, starts or joins
// open contours, which become the result's contours with their hole flags.
#pragma once

#include "GeClipSweep.h"

class QVGeClipContourOutput : public QVGeClip::Output {
 public:
  void beginBoundary(double yb) override;
  void boundaryEvent(QVGeClip::Edge& edge, int cls, double yb) override;
  void crossing(QVGeClip::Edge& e0, QVGeClip::Edge& e1, int cls, double x, double y) override;

  // The contours of more than two vertices, the most recently started first,
  // each with its vertices in reverse order of its list. Throws std::bad_alloc
  // without touching `result`.
  void takeResult(pclip_poly& result) const;

 private:
  struct Vertex {
    double x, y;
    long next;
  };
  // A contour joined into another one hands it its vertices and forwards to
  // it: `owner` leads to the contour that holds them now.
  struct Contour {
    long owner;
    long left, right;  // ends of the vertex list
    long count;
    int hole;
  };

  long ownerOf(long c);
  long newVertex(double x, double y, long next);
  void addLeft(long c, double x, double y);
  void addRight(long c, double x, double y);
  void startContour(QVGeClip::Edge& e, double x, double y);
  void joinLeft(long p, long q);
  void joinRight(long p, long q);

  QVGeClipVector<Vertex> m_vertices;
  QVGeClipVector<Contour> m_contours;  // in start order
  long m_cf = -1;                      // contour carried along a boundary
  double m_px = 0;                     // x of the last vertex on the boundary
};
