// Message texts of the XML drawing loader and the patch reader, defined once
// and used by name.
#pragma once

namespace QVDB {
namespace XmlLoaderMessages {

// Text decoding.
inline constexpr char kNotUtf8[] = "Symbol is not UTF-8";

// The driver.
inline constexpr char kFileMissingLog[] = "XML drawing %s is not there";
inline constexpr char kParserIsNull[] = "XmlLoader: Xml Parser is NULL";
inline constexpr char kLoadingFailedLog[] = "while loading and parsing XML: %s";
inline constexpr char kNotWellFormedLog[] = "XML drawing %s is not well-formed (line %d): %s";
inline constexpr char kForeignRootLog[] = "XML drawing %s: the document element is not QVDB_DOCUMENT";
inline constexpr char kNoDrawingLog[] = "XML drawing %s holds no header and block table";
inline constexpr char kEngineError[] = "engine error status %u";
inline constexpr char kUnknownError[] = "unknown error";
inline constexpr char kNoObjectOfClass[] = "XmlLoader: no object of the element's class";
inline constexpr char kNoImplementationOfClass[] = "XmlLoader: no implementation of the element's class";

// Elements refused while the load goes on: what, the element, its handle.
inline constexpr char kRefusedLog[] = "XML drawing: %s (element %s, handle 0x%llX); left out";
inline constexpr char kNoHandle[] = "no handle";
inline constexpr char kHandleTaken[] = "its handle belongs to another object";
inline constexpr char kOwnerNoBlockRecord[] = "its owner is no block table record";
inline constexpr char kXItemTooLong[] = "extended data longer than 65535 bytes";
inline constexpr char kXItemWithoutApp[] = "extended data without a registered application";
inline constexpr char kRecordNotInTable[] = "the block table did not take it";
inline constexpr char kNotAppended[] = "it could not join its block table record";
inline constexpr char kOwnerNoDictionary[] = "its owner is no dictionary";
inline constexpr char kLayerNoLayer[] = "a \"LayerId\" that names no layer table record";
inline constexpr char kFifthCorner[] = "a corner beyond the fourth";
inline constexpr char kOwnerNotOfKind[] = "its owner is no entity that lists it";
inline constexpr char kRevisionGuidNotBraced[] = "a revision GUID not of the braced form";
inline constexpr char kClassNotRegisteredLog[] = "XML drawing: the class of element %s is not registered; left out";
inline constexpr char kClipBoundaryShort[] = "a clip boundary with fewer points than its type needs";
inline constexpr char kNoMajorAxis[] = "an ellipse without a major axis";
// Hatch loops: geometry of the other kind than the loop's flags say.
inline constexpr char kEdgeInPolylineLoop[] = "an edge of a polyline loop";
inline constexpr char kChainInEdgeLoop[] = "a vertex chain of a loop of edges";
inline constexpr char kBoundaryAgainstFlags[] = "a loop boundary of another kind than the loop's final flags";

// Entities kept whose per-scale data did not come in: the element, its
// handle, why.
inline constexpr char kContextDataLog[] = "XML drawing: the per-scale data of %s (handle 0x%llX) did not load: %s";
inline constexpr char kProxyDataTooLong[] = "proxy data of more bytes than 32 bits count";
// A table whose content the grid could not be made from (its text).
inline constexpr char kTableGridLog[] = "XML drawing: a table's grid not made from its content: %s";

// The patch reader.
inline constexpr char kReaderParserIsNull[] = "QvXmlFileReader: Xml Parser is NULL";

}  // namespace XmlLoaderMessages
}  // namespace QVDB
