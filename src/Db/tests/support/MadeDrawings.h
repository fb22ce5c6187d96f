// Drawings the tests make of records whose optional groups hold other
// values than their defaults, since the shared drawings hold few of them:
// written by ezdxf (record_fixtures.py) in each DXF version it writes, and
// made through the engine's own interfaces for what ezdxf cannot write
// (tables, solids, ...), saved as DWG. Each is made at test time into the
// test's folder, and beside it what its maker put in, group by group,
// which `unmetExpectations` holds against a DXF file of the drawing read.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace qvtest {

struct MadeDrawing {
  // The name tests and traces give it: letters, digits and '_' only.
  const char* name;
  // Written by ezdxf; else made through the engine.
  bool byEzdxf;
  // ezdxf's name of the DXF version ("R2018"), or the DWG version the
  // engine saves ("AC1032").
  const char* release;
  // The version's number (33 for R2018 and AC1032).
  int version;
};

inline std::ostream& operator<<(std::ostream& out, const MadeDrawing& made) { return out << "made " << made.name; }

// Every drawing made: ezdxf's of R2000 to R2018, the engine's of AC1015,
// AC1018 and AC1032.
const std::vector<MadeDrawing>& madeDrawings();

// A drawing made into `folder`: the path of the file, whose expectations
// lie beside it (`expectationsOf`); empty, with the test failed, when it
// could not be made.
std::string makeDrawing(const MadeDrawing& made, const std::string& folder);
// The path of the expectations beside the drawing of `path`.
std::string expectationsOf(const std::string& path);

// The expectations of `expected` (lines "HANDLE\tPART\tCODE\tVALUE", see
// record_fixtures.py: what the R2018 DXF file of the drawing read must
// hold) that the DXF text does not meet, one line per record
// and group code: the values a part of the record gives for a code must
// hold the expected ones in their order, others between them allowed; reals
// agree to 1e-9 of their size (angles in degrees in any of their turns),
// handles and integers as numbers, anonymous block names paired one to one
// as a read numbers them anew; an expected 0 or empty text the part does not
// hold is the default a writer leaves out.
// Empty when every expectation holds.
std::vector<std::string> unmetExpectations(const std::string& expected, const std::string& dxfText);

// A handle as the files write it, in upper-case hexadecimal.
std::string handleText(std::uint64_t handle);

}  // namespace qvtest
