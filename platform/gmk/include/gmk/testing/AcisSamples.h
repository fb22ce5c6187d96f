// Small ACIS bodies that tests of the kernel's users hand over as drawings
// hold them, the bytes of a body written out in hexadecimal, and a body
// written by the kernel in either form.
#pragma once

#include <gmk/GkModel.h>
#include <gmk/GmkExchange.h>

#include <cstdio>
#include <memory>
#include <string>

namespace gmk {
namespace testing {

// A cylinder of `radius` about the line x = `x`, y = `y`, from z = 0 to
// z = `height`, in SAT text of version 700: a side face on a cone surface
// bounded by two circles, a top and a bottom plane; its two vertices lie at
// (x + radius, y, 0) and (x + radius, y, height).
inline std::string CylinderSatAt(double x, double y, double radius, double height) {
  const auto n = [](double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return std::string(text);
  };
  const std::string axis = n(x) + " " + n(y) + " ";
  const std::string bottom = axis + "0 0 0 1 ";
  const std::string top = axis + n(height) + " 0 0 1 ";
  const std::string circle = n(radius) + " 0 0 1 I I";
  return "700 0 1 0 \n"
         "@7 fixture @12 ACIS 32.0 NT @24 Mon Jan 01 00:00:00 2024 \n"
         "1 9.9999999999999995e-007 1e-010 \n"
         "body $-1 -1 $-1 $1 $-1 $-1 #\n"
         "lump $-1 -1 $-1 $-1 $2 $0 #\n"
         "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
         "face $-1 -1 $-1 $4 $5 $2 $-1 $6 forward single #\n"
         "face $-1 -1 $-1 $7 $8 $2 $-1 $9 forward single #\n"
         "loop $-1 -1 $-1 $10 $11 $3 #\n"
         "cone-surface $-1 -1 $-1 " + bottom + circle + " 0 1 " + n(radius) + " forward I I I I #\n"
         "face $-1 -1 $-1 $-1 $12 $2 $-1 $13 reversed single #\n"
         "loop $-1 -1 $-1 $-1 $14 $4 #\n"
         "plane-surface $-1 -1 $-1 " + top + "1 0 0 forward_v I I I I #\n"
         "loop $-1 -1 $-1 $-1 $15 $3 #\n"
         "coedge $-1 -1 $-1 $11 $11 $16 $17 reversed $5 $-1 #\n"
         "loop $-1 -1 $-1 $-1 $16 $7 #\n"
         "plane-surface $-1 -1 $-1 " + bottom + "1 0 0 forward_v I I I I #\n"
         "coedge $-1 -1 $-1 $14 $14 $15 $18 forward $8 $-1 #\n"
         "coedge $-1 -1 $-1 $15 $15 $14 $18 reversed $10 $-1 #\n"
         "coedge $-1 -1 $-1 $16 $16 $11 $17 forward $12 $-1 #\n"
         "edge $-1 -1 $-1 $19 0 $19 6.2831853071795862 $11 $20 forward @7 unknown #\n"
         "edge $-1 -1 $-1 $21 0 $21 6.2831853071795862 $14 $22 forward @7 unknown #\n"
         "vertex $-1 -1 $-1 $17 $23 #\n"
         "ellipse-curve $-1 -1 $-1 " + bottom + circle + " #\n"
         "vertex $-1 -1 $-1 $18 $24 #\n"
         "ellipse-curve $-1 -1 $-1 " + top + circle + " #\n"
         "point $-1 -1 $-1 " + n(x + radius) + " " + n(y) + " 0 #\n"
         "point $-1 -1 $-1 " + n(x + radius) + " " + n(y) + " " + n(height) + " #\n"
         "End-of-ACIS-data \n";
}

// A cylinder of radius 2 from z = 0 to z = 3 about the z axis: three faces,
// two circles, two vertices at (2, 0, 0) and (2, 0, 3).
inline const char* CylinderSat() {
  static const std::string text = CylinderSatAt(0, 0, 2, 3);
  return text.c_str();
}

// The bytes that pairs of hexadecimal digits stand for (as a 3D model's
// records hold a body); a trailing odd digit is left out.
inline std::string FromHex(const std::string& digits) {
  std::string bytes;
  bytes.reserve(digits.size() / 2);
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    bytes += char(std::stoi(digits.substr(i, 2), nullptr, 16));
  return bytes;
}

// The model's data as the kernel writes it in `form`; empty when it cannot.
inline std::string ExportedAcis(GkModel& model, GkeAcisForm form) {
  ConvConvertorProperty3D properties;
  properties.SetAcisForm(form);
  GMKExchangeBuffer out;
  if (ExportIntoBuffer(model, gkmefACIS, out, &properties, nullptr) != 0)
    return std::string();
  const std::unique_ptr<char[]> owned(out.data);
  return std::string(out.data, out.size);
}

// The body read by the kernel and written in `form`; empty when it cannot
// read or write it.
inline std::string ConvertedAcis(const std::string& bytes, GkeAcisForm form) {
  GkModel model(0);
  GMKExchangeBuffer in;
  in.data = const_cast<char*>(bytes.data());
  in.size = bytes.size();
  if (ImportFromBuffer(model, in, gkmefACIS, nullptr, nullptr) != 0)
    return std::string();
  return ExportedAcis(model, form);
}

}  // namespace testing
}  // namespace gmk
