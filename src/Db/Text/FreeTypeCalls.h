// The FreeType functions the text metrics call, opened on the first call of
// any of them: a program that measures no text never maps FreeType nor the
// image and compression libraries it depends on. Same meaning as the FreeType
// functions of the same names; when FreeType cannot be opened, Init_FreeType
// fails with FT_Err_Cannot_Open_Resource and the text metrics run without it.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_CACHE_H

namespace textmetrics {
namespace ft {

FT_Error Init_FreeType(FT_Library* library);
FT_Error Done_FreeType(FT_Library library);
FT_Error Open_Face(FT_Library library, const FT_Open_Args* args, FT_Long faceIndex, FT_Face* face);
FT_Error Done_Face(FT_Face face);
FT_Int Get_Charmap_Index(FT_CharMap charmap);
FT_Error Set_Charmap(FT_Face face, FT_CharMap charmap);
void* Get_Sfnt_Table(FT_Face face, FT_Sfnt_Tag tag);
FT_Error Load_Glyph(FT_Face face, FT_UInt glyphIndex, FT_Int32 loadFlags);
FT_Error Get_Kerning(FT_Face face, FT_UInt left, FT_UInt right, FT_UInt kernMode, FT_Vector* kerning);

FT_Error Manager_New(FT_Library library, FT_UInt maxFaces, FT_UInt maxSizes, FT_ULong maxBytes,
                     FTC_Face_Requester requester, FT_Pointer requestData, FTC_Manager* manager);
void Manager_Done(FTC_Manager manager);
FT_Error Manager_LookupFace(FTC_Manager manager, FTC_FaceID faceId, FT_Face* face);
FT_Error Manager_LookupSize(FTC_Manager manager, FTC_Scaler scaler, FT_Size* size);
void Manager_RemoveFaceID(FTC_Manager manager, FTC_FaceID faceId);
FT_Error CMapCache_New(FTC_Manager manager, FTC_CMapCache* cache);
FT_UInt CMapCache_Lookup(FTC_CMapCache cache, FTC_FaceID faceId, FT_Int charmapIndex, FT_UInt32 character);

}  // namespace ft
}  // namespace textmetrics
