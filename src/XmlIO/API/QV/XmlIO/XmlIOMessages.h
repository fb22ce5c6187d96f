// Message texts of the XML dump writer, the dump folder tree and the engine
// options.
#pragma once

namespace QVXmlIOMessages {

// Exceptions.
inline constexpr const char kWriterIsNull[] = "xmlWriter is NULL.";
inline constexpr const char kReaderIsNull[] = "xmlReader is NULL.";
inline constexpr const char kLocaleNotSupported[] = "locale not supported";
inline constexpr const char kWhileParsing[] = "While parsing ";
inline constexpr const char kBooleanExpected[] = ": value must be text node 'true|false'";
inline constexpr const char kDigitsExpected[] = ": value must be text node with digits";
inline constexpr const char kXmlLibraryMissing[] = "libxml2 could not be opened: ";

// Log formats, channel "config".
inline constexpr const char kFailedToParse[] = "Failed to parse '%s'";
inline constexpr const char kFailedToRead[] = "xmllib: failed to read %s";
inline constexpr const char kNoProgramFolder[] = "Can't find the folder of the running program";

// Log formats, channel "xml".
inline constexpr const char kCantCreateDirectory[] = "Can't create %s directory";
inline constexpr const char kFileNameTooLong[] = "File name too long";
inline constexpr const char kNotAnEarlierDump[] = "Won't replace %s: it is not an earlier XML dump of %s";
inline constexpr const char kBadFsName[] = "Name %s gives no file name of its own";
inline constexpr const char kTextReplaced[] = "Characters that XML can't hold were replaced in %s";

// The part of a dump that failed, with the system's reason, as its user is
// told (QVDwgXmlDump::failure).
inline constexpr const char kFolderNotMade[] = "the folder %s could not be made: %s";
inline constexpr const char kFileNotWritten[] = "the file %s could not be written: %s";
inline constexpr const char kSectionNotMade[] = "the folder of the section %s could not be made: %s";
// The reason for a section whose name gives no file name.
inline constexpr const char kNoNameOfItsOwn[] = "its name gives no file name of its own";

}  // namespace QVXmlIOMessages
