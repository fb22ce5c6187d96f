// Message texts of the database library, defined once and used by name.
#pragma once

namespace QVDB {
namespace DbMessages {

// R2007 page compression.
inline constexpr char kWrongInputData[] = "Wrong input data.";

}  // namespace DbMessages
}  // namespace QVDB
