// FontDescriptor: one face of a font file in the engine's catalogue. The
// descriptor's address is the face identifier of FreeType's cache, so a
// registered descriptor never moves.
#pragma once

#include "Text/FtwStream.h"

#include <filesystem>
#include <memory>
#include <string>

namespace textmetrics {

struct FontDescriptor {
  std::filesystem::path path;
  std::wstring familyName;
  // The named-instance number in bits 16 to 31, the face in 0 to 15.
  long faceIndex = 0;
  int charmapIndex = -1;
  long numGlyphs = 0;
  long faceFlags = 0;
  bool bold = false;
  bool italic = false;
  // Whether the face opened when the catalogue was built; one that did not
  // has only its stream and is the last choice of a lookup.
  bool opened = false;
  int weightClass = 400;
  int widthClass = 5;
  std::unique_ptr<FtwStream> stream;
};

}  // namespace textmetrics
