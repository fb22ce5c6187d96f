// A user's view on a drawing sheet, with the break areas that cut it.
#pragma once

#include <tarven/Core2D.h>
#include <tarven/MdSpecialMathCurve.h>

#include <vector>

// The host's default style of break lines.
extern const WsStyleId GrBreakLineStyleId;

class MdUserSheetView : public MdAbstractView {
 public:
  // Its break areas, each the boundary curves of one; none for a view
  // without breaks. They last until the next call.
  virtual const std::vector<DrawLimits>& GetBreakAreas() const = 0;
};
