/*
 * Ties the export's resource names to their numbers and registers the module with Tarven under a
 * fixed name. The registration is handed a callback that copies the table of names into a map, and
 * it yields the handle through which texts and data are asked for. One handle is kept for the
 * whole module: ModuleInstance fills it when it is not yet valid, and a constant at the end of the
 * file makes that call while the library is being loaded.
 */
#include "ExpResource.h"

namespace {

// The tests set their resource data under this same name, so a change here must be made there too.
// The length passed at registration leaves out the closing NUL: the array has 10 elements, the
// name 9 characters.
constexpr wchar_t kModuleName[] = L"QVSExport";

// The handle is a static inside the function, so it is built at the first call. Code that runs
// during start-up in another source file can therefore ask for it without depending on the order
// in which files are initialised.
ResourceModuleHandle& moduleHandle() {
  static ResourceModuleHandle handle;
  return handle;
}

}  // namespace

// Each key is a name together with a type, so IDR_LIBRARY can stand here both as a string and as a
// menu. Numbers may likewise repeat across types: 2 is the DWG description among the strings and
// the DWG command among the menus. The menu numbers 1 for DXF and 2 for DWG are the command ids
// that RunExport takes, so they must change together. Keep the table above the constant at the end
// of the file: objects in one file are initialised in order of definition, and the registration
// made there refers to these rows.
const std::pair<ResourceName, unsigned> g_expIdArr[] = {
    {{L"IDD_SETTINGS_DWG", ResourceIdType::string}, 12504},
    {{L"IDD_SETTINGS_DXF", ResourceIdType::string}, 12505},
    {{L"IDS_DWG_DESCRIPTION", ResourceIdType::string}, 2},
    {{L"IDS_DXF_DESCRIPTION", ResourceIdType::string}, 3},
    {{L"IDR_LIBRARY", ResourceIdType::string}, 4},
    {{L"IDS_PALETTE_255", ResourceIdType::string}, 9},
    {{L"IDS_PALETTE_8", ResourceIdType::string}, 10},
    {{L"IDS_EMPTY_SYMBOLS_STRING", ResourceIdType::string}, 11},
    {{L"IDS_SYMBOLS_LIST_HEADER", ResourceIdType::string}, 12},
    {{L"IDS_FILTER_ACS", ResourceIdType::string}, 13},
    {{L"FILE_SYMBOLS_NAME_TTF_DXF", ResourceIdType::string}, 14},
    {{L"FILE_SYMBOLS_NAME_DXF", ResourceIdType::string}, 15},
    {{L"IDS_OBJECT_COLUMN", ResourceIdType::string}, 16},
    {{L"IDS_LAYER_COLUMN", ResourceIdType::string}, 17},
    {{L"IDS_FILTER_LAC", ResourceIdType::string}, 18},
    {{L"IDS_BASICLINES", ResourceIdType::string}, 19},
    {{L"IDS_THINLINE", ResourceIdType::string}, 20},
    {{L"IDS_AXISLINE", ResourceIdType::string}, 21},
    {{L"IDS_AUILARLINE", ResourceIdType::string}, 22},
    {{L"IDS_OTHERLINE", ResourceIdType::string}, 23},
    {{L"IDS_POINTS", ResourceIdType::string}, 24},
    {{L"IDS_NURBS", ResourceIdType::string}, 25},
    {{L"IDS_BEZIER", ResourceIdType::string}, 26},
    {{L"IDS_TEXT", ResourceIdType::string}, 27},
    {{L"IDS_DIMENSION", ResourceIdType::string}, 28},
    {{L"IDS_HATCH", ResourceIdType::string}, 29},
    {{L"IDS_ROUGH", ResourceIdType::string}, 30},
    {{L"IDS_LEADER", ResourceIdType::string}, 31},
    {{L"IDS_BASE", ResourceIdType::string}, 32},
    {{L"IDS_CUT", ResourceIdType::string}, 33},
    {{L"IDS_VIEWPOINT", ResourceIdType::string}, 34},
    {{L"IDS_TOLERANCE", ResourceIdType::string}, 35},
    {{L"IDS_SPECROUGH", ResourceIdType::string}, 36},
    {{L"IDS_DEMAND", ResourceIdType::string}, 37},
    {{L"IDS_LAYOUT", ResourceIdType::string}, 38},
    {{L"IDS_SOURCE_LAYER", ResourceIdType::string}, 39},
    {{L"IDS_DOCUMENT_ERROR", ResourceIdType::string}, 40},
    {{L"IDS_ACADEXPORT_CFG", ResourceIdType::string}, 41},
    {{L"IDS_ACADEXPORT_CFG_OLD", ResourceIdType::string}, 72},
    {{L"IDS_ACADEXPORT_ADV_CFG", ResourceIdType::string}, 59},
    {{L"IDS_ACADEXPORT_DWG_CFG", ResourceIdType::string}, 61},
    {{L"IDS_ACADEXPORT_DXF_CFG", ResourceIdType::string}, 62},
    {{L"IDS_CANT_OPEN_FILE", ResourceIdType::string}, 42},
    {{L"IDS_CAPTION_ERROR", ResourceIdType::string}, 43},
    {{L"IDS_CRITICAL_ERROR", ResourceIdType::string}, 58},
    {{L"IDS_AUTOCAD_2000", ResourceIdType::string}, 8},
    {{L"IDS_AUTOCAD_2004", ResourceIdType::string}, 44},
    {{L"IDS_AUTOCAD_2007", ResourceIdType::string}, 45},
    {{L"IDS_AUTOCAD_2010", ResourceIdType::string}, 46},
    {{L"IDS_AUTOCAD_2013", ResourceIdType::string}, 57},
    {{L"IDS_AUTOCAD_2018", ResourceIdType::string}, 63},
    {{L"IDS_FILTER_2D_DOCS", ResourceIdType::string}, 47},
    {{L"IDS_FILE_PROTECTED_ERR_PREF", ResourceIdType::string}, 64},
    {{L"IDS_FILES_PROTECTED_ERR_PREF", ResourceIdType::string}, 65},
    {{L"IDS_FOLDER_PROTECTED_ERR_PREF", ResourceIdType::string}, 66},
    {{L"IDS_FILE_PROTECTED_ERR_SUF", ResourceIdType::string}, 67},
    {{L"IDS_FILES_PROTECTED_ERR_SUF", ResourceIdType::string}, 68},
    {{L"IDS_FOLDER_PROTECTED_ERR_SUF", ResourceIdType::string}, 69},
    {{L"IDS_CHOOSE_FOLDER", ResourceIdType::string}, 48},
    {{L"IDS_DOCUMENT_UNNAMED", ResourceIdType::string}, 49},
    {{L"IDS_FILTER_DWG", ResourceIdType::string}, 50},
    {{L"IDS_FILTER_DXF", ResourceIdType::string}, 51},
    {{L"IDS_START_EXPORT", ResourceIdType::string}, 52},
    {{L"IDS_NONAME", ResourceIdType::string}, 53},
    {{L"IDS_LAYER", ResourceIdType::string}, 54},
    {{L"IDS_VIEW", ResourceIdType::string}, 55},
    {{L"IDS_TABLE_ATTR_PROMT", ResourceIdType::string}, 56},
    {{L"IDD_WRITE_PROGRESS", ResourceIdType::string}, 2014},
    {{L"IDS_WRITING_INTO", ResourceIdType::string}, 70},
    {{L"IDS_OPERATION_CANCELED", ResourceIdType::string}, 71},
    {{L"ID_NARROW_RCDATA", ResourceIdType::rcdata}, 2008},
    {{L"ID_SPECSYMBOLS_TTF", ResourceIdType::rcdata}, 2010},
    {{L"ID_SPECSYMBOLS", ResourceIdType::rcdata}, 2009},
    {{L"ID_SAVE_AS_DWG", ResourceIdType::menu}, 2},
    {{L"ID_SAVE_AS_DXF", ResourceIdType::menu}, 1},
    {{L"IDR_LIBRARY", ResourceIdType::menu}, 4},
};
// Worked out from the array itself, so a new row is counted without a second edit.
const std::size_t g_expIdArrSize = sizeof(g_expIdArr) / sizeof(g_expIdArr[0]);

// Passed to Tarven as a function pointer, so its signature must stay what InitResourceModuleHandle
// expects. It adds to the map it is given and does not clear it first; a row whose key equals an
// earlier one would replace that number without notice.
void LoadExpResources(ResourceIdMap& ids) {
  for (const auto& [name, id] : g_expIdArr)
    ids[name] = id;
}

// Once the handle is valid, later calls return it without registering again. While it is not,
// every call tries the registration anew, so one failed attempt is not final.
ResourceModuleHandle ModuleInstance() {
  // Tarven registers the module once and gives the same handle afterwards.
  if (!moduleHandle().IsValid())
    moduleHandle() = InitResourceModuleHandle(&LoadExpResources, kModuleName,
                                              sizeof(kModuleName) / sizeof(wchar_t) - 1);
  // This is a copy of the kept handle, and it is returned without another check, so it can still
  // be invalid if the registration did not succeed.
  return moduleHandle();
}

// Registers even when a valid handle is already held, and overwrites that handle with the result.
// The pointer is left unnamed because nothing here reads it; callers may pass any value.
void SetModuleInstance(void*) {
  // Tarven knows a module by its registered name, whichever instance loaded it.
  moduleHandle() = InitResourceModuleHandle(&LoadExpResources, kModuleName,
                                            sizeof(kModuleName) / sizeof(wchar_t) - 1);
}

namespace {

// Registered at load, before any text is asked for.
const ResourceModuleHandle registeredAtLoad = ModuleInstance();

}  // namespace
