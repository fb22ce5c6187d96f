// The import's colour tables: ACI to RGB for the drawing output (the paper
// colours in 2D, the dark-background palette in 3D), RGB to ACI for the
// line-style accordance, layer colours and the nearest-colour search with
// its caches. Colours are 0x00BBGGRR.
#pragma once

#include "ACADRead/COL_SOME.h"

#include <QV/Wrapper/OdDbEntity.h>
#include <QV/Wrapper/OdDbObjectId.h>

#include <cstdint>

// The 256 entries of the dark-background ACI palette (0 black, 7 white).
const unsigned* AcadDarkPalette();
// `color` is an ACI: 0 by block, above 255 by layer.
unsigned GetWinColor(unsigned color, int layerColor, int blockColor);
unsigned GetColorForDxf(unsigned rgb, bool f8);
bool GetLayerColor(const OdDbObjectId& layerId, unsigned& rgbColor);
int LookUpACI(unsigned rgbColor);
// ACI 7 is black; indexes above 255 read entry 255.
unsigned LookUpRGB(unsigned short aciColor);
void GetColors(const OdDbEntity& ent, unsigned& rgb, unsigned& rgbByLayer, unsigned& rgbByBlock);
// The nearest ACI of the table, remembered in the cache.
int FindColor(long r, long g, long b, const ColorSomeArray& palette, ColorSomeArray& cash);

// The generated tables, built on first use.
const ColorSomeArray& ColorTableWindows();
const ColorSomeArray& ColorTableAutoCAD();
const ColorSomeArray& ColorTableAutoCAD8();
const ColorSomeArray& ColorCache();
const ColorSomeArray& ColorCache8();
