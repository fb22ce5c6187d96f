// Texts of lengths, areas and angles in the unit formats of a drawing.
// Lengths are in drawing units, which the feet-and-inches formats read as
// inches; angles are in radians.
#pragma once

#include <QV/Base/RxObject.h>
#include <QV/Base/String.h>

// The formatting operations are static; the class and its descendants exist
// for the class registry and hold no data.
class QVUnitsFormatter : public QVRxObject {
 public:
  // Any other value is formatted as decimal; every int is a valid value.
  enum LUnits : int { kScientific = 1, kDecimal = 2, kEngineering = 3, kArchitectural = 4, kFractional = 5 };
  // Any other value is formatted as degrees.
  enum AUnits : int { kDegrees = 0, kDegMinSec = 1, kGrads = 2, kRadians = 3, kSurveyors = 4 };

  // zeroSuppress holds the DIMZIN bits: 4 no leading zero, 8 no trailing
  // zeros, bits 0-1 zero feet and inches (read as UnitsProcessingHelper
  // says). unitMode 0 is the display form, any other the input form. A null
  // separator means the default: "." for decimals, no thousands grouping.
  // With roundFirst the decimal format rounds to at most 15 decimals first.
  static QVDB::String formatL(double value, LUnits units, int precision, int zeroSuppress, int unitMode,
                              const wchar_t* decimalSeparator, const wchar_t* thousandsSeparator, bool roundFirst);
  // Engineering and architectural areas read "<in> sq. in. (<ft> sq. ft.)"
  // in decimals; the other formats as formatL.
  static QVDB::String formatArea(double value, LUnits units, int precision, int zeroSuppress, int unitMode,
                                 const wchar_t* decimalSeparator, const wchar_t* thousandsSeparator);
  // The angle is reduced to one turn first. zeroSuppress values 1 to 3 mean
  // no leading zero, no trailing zeros, or both.
  static QVDB::String formatA(double value, AUnits units, int precision, int zeroSuppress, int unitMode,
                              const wchar_t* decimalSeparator);
  // As formatA, with the angle as a fraction of a full turn in [0, 1).
  static QVDB::String _formatA(double turn, AUnits units, int precision, int zeroSuppress, int unitMode,
                               const wchar_t* decimalSeparator);

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  static QVRxClass* desc();
  // Throws: the class is abstract.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxInit(void (*)());
  static void rxUninit();
};
