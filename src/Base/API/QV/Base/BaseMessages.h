// Message texts of the runtime base library, defined once and used by name.
#pragma once

namespace QVDB {
namespace BaseMessages {

// Wide string.
inline constexpr char kNotUtf8CodepageLog[] = "Not valid codepage for conversion: %d not equal 45 (CODE_PAGE_UTF_8)";
inline constexpr char kNotUtf8Codepage[] = "Not valid codepage for conversion from UTF-8";
inline constexpr char kStringPositionOutOfRange[] = "String position out of range";
inline constexpr char kStringCountOutOfRange[] = "String count out of range";
inline constexpr char kStringBadRange[] = "String range ends before it starts";
inline constexpr char kStringFormatFailed[] = "String cannot be formatted";

// Eight-bit strings and code pages.
inline constexpr char kAnsiPositionOutOfRange[] = "AnsiString position out of range";
inline constexpr char kAnsiCountOutOfRange[] = "AnsiString count out of range";
inline constexpr char kAnsiBadRange[] = "AnsiString range ends before it starts";
inline constexpr char kAnsiNegativeLength[] = "AnsiString length is negative";
inline constexpr char kCodepageNotFoundLog[] = "Codepage not found %d";
inline constexpr char kCodepageNotFound[] = "Codepage was not found";
inline constexpr char kCannotOpenIconv[] = "Cannot open descriptor for iconv";
inline constexpr char kConversionError[] = "Error during conversion";
// The text of a wide string whose 8-bit source could not be decoded at all.
inline constexpr wchar_t kAnsiConvertFailed[] = L"<String convert from AStr goes wrong>";

// Colours.
inline constexpr char kInvalidColorIndex[] = "Invalid input: setColorIndex";
inline constexpr char kInvalidColorMethod[] = "Invalid Input: setColorMethod";

// Runtime classes and the class registry.
inline constexpr char kDoubleInsert[] = "Double insert in classMap";
inline constexpr char kClassAlreadyInitializedLog[] = "Class %s is already initialized.";
inline constexpr char kClassNotFoundByTypeLog[] = "Cannot find class with dwgType %u in CoreModule";
inline constexpr char kClassNotFoundByNameLog[] = "Cannot find class %s in CoreModule";
inline constexpr char kNoPseudoConstructor[] = "Should never have happened !";
inline constexpr char kNotApplicable[] = "eNotApplicable";
// Follows the class name in the text of an abstract class's pseudo-constructor.
inline constexpr char kPseudoConstructorCalled[] = "::pseudoConstructor should be never called!";

// Object ids.
inline constexpr char kFileNeedsRecovery[] = "File needs recovery.";

}  // namespace BaseMessages
}  // namespace QVDB
