// What a search for the nearest document object found: it looks within
// `radius` (sheet units) and names the view that holds the object.
#pragma once

#include <gmk/GkPoint.h>

class GrSheetView;

class MdFoundObject {
 public:
  explicit MdFoundObject(double searchRadius) : radius(searchRadius) {}

  double radius;
  GrSheetView* view = nullptr;
  GkCartPoint point;
};
