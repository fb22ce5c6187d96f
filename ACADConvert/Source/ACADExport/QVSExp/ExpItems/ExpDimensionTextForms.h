// How a dimension text's parts, once turned into multiline-text content,
// join into the engine dimension's text: signs, brackets, underline, the
// nominal or its placeholder, the tolerance class and the deviations.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace dimension {

enum dim_text_substr_t {
  prefix = 0,
  nominal = 1,
  tolerance = 2,
  deviation = 3,
  deviationLow = 4,
  deviationHigh = 5,
  unit = 6,
  suffix = 7,
  under_dimline = 8,
};

// Tarven's deviation size classes.
enum size_defect_t {
  sizeDefect_centerAlignAndSmall = 0,
  sizeDefect_topAlign = 1,
  sizeDefect_centerAlign = 2,
  sizeDefect_bottomAlign = 3,
};

// Tarven's bracket kinds around a dimension text.
enum brackets_t { bracketsOff = 0, brackets = 1, squareBrackets = 2 };

// The sign before the value, by Tarven's sign kind; a diameter or radius
// sign is left to the engine for a measured value of its own dimension type
// (22 diametral, 23 radial).
std::wstring SignText(int signKind, bool automatic, int dimensionType, const std::wstring& otherFont,
                      wchar_t otherChar);

// The deviations (upper on top) as text: "±" and the value when they are
// symmetric, else stacked, in brackets after a shown tolerance class.
std::wstring DeviationsText(const std::wstring& upper, const std::wstring& lower, bool toleranceShown, bool limits,
                            int sizeClass);

// The two limits a typed nominal reaches by its upper and lower deviation
// (an empty one counts as 0), as Tarven shows a dimension in the limits
// form: with the most decimals of the three, no zeros at the end, and a
// decimal comma when one of them has it. None unless all three read as
// numbers; a nominal may end in a degree sign.
std::optional<std::pair<std::wstring, std::wstring>> LimitsOf(const std::wstring& nominal, const std::wstring& upper,
                                                              const std::wstring& lower);

// DIMTOLJ for a deviation size class; none for a class Tarven does not have.
std::optional<unsigned char> DeviationJustification(int sizeClass);

// What the main text is made of, each part already as content.
struct MainTextParts {
  std::wstring leading;  // the font, height and width codes every line starts with
  int bracketsKind = bracketsOff;
  bool underline = false;
  std::wstring sign;
  bool automatic = false;
  bool hasNominal = true;
  std::wstring nominal;  // the typed nominal's content
  bool toleranceShown = false;
  std::wstring toleranceClass;
  // The deviations when typed (not automatic) and there are some.
  bool hasDeviations = false;
  std::wstring upper, lower;
  bool limits = false;
  int sizeClass = sizeDefect_centerAlign;
};

// Leading codes, brackets, underline, sign, nominal or "<>", tolerance
// class, deviations, closing bracket.
std::wstring ComposeMainText(const MainTextParts& parts);

}  // namespace dimension
