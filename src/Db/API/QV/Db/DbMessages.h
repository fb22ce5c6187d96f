// Message texts of the database library, defined once and used by name.
#pragma once

namespace QVDB {
namespace DbMessages {

// R2007 page compression.
inline constexpr char kWrongInputData[] = "Wrong input data.";

// Number and text conversion.
inline constexpr char kUnsupportedDoubleFormat[] = "QVDoubleToStr: unsupported format '%c'";
inline constexpr char kInvalidPow5Table[] = "Invalid Input: initPow5Values()";

// Filers and the filer controller.
inline constexpr char kNoSuchObjectInDb[] = "No such object in db";
inline constexpr char kRestypeNotFoundLog[] = "restype not found in writeRb in DbFiler";
inline constexpr char kMustBeImplemented[] = "must be implemented in filnal class !";

// Result buffers.
inline constexpr char kHandleDoesNotFit[] = "Handle no fit into buffer";

// Objects and their implementation.
inline constexpr char kObjectNotInitialized[] = "Object is not initialized.";
inline constexpr char kSomethingGoesWrong[] = "Something goes wrong";
inline constexpr char kNotInDatabase[] = "eNotInDatabase";
inline constexpr char kDbObjectPseudoConstructor[] = "QVDbObject::pseudoConstructor should be never called!";

// Object stubs: where a pending load without a loader is reported.
inline constexpr char kStubSource[] = "src/Db/StubEx";
inline constexpr int kStubGetObjectLine = 71;

// The database.
inline constexpr char kNoClassId[] = "eNoClassId";

}  // namespace DbMessages
}  // namespace QVDB
