// QVGiLinetypeDash: one dash of a linetype pattern, optionally carrying an
// embedded shape or text. Linetype records keep their patterns as arrays of
// it, which the linetype engine reads in place.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Ge/GeVector2d.h>

#include <cstdint>

struct QVGiLinetypeDash {
  // Bits of `flags`.
  static constexpr std::uint16_t kUcsOriented = 1;
  static constexpr std::uint16_t kText = 2;
  static constexpr std::uint16_t kShape = 4;
  static constexpr std::uint16_t kUpright = 8;

  // A negative length is a gap.
  double length = 0.0;
  double shapeScale = 0.0;
  // Radians.
  double shapeRotation = 0.0;
  std::uint16_t flags = 0;
  // The shape's number in its file; in a DWG file the text offset of a text
  // dash.
  std::uint16_t shapeNumber = 0;
  QVGeVector2d shapeOffset;
  QVDB::String textString;
  QVDbObjectId styleId;
};
