// The text forms of the back end's records.
#pragma once

#include <gmk/GkCurve.h>
#include <gmk/GkCurve3D.h>

#include <cstdint>
#include <string>

namespace tarven3d {

std::string point(const GkCartPoint& p);
std::string point(const GkCartPoint3D& p);
std::string vector(const GkVector& v);
std::string vector(const GkVector3D& v);
// The 16 values row by row.
std::string matrix(const GkMatrix3D& m);
// 0x00BBGGRR as eight hexadecimal digits.
std::string color(uint32_t word);
// Kind, ends, length and closure of a curve, then what fixes its shape.
std::string curve(const GkCurve& c);
std::string curve(const GkCurve3D& c);
// Bytes as hexadecimal digits.
std::string hex(const unsigned char* bytes, std::size_t size);

}  // namespace tarven3d
