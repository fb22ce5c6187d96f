// A straight drawing segment of the core between two points.
#pragma once

#include <gmk/GkLine.h>
#include <tarven/Core2D.h>

class MdAbstractView;

class MdGeoLineSeg : public TaCurve {
 public:
  // `view` is where its points lie; the core keeps none.
  MdGeoLineSeg(const GkCartPoint& start, const GkCartPoint& end, WsStyleId style, MdAbstractView* = nullptr)
      : TaCurve(new GkLineSegment(start, end), style, ot_lineSeg), m_start(start), m_end(end) {}
  const GkCartPoint& GetStartPoint() const { return m_start; }
  const GkCartPoint& GetEndPoint() const { return m_end; }

 private:
  GkCartPoint m_start, m_end;
};
