// What the converters hand the drawing-output wrapper: the values they
// computed from the drawing's dimensions and leaders, curve styles and hatches.
#pragma once

#include "LibFunc/ArrowEnum.h"

#include <tvapi/tvapi.h>

#include <gmk/GkPoint.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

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

enum LDimOrientation { ld_parallel = 0, ld_horizontal = 1, ld_vertical = 2, ld_byDxDy = 3, ld_parallelByDxDy = 4 };

struct LDimProp {
  DimTextProp m_textProp;
  DimDrProp m_dimDrProp;
  LDimOrientation m_ps = ld_parallel;
  double m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0, m_x3 = 0, m_y3 = 0;
  double m_dx = 0, m_dy = 0;
  uint8_t m_basePoint = 0;
};

// Angles in degrees, as the angular converters give them.
struct ADimProp {
  DimTextProp m_textProp;
  DimDrProp m_dimDrProp;
  double m_xc = 0, m_yc = 0;
  double m_rad = 0;
  double m_ang1 = 0, m_ang2 = 0;
  int m_dir = 1;
  double m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
};

struct RDimProp {
  DimTextProp m_textProp;
  DimDrProp m_dimDrProp;
  double m_xc = 0, m_yc = 0, m_rad = 0;
  double m_ang = 0;
  bool m_withBreak = false;
};

// A dash of a curve style: drawn, then blank.
struct CrvPattern {
  double m_visibleSeg = 0;
  double m_invisibleSeg = 0;
};

enum tvCurveStyleTypeEnum { tvCSTSoldLine = 0, tvCSTBrokenLine = 1 };

struct CurveStyleProp {
  // At most 127 characters.
  std::wstring m_name;
  uint32_t m_color = 0;
  double m_paperWidth = 0;
  int32_t m_screenWidth = 0;
  tvCurveStyleTypeEnum m_curveType = tvCSTSoldLine;
  // Used for tvCSTBrokenLine only.
  std::vector<CrvPattern> m_pattern;
  bool m_even = false;
};

struct HatchProp {
  int32_t m_style = 0;
  double m_ang = 0;
  double m_step = 0;
  double m_width = 0;
  uint32_t m_color = 0;
  bool m_sheetAng = false;
};
