// Three coordinates handed to the XML property nodes.
#pragma once

struct QVDBGeVector3d {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};
