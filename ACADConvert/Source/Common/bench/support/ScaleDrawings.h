// Drawings of many items of one kind, for the benchmarks of the converters
// at scale, on a grid of 100 columns 20 apart: single-line texts, pattern
// hatches (ANSI31 at 0.5) and solid hatches over squares of 10, rotated
// dimensions each with its drawn block, references to one block of four
// lines, closed polylines, tables of 3 x 3 cells, written by the engine;
// leaders with a multiline text, tolerance frames of two cells and
// multilines of three points, which the engine cannot make through its
// interface, written by an outside library (ezdxf).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace scalebench {

enum class ScaleKind {
  Texts,
  PatternHatches,
  SolidHatches,
  Dimensions,
  BlockReferences,
  Polylines,
  Leaders,
  ToleranceFrames,
  Multilines,
  Tables,
};

// Every kind, in the order above.
const std::vector<ScaleKind>& scaleKinds();

// For messages ("tolerance frames") and benchmark names ("ToleranceFrames").
std::string scaleKindName(ScaleKind kind);
std::string scaleKindTitle(ScaleKind kind);

// Whether the outside DXF library writes the kind's drawing: without it
// there is none.
bool scaleKindNeedsEzdxf(ScaleKind kind);

// The DXF drawing of `count` items of the kind, written into the folder;
// empty when it could not be written.
std::filesystem::path scaleDrawing(const std::filesystem::path& folder, ScaleKind kind, int count);

// The model-space entities of the kind in a DWG or DXF file as the engine
// reads it; -1 when it cannot be read. Tarven draws leaders, tolerance
// frames, multilines and tables itself, and the export writes each as a
// reference to a block of what it drew: those count block references.
int scaleItemsIn(const std::filesystem::path& drawing, ScaleKind kind);

// The record type a Tarven document holds one of for each item of the kind.
const char* scaleRecordType(ScaleKind kind);

// The records of the type in a saved Tarven document (its dump: one record
// a line, "<number> <type> ..."); -1 when it cannot be read.
long recordsIn(const std::filesystem::path& document, const std::string& type);

// Runs the program with the arguments, its output thrown away; whether it
// ended with status 0.
bool runQuietly(const std::vector<std::string>& command);

// The files made of a kind's drawings, kept while one kind is measured at
// its counts and repetitions: a file of another kind asked for removes
// them. `make` writes the file of `count` items into the folder given
// (empty: it failed); a failure is not kept.
class ScaleFiles {
 public:
  using Maker = std::filesystem::path (*)(const std::filesystem::path& folder, ScaleKind kind, int count);
  ScaleFiles(const std::filesystem::path& folder, Maker make);
  ~ScaleFiles();
  ScaleFiles(const ScaleFiles&) = delete;
  ScaleFiles& operator=(const ScaleFiles&) = delete;

  std::filesystem::path of(ScaleKind kind, int count);

 private:
  std::filesystem::path m_folder;
  Maker m_make;
  ScaleKind m_kind = ScaleKind::Texts;
  std::vector<std::pair<int, std::filesystem::path>> m_files;
};

}  // namespace scalebench
