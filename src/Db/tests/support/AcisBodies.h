// Small ACIS bodies for the tests, and the kernel's reading of any body:
// its counts, its vertices, its form written in the other form.
#pragma once

#include <QV/Ge/GePoint3d.h>

#include <gmk/GkModel.h>
#include <gmk/GmkExchange.h>

#include <memory>
#include <string>
#include <vector>

namespace qvtest {

// A cylinder of radius 2 from z = 0 to z = 3 about the z axis in SAT text of
// version 700: three faces, two circles, two vertices at (2, 0, 0) and (2, 0, 3).
inline const char* cylinderSat() {
  return "700 0 1 0 \n"
         "@7 fixture @12 ACIS 32.0 NT @24 Mon Jan 01 00:00:00 2024 \n"
         "1 9.9999999999999995e-007 1e-010 \n"
         "body $-1 -1 $-1 $1 $-1 $-1 #\n"
         "lump $-1 -1 $-1 $-1 $2 $0 #\n"
         "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
         "face $-1 -1 $-1 $4 $5 $2 $-1 $6 forward single #\n"
         "face $-1 -1 $-1 $7 $8 $2 $-1 $9 forward single #\n"
         "loop $-1 -1 $-1 $10 $11 $3 #\n"
         "cone-surface $-1 -1 $-1 0 0 0 0 0 1 2 0 0 1 I I 0 1 2 forward I I I I #\n"
         "face $-1 -1 $-1 $-1 $12 $2 $-1 $13 reversed single #\n"
         "loop $-1 -1 $-1 $-1 $14 $4 #\n"
         "plane-surface $-1 -1 $-1 0 0 3 0 0 1 1 0 0 forward_v I I I I #\n"
         "loop $-1 -1 $-1 $-1 $15 $3 #\n"
         "coedge $-1 -1 $-1 $11 $11 $16 $17 reversed $5 $-1 #\n"
         "loop $-1 -1 $-1 $-1 $16 $7 #\n"
         "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #\n"
         "coedge $-1 -1 $-1 $14 $14 $15 $18 forward $8 $-1 #\n"
         "coedge $-1 -1 $-1 $15 $15 $14 $18 reversed $10 $-1 #\n"
         "coedge $-1 -1 $-1 $16 $16 $11 $17 forward $12 $-1 #\n"
         "edge $-1 -1 $-1 $19 0 $19 6.2831853071795862 $11 $20 forward @7 unknown #\n"
         "edge $-1 -1 $-1 $21 0 $21 6.2831853071795862 $14 $22 forward @7 unknown #\n"
         "vertex $-1 -1 $-1 $17 $23 #\n"
         "ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 2 0 0 1 I I #\n"
         "vertex $-1 -1 $-1 $18 $24 #\n"
         "ellipse-curve $-1 -1 $-1 0 0 3 0 0 1 2 0 0 1 I I #\n"
         "point $-1 -1 $-1 2 0 0 #\n"
         "point $-1 -1 $-1 2 0 3 #\n"
         "End-of-ACIS-data \n";
}

// The body as the kernel writes it in `form`; empty when it cannot read it.
inline std::string acisAs(const std::string& bytes, GkeAcisForm form) {
  GkModel model(0);
  gmk::GMKExchangeBuffer in;
  in.data = const_cast<char*>(bytes.data());
  in.size = bytes.size();
  if (gmk::ImportFromBuffer(model, in, gkmefACIS, nullptr, nullptr) != 0)
    return std::string();
  ConvConvertorProperty3D properties;
  properties.SetAcisForm(form);
  gmk::GMKExchangeBuffer out;
  if (gmk::ExportIntoBuffer(model, gkmefACIS, out, &properties, nullptr) != 0)
    return std::string();
  const std::unique_ptr<char[]> owned(out.data);
  return std::string(out.data, out.size);
}

// The bodies of the data as the kernel reads them; empty when it cannot.
inline std::vector<gmk::AcisBodyCounts> acisBodies(const std::string& bytes) {
  std::vector<gmk::AcisBodyCounts> bodies;
  if (!gmk::DescribeAcis(bytes.data(), bytes.size(), bodies, nullptr))
    bodies.clear();
  return bodies;
}

}  // namespace qvtest
