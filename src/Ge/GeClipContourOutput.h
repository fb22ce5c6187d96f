// Output of the polygon clipper as contours. Every stop of a scan line is
// taken as a row of edge events, left to right: first the rays that arrive
// from below, then those that leave upwards (an edge that only passes a
// horizontal edge is one event with both). Each event is classified by which
// of the four regions around it lie inside the result, and the class decides
// how open contours grow, start and join; a contour may be carried along the
// scan line from one event to the next where the result is bounded by a
// horizontal edge. Joined contours become the result's contours with their
// hole flags.
#pragma once

#include "GeClipSweep.h"

class QVGeClipContourOutput : public QVGeClip::Output {
 public:
  void scanLine(const QVGeClip::ScanLine& line) override;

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

  // One event: its class, the link it arrives with and where the link that
  // leaves it goes.
  void event(int cls, double x, double y, long below, long& above);

  long ownerOf(long c);
  long newVertex(double x, double y, long next);
  void addLeft(long c, double x, double y);
  void addRight(long c, double x, double y);
  long startContour(double x, double y);
  void joinLeft(long p, long q);
  void joinRight(long p, long q);

  QVGeClipVector<Vertex> m_vertices;
  QVGeClipVector<Contour> m_contours;  // in start order
  long m_cf = -1;                      // contour carried along the scan line
  double m_px = 0;                     // x of the last vertex on the scan line
};
