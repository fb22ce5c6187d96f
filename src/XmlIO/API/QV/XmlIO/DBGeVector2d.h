// Two coordinates handed to the XML property nodes.
#pragma once

struct QVDBGeVector2d {
  double x = 0.0;
  double y = 0.0;
};
