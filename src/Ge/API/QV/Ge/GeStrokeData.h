// QVGeStrokeData: the boundary segments below and above one hatch stroke, as
// indices into the fill's input segments.
#pragma once

struct QVGeStrokeData {
  int lower;
  int upper;
};
