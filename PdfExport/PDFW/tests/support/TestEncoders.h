// Encoders of the tests' own: a single-byte Latin-1 encoder and a multi-byte
// UTF-32BE encoder with one four-byte code space and CID = code point + 1.
#pragma once

#include "QV/PDFW/pdfw.h"

#include <string>

namespace pdfwtest {

PDFW_Encoder NewLatin1Encoder(PDFW_MMgr mmgr, const char* name = "TestLatin1");
PDFW_Encoder NewUtf32Encoder(PDFW_MMgr mmgr, const char* name = "TestUTF32");

// The UTF-32BE bytes of code points, for the multi-byte encoder (the string
// ends in four zero bytes).
std::string Utf32(std::initializer_list<PDFW_UCS4> code_points);

}  // namespace pdfwtest
