// The usage text of qvdump, printed by the program for --help and by its
// drawing module for wrong arguments.
#pragma once

#include <cstdio>

namespace qvdump {

inline void printUsage(std::FILE* out) {
  std::fputs("usage: qvdump DRAWING [OUT_FOLDER] [--save OUT.dwg|OUT.dxf [--as VERSION]]\n"
             "       qvdump --version\n"
             "       qvdump --help\n"
             "  DRAWING     a DWG or DXF file, or the root file of an XML dump (.xml), to read\n"
             "  OUT_FOLDER  a folder to write the XML dump of the drawing into\n"
             "  --save      write the drawing read as a DWG file, or as ASCII DXF when the\n"
             "              name ends in .dxf\n"
             "  --as        the file version of the save: AC1014, AC1015, AC1018, AC1021,\n"
             "              AC1024, AC1027 or AC1032 (the default); a DWG save as AC1021\n"
             "              is refused, and AC1500 is written in no form\n"
             "  --version   print the build stamps of the engine libraries\n"
             "  --help      print this text\n",
             out);
}

}  // namespace qvdump
