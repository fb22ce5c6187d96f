// Message texts of the graphics interface, defined once and used by name.
#pragma once

namespace QVDB {
namespace GiMessages {

// The log channel of drawing.
inline constexpr char kChannel[] = "gi";

inline constexpr char kNoValidContext[] = "There is no a valid context.";
inline constexpr char kInvalidPropertyType[] = "Invalid input: propertyType";
inline constexpr char kDrawError[] = "Error during draw() in QVGiBaseVectorizer";
inline constexpr char kRasterImageClassName[] = "QVGiRasterImage";
inline constexpr char kInvalidInput[] = "InvalidInput";

}  // namespace GiMessages
}  // namespace QVDB
