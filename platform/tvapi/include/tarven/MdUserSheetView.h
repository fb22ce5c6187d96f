// A user's view on the sheet; an associative one shows objects of a model
// through its 2D association.
#pragma once

#include <tarven/Core2D.h>

class MdViewAssociation2D;

class MdUserSheetView : public MdAbstractView {
 public:
  virtual bool IsAssociative() const = 0;
  // Null when the view is not associative. It lives until the next call.
  virtual MdViewAssociation2D* GetAssociation2D() = 0;
};
