// What the converters hand the drawing-output wrapper: the values they
// computed from the drawing's dimensions and leaders, curve styles and hatches.
#pragma once

#include "LibFunc/ArrowEnum.h"
#include "LibFunc/LDimProp.h"

#include <tvapi/tvapi.h>

#include <gmk/GkPoint.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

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
