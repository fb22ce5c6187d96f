// Message texts of the database library, defined once and used by name.
#pragma once

namespace QVDB {
namespace DbMessages {

// R2007 page compression.
inline constexpr char kWrongInputData[] = "Wrong input data.";

// Damaged DWG input.
inline constexpr char kDwgNeedsRecovery[] = "Dwg needs recovery.";
inline constexpr char kDWGNeedsRecovery[] = "DWG needs recovery.";
inline constexpr char kFileNeedsRecovery[] = "File needs recovery.";

// File buffer. The path follows the two open texts.
inline constexpr char kCantOpenFile[] = "Can't open file. ";
inline constexpr char kCantCreateOutputFile[] = "Can't create an output file.";
inline constexpr char kReadErrorGetData[] = "Error reading .dwg: GetData";
inline constexpr char kReadErrorGetByte[] = "Error reading .dwg: GetByte";
inline constexpr char kReadErrorGetBytes[] = "Error reading .dwg: GetBytes";
inline constexpr char kWriteErrorPutByte[] = "Error writing .dwg: PutByte";
inline constexpr char kWriteErrorPutBytes[] = "Error writing .dwg: PutBytes";
inline constexpr char kWriteErrorClose[] = "Error writing .dwg: Close";
inline constexpr char kTruncateFailed[] = "Truncate failed";
inline constexpr char kCloseFailedLog[] = "Closing a file buffer failed: %s";

// Memory buffers.
inline constexpr char kOutOfRange[] = "Out of range";
inline constexpr char kMemoryStreamGetByte[] = "QVDbMemoryStream::GetByte()";
inline constexpr char kMemoryStreamGetBytes[] = "QVDbMemoryStream::GetBytes()";
inline constexpr char kMemoryStreamPutBytes[] = "QVDbMemoryStream::PutBytes()";
inline constexpr char kTruncateInappropriate[] = "Truncate() - Inappropriate call";

// Typed byte stream.
inline constexpr char kR15InvalidLoad[] = "R15: invalid load";
inline constexpr char kR15InvalidSections[] = "R15: invalid # sections.";
inline constexpr char kStringCutLog[] = "A text of %lu characters is cut to the %lu that its 16-bit count can hold";

// CRC streams.
inline constexpr char kCrcError[] = "CRC Error.";

// Paged memory stream.
inline constexpr char kPagedOutOfMemory[] = "Out Of Memory";
inline constexpr char kPagedEndOfFile[] = "End Of File";
inline constexpr char kPagedNoNextPage[] = "EndOfFile";
inline constexpr char kPagedInvalidInput[] = "Invalid Input";

// R2004 header page and page headers.
inline constexpr char kWrongFileId[] = "Wrong File ID.";

// R2004 page compression.
inline constexpr char kR32InvalidInput[] = "Invalid input.";
inline constexpr char kR32UnpackError[] = "Unpack error.";
inline constexpr char kR32CopyError[] = "Dwg object read error.";

// Number and text conversion.
inline constexpr char kUnsupportedDoubleFormat[] = "QVDoubleToStr: unsupported format '%c'";
inline constexpr char kInvalidPow5Table[] = "Invalid Input: initPow5Values()";

// Handle tree.
inline constexpr char kHandleAlreadyExists[] = "Handle already exists.";

}  // namespace DbMessages
}  // namespace QVDB
