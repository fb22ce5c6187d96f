// Message texts of the database library, defined once and used by name.
#pragma once

namespace QVDB {
namespace DbMessages {

// R2007 page compression.
inline constexpr char kWrongInputData[] = "Wrong input data.";

// Number and text conversion.
inline constexpr char kUnsupportedDoubleFormat[] = "QVDoubleToStr: unsupported format '%c'";
inline constexpr char kInvalidPow5Table[] = "Invalid Input: initPow5Values()";

// Handle tree.
inline constexpr char kHandleAlreadyExists[] = "Handle already exists.";

}  // namespace DbMessages
}  // namespace QVDB
