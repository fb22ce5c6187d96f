// The ACI colour palettes and the conversions between colour indexes and
// RGB. A colour word holds red in bits 0-7, green in 8-15 and blue in 16-23;
// the top byte is ignored.
#pragma once

// A background whose word has the top bit of any colour byte set is light.
bool odcmIsBackgroundLight(unsigned int background);
// The 256 words of the palette for that background.
const unsigned int* odcmAcadPalette(unsigned int background);
// The palette's word at an index from 1 to 255; any other index throws.
unsigned int odcmLookupRGB(int index, const unsigned int* palette);
// The index from 1 to 255 whose palette colour is nearest under the weights
// 30, 59 and 11; the lower index among equals. Index 0 is never given.
int odcmLookupACI(unsigned int color, const unsigned int* palette);
