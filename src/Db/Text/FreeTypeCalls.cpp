/*
 * Loads FreeType with dlopen and forwards calls to it through a table of function pointers. The
 * first use of lib() opens the library and resolves every listed function; the result, good or
 * bad, is kept for the rest of the process. Init_FreeType is the gate: it reports an error unless
 * the whole table was filled. The other wrappers call their slot unchecked, so they may be used
 * only with objects that stem from a successful Init_FreeType.
 */
#include "Text/FreeTypeCalls.h"

#include <dlfcn.h>

#ifndef QV_FREETYPE_SONAME
// A build may define another name for the library to open.
#define QV_FREETYPE_SONAME "libfreetype.so.6"
#endif

namespace textmetrics {
namespace ft {
namespace {

// The one list from which both the slots and their lookups are generated, so the two cannot drift
// apart. A new function needs an entry here and a wrapper below.
#define QV_FT_FUNCTIONS(X)                                                                          \
  X(FT_Init_FreeType) X(FT_Done_FreeType) X(FT_Open_Face) X(FT_Done_Face) X(FT_Get_Charmap_Index) \
  X(FT_Set_Charmap) X(FT_Get_Sfnt_Table) X(FT_Load_Glyph) X(FT_Get_Kerning) X(FTC_Manager_New)      \
  X(FTC_Manager_Done) X(FTC_Manager_LookupFace) X(FTC_Manager_LookupSize) X(FTC_Manager_RemoveFaceID) \
  X(FTC_CMapCache_New) X(FTC_CMapCache_Lookup)

struct Library {
// The type comes from FreeType's own declaration, so a slot always matches its signature. decltype
// does not evaluate its operand, so this creates no link-time reference to the function.
#define QV_FT_SLOT(name) decltype(&::name) name = nullptr;
  QV_FT_FUNCTIONS(QV_FT_SLOT)
#undef QV_FT_SLOT
  bool complete = false;
};

Library open() {
  Library lib;
  // Kept open for the life of the process, as the faces made through it may be.
  void* handle = ::dlopen(QV_FREETYPE_SONAME, RTLD_NOW | RTLD_LOCAL);
  // The slots stay null and complete stays false, which Init_FreeType turns into an error.
  if (handle == nullptr)
    return lib;
  bool complete = true;
// #name turns the entry into the symbol's text, such as "FT_Open_Face". One missing symbol makes
// the whole table incomplete, so a library without the cache functions is refused at the start and
// not at a later call.
#define QV_FT_RESOLVE(name)                                              \
  lib.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name)); \
  complete = complete && lib.name != nullptr;
  QV_FT_FUNCTIONS(QV_FT_RESOLVE)
#undef QV_FT_RESOLVE
  lib.complete = complete;
  return lib;
}

const Library& lib() {
  // A local static is initialised once, even when several threads arrive together. A failed open
  // is not tried again.
  static const Library library = open();
  return library;
}

}  // namespace

// Every other call needs a library or face that only a successful
// Init_FreeType hands out, so only it checks that FreeType is there.
FT_Error Init_FreeType(FT_Library* library) {
  if (!lib().complete) {
    *library = nullptr;
    return FT_Err_Cannot_Open_Resource;
  }
  return lib().FT_Init_FreeType(library);
}
FT_Error Done_FreeType(FT_Library library) { return lib().FT_Done_FreeType(library); }
FT_Error Open_Face(FT_Library library, const FT_Open_Args* args, FT_Long faceIndex, FT_Face* face) {
  return lib().FT_Open_Face(library, args, faceIndex, face);
}
FT_Error Done_Face(FT_Face face) { return lib().FT_Done_Face(face); }
FT_Int Get_Charmap_Index(FT_CharMap charmap) { return lib().FT_Get_Charmap_Index(charmap); }
FT_Error Set_Charmap(FT_Face face, FT_CharMap charmap) { return lib().FT_Set_Charmap(face, charmap); }
// The table belongs to the face and must not be used after Done_Face.
void* Get_Sfnt_Table(FT_Face face, FT_Sfnt_Tag tag) { return lib().FT_Get_Sfnt_Table(face, tag); }
FT_Error Load_Glyph(FT_Face face, FT_UInt glyphIndex, FT_Int32 loadFlags) {
  return lib().FT_Load_Glyph(face, glyphIndex, loadFlags);
}
FT_Error Get_Kerning(FT_Face face, FT_UInt left, FT_UInt right, FT_UInt kernMode, FT_Vector* kerning) {
  return lib().FT_Get_Kerning(face, left, right, kernMode, kerning);
}

FT_Error Manager_New(FT_Library library, FT_UInt maxFaces, FT_UInt maxSizes, FT_ULong maxBytes,
                     FTC_Face_Requester requester, FT_Pointer requestData, FTC_Manager* manager) {
  return lib().FTC_Manager_New(library, maxFaces, maxSizes, maxBytes, requester, requestData, manager);
}
void Manager_Done(FTC_Manager manager) { lib().FTC_Manager_Done(manager); }
// The manager keeps ownership of the face, so callers must not pass it to Done_Face.
FT_Error Manager_LookupFace(FTC_Manager manager, FTC_FaceID faceId, FT_Face* face) {
  return lib().FTC_Manager_LookupFace(manager, faceId, face);
}
FT_Error Manager_LookupSize(FTC_Manager manager, FTC_Scaler scaler, FT_Size* size) {
  return lib().FTC_Manager_LookupSize(manager, scaler, size);
}
void Manager_RemoveFaceID(FTC_Manager manager, FTC_FaceID faceId) { lib().FTC_Manager_RemoveFaceID(manager, faceId); }
FT_Error CMapCache_New(FTC_Manager manager, FTC_CMapCache* cache) { return lib().FTC_CMapCache_New(manager, cache); }
FT_UInt CMapCache_Lookup(FTC_CMapCache cache, FTC_FaceID faceId, FT_Int charmapIndex, FT_UInt32 character) {
  return lib().FTC_CMapCache_Lookup(cache, faceId, charmapIndex, character);
}

}  // namespace ft
}  // namespace textmetrics
