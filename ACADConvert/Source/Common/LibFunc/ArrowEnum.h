// The converters' arrow kinds of annotation terminators.
#pragma once

// Gives each arrow kind a fixed number, 0 to 17 without gaps; 0 means no arrow, and ae_undef at
// 255 stays clear of the real kinds.
enum ArrowEnum : unsigned {
  ae_withoutArrow = 0,
  ae_arrowInside = 1,
  ae_arrowOutside = 2,
  ae_notch = 3,
  ae_point = 4,
  ae_closedArrowInside = 5,
  ae_closedArrowOutside = 6,
  ae_openArrowInside = 7,
  ae_openArrowOutside = 8,
  ae_rightAngleInside = 9,
  ae_rightAngleOutside = 10,
  ae_dot = 11,
  ae_smallDot = 12,
  ae_leftNotch = 13,
  ae_upHalfArrow = 14,
  ae_downHalfArrow = 15,
  ae_triangle60 = 16,
  ae_triangle90 = 17,
  ae_undef = 255,
};
