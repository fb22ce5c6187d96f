// The generated data tables of the text model (scripts/gen_pdfw_text_tables.py).
#pragma once

#include "QV/PDFW/pdfw_encoder.h"
#include "QV/PDFW/pdfw_fontdef.h"

namespace pdfw_tables {

// Codes 32..255 of each table.
extern const PDFW_UNICODE kFontSpecificMap[224];
// Entry i belongs to code i + 32, so code 65 is found at index 33. The 224 entries end at code
// 255, and a code below 32 must be caught before the subtraction.
extern const PDFW_UNICODE kStandardEncodingMap[224];
extern const PDFW_UNICODE kMacRomanEncodingMap[224];
extern const PDFW_UNICODE kWinAnsiEncodingMap[224];
extern const PDFW_UNICODE kISO8859_2Map[224];
extern const PDFW_UNICODE kISO8859_3Map[224];
extern const PDFW_UNICODE kISO8859_4Map[224];
extern const PDFW_UNICODE kISO8859_5Map[224];
extern const PDFW_UNICODE kISO8859_6Map[224];
extern const PDFW_UNICODE kISO8859_7Map[224];
extern const PDFW_UNICODE kISO8859_8Map[224];
extern const PDFW_UNICODE kISO8859_9Map[224];
extern const PDFW_UNICODE kISO8859_10Map[224];
extern const PDFW_UNICODE kISO8859_11Map[224];
extern const PDFW_UNICODE kISO8859_13Map[224];
extern const PDFW_UNICODE kISO8859_14Map[224];
extern const PDFW_UNICODE kISO8859_15Map[224];
extern const PDFW_UNICODE kISO8859_16Map[224];
extern const PDFW_UNICODE kCP1250Map[224];
extern const PDFW_UNICODE kCP1251Map[224];
extern const PDFW_UNICODE kCP1252Map[224];
extern const PDFW_UNICODE kCP1253Map[224];
extern const PDFW_UNICODE kCP1254Map[224];
extern const PDFW_UNICODE kCP1255Map[224];
extern const PDFW_UNICODE kCP1256Map[224];
extern const PDFW_UNICODE kCP1257Map[224];
extern const PDFW_UNICODE kCP1258Map[224];
extern const PDFW_UNICODE kKOI8_RMap[224];
extern const PDFW_UNICODE kSYMBOL_GOSTMap[224];
extern const PDFW_UNICODE kCYRILICMap[224];
// A namespace-level const has internal linkage in C++ unless it is declared extern, so the file
// that defines these tables must see these declarations or repeat the extern.
extern const PDFW_UNICODE kF000_F0DFMap[224];

// Widths of the standard fonts, ended by a row of unicode 0xFFFF.
extern const PDFW_CharData kCourierWidths[];
// The size of a width table is not part of its type here, so sizeof cannot be used on it. A reader
// walks the rows until it meets the unicode value 0xFFFF, and a table without that last row would
// be read past its end.
extern const PDFW_CharData kCourierBoldWidths[];
extern const PDFW_CharData kCourierObliqueWidths[];
extern const PDFW_CharData kCourierBoldObliqueWidths[];
extern const PDFW_CharData kHelveticaWidths[];
extern const PDFW_CharData kHelveticaBoldWidths[];
extern const PDFW_CharData kHelveticaObliqueWidths[];
extern const PDFW_CharData kHelveticaBoldObliqueWidths[];
extern const PDFW_CharData kTimesRomanWidths[];
extern const PDFW_CharData kTimesBoldWidths[];
extern const PDFW_CharData kTimesItalicWidths[];
extern const PDFW_CharData kTimesBoldItalicWidths[];
extern const PDFW_CharData kSymbolWidths[];
extern const PDFW_CharData kZapfDingbatsWidths[];

}  // namespace pdfw_tables
