// The values the converters compute for a dimension, and those of a linear
// dimension: what the drawing-output wrapper applies and what creating a
// linear dimension reads.
#pragma once

#include "LibFunc/ArrowEnum.h"

#include <tvapi/tvapi.h>

#include <gmk/GkPoint.h>

#include <cstdint>
#include <limits>

// Drawing values every dimension has.
struct DimDrProp {
  bool m_pl1 = true;
  bool m_pl2 = true;
  // The largest double in either: no text position is given.
  double m_txtPosX = std::numeric_limits<double>::max();
  double m_txtPosY = std::numeric_limits<double>::max();
  GkCartPoint m_shelfPos;
  ArrowEnum m_pt1 = ae_withoutArrow;
  ArrowEnum m_pt2 = ae_withoutArrow;
  // Non-zero: a text placed by hand.
  int32_t m_textPos = 0;
  tvapi::tvDimensionBaseEnum m_textBase = tvapi::tvDimBaseCenter;
  tvapi::tvShelfDirectionEnum m_shelfDir = tvapi::tvLSNone;
  double m_shelfAng = 0;
  int m_shelfLength = 0;
};

struct DimTextProp {
  int32_t m_style = 0;
  // The sign shown before the value.
  uint32_t m_sign = 0;
};

struct LDimProp {
  enum EnLDimOrientation { ld_parallel = 0, ld_horizontal = 1, ld_vertical = 2, ld_byDxDy = 3, ld_parallelByDxDy = 4 };
  DimTextProp m_textProp;
  DimDrProp m_dimDrProp;
  EnLDimOrientation m_ps = ld_parallel;
  double m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0, m_x3 = 0, m_y3 = 0;
  double m_dx = 0, m_dy = 0;
  uint8_t m_basePoint = 0;
};
