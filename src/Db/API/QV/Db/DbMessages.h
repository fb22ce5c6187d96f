// Message texts of the database library, defined once and used by name.
#pragma once

namespace QVDB {
namespace DbMessages {

// R2007 page compression.
inline constexpr char kWrongInputData[] = "Wrong input data.";

// Damaged DWG input.
inline constexpr char kDwgNeedsRecovery[] = "Dwg needs recovery.";
// C++ names are case-sensitive, so this and kDwgNeedsRecovery are two constants one capital pair
// apart. Their texts differ the same way, "DWG" here and "Dwg" there; taking one for the other
// still compiles and changes what is reported.
inline constexpr char kDWGNeedsRecovery[] = "DWG needs recovery.";
inline constexpr char kFileNeedsRecovery[] = "File needs recovery.";
// Objects a save conversion passes over because the read skipped them.
inline constexpr char kUnreadExtensionDictionaryLog[] =
    "The extension dictionary %llx of object %llx was not read: its entry %ls is not made";
// Takes an unsigned long long. %llx prints lower-case digits, so scale 0x2F reads 2f here, while
// the texts with %llX print the same handle as 2F; a case-sensitive search of a log has to allow
// for both.
inline constexpr char kUnreadScaleLog[] = "The scale %llx of the scale list was not read: it is passed over";

// File buffer. The path follows the two open texts.
inline constexpr char kCantOpenFile[] = "Can't open file. ";
inline constexpr char kCantCreateOutputFile[] = "Can't create an output file.";
inline constexpr char kReadErrorGetData[] = "Error reading .dwg: GetData";
inline constexpr char kReadErrorGetByte[] = "Error reading .dwg: GetByte";
inline constexpr char kReadErrorGetBytes[] = "Error reading .dwg: GetBytes";
// A write that failed, DWG or DXF alike, with why: the system's reason (a
// full disk) or one of the two below.
inline constexpr char kWriteFailed[] = "the file could not be written: %s";
// Fills the %s of kWriteFailed, which is why it starts in lower case and has no full stop: "the
// file could not be written: it is closed".
inline constexpr char kWriteFailedClosed[] = "it is closed";
// The other fixed reason for kWriteFailed. It has to stay a clause that reads on after a colon.
inline constexpr char kWriteFailedReadOnly[] = "it is open for reading only";
inline constexpr char kTruncateFailed[] = "Truncate failed";
inline constexpr char kCloseFailedLog[] = "Closing a file buffer failed: %s";

// Memory buffers.
inline constexpr char kOutOfRange[] = "Out of range";
// This text and the next two give the place and not the cause: the message is just the method's
// name.
inline constexpr char kMemoryStreamGetByte[] = "QVDbMemoryStream::GetByte()";
inline constexpr char kMemoryStreamGetBytes[] = "QVDbMemoryStream::GetBytes()";
inline constexpr char kMemoryStreamPutBytes[] = "QVDbMemoryStream::PutBytes()";
inline constexpr char kTruncateInappropriate[] = "Truncate() - Inappropriate call";

// Typed byte stream.
inline constexpr char kR15InvalidLoad[] = "R15: invalid load";
inline constexpr char kR15InvalidSections[] = "R15: invalid # sections.";
// The length comes first, then what is kept. A 16-bit count reaches 65535 at most, so a text of
// 70000 characters has to lose at least 4465. %lu wants unsigned long, which has 32 bits on 64-bit
// Windows and 64 on 64-bit Linux; a size_t needs a cast.
inline constexpr char kStringCutLog[] = "A text of %lu characters is cut to the %lu that its 16-bit count can hold";

// CRC streams.
inline constexpr char kCrcError[] = "CRC Error.";

// Paged memory stream.
inline constexpr char kPagedOutOfMemory[] = "Out Of Memory";
inline constexpr char kPagedEndOfFile[] = "End Of File";
// Differs from kPagedEndOfFile only by the missing blanks, which is what tells the two ends of
// data apart in a message.
inline constexpr char kPagedNoNextPage[] = "EndOfFile";
inline constexpr char kPagedInvalidInput[] = "Invalid Input";

// R2004 header page and page headers.
inline constexpr char kWrongFileId[] = "Wrong File ID.";

// R2004 paged sections.
inline constexpr char kSectionEndOfFile[] = "End Of File.";
// The full stop separates this from kPagedInvalidInput, "Invalid Input", of the paged memory
// stream. Trimming punctuation would make the two sources look alike.
inline constexpr char kSectionInvalidInput[] = "Invalid Input.";
inline constexpr char kSectionOutOfMemory[] = "Out of memory.";

// R2004 and later files.
inline constexpr char kExceptionInLoadingSectionLog[] = "Exception in loading section %s: %s";
// %zu takes a size_t as it is, without a cast.
inline constexpr char kLoadDataSegPrototypeLog[] = "R32FileRWManager::LoadDataSegPrototype(): %zu";
inline constexpr char kWriteSectionsMapLog[] = "R32FileRWManager::WriteSectionsMap(): %s Id = %u";
// Three numbers of three types: a signed int, an unsigned int and an unsigned long long, parted by
// tabs. The first can be negative and then prints with its sign. Passing a 32-bit value for the
// last one is undefined behaviour, so it needs a cast.
inline constexpr char kWritePagesMapLog[] = "R32FileRWManager::WritePagesMap(): %d \t %u \t %llu";

// Shared by the page coders of both generations.
inline constexpr char kInvalidInput[] = "Invalid input.";

// R2004 page compression.
inline constexpr char kR32UnpackError[] = "Unpack error.";
inline constexpr char kR32CopyError[] = "Dwg object read error.";

// Number and text conversion.
inline constexpr char kUnsupportedDoubleFormat[] = "QVDoubleToStr: unsupported format '%c'";
inline constexpr char kInvalidPow5Table[] = "Invalid Input: initPow5Values()";

// R2007 header page. Sizes, counts and offsets that do not fit the file end
// the read with the recovery text.
inline constexpr char kR21CrcMismatch[] = "CRC does not match.";
// The recovery text meant above: a size, count or offset that does not fit is reported with this,
// and a failed checksum with kR21CrcMismatch.
inline constexpr char kR21FileNeedsRecovery[] = ".dwg file needs recovery";

// R2007 paged streams and file layout.
inline constexpr char kR21UnexpectedEnd[] = "Unexpected end of file";
inline constexpr char kR21SeekInvalidInput[] = "Invalid input";
// The same words as kR21CrcMismatch without the full stop: with the stop it is the header page,
// without it a page of the paged streams.
inline constexpr char kR21PageCrcMismatch[] = "CRC does not match";
inline constexpr char kR21OutOfMemory[] = "Out of memory.";
// Word for word the text of kExceptionInLoadingSectionLog, so a log line alone does not tell which
// of the two generations was being read. A change of wording has to be made in both to keep them
// alike.
inline constexpr char kR21LoadSectionFailedLog[] = "Exception in loading section %s: %s";
// The %s takes the version asked for, as in "Saving as AC1021 is not supported".
inline constexpr char kR21WriteRefusedLog[] =
    "Saving as %s is not supported: the R2007 writer does not write a drawing's content";

// Handle tree.
inline constexpr char kHandleAlreadyExists[] = "Handle already exists.";

// Filers and the filer controller.
inline constexpr char kNoSuchObjectInDb[] = "No such object in db";
// The group code is an int, the handle an unsigned long long printed in hexadecimal: "Group 330
// refers to handle 1F, which the drawing does not hold: written as read". The reference is kept
// and not set to null, so the line warns of a dangling handle in the saved file.
inline constexpr char kDanglingReferenceWrittenLog[] =
    "Group %d refers to handle %llX, which the drawing does not hold: written as read";
inline constexpr char kRestypeNotFoundLog[] = "restype not found in writeRb in DbFiler";
inline constexpr char kMustBeImplemented[] = "must be implemented in filnal class !";

// DWG bit stream and object record streams.
inline constexpr char kDwgStreamError[] = "QVDWGStream error";
inline constexpr char kDwgObjectImproperlyRead[] = "Error_DwgObjectImproperlyRead()";
inline constexpr char kSeekOutOfRange[] = "Out of Range";
inline constexpr char kDataNeedRecovery[] = "Data need recovery.";
// The name of a status used as the text itself; kDwgNeedsRecoveryStatus and kNotInDatabase are of
// the same kind.
inline constexpr char kDataTooLarge[] = "eDataTooLarge";
// The numbers count storage units and not characters: a character above U+FFFF takes two 16-bit
// units, so a text of 40000 such characters counts 80000 and exceeds a 16-bit count, although
// 40000 would fit.
inline constexpr char kDwgTextCutLog[] =
    "A DWG text of %lu 16-bit units or bytes is cut to the %lu that its 16-bit count can hold";

// DWG file managers: the object map, the classes, the objects.
inline constexpr char kMapKeyNotFound[] = "map::at:  key not found";
inline constexpr char kDwgNeedsRecoveryStatus[] = "eDwgNeedsRecovery";
// First what was being read, then the text of the exception. Both are narrow strings; a wide one
// would need %ls.
inline constexpr char kExceptionWhileDwgInLog[] = "Exception while dwgIn of %s: %s";
// The class name, the handle, the error.
inline constexpr char kConversionOnLoadFailedLog[] =
    "The load conversion of %s %llX failed, the object stays as read: %s";
// Prints the handle in decimal, unlike kConversionOnLoadFailedLog before it and kRecordSkippedLog
// after it. Handle 0x1F reads 31 here and 1F there, so convert it before comparing log lines.
inline constexpr char kBadErrorStatusLog[] = "Get bad error status for Entity:%s Handle: %llu";
// Takes the handle, the signed offset and a reason. The three texts below are worded as such
// reasons: "Object record of handle 2A at 5120 skipped: its record holds another handle".
inline constexpr char kRecordSkippedLog[] = "Object record of handle %llX at %lld skipped: %s";
inline constexpr char kRecordHandleMismatch[] = "its record holds another handle";
// Speaks of a duplicate: the handle turned up in an earlier record. kRecordHandleMismatch is
// another case, where the handle looked for and the one found in the record differ.
inline constexpr char kRecordHandleRepeated[] = "its handle was met before";
inline constexpr char kRecordOutsideFile[] = "the record does not fit the file";
inline constexpr char kMapWithoutEndLog[] = "The object map ends at the end of its section without a closing page";
// %u takes an unsigned int; a container's size() is wider on 64-bit systems and has to be cast.
inline constexpr char kLoadersLeftLog[] = "%u objects were left unread when the object pass ended";

// R14 to R2000 files.
inline constexpr char kR15InvalidSectionAddress[] = "R15: invalid section address.";
inline constexpr char kR15InvalidAddress[] = "R15: invalid address";
inline constexpr char kExceptionInLoadObjectsR15Log[] = "Exception in LoadObjects R15 %s";
inline constexpr char kSectionOutsideFileLog[] = "The section %s lies outside the file and is not read";
inline constexpr char kPreviewDamagedLog[] = "The preview is damaged and not read: %s";
inline constexpr char kSecondHeaderDamagedLog[] = "The second file header is damaged and not read: %s";
inline constexpr char kR15InvalidSecondHeader[] = "R15: invalid second file header.";
inline constexpr char kR15InvalidPreview[] = "R15: invalid preview entry.";
// The text itself names the two versions the writer can make, so it has to be edited together with
// the writer if that range changes. The %s holds the version that was refused.
inline constexpr char kR15WriteRefusedLog[] =
    "Saving as %s is not supported: the R14 to R2000 writer writes AC1014 and AC1015 files only";
// The handle, the offset.
inline constexpr char kR15RecordBeyondMapLog[] =
    "The record of handle %llX would start at %lld, beyond what the object map of an R14 to R2000 file can "
    "address: the save is not written";

// The table's class, the record's name, the name it would take.
inline constexpr char kR14NameTakenLog[] =
    "Saving as AC1014 is not supported for this drawing: in %s the name %s would become %s, which another record "
    "holds, and R14 names are not made unique yet";
// %x adds no prefix, which is why "0x" stands in the text: flags of 3 read "security flags 0x3".
// The argument is an unsigned int.
inline constexpr char kSaveProtectionRefusedLog[] =
    "Saving refused: the drawing asks for a password or a signature (security flags 0x%x), which the writer "
    "does not add";

// Result buffers.
inline constexpr char kHandleDoesNotFit[] = "Handle no fit into buffer";
inline constexpr char kInvalidResBufGet[] = "invlalid use of get method of ResBufHelper";
inline constexpr char kInvalidGroupCodeCopy[] = "Invlid gcode";
// "Invalid Execution. Expected restype <code>, got <code>"; "none" stands for
// the code when the chain ends.
inline constexpr char kInvalidExecution[] = "Invalid Execution. Expected restype ";
// The middle of a message put together from pieces: kInvalidExecution, the code expected, this,
// the code found. Its comma and both blanks are needed, or the numbers run into the words:
// "Expected restype 40, got 10".
inline constexpr char kInvalidExecutionGot[] = ", got ";
// Takes the place of the second number: "Invalid Execution. Expected restype 40, got none".
inline constexpr char kNoNextRestype[] = "none";

// The internal-error line of an operation that then fails with its own
// exception.
inline constexpr char kInternalErrorLog[] = "A fatal error occured in %s() at %s:%d";

// Objects and their implementation.
inline constexpr char kObjectNotInitialized[] = "Object is not initialized.";
inline constexpr char kSomethingGoesWrong[] = "Something goes wrong";
inline constexpr char kNotInDatabase[] = "eNotInDatabase";
// The class name is written into the text and not filled in, so a class with such a message needs
// a constant of its own, as the entity, curve, symbol table and iterator classes below have.
inline constexpr char kDbObjectPseudoConstructor[] = "QVDbObject::pseudoConstructor should be never called!";

// Entities and object iterators.
inline constexpr char kEntityPseudoConstructor[] = "QVDbEntity::pseudoConstructor should be never called!";
inline constexpr char kEntityDatabaseIsNull[] = "Database is null";
inline constexpr char kWrongDatabase[] = "eWrongDatabase";
inline constexpr char kViewportDrawNotCalled[] = "The method should not be called";
inline constexpr char kTransformNotImplementedLog[] = "transformBy() is not implemented in %s";
inline constexpr char kMissingLayerLog[] = "Missing layer, think how to avoid this";
// The quotes around %s show where the layer name starts and ends, which matters for names with
// blanks at either end. The missing layer is not created: the entity moves to layer 0, so its look
// may change.
inline constexpr char kMissingLayerUsesZeroLog[] = "The layer \"%s\" is not in the layer table; the entity goes on layer 0";
inline constexpr char kUnsupportedEntityGroupLog[] = "The entity group %d is not supported and is skipped";
// The type comes before the handle, an int and then an unsigned long long. A save that meets such
// a type goes on, with 0 in its place.
inline constexpr char kPlotStyleTypeWrittenAsZeroLog[] =
    "The plot-style name type %d of the entity of handle %llX has no DWG form; it is written as 0";
// %d is signed, so a negative number that is no valid weight is shown as it was read, for example
// -7.
inline constexpr char kUnknownLineWeightLog[] = "The line weight %d is no weight of the table; it is read as by layer";
inline constexpr char kInvalidResBufLog[] = "eInvalidResBuf: %llu";
inline constexpr char kInvalidRestype[] = "Invalid restype";
inline constexpr char kConvertOnLoadErrorLog[] = "Error occured in convertOnLoad: %s";
// %08X pads to eight digits, so each byte of the word keeps its place: 0x00000107 prints as
// 00000107 and not as 107. The word is an unsigned int, the handle an unsigned long long.
inline constexpr char kUnknownColorMethodLog[] =
    "The colour word %08X of the entity of handle %llX has no valid method; its index is kept";

// Curves.
inline constexpr char kCurvePseudoConstructor[] = "QVDbCurve::pseudoConstructor should be never called!";

// Lightweight polylines.
inline constexpr char kPlineIndexOutOfRange[] = "Invalid index";
// Differs from kPlineIndexOutOfRange, "Invalid index", by one capital. The pair tells a wrong
// index for a width from other wrong indexes.
inline constexpr char kPlineWidthIndex[] = "Invalid Index";
// The wording speaks of more than the count, so it does not fit an index equal to the count: with
// 4 points, 4 is the place after the last one and 5 lies beyond it.
inline constexpr char kPlineInsertBeyondEnd[] = "Index more then points count";
inline constexpr char kPlineZeroLengthSegmentLog[] = "This is a zero-length segment.";
// One vertex makes no segment, which is another case than the zero-length segment above, where two
// vertices coincide, and than kPlineNoVerticesLog, where there is none.
inline constexpr char kPlineSingleVertexLog[] = "This is a single vertex polyline.";
inline constexpr char kPlineNoVerticesLog[] = "This entity has no vertices.";
// The order of arguments is handle, vertices, bulges, identifiers, widths. The counts are ints, so
// a negative count from a damaged record is shown as negative.
inline constexpr char kPlineCountsBeyondDataLog[] =
    "The lightweight polyline of handle %llX names %d vertices, %d bulges, %d identifiers and %d widths, more than "
    "its data holds";
// Here the vertices come last, after bulges, identifiers and widths, while
// kPlineCountsBeyondDataLog has them first. The four counts are all ints, so the compiler does not
// notice a wrong order. For 9 bulges, no identifiers, 4 widths and 4 vertices pass the handle, 9,
// 0, 4, 4.
inline constexpr char kPlineCountsBeyondVerticesLog[] =
    "The lightweight polyline of handle %llX names %d bulges, %d identifiers and %d widths for %d vertices";

// Multi-line texts.
inline constexpr char kMTextColumnsBeyondDataLog[] =
    "The multi-line text of handle %llX names %d column heights, more than its data holds";
// The handle is that of the entity outside the block and not that of the text naming it. The
// entity is left alone, since it belongs to another block.
inline constexpr char kMTextForeignEntityLog[] =
    "The entity of handle %llX lies outside the block of the multi-line text that names it: it stays";

// Tolerances.
inline constexpr char kFcfMissingDimStyleLog[] =
    "The tolerance of handle %llX names the dimension style \"%ls\", which the drawing lacks: it keeps none";
// %ls needs a const wchar_t*. A narrow string passed here is undefined behaviour, not just a
// garbled name.
inline constexpr char kLeaderMissingDimStyleLog[] =
    "The leader of handle %llX names the dimension style \"%ls\", which the drawing lacks: it keeps none";
// The same shape as the two texts before it, handle and wide name, but what is missing is a block
// and not a dimension style.
inline constexpr char kDimContextMissingBlockLog[] =
    "The dimension context data of handle %llX names the block \"%ls\", which the drawing lacks: it keeps none";
inline constexpr char kFcfExpectedDimStyle[] = "expected to get a QVDbDimStyleTableRecord";

// POLYLINE records and the entities that follow them in DXF.
inline constexpr char kNotValidSubentityLog[] = "Not valid subentity passed for $%s";
// Three strings: the dropped record, the one it follows, and the reason, for which the four
// clauses below are worded: "A LINE record after a VERTEX is dropped: it does not end the
// polyline's entities".
inline constexpr char kPolylineRecordDroppedLog[] = "A %s record after a %s is dropped: %s";
inline constexpr char kPolylineDropNotEntity[] = "it is not an entity";
inline constexpr char kPolylineDropNoBlock[] = "neither the polyline nor its block takes it";
// Speaks of the closing SEQEND record, with which DXF ends the vertices of a POLYLINE.
inline constexpr char kPolylineDropNotSeqEnd[] = "it does not end the polyline's entities";
inline constexpr char kPolylineDropOutsideDatabase[] = "it is not in the polyline's database";
// Polygon meshes.
inline constexpr char kMeshVertexTypeInvalid[] = "Invalid Input";
// Block references (INSERT): one bad reference never fails a drawing.
inline constexpr char kInsertMissingBlockLog[] = "An INSERT names the block \"%s\", which the drawing lacks: its block stays null";
// The outcome differs from kInsertMissingBlockLog: there the reference stays and has a null block,
// here the whole INSERT is left out.
inline constexpr char kInsertWithoutBlockLog[] = "The INSERT of handle %llX is left out: its block does not open";
// Shaped like kPolylineRecordDroppedLog, but the preceding record is fixed as INSERT, so it takes
// two strings: the dropped record and the reason. The two clauses below serve as reasons.
inline constexpr char kInsertRecordDroppedLog[] = "A %s record after an INSERT is dropped: %s";
inline constexpr char kInsertDropNotEntity[] = "it is not an entity";
inline constexpr char kInsertDropNotSeqEnd[] = "it does not end the reference's attributes";
// Solids, bodies and surfaces: their modeler geometry and the bridge to the
// geometric kernel.
inline constexpr char kGmkAcisImportErrorLog[] = "Get error from gmk converter for ACIS";
inline constexpr char kGmkUnknownDrawTypeLog[] = "Get unknown type for model draw";
// Two answers contradict each other here: the item's type says solid, yet dynamic_cast gives null.
// kGmkAssemblyCastLog is the same case for assemblies, while kGmkUnsupportedItemLog is about a
// type that is not handled.
inline constexpr char kGmkSolidCastLog[] = "Get item type solid, but cannot dynamic cast";
inline constexpr char kGmkAssemblyCastLog[] = "Get item type assembly, but cannot dynamic cast";
inline constexpr char kGmkUnsupportedItemLog[] = "Get item with unsupported type";
inline constexpr char kGmkSilhouetteFailedLog[] = "Fail to generate Silhouette curves";
// The system variable is named inside the text, here and in the DXF counterpart below. Renaming
// the variable means editing both, because nothing ties the strings to it.
inline constexpr char kEmptyAcisDwgLog[] =
    "The ACIS data is empty. Enable sysvar 'AllowSavingEmptyAcisObjects' for saving with empty data";
inline constexpr char kEmptyAcisDxfLog[] =
    "The Acis data is empty. Enable sysvar 'AllowSavingEmptyAcisObjects' for saving in with empty data";
inline constexpr char kAcisConvertFailedLog[] = "Failed to convert model for %s";
// The body is lost in the output, which gets an empty one. kAcisKeptUnreadLog below reports the
// milder case, in which the bytes stay in the object.
inline constexpr char kAcisNotWrittenLog[] =
    "The SAB body of a %s cannot be read; DXF gets an empty body for it";
inline constexpr char kAcisReadErrorLog[] = "Error while reading ACIS entity";
// Takes the class name, the handle and the number of bytes kept. Nothing of the body is dropped,
// so its data can still be passed on although it was not understood.
inline constexpr char kAcisKeptUnreadLog[] =
    "The SAB body of a %s of handle %llX cannot be read (it has no end marker); it keeps the %llu bytes of its "
    "record as they are";
// The counterpart of kAcisKeptUnreadLog for a target that needs the end marker: the bytes cannot
// be passed on there, so the body becomes empty. It takes no byte count, just the class name and
// the handle.
inline constexpr char kAcisUnboundedNotWrittenLog[] =
    "The SAB body of a %s of handle %llX has no end marker, which this file needs; it gets an empty body";
inline constexpr char kAcisWorldDrawFailedLog[] = "Fail to WorldDraw model";
// One line for two causes, a vertex number outside the range or a damaged face list, so the log
// does not say which it was. The %u is the number of vertices the mesh has.
inline constexpr char kSubDMeshMalformedLog[] =
    "Mesh %llX names vertices outside its %u or has a damaged face list: it is neither drawn nor exploded";
inline constexpr char kAcisNoChangeGuidLog[] = "Cannot find ACAD_OBJECT_CHANGE_GUID for convert";
inline constexpr char kAcisVersionUnknownLog[] = "Fail to determinate version for valid version write acis";
inline constexpr char kAcisVersionInvalid[] = "Not valid dwg version";
// The count is signed, so a damaged record may read "counts -1". The %s after it is what is
// counted and has to be a plural noun to fit the sentence.
inline constexpr char kAcisCountBeyondDataLog[] =
    "The modeler data of the entity of handle %llX counts %lld %s, more than its record holds";
inline constexpr char kSurfaceAsProxyLog[] = "Surface will be loaded as proxy";
// The size named by the record is signed and the room left unsigned. Both are bits and not bytes:
// 100 bits left are 12 whole bytes and 4 bits.
inline constexpr char kSubEntitySizeBeyondDataLog[] =
    "A sub-entity record of %lld bits does not fit the %llu bits left of its surface's record";
inline constexpr char kSubEntityClassUnknownLog[] =
    "A sub-entity record names class number %d, which the drawing does not define; no entity is made";
// Not the case of kSubEntityClassUnknownLog: there the drawing does not define the class number,
// here the record names a kind that the engine has no class for.
inline constexpr char kSubEntityKeptNoneLog[] =
    "A sub-entity record of number %d names a kind the engine does not build; its data is skipped";
// Holds the two counts and no handle, so the line by itself does not lead to the surface
// concerned.
inline constexpr char kLoftCountsBeyondDataLog[] =
    "A lofted surface counts %d cross sections and %d guides, which its record cannot hold";
inline constexpr char kWireBodyWrongVertexLog[] = "Error in QVDbSurfaceImpl::convert3d2SAT, wrong dynamic cast";
inline constexpr char kWireBodyHeaderOverflow[] = "FormatHEADER: buffer overflow";
inline constexpr char kWireBodySegmentOverflow[] = "FormatVEC: buffer overflow";
// Differs from kWireBodyHeaderOverflow, "FormatHEADER", by letter case alone. A search that
// ignores case finds both the plain and the spline header.
inline constexpr char kWireBodySplineHeaderOverflow[] = "FormatHeader: buffer overflow";
inline constexpr char kWireBodySplineEndOverflow[] = "FormatENDOFSAT: buffer overflow";
// Texts, traces, vertices and underlay references.
inline constexpr char kNoDatabase[] = "No database";
inline constexpr char kTextStyleNotOpened[] = "cant get a QVDbTextStyleTableRecord";
inline constexpr char kBigFontIgnoredLog[] = "got a big font %s, ignoring it";
// The ID is printed in decimal, unlike the handle in kTextStyleMissingOnSaveLog below.
inline constexpr char kWrongTextStyleIdLog[] = "wrong text style ID %llu";
// The code page falls back to the drawing's because the style cannot be asked for its own. The
// text is still written, but a code page holds a limited set of characters, so one for another
// script may not fit.
inline constexpr char kTextStyleMissingOnSaveLog[] =
    "The text style of the text of handle %llX does not open; its text is written in the drawing's code page";
inline constexpr char kTraceInvalidIndex[] = "InvalidIndex";
// States the valid range, the four corners 0 to 3. It has to stay in step with the number of
// points.
inline constexpr char kTraceOcsInvalidIndex[] = "Invalid index. Must be between 0 and 3.";
inline constexpr char kVertexPseudoConstructor[] = "QVDbVertex::pseudoConstructor should be never called!";
inline constexpr char kUnderlayReferencePseudoConstructor[] =
    "QVDbUnderlayReference::pseudoConstructor should be never called!";
// The text of the underlay reference's accessors, with the accessor's name.
inline constexpr char kMethodNotImplemented[] = "The method %s() is not implemented.";
// The text of the geographic map image's operations, with the operation's name.
inline constexpr char kMapMethodNotImplemented[] = "The method %s is not implemented.";

// OLE frames.
inline constexpr char kOle2FrameDwgInError[] = "Error thrown in QVDbOle2FrameImpl::dwgInFields";
// The DXF twin of kOle2FrameDwgInError; the method's name at the end tells which of the two reads
// failed.
inline constexpr char kOle2FrameDxfInError[] = "Error thrown in QVDbOle2FrameImpl::dxfInFields";
inline constexpr char kOleImproperlyRead[] = "Dwg Object Improperly Read";
inline constexpr char kOleEndOfFile[] = "eEndOfFile";
// Takes the group code met, the handle and the bytes outstanding. A group 0, which starts the next
// DXF record, gives "A group 0 stands where the OLE frame of handle 2C still owes 128 bytes": the
// data ended too early.
inline constexpr char kOleChunkMissing[] = "A group %d stands where the OLE frame of handle %llX still owes %u bytes";

// Viewports and the entities of documentation views.
inline constexpr char kSetSunEraseOldNotImplemented[] = "The method setSun(eraseOldSun) is not implemented.";
inline constexpr char kInvalidClipSize[] = "Invalid width or height of clip.";
inline constexpr char kInvalidResbuf[] = "Invalid resbuf";
inline constexpr char kDxfGeometryLostLog[] = "some geometry will be lost in dxf";

// 3D faces.
inline constexpr char kFaceInvalidIndex[] = "invalid index > 3";

// Colours.
inline constexpr char kColorIndexReplacedLog[] = "The colour index %d has no colour; it is read as 256 (by layer)";
inline constexpr char kColorSectionDamagedLog[] =
    "The colour section of the object of handle %llX is short or of the wrong types and is left as it is";
inline constexpr char kObjectIteratorPseudoConstructor[] =
    "QVDbObjectIterator::pseudoConstructor should be never called!";
inline constexpr char kNullObjectPointerError[] = "Null object pointer error";

// Object stubs: where a pending load without a loader is reported.
inline constexpr char kStubSource[] = "src/Db/StubEx";
// A fixed number and not __LINE__, so it stays the same when the code around the reporting place
// moves. Together with kStubSource it fits the "%s:%d" of kInternalErrorLog: "src/Db/StubEx:71".
// The type is int to match %d.
inline constexpr int kStubGetObjectLine = 71;

// Extended data: iterators, store and the objects' extended data. (Their
// "eInvalidGroupCode" is kInvalidGroupCode, shared with the xrecords.)
inline constexpr char kInvalidDataStartLog[] = "Invalid data start: %u, end: %u";
// Equal to kInvalidDataStartLog except for the blank at the end, which is hard to see in a log and
// vanishes if lines are trimmed.
inline constexpr char kInvalidDataStartPointLog[] = "Invalid data start: %u, end: %u ";
inline constexpr char kBadDxfCodeInXData[] = "Bad Dxf code in Xdata";
inline constexpr char kBadXDataHandleLog[] = "Error while getting handle for xdata";
inline constexpr char kBadAsciiHandle[] = "return bad ascii handle";
inline constexpr char kXDataIteratorPseudoConstructor[] = "QVXDataIterator::pseudoConstructor should be never called!";
inline constexpr char kRegappIdNotFound[] = "eRegappIdNotFound";
// In extended data, group 1001 carries the name of the registered application and the values after
// it belong to that application. A chain that starts with a value group therefore has no owner for
// it.
inline constexpr char kXDataFirstItemLog[] =
    "The first element in the resbuf chain must be a 1001 group code for Xdata";
inline constexpr char kNotValidXDataForSet[] = "Not valid Xdata for set";
inline constexpr char kXDataLimitExceededLog[] = "Limit of Xdata is exceeded for %s";
inline constexpr char kXDataSetLog[] = "The new Xdata for %s was set";
// Gives the application by name. kXDataUnknownAppLog below gives it by handle, in hexadecimal.
inline constexpr char kXDataAppRefusedLog[] = "Xdata of the application '%s' names no registered application; it is not stored";
// One item that does not fit costs the whole set: the data is not stored in part. The %s names
// whom the data is for and not the item.
inline constexpr char kXDataItemRefusedLog[] = "An item of the Xdata for %s does not fit its encoding; the data is not stored";
inline constexpr char kXDataDxfWriteLog[] = "Invalid Group Code when writing XData to DXF.";
inline constexpr char kXDataUnknownAppLog[] = "Xdata of the unknown application %llX skipped";
// The size is in bytes, and the line gives neither the object nor the application.
inline constexpr char kXDataBeyondDataLog[] = "Xdata block of %u bytes is longer than the data left";

// Hyperlinks.
inline constexpr char kHyperlinkCollectionPseudoConstructor[] =
    "QVDbHyperlinkCollection::pseudoConstructor should be never called!";
inline constexpr char kEntityHyperlinkPEPseudoConstructor[] =
    "QVDbEntityHyperlinkPE::pseudoConstructor should be never called!";

// Symbol-name utilities.
inline constexpr char kCannotGetRecordId[] = "Cannot get RecordId";

// The database.
inline constexpr char kNoClassId[] = "eNoClassId";
// R12 drawings have no dictionaries, so a missing one need not mean damage; the text leaves both
// readings open.
inline constexpr char kNoGroupDictionaryLog[] = "No ACAD_GROUP dictionary, file is broken or it is R12";
inline constexpr char kNoNamedObjectsDictionaryLog[] = "No m_NamedObjectsDictId, file is broken or it is R12";

// System variables. The refusals are followed by ": " and the variable's name.
inline constexpr char kSysVarNoValue[] = "No value given";
// Followed by the separator and the name, it reads "The value is not of the variable's kind:
// LTSCALE". It has no full stop for that reason.
inline constexpr char kSysVarValueOfOtherKind[] = "The value is not of the variable's kind";
// For variables that refer to an object: "The object is not of the variable's class: CLAYER", when
// what is given is not a layer.
inline constexpr char kSysVarObjectOfOtherClass[] = "The object is not of the variable's class";

// The default drawing and the repairs after reading.
inline constexpr char kInitLayoutInvalidName[] = "initLayout: eRenameInvalidLayoutName";
// Two unsigned long arguments, the first in decimal and the second in hexadecimal. An id of 0x1F
// passed for both reads "31:1F".
inline constexpr char kBlockRecordNotOpenedLog[] = "Can't open BlockTableRecord with Id = %lu:%lX";
inline constexpr char kFileMayRequireRecoveryLog[] = "The file may require recovery";
// The named-objects dictionary is the root from which the other dictionaries, the layouts' among
// them, are reached; without it the repairs have no place to start.
inline constexpr char kNothingRepairedLog[] =
    "The drawing read has no named-objects dictionary: its tables and layouts are not repaired";
inline constexpr char kCannotSetCannoscale[] = "setCannoscale: eNotApplicable";

// Multileader and table styles.
inline constexpr char kMLeaderStyleNoDatabase[] = "QVDbMLeaderStyle::setDatabaseDefaults: database is null";
inline constexpr char kTableStyleNoOwner[] = "QVDbTableStyle::getName: eOwnerNotSet";
// There is an owner, but of the wrong class. kTableStyleNoOwner is the case before it, a style
// that has no owner yet.
inline constexpr char kTableStyleBadOwner[] = "QVDbTableStyle::getName: eInvalidOwnerObject";
inline constexpr char kTableStylePostInvalidName[] = "QVDbTableStyle::postTableStyleToDb: eInvalidInput";
inline constexpr char kTableStyleNoDatabase[] = "QVDbTableStyleImpl::setDatabaseDefaults: eNoDatabase";

// Cell style maps. The handle, then the block's name.
inline constexpr char kCellStyleMapBlockWithoutStyleLog[] =
    "cell style map %llX: a %s block before the first cell style is passed over";

// Multiline styles.
inline constexpr char kMlineStyleLinetypeNotInTableLog[] =
    "A multiline style element's linetype %llX is no record of the linetype table; it is saved as Continuous";

// Multilines.
inline constexpr char kMlineNoStandardStyleLog[] =
    "A multiline read from DXF names no style and the drawing has no \"Standard\" multiline style: it keeps none";
// The element segments found, the lines there should be, and how many are taken: "holds 5 element
// segments for 3 lines: the drawing takes the first 3". The surplus is passed over and the vertex
// stays.
inline constexpr char kMlineVertexOverLineCountLog[] =
    "A multiline vertex holds %u element segments for %u lines: the drawing takes the first %u";

// Hatches.
inline constexpr char kHatchEvaluationFailedLog[] = "A hatch could not be evaluated (%s): it draws what it holds";

// Multiple inserts.
inline constexpr char kMInsertCopiesCappedLog[] =
    "A multiple insert of %u rows and %u columns draws its first %u copies only";

// Shapes.
inline constexpr char kShapeSetNameLog[] = "error in QVDbShape::setName, audit needed";

// Symbol tables and their records.
inline constexpr char kNoDatabaseError[] = "eNoDatabase";
// Dimension variables and their override lists.
inline constexpr char kDimMissingBlockLog[] =
    "The dimension of handle %llX names the block \"%ls\", which the drawing lacks: it keeps none";
// A missing style is replaced by the standard one, whereas kDimMissingBlockLog leaves the
// dimension without a block.
inline constexpr char kDimMissingStyleLog[] =
    "The dimension of handle %llX names the dimension style \"%ls\", which the drawing lacks: it takes the standard "
    "style";
inline constexpr char kInvalidDimResbufLog[] = "Invalid resbuf in QVDimensionInfo";
// The same letters as kInvalidResbuf of the viewports, so the text alone does not show which of
// the two was raised.
inline constexpr char kInvalidDimResbuf[] = "Invalid resbuf";
inline constexpr char kBadResbufSequence[] = "Bad resbuf sequence";
// An xrecord of an unexpected kind is neither read nor dropped: it stays with the dimension
// unchanged, so no data is lost in a save.
inline constexpr char kDimRoundTripKeptLog[] =
    "The round-trip xrecord of the dimension of handle %llX is not of the kind expected: it is kept as it is";
// Two handles of one type, the dimension's first and then that of the listed object. Swapped
// arguments compile and blame the wrong one. The object survives because it is not part of the
// dimension's own block.
inline constexpr char kDimStruckEntityKeptLog[] =
    "The dimension of handle %llX lists the object %llX for erasing, which is no entity of its block: it is kept";
inline constexpr char kPointRefChainBeyondDataLog[] =
    "A chain of object snap point references runs beyond the data of its record";
inline constexpr char kDimAssocGroupsSkippedLog[] =
    "The dimension associativity object of handle %llX holds %s: those groups are skipped";
// The number is the whole count and not the surplus. 255 is the most that one byte can count: a
// table with 300 extra ids loses the last 45.
inline constexpr char kDimStyleIdsCutLog[] =
    "Dimension style table %llX holds %u extra ids; a DWG file keeps the first 255";
inline constexpr char kNotThatKindOfClass[] = "eNotThatKindOfClass";
inline constexpr char kEmptyRecordName[] = "eEmptyRecordName";
inline constexpr char kRecordNameIsEmpty[] = "Record name is empty";
inline constexpr char kSymbolTablePseudoConstructor[] = "QVDbSymbolTable::pseudoConstructor should be never called!";
inline constexpr char kSymbolTableIteratorPseudoConstructor[] =
    "QVDbSymbolTableIterator::pseudoConstructor should be never called!";
inline constexpr char kInvalidIndex[] = "Invalid index.";
inline constexpr char kWrongSequence[] = "wrong sequence";
inline constexpr char kSomethingWrongWithRecordLog[] = "Something wrong with SymbolTableRecord";
inline constexpr char kTableIsNullLog[] = "Table is nullptr";
inline constexpr char kInvalidSymbolTableName[] = "Invalid Symbol Table name";
inline constexpr char kInvalidDrawing[] = "eInvalidDrawing";
inline constexpr char kInvalidKey[] = "Invalid key";
// The form of kInvalidKey with the key in it, in decimal.
inline constexpr char kInvalidKeyLog[] = "Invalid key %llu";
inline constexpr char kSlotCountBeyondDataLog[] =
    "The table of handle %llX names %u records, more than its data holds";
// The count is a signed int, while kSlotCountBeyondDataLog above takes an unsigned one.
inline constexpr char kOrthoOriginsBeyondDataLog[] =
    "The UCS of handle %llX names %d orthographic origins, more than its data holds";
inline constexpr char kBadSequence[] = "Bad sequence";
inline constexpr char kKeyNotFound[] = "eKeyNotFound";
inline constexpr char kInvalidInputStatus[] = "eInvalidInput";

// Layouts and their viewports.
inline constexpr char kActiveViewportIsNotSetLog[] = "ActiveViewport is not set";
// Lacks the "is" of the text before it; the two are separate messages about the same condition.
inline constexpr char kActiveViewportNotSetLog[] = "ActiveViewport not set";
inline constexpr char kActiveViewportNotListedLog[] = "active viewport Id is not contained in viewport list";
// This text and the next two are status names. They part three refusals of a rename: the
// model-space layout, a name that is not valid, and a name already in use.
inline constexpr char kRenameIsModelSpace[] = "eRenameIsModelSpace";
inline constexpr char kRenameInvalidLayoutName[] = "eRenameInvalidLayoutName";
inline constexpr char kRenameLayoutAlreadyExists[] = "eRenameLayoutAlreadyExists";
inline constexpr char kViewportsBeyondDataLog[] =
    "The layout of handle %llX names %d viewports, more than its data holds";

// Xrecords and extended data.
inline constexpr char kXrecordRbSize[] = "Error in Xrecord getRbSize";
inline constexpr char kInvalidGroupCode[] = "eInvalidGroupCode";
inline constexpr char kXrecordIteratorPseudoConstructor[] =
    "QVDbXrecordIterator::pseudoConstructor should be never called!";
// The length is a size_t and the object a decimal unsigned long long, so object 0x2F appears as
// 47.
inline constexpr char kDxfStringTooLongLog[] = "DXF string too long (%zu), truncating to chunks. Obj: %llu";

// Dictionaries.
inline constexpr char kDatabaseIsNull[] = "database() is null";
inline constexpr char kInvalidResbufInDictionary[] = "Invalid resbuf in Dictionary";

// Typed opens of object ids.
inline constexpr char kEpicFail[] = "epic fail";
inline constexpr char kCastInOpenObjectLog[] = "Cast resulted in nullptr in openObject";
// Names safeOpenObject where the text above names openObject; that word tells which typed open
// gave null. In both cases the object was of another class than the one asked for.
inline constexpr char kCastInSafeOpenObjectLog[] = "Cast resulted in nullptr in safeOpenObject";

// Entity containers.
inline constexpr char kContainerAppendNotInDatabase[] = "QVDbEntityContainer::append: eNotInDatabase";
inline constexpr char kContainerAppendNullEntity[] = "QVDbEntityContainer::appendEntity: eNullObjectPointer";
inline constexpr char kContainerOwnerNotInDatabase[] = "QVDbEntityContainer::appendObject: eOwnerNotInDatabase";
inline constexpr char kContainerAlreadyInDb[] = "QVDbEntityContainer::appendObject eAlreadyInDb";
// Three texts report an item that does not open: this one in lower-case hexadecimal with a blank
// at either end, kFailToOpenItemLog the same without the blanks, and kDxfFailToOpenItemLog in
// decimal. Item 0x1F reads 1f, 1f and 31.
inline constexpr char kContainerFailToOpenItemLog[] = " fail to open item %llx ";
inline constexpr char kContainerInsertNotInDatabase[] = "QVDbEntityContainer::insertAt: eNotInDatabase";
inline constexpr char kContainerInsertOwnerNotInDatabase[] = "QVDbEntityContainer::insertAt: eOwnerNotInDatabase";
inline constexpr char kShellFacesDamagedLog[] = "The face list of a shell is damaged at face %d: its solids end there";
// The owner's handle comes first and then that of the object dropped. Both are %llX, so their
// order is not checked by the compiler.
inline constexpr char kContainerForeignIdLog[] =
    "The entity list of the object of handle %llX drops the object %llX, which is no entity";
inline constexpr char kContainerCountBeyondDataLog[] =
    "The object of handle %llX names %u owned entities, more than its data holds";
// For a chain that loops. With A, B, C and then B again, the second handle is that of B and the
// list keeps A, B, C. Without an end at the first repeat, a walk along the chain would not finish.
inline constexpr char kContainerChainRepeatsLog[] =
    "The entity chain of the object of handle %llX comes back to the entity %llX; it ends there";

// Blocks: block table records, the block table, block begin and end.
inline constexpr char kNullBlockTableId[] = "Null object Id QVDbBlockTable";
inline constexpr char kDuplicateRecordName[] = "DuplicateRecordName";
inline constexpr char kBadSequense[] = "bad sequense";
inline constexpr char kEntityNotExistedLog[] = "An entity with handle %llu isn't existed";
inline constexpr char kFailToOpenItemLog[] = "fail to open item %llx";
inline constexpr char kUnknownErrorLog[] = "Unknown error";
// The entity comes before the block, both in decimal. kCantDrawEntityInBlockLog below is the form
// without the entity's number.
inline constexpr char kCantDrawEntityLog[] = "Can't draw entity %llu in block %llu";
inline constexpr char kCantDrawEntityInBlockLog[] = "Can't draw entity in block %llu";
inline constexpr char kBlockDrawingTooDeepLog[] =
    "Block %llu is nested more than %u levels deep; it is not drawn further";
// A cycle, such as block A holding an insert of B and B one of A. kBlockDrawingTooDeepLog above is
// about nesting that goes too deep, which can happen without any block repeating.
inline constexpr char kBlockDrawnAgainLog[] = "Block %llu refers to itself; it is not drawn again inside itself";
inline constexpr char kNotBlockTableRecordLog[] = "Object with ID %llu is not BlockTableRecord";
inline constexpr char kCantOpenObjectLog[] = "Can't open object with ID %llu";
inline constexpr char kCantGetTableRecordLog[] = "Can't get table record";
// The size is signed, so a negative one from a damaged record shows as such.
inline constexpr char kPreviewBeyondDataLog[] =
    "The block record of handle %llX names a preview of %d bytes, more than its data holds";
inline constexpr char kReferenceListBeyondDataLog[] =
    "The reference list of the block record of handle %llX runs past its data";
inline constexpr char kBlockNameMissingLog[] = "A BLOCK without a name is read as the block %s";
inline constexpr char kMTextFieldFailedLog[] = "Failed to evaluate field TEXT for MText.";
// First the block's name, then why the table refused it, for instance a status text such as
// kDuplicateRecordName.
inline constexpr char kBlockAddRefusedLog[] = "The block %s is not taken by the block table: %s";
inline constexpr char kBlockDefinitionLostLog[] = "The BLOCK of the name %s has no block record to go to";

// DWG writing.
inline constexpr char kRecordTooLargeLog[] = "The record of handle %llX holds %llu bytes, more than version %d can hold";
inline constexpr char kRecordOffsetTooLargeLog[] =
    "The record of handle %llX would start at %lld, beyond what the object map can hold";
// The class number is given on saving, since the drawing had no entry for the class when the save
// began. The name is a narrow string, the number an unsigned int.
inline constexpr char kClassListedOnSaveLog[] = "The class %s was not listed; it is saved as class %u";
inline constexpr char kObjectsOfErasedOwnerNotWrittenLog[] =
    "%lu objects erased with their owner are not written";
// A drawing property kept with less: "?" for the characters the locale's
// character set lacks (an AC1018 file's summary information).
inline constexpr char kDrawingPropertyLoss[] = "drawing property ";
// The number has to agree with the list after the colon. The list also covers objects that were
// written with less than they hold, so being named there does not mean being absent from the file.
inline constexpr char kSaveLossesLog[] = "The save left out, or kept with less than they hold, %u objects: %s";
inline constexpr char kIdsWithoutObjectNotWrittenLog[] =
    "%lu ids of the drawing hold no object (types the engine does not build yet) and are not written";
// The status is its number and not its name, unlike the texts that carry names such as
// eInvalidInput.
inline constexpr char kWriteObjectFailedLog[] = "The object of handle %llX could not be written: status %u";

// Data storage.
inline constexpr char kDsObjectPseudoConstructor[] = "QvDsObject::pseudoConstructor should be never called!";
inline constexpr char kDsGetBadErrorStatus[] = "Get bad error status";
// Warnings of input that is passed over.
inline constexpr char kDsDxfItemRefusedLog[] = "Data storage: item \"%s\" of value type %u under group %d is refused";
inline constexpr char kDsDxfGroupOutOfPlaceLog[] = "Data storage: group %d out of place";
inline constexpr char kDsDxfObjectEndsEarlyLog[] = "Data storage: the object ends before its groups are complete";
inline constexpr char kDsDxfRecordSkippedLog[] = "Data storage: an ACDSRECORD object is skipped";
inline constexpr char kDsDxfSchemaSkippedLog[] = "Data storage: an ACDSSCHEMA object is skipped";
// Name and value type alternate: string, unsigned, string, unsigned. Giving both names first and
// then both types would make printf read a number as a pointer.
inline constexpr char kDsRecordColumnsLog[] =
    "Data storage: an ACDSRECORD object with the columns \"%s\" (value type %u) and \"%s\" (value type %u) adds no record";
inline constexpr char kDsSegmentUnknownLog[] =
    "Data storage: segment %u is not in the segment index; what it holds is skipped";
// The handle belongs to the record and the number to the page segment. The whole record is
// skipped, since its data would be incomplete without that page.
inline constexpr char kDsBlobPageUnknownLog[] =
    "Data storage: the record of handle %llX names page segment %u, which is not in the segment index; the record is skipped";
inline constexpr char kDsBlobTooLargeLog[] =
    "Data storage: the pages of the record of handle %llX add up to more than the section holds; the record is skipped";
// The schema's number, the name index it asks for and how many names there are. "schema 2 names
// schema name 5 of 3" means that index 5 lies beyond a list of 3.
inline constexpr char kDsSchemaNameUnknownLog[] =
    "Data storage: schema %u names schema name %u of %u; the schema is skipped";
// The middle number is signed and its neighbours are not, so an index of -1 prints as -1 and not
// as 4294967295.
inline constexpr char kDsPropertyNameUnknownLog[] =
    "Data storage: a property of schema %u names property name %d of %u; the schema is skipped";
inline constexpr char kDsSchemaRefusedLog[] = "Data storage: schema %u is skipped (status %d)";
inline constexpr char kDsPropertyTypeLog[] = "Data storage: a property of value type %d is refused";
// The limit is in bytes, so in a multi-byte encoding fewer characters than that fit.
inline constexpr char kDsNameCutLog[] = "Data storage: a name longer than %u bytes is cut";

// Visual styles and annotation-scale collections.
inline constexpr char kVisualStyleImproperlyRead[] = "QVDbVisualStyle eDwgObjectImproperlyRead";
inline constexpr char kScaleCollectionNoDatabase[] = "QVDbAnnotationScaleCollection::currentContext: eNoDatabase";
inline constexpr char kViewCollectionNoDatabase[] = "QVDbAnnotationScaleViewCollection::currentContext: eNoDatabase";
inline constexpr char kViewCollectionNoName[] = "QVDbAnnotationScaleViewCollection::currentContext: no name";

// Draw order, indexes, filters and field lists: counts a record gives that
// its data cannot hold (the class, the handle, the count).
inline constexpr char kCountBeyondDataLog[] = "The %s of handle %llX names %lld items, more than its data holds";
// Has neither class nor handle, unlike kCountBeyondDataLog, so it takes the count alone.
inline constexpr char kSubentPathCountBeyondDataLog[] = "A subentity path names %lld items, more than its data holds";
inline constexpr char kClipExtentsNeedTwoPoints[] = "Cannot get clip extents: at least two points are required.";
inline constexpr char kFilterPseudoConstructor[] = "QVDbFilter::pseudoConstructor should be never called!";

// Texts, text style references and fields (and kNoDatabase above).
inline constexpr char kUnknownStackSeparator[] = "Unreachable, unknown stask separator";
inline constexpr char kNeededToImplement[] = "Needed to implement";
// The field's handle is printed and not that of the damaged list. The field keeps its entry
// because there is no valid list to take it from.
inline constexpr char kFieldListLeftLog[] = "The field list of the drawing is no field list: field %llX stays listed";
// The interfaces of the field engine are never made through the registry.
inline constexpr char kFieldEvaluatorPseudoConstructor[] = "QVFdFieldEvaluator::pseudoConstructor should be never called!";
inline constexpr char kFieldEvaluatorLoaderPseudoConstructor[] =
    "QVFdFieldEvaluatorLoader::pseudoConstructor should be never called!";
inline constexpr char kFieldResultPseudoConstructor[] = "QVFdFieldResult::pseudoConstructor should be never called!";
inline constexpr char kFieldEnginePseudoConstructor[] = "QVFdFieldEngine::pseudoConstructor should be never called!";
inline constexpr char kFieldEnginePEPseudoConstructor[] = "QVFdFieldEnginePE::pseudoConstructor should be never called!";
inline constexpr char kEvaluatorBasePseudoConstructor[] = "QVEvaluatorBase::pseudoConstructor should be never called!";
inline constexpr char kFieldNotEvaluatedLog[] = "Could not evaluate for %s";
// The field comes first, the child second. A child that is the field itself or one of its owners
// would make an evaluation descend without end, so that link is cut and the field stays.
inline constexpr char kFieldChildLoopLog[] = "Field %llX: child %llX leads back to the field or its owners: dropped";

// ASCII DXF filing: the filer, the writer and the modeler-data stream.
inline constexpr char kDxfUnexpectedEndOfFile[] = "Unexpected end of file";
inline constexpr char kDxfInvalidGroupCode[] = "Invalid Group Code.";
inline constexpr char kDxfNoNumber[] = "no number in the value";
// A value such as 1e400 has digits, so kDxfNoNumber does not apply, but a double ends near
// 1.8e308.
inline constexpr char kDxfNumberOutOfRange[] = "a number beyond the range of a double";
inline constexpr char kDxfNullObjectPointer[] = "eNullObjectPointer";
inline constexpr char kDxfFailToOpenItemLog[] = "fail to open item %llu";
// The head of a report in three formats: this line, the count by kDxfMissingObjectsCountLog and a
// line for an object by kDxfMissingObjectLog.
inline constexpr char kDxfMissingObjectsLog[] = "There is a number of  missing Objects";
inline constexpr char kDxfMissingObjectsCountLog[] = "Number is eq. %u";
// The blanks at the start indent the item under the two lines above. The sizes are mixed: an
// unsigned int, an unsigned long long and an unsigned long. Where long has 32 bits, a wrong
// argument type here also shifts what follows.
inline constexpr char kDxfMissingObjectLog[] = "    item # %u handle %llu:%lX";
inline constexpr char kDxfItemAlreadyPushedBack[] = "Item is already pushed back";
inline constexpr char kDxfSatFinalWriteLog[] = "The last line of modeler data could not be written: %s";

// Opening and saving drawing files.
// A DWG file goes by its first bytes, a DXF file by its name.
inline constexpr char kUnsupportedFileFormatLog[] =
    "Neither a DWG nor a DXF file: %s (a DWG file starts with \"AC\", a DXF file is read by its name, *.dxf)";
// A folder, a pipe or a device is not a regular file; it has no fixed content that could be read
// by position.
inline constexpr char kNotARegularFileLog[] = "Not a regular file, not read: %s";
// The string's own code page comes first, the drawing's second. The latter wins, so characters
// above ASCII may come out differently if the two pages differ.
inline constexpr char kXDataCodepageReplacedLog[] =
    "Extended-data strings of code page %d are read in the drawing's code page %d";
inline constexpr char kDwgCodePageUndefinedLog[] =
    "The file names no code page (0): its texts are read in code page %d";
inline constexpr char kXrefNotReadLog[] = "The external reference %s did not read (status %d) and is dropped";
// Stops a cycle: drawing A refers to B and B to A, so loading A would come to A again. It is no
// failure of the file, unlike kXrefNotReadLog, which carries a status.
inline constexpr char kXrefCycleLog[] = "The external reference %s is already being loaded and is not loaded again";
inline constexpr char kSaveFailedLog[] = "The save of %s failed: %s";
// Tells the user that the earlier file under this name is still there, which kSaveFailedLog, with
// its reason, does not say.
inline constexpr char kSaveNotCompletedLog[] = "The save of %s did not complete; the file there is left as it was";
inline constexpr char kNotARegularTargetLog[] = "Not a regular file, not replaced by a save: %s";
inline constexpr char kNotWritableTargetLog[] = "No permission to write the file, not replaced by a save: %s";
inline constexpr char kSharedLinkTargetLog[] =
    "A link of another user in a folder everyone may write, not followed by a save: %s";
// A save puts the open drawing back as it found it: an object whose state
// could not be taken or given back (its filing throws or reads otherwise)
// keeps what the save left.
inline constexpr char kSaveStateNotTakenLog[] = "The save could not take the state of object %llX (%s)";
// The later half of the pair with kSaveStateNotTakenLog: a state is taken before the save changes
// the object and given back after it. Both take the handle and then a string in parentheses.
inline constexpr char kSaveStateNotGivenBackLog[] = "The save could not give object %llX (%s) back its state";
inline constexpr char kSaveNotGivenBackLog[] = "The save could not put back %u of the drawing's objects as it found them: %s";
// ASCII DXF loading: the loader, its header reader and the placeholders.
inline constexpr char kDxfWrongGroupCode[] = "wrong group code";
inline constexpr char kDxfCantCreateObject[] = "Can't create object";
// The table's counterpart of kDxfCantCreateObject. The texts differ by the first letter alone, so
// the capital is what tells them apart.
inline constexpr char kDxfCantCreateTable[] = "can't create object";
inline constexpr char kDxfCantCreateBlockRecord[] = "Can't create block record!";
inline constexpr char kDxfWrongBlockSection[] = "something wrong in block section";
inline constexpr char kDxfInvalidDsData[] = "Invalid ACDSDATA";
inline constexpr char kDxfInvalidDsGroupCode[] = "Invalid group code";
inline constexpr char kDxfDsObjectNotCreated[] = "DsObject was't created";
inline constexpr char kDxfCheckThisCase[] = "Check this case";
inline constexpr char kDxfUnknownSysVar[] = "unknown system variable";
inline constexpr char kDxfSettingVariable[] = "Setting variable :";
inline constexpr char kDxfBaseConstructor[] = "QVDbDxfBase::pseudoConstructor should be never called!";
inline constexpr char kDxfTableIsNullLog[] = "Table '%s' is null, check this";
inline constexpr char kDxfUnknownTableLog[] = "Unknown table '%s', skip reading";
// The object is given in decimal here, while the record messages further down print handles in
// hexadecimal.
inline constexpr char kDxfInvalidOwnerLog[] = "Invalid owner for object %llu";
inline constexpr char kDxfObjectNotReadInLog[] = "Object '%s' have not read in its data";
inline constexpr char kDxfNamedObjectsNotDictionaryLog[] =
    "The first object '%s' is no dictionary: the drawing gets a named-objects dictionary of its own";
inline constexpr char kDxfClassNotFoundLog[] = "Can't find dxf class '%s'";
inline constexpr char kDxfObjectFailedLog[] = "failed to read object %s";
// A record whose object failed to read: its name, handle and why.
inline constexpr char kDxfRecordNotReadLog[] = "%s %llX not read: %s";
inline constexpr char kDxfReadEndedWithStatus[] = "its read ended with %s";
// A record that is part of a failed record: "part of INSERT 30, which was not read".
inline constexpr char kDxfPartOfFailedRecord[] = "part of %s %s, which was not read";
// A reason without a placeholder, which can go into kDxfRecordNotReadLog directly.
inline constexpr char kDxfReadGaveNoObject[] = "its read gave no object";
// A record whose reader met what it cannot go on from, said without the
// place in the engine's sources that the fatal error's own text names.
inline constexpr char kDxfReaderCannotGoOn[] = "its reader cannot go on from what it holds";
// A CLASS entry's number group that holds no number: "group 90 "abc" at line 27".
inline constexpr char kDxfClassValueNotNumberLog[] = "A CLASS entry holds no number in its %s: the class keeps its default";
// A record kept without the extended data of an application that failed:
// "LINE 1A read without extended data: ACAD: why (group ...)".
inline constexpr char kDxfXDataLeftOutLog[] = "%s %llX read without extended data: %s";
inline constexpr char kDxfXDataItemNotEncoded[] = "an item does not fit its encoding";
// Of a read: how many records were kept without extended data that failed.
inline constexpr char kDxfRecordsWithoutXDataLog[] = "%u records read without extended data that failed: %s";
// The form for a count of one. It keeps the %u, so both forms take the same arguments and can be
// exchanged by dxfRecordsWithoutXDataLog.
inline constexpr char kDxfRecordWithoutXDataLog1[] = "%u record read without extended data that failed: %s";
// Both ends belong to the range: 1000 and 1071 are groups of extended data, 999 and 1072 are not.
inline constexpr char kDxfXDataGroupRefused[] = "extended data holds no group %d: its groups are 1000 to 1071";
inline constexpr char kDxfNoProxyForValue[] = "it holds what its class does not take, and the class keeps no proxies";
// Of a read: how many records failed, and the first of them.
inline constexpr char kDxfRecordsNotReadLog[] = "%u records not read: %s";
// Takes the same count and string as the plural above, with the count always 1;
// dxfRecordsNotReadLog picks between them.
inline constexpr char kDxfRecordNotReadLog1[] = "%u record not read: %s";
inline constexpr char kDxfUnknownHeaderVariableLog[] = "Unknown header variable '%s' is skipped";
// The milder outcome next to kDxfNoProxyForValue: here the record's data survives in a proxy,
// there the class keeps none and the record cannot be held that way.
inline constexpr char kDxfRecordKeptAsProxyLog[] =
    "The %s record of handle %llX holds what its class does not take: it is kept as a proxy";
// The old handle, the record's name, the new handle: "Handle 1F of a LINE record is in use
// already: the record gets handle 2A0". The object met first keeps the number, so references to 1F
// go to that one and not to this record.
inline constexpr char kDxfHandleInUseLog[] = "Handle %llX of a %s record is in use already: the record gets handle %llX";
inline constexpr char kDxfEntityNotAppendedLog[] = "Entity %llX cannot join its block: status %d";
inline constexpr char kDxfLoadFailedLog[] = "DXF loading ends: %s";
// kDxfLoadFailedLog with a second string in parentheses for the cause; it needs two arguments, and
// the shorter form one.
inline constexpr char kDxfLoadFailedBecauseLog[] = "DXF loading ends: %s (%s)";
inline constexpr char kDxfByteOrderMark[] = "a byte-order mark before the first group code";
// A file without $ACADVER (without HEADER) is taken as R12, which is not read.
inline constexpr char kDxfNoVersionLog[] = "no $ACADVER: read as AC1009";
// Also the end of a file without $ACADVER: it is taken as AC1009, which is below AC1013, so it
// leads here after kDxfNoVersionLog.
inline constexpr char kDxfVersionTooOldLog[] = "$ACADVER %s: DXF files older than AC1013 (R13) are not read";
// For a version string that is not recognised at all, as opposed to a known but old one. The upper
// end AC1032 is written into the text and has to follow the reader when it learns a newer version,
// here and in kDwgUnknownVersionLog.
inline constexpr char kDxfUnknownVersionLog[] =
    "$ACADVER %s is no version known: DXF files are read from AC1013 (R13) to AC1032";
// A DWG file's version, from the first six bytes.
inline constexpr char kDwgVersionTooOldLog[] =
    "DWG version %s is of R13 or older: DWG files are read from AC1014 (R14) on";
// The range starts at AC1014 and not at AC1013 as for DXF: an R13 drawing can be read from DXF but
// not from DWG.
inline constexpr char kDwgUnknownVersionLog[] =
    "DWG version %s is no version known: DWG files are read from AC1014 (R14) to AC1032";
// Records of an R13 or later file that hold fields before any subclass
// marker (no marker at all, or the class's without the entity's): their
// classes read their fields after the markers, so the records keep none of
// those.
inline constexpr char kDxfRecordsWithoutMarkersLog[] =
    "%u records read without their fields: no subclass marker before them";
// Takes the count alone, like its plural. There is no %s for a first record as in the other two
// pairs.
inline constexpr char kDxfRecordWithoutMarkersLog1[] = "%u record read without its fields: no subclass marker before it";
// The two warnings in the form of their count.
inline const char* dxfRecordsNotReadLog(unsigned count) {
  // Exactly 1 takes the singular; 0 takes the plural like 2 and more, as English does. The result
  // points to a constant with static storage, so it need not be freed. It is a format and not a
  // finished text: the caller passes the count again for its %u, then the string.
  return count == 1 ? kDxfRecordNotReadLog1 : kDxfRecordsNotReadLog;
}
// Works like dxfRecordsNotReadLog for the extended-data pair. Since the format is chosen at run
// time, the compiler cannot check the arguments against it, so both forms of a pair must keep the
// same placeholders in the same order.
inline const char* dxfRecordsWithoutXDataLog(unsigned count) {
  return count == 1 ? kDxfRecordWithoutXDataLog1 : kDxfRecordsWithoutXDataLog;
}
// The formats behind this one hold just a %u, so the count is the sole argument, where the two
// functions above need a string as well.
inline const char* dxfRecordsWithoutMarkersLog(unsigned count) {
  return count == 1 ? kDxfRecordWithoutMarkersLog1 : kDxfRecordsWithoutMarkersLog;
}
// The leading blank lets the text follow words printed before it on the same line.
inline constexpr char kDxfLoadingFailedLog[] = " while loading DFX: %s";
inline constexpr char kDxfBinaryRefused[] = "Binary DXF files are not read";
// The count and then the list in parentheses. It concerns objects that never came in from the
// file; kDumpObjectLeftOutLog below is for one object that was there but could not be dumped, with
// the reason.
inline constexpr char kDumpNotReadLeftOutLog[] = "The XML dump leaves out the objects not read on load: %u (%s)";
inline constexpr char kDumpObjectLeftOutLog[] = "Object 0x%llx left out of the dump: %s";

// Model-documentation view styles.
inline constexpr char kViewStylePseudoConstructor[] = "QVDbModelDocViewStyle::pseudoConstructor should be never called!";
inline constexpr char kViewStyleOwnerNotSetGetName[] = "Owner Not Set: getName";
// The owner exists but is of the wrong class, while the text above is for a style with no owner.
// The setName pair below repeats the distinction, and the method's name at the end tells the pairs
// apart.
inline constexpr char kViewStyleInvalidOwnerGetName[] = "Invalid Owner Object: getName";
inline constexpr char kViewStyleOwnerNotSetSetName[] = "Owner Not Set: setName";
inline constexpr char kViewStyleInvalidOwnerSetName[] = "Invalid Owner Object: setName";
inline constexpr char kViewStyleBadName[] = "name: setName";
inline constexpr char kViewStyleBadDescription[] = "Invalid input: setDescription";
inline constexpr char kViewStyleNoObjectSetDefault[] = "Not Applicable: setDefault";
// Refers to the name given when a style is posted to a drawing. A name refused by setName has its
// own text, kViewStyleBadName.
inline constexpr char kViewStyleEmptyPostName[] = "Invalid Input: postViewStyleToDb";
// Where a fatal error of the view styles' load conversion is reported from.
inline constexpr char kViewStyleSource[] = "src/Db/ModelDocViewStyleImpl";

}  // namespace DbMessages
}  // namespace QVDB
