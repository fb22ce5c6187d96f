// A user's view on a drawing sheet: the break areas that cut it and, for an
// associative one, the objects of a model it shows through its 2D
// association.
#pragma once

#include <tarven/Core2D.h>
#include <tarven/MdSpecialMathCurve.h>

#include <vector>

class MdViewAssociation2D;

// The host's default style of break lines.
extern const WsStyleId GrBreakLineStyleId;

class MdUserSheetView : public MdAbstractView {
 public:
  // Its break areas, each the boundary curves of one; none for a view
  // without breaks. They last until the next call.
  virtual const std::vector<DrawLimits>& GetBreakAreas() const = 0;
  virtual bool IsAssociative() const = 0;
  // Null when the view is not associative. It lives until the next call.
  virtual MdViewAssociation2D* GetAssociation2D() = 0;
};
