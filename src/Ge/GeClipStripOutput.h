// Output of the polygon clipper as triangle strips. Where the result crosses
// the sweep line it is a row of spans, each between an edge bounding it on
// the left and one bounding it on the right, and each span owns one strip.
// A strip grows by levels: a left and a right vertex at one y, appended where
// a side of its span changes direction; taken alternately from its left and
// right list its vertices form trapezoids cut into triangles. A scan line
// walks its stops left to right, span by span: a span that goes on with
// nothing but such side changes keeps its strip; every other span that meets
// a stop ends its strip with a last level there, and the spans above start
// new ones.
#pragma once

#include "GeClipSweep.h"

class QVGeClipStripOutput : public QVGeClip::Output {
 public:
  bool wantsBounds() const override { return true; }
  void scanLine(const QVGeClip::ScanLine& line) override;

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
  // A span met by the walk, from its left end on; below holds the strip it
  // has, above the edge that will carry the strip of the span above.
  struct Span {
    bool open = false;
    long strip = -1;
    double x = 0, y = 0;          // its left end on the scan line
    std::size_t item = 0;         // the stop of its left end, when `atStop`
    bool atStop = false;
    QVGeClip::Edge* edge = nullptr;
    // Below and above start together at one edge going on through the line,
    // so they may be one span; `turns` when that edge changes direction.
    bool together = false;
    bool turns = false;
    bool exact = false;  // x is a vertex's, not rounded
  };

  void append(long strip, int list, double x, double y);
  long newStrip(double x, double y);
  // Both spans end at one right end (x, y) carried on by `right`; `exact`
  // when x is a vertex's.
  void endTogether(double x, double y, QVGeClip::Edge* right, bool turns, bool exact);
  void closeBelow(double x, double y, bool apex, bool exact);
  void openAbove(double x, double y, QVGeClip::Edge* right, bool apex, bool exact);
  // The ends of a level in order, where rounding has put them the wrong way
  // round.
  static void order(double& left, bool leftExact, double& right);

  QVGeClipVector<Vertex> m_vertices;
  QVGeClipVector<Strip> m_strips;
  Span m_below, m_above;
};
