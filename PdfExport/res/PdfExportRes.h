// The resource module "PdfExport" of the PDF export plug-in: the table of
// its keys, and the ids its code shows texts by.
#pragma once

#include <tarven/Resources.h>

#include <cstddef>
#include <utility>

// The module's table, in the order Tarven is given it: 129 string keys.
extern const std::pair<ResourceName, unsigned> g_idArr[];
extern const std::size_t g_idArrSize;

// Fills the map with the table; a key already there takes the table's id.
void Load(ResourceIdMap& ids);
// The module's handle, registered with Tarven on first use.
ResourceModuleHandle ModuleInstance();

// Ids of the texts the plug-in shows.
namespace PdfRes {
inline constexpr int IDR_LIBID = 100;
inline constexpr int IDS_PDF_FILTER = 102;
inline constexpr int IDS_PDF_EXT = 103;
inline constexpr int IDS_PDF_NOACTIVEDOC = 105;
inline constexpr int IDS_PDF_DOCNOTSUPPORT = 106;
inline constexpr int IDS_PDF_ERRORWRITINGDOC = 108;
inline constexpr int IDS_NO_PS_OBJ = 110;
inline constexpr int ERR_PDF_FILE_EXIST = 111;
inline constexpr int IDS_BIG_RASTER = 112;
inline constexpr int IDS_SMALL_RASTER = 113;
inline constexpr int IDS_EMPTY_RANGE = 114;
inline constexpr int ERR_P_BIG_RASTER = 444;
inline constexpr int ERR_P_FILENOCREATE = 447;
inline constexpr int PT_OUT_COLORVIEW_PEN_CHK = 498;
inline constexpr int PT_OUT_COLORLAYER_PEN_CHK = 499;
inline constexpr int PT_OUT_COLORELM_PEN_CHK = 500;
inline constexpr int PT_OUT_BLACK_PEN_CHK = 646;

// Message-box flags: task-modal error with an exclamation icon and OK, and
// the plain exclamation box.
inline constexpr int kErrorBoxFlags = 0x2030;
inline constexpr int kWarningBoxFlags = 0x30;
}  // namespace PdfRes
