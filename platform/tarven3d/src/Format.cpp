#include "Format.h"

#include <tvhost/Host.h>

#include <cstdio>

namespace tarven3d {

using tvhost::Real;

std::string point(const GkCartPoint& p) { return "(" + Real(p.x) + "," + Real(p.y) + ")"; }

std::string point(const GkCartPoint3D& p) { return "(" + Real(p.x) + "," + Real(p.y) + "," + Real(p.z) + ")"; }

std::string vector(const GkVector3D& v) { return point(GkCartPoint3D(v.x, v.y, v.z)); }

std::string matrix(const GkMatrix3D& m) {
  std::string out = "[";
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      out += (r || c ? "," : "") + Real(m.Get(r, c));
  return out + "]";
}

std::string color(uint32_t word) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%08X", unsigned(word));
  return buffer;
}

namespace {

template <class Curve>
std::string curveText(const Curve& c) {
  double length = 0;
  const bool measured = c.GetLength(length);
  return "kind=" + std::to_string(c.Type()) + " from=" + point(c.StartPoint()) + " to=" + point(c.EndPoint()) +
         " length=" + (measured ? Real(length) : std::string("none")) + " closed=" + (c.IsClosed() ? "1" : "0");
}

}  // namespace

std::string curve(const GkCurve& c) { return curveText(c); }

std::string curve(const GkCurve3D& c) { return curveText(c); }

std::string hex(const unsigned char* bytes, std::size_t size) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

}  // namespace tarven3d
