// Bytes from the system's random source, for library ids and folder names.
#pragma once

#include <cstddef>

void FillRandom(unsigned char* out, std::size_t count);
