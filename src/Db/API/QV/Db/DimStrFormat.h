// The texts of dimension measurements: the number in the dimension style's
// unit format, with zero suppression, decimal separator and fractions, as
// limits or with tolerances, inside the style's prefix and suffix. The texts
// are multiline-text markup: stacks "\S...;", height groups "{\H...}", the
// inch mark '"'. Every function replaces the contents of `out`.
#pragma once

#include <QV/Base/String.h>
#include <QV/Db/MeasurementValue.h>

// The number formatter that formatDimStrWithLimsAndTols calls (formatDimStr
// for linear dimensions). inlineEscaped writes a fraction that cannot be
// stacked with "\/", inlinePlain with a plain "/"; heightFactor is the
// relative height of a stacked fraction.
using QVDimStrFormatter = void (*)(QVDB::String& out, double value, short unitFormat, short precision, double roundoff,
                                   short zeroSuppress, wchar_t decimalSeparator, short fractionFormat,
                                   bool inlineEscaped, bool inlinePlain, double heightFactor);

// unitFormat (DIMLUNIT): 1 scientific, 2 decimal, 3 engineering,
// 4 architectural, 5 fractional, 6 not implemented, 7 fractional without
// stacking; any other leaves `out` unchanged. zeroSuppress holds the DIMZIN
// bits (4 leading, 8 trailing zeros, bits 0-1 zero feet and inches).
void formatDimStr(QVDB::String& out, double value, short unitFormat, short precision, double roundoff,
                  short zeroSuppress, wchar_t decimalSeparator, short fractionFormat, bool inlineEscaped,
                  bool inlinePlain, double heightFactor);

// Fixed notation after rounding to a multiple of roundoff (halves to the
// even multiple) and to precision decimals. A separator of 0 or '.' keeps
// the point. An empty text becomes "0".
void formatDimDecStr(QVDB::String& out, bool suppressLeading, bool suppressTrailing, short precision, double value,
                     double roundoff, wchar_t decimalSeparator);

void formatDimScientStr(QVDB::String& out, short precision, double value, double roundoff);

// Feet and decimal inches; feetInchSuppress is DIMZIN & 3.
void formatDimEngStr(QVDB::String& out, short precision, double value, double roundoff, bool suppressLeading,
                     bool suppressTrailing, int feetInchSuppress);

// Feet, inches and fractions of 2^precision. fractionFormat (DIMFRAC):
// 0 horizontal stack, 1 diagonal stack, 2 not stacked.
void formatDimArcStr(QVDB::String& out, short precision, double value, double roundoff, short fractionFormat,
                     bool inlineEscaped, bool inlinePlain, bool suppressZeroFeet, bool suppressZeroInches,
                     double heightFactor);

void formatDimFracStr(QVDB::String& out, short precision, double value, double roundoff, short fractionFormat,
                      bool inlineEscaped, bool inlinePlain, double heightFactor);

// The whole text of a measured value: the number by `formatter`, as limits or
// with tolerances, and `post` (DIMPOST or DIMAPOST) split at "<>" (primary) or
// "[]" (alternate) into prefix and suffix.
void formatDimStrWithLimsAndTols(QVDB::String& out, bool limits, bool tolerances, double value, short unitFormat,
                                 double tolMinus, double tolPlus, short tolZeroSuppress, double tolHeightFactor,
                                 short tolPrecision, double roundoff, wchar_t decimalSeparator, short fractionFormat,
                                 double textHeight, short zeroSuppress, short precision, QVDB::String post,
                                 bool isPrimary, bool alternateUnits, bool tolAlign, QVDB::MeasurementValue measurement,
                                 QVDimStrFormatter formatter);

// "0.50" gives ".50"; a text of zeros only becomes empty; "-0.5" stays.
void supressLeadingZeros(QVDB::String& text);
// "12.500" gives "12.5", "12.000" and "12." give "12". Also "1200" gives
// "12": apply it only to texts with a fraction.
void supressTrailingZeros(QVDB::String& text);
