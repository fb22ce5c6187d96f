// OdMLSegment: the parameters of one multiline element at one vertex.
#pragma once

#include <QV/Ge/GeDoubleArray.h>

struct OdMLSegment {
  // The distance to the element's line along the miter, then where its
  // dashes start and end.
  QVGeDoubleArray m_SegParams;
  QVGeDoubleArray m_AreaFillParams;
};
