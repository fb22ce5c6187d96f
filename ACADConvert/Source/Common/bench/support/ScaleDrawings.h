// Drawings of many items of one kind, as the engine writes them, for the
// benchmarks of the converters at scale: pattern hatches (ANSI31 at 0.5)
// over squares of 10, rotated dimensions each with its drawn block, and
// references to one block of four lines, on a grid of 100 columns 20 apart.
#pragma once

#include <filesystem>
#include <string>

namespace scalebench {

enum class ScaleKind { PatternHatches, Dimensions, BlockReferences };

// For benchmark names and messages.
std::string scaleKindName(ScaleKind kind);

// The DXF drawing of `count` items of the kind, written into the folder;
// empty when it could not be saved.
std::filesystem::path scaleDrawing(const std::filesystem::path& folder, ScaleKind kind, int count);

// The model-space entities of the kind in a DWG or DXF file as the engine
// reads it; -1 when it cannot be read.
int scaleItemsIn(const std::filesystem::path& drawing, ScaleKind kind);

}  // namespace scalebench
