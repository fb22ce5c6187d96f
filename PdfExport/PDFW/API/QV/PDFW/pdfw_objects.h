// The PDF object model: the common header, the leaf objects, arrays,
// dictionaries (with an optional stream) and the writer of any object.
//
// Ownership: a direct object belongs to the one container that holds it and is
// released with it; an indirect object belongs to the cross-reference table and
// containers hold it through a proxy. Nothing is reference-counted.
#pragma once

#include "QV/PDFW/pdfw_consts.h"
#include "QV/PDFW/pdfw_list.h"
#include "QV/PDFW/pdfw_streams.h"

struct PDFW_Obj_Header {
  PDFW_UINT32 obj_id;
  PDFW_UINT16 gen_no;
  PDFW_UINT16 obj_class;
};

inline PDFW_Obj_Header* PDFW_ObjHeader(void* obj) {
  return static_cast<PDFW_Obj_Header*>(obj);
}

// Leaf objects.

struct _PDFW_Null_Rec {
  PDFW_Obj_Header header;
};

struct _PDFW_Boolean_Rec {
  PDFW_Obj_Header header;
  PDFW_BOOL value;
};

struct _PDFW_Number_Rec {
  PDFW_Obj_Header header;
  PDFW_INT32 value;
};

struct _PDFW_Real_Rec {
  PDFW_Obj_Header header;
  PDFW_Error error;
  PDFW_REAL value;
};

struct _PDFW_Name_Rec {
  PDFW_Obj_Header header;
  PDFW_Error error;
  char value[PDFW_LIMIT_MAX_NAME_LEN + 1];
};

struct _PDFW_String_Rec {
  PDFW_Obj_Header header;
  PDFW_MMgr mmgr;
  PDFW_Error error;
  PDFW_Encoder encoder;  // how the bytes are read; null: bytes as they are
  PDFW_BYTE* value;      // len bytes and one uncounted zero byte
  PDFW_UINT len;
};

struct _PDFW_Binary_Rec {
  PDFW_Obj_Header header;
  PDFW_MMgr mmgr;
  PDFW_Error error;
  PDFW_BYTE* value;
  PDFW_UINT len;
};

struct _PDFW_Proxy_Rec {
  PDFW_Obj_Header header;
  void* obj;  // the indirect object it refers to; not owned
};

// Containers.

struct _PDFW_Array_Rec {
  PDFW_Obj_Header header;
  PDFW_MMgr mmgr;
  PDFW_Error error;
  PDFW_List list;
};

typedef PDFW_STATUS (*PDFW_Dict_BeforeWriteFunc)(PDFW_Dict obj);
typedef PDFW_STATUS (*PDFW_Dict_OnWriteFunc)(PDFW_Dict obj, PDFW_Stream stream);
typedef PDFW_STATUS (*PDFW_Dict_AfterWriteFunc)(PDFW_Dict obj);
typedef void (*PDFW_Dict_FreeFunc)(PDFW_Dict obj);

struct _PDFW_Dict_Rec {
  PDFW_Obj_Header header;
  PDFW_MMgr mmgr;
  PDFW_Error error;
  PDFW_List list;  // elements in insertion order
  PDFW_Dict_BeforeWriteFunc before_write_fn;
  PDFW_Dict_OnWriteFunc write_fn;
  PDFW_Dict_AfterWriteFunc after_write_fn;
  PDFW_Dict_FreeFunc free_fn;
  PDFW_Stream stream;  // data of a dictionary with stream, else null
  PDFW_UINT filter;
  // Decode parameters of the stream's filter, owned by the dictionary and
  // listed once under "DecodeParms" at every write.
  PDFW_Dict filterParams;
  void* attr;
};

struct _PDFW_DictElement_Rec {
  char key[PDFW_LIMIT_MAX_NAME_LEN + 1];
  void* value;
};

// Null, number, real, name, string, proxy.
PDFW_Null PDFW_Null_New(PDFW_MMgr mmgr);

PDFW_Number PDFW_Number_New(PDFW_MMgr mmgr, PDFW_INT32 value);
void PDFW_Number_SetValue(PDFW_Number obj, PDFW_INT32 value);
PDFW_STATUS PDFW_Number_Write(PDFW_Number obj, PDFW_Stream stream);

PDFW_Real PDFW_Real_New(PDFW_MMgr mmgr, PDFW_REAL value);
PDFW_STATUS PDFW_Real_SetValue(PDFW_Real obj, PDFW_REAL value);
PDFW_STATUS PDFW_Real_Write(PDFW_Real obj, PDFW_Stream stream);

PDFW_Name PDFW_Name_New(PDFW_MMgr mmgr, const char* value);
PDFW_STATUS PDFW_Name_SetValue(PDFW_Name obj, const char* value);
const char* PDFW_Name_GetValue(PDFW_Name obj);
PDFW_STATUS PDFW_Name_Write(PDFW_Name obj, PDFW_Stream stream);

PDFW_String PDFW_String_New(PDFW_MMgr mmgr, const char* value, PDFW_Encoder encoder);
PDFW_STATUS PDFW_String_SetValue(PDFW_String obj, const char* value);
void PDFW_String_Free(PDFW_String obj);
PDFW_STATUS PDFW_String_Write(PDFW_String obj, PDFW_Stream stream, PDFW_Encrypt e);
PDFW_INT32 PDFW_String_Cmp(PDFW_String s1, PDFW_String s2);

PDFW_Proxy PDFW_Proxy_New(PDFW_MMgr mmgr, void* obj);

// Releasing and writing any object.
void PDFW_Obj_Free(PDFW_MMgr mmgr, void* obj);
void PDFW_Obj_ForceFree(PDFW_MMgr mmgr, void* obj);
PDFW_STATUS PDFW_Obj_Write(void* obj, PDFW_Stream stream, PDFW_Encrypt e);
PDFW_STATUS PDFW_Obj_WriteValue(void* obj, PDFW_Stream stream, PDFW_Encrypt e);

// Booleans and binary strings.
PDFW_Boolean PDFW_Boolean_New(PDFW_MMgr mmgr, PDFW_BOOL value);
PDFW_STATUS PDFW_Boolean_Write(PDFW_Boolean obj, PDFW_Stream stream);

PDFW_Binary PDFW_Binary_New(PDFW_MMgr mmgr, const PDFW_BYTE* value, PDFW_UINT len);
PDFW_STATUS PDFW_Binary_SetValue(PDFW_Binary obj, const PDFW_BYTE* value, PDFW_UINT len);
PDFW_UINT PDFW_Binary_GetLen(PDFW_Binary obj);
const PDFW_BYTE* PDFW_Binary_GetValue(PDFW_Binary obj);
void PDFW_Binary_Free(PDFW_Binary obj);
PDFW_STATUS PDFW_Binary_Write(PDFW_Binary obj, PDFW_Stream stream, PDFW_Encrypt e);

// Arrays.
PDFW_Array PDFW_Array_New(PDFW_MMgr mmgr);
PDFW_Array PDFW_Box_Array_New(PDFW_MMgr mmgr, PDFW_Box box);
PDFW_STATUS PDFW_Array_Add(PDFW_Array array, void* obj);
PDFW_STATUS PDFW_Array_Insert(PDFW_Array array, void* target, void* obj);
PDFW_STATUS PDFW_Array_AddNumber(PDFW_Array array, PDFW_INT32 value);
PDFW_STATUS PDFW_Array_AddReal(PDFW_Array array, PDFW_REAL value);
PDFW_STATUS PDFW_Array_AddName(PDFW_Array array, const char* value);
void* PDFW_Array_GetItem(PDFW_Array array, PDFW_UINT index, PDFW_UINT16 obj_class);
PDFW_UINT PDFW_Array_Items(PDFW_Array array);
void PDFW_Array_Clear(PDFW_Array array);
void PDFW_Array_Free(PDFW_Array array);
PDFW_STATUS PDFW_Array_Write(PDFW_Array array, PDFW_Stream stream, PDFW_Encrypt e);

// Dictionaries.
PDFW_Dict PDFW_Dict_New(PDFW_MMgr mmgr);
PDFW_Dict PDFW_DictStream_New(PDFW_MMgr mmgr, PDFW_Xref xref);
PDFW_STATUS PDFW_Dict_Add(PDFW_Dict dict, const char* key, void* obj);
PDFW_STATUS PDFW_Dict_AddName(PDFW_Dict dict, const char* key, const char* value);
PDFW_STATUS PDFW_Dict_AddNumber(PDFW_Dict dict, const char* key, PDFW_INT32 value);
PDFW_STATUS PDFW_Dict_AddReal(PDFW_Dict dict, const char* key, PDFW_REAL value);
PDFW_STATUS PDFW_Dict_AddBoolean(PDFW_Dict dict, const char* key, PDFW_BOOL value);
PDFW_STATUS PDFW_Dict_AddPoint3D(PDFW_Dict dict, const char* key, PDFW_Point3D point);
void* PDFW_Dict_GetItem(PDFW_Dict dict, const char* key, PDFW_UINT16 obj_class);
// The value under `key` (a proxy followed), of whatever class; null when absent.
void* PDFW_Dict_GetValue(PDFW_Dict dict, const char* key);
PDFW_STATUS PDFW_Dict_RemoveElement(PDFW_Dict dict, const char* key);
const char* PDFW_Dict_GetKeyByObj(PDFW_Dict dict, void* obj);
PDFW_STATUS PDFW_Dict_Add_FilterParams(PDFW_Dict dict, PDFW_Dict filterParam);
PDFW_STATUS PDFW_Dict_Write(PDFW_Dict dict, PDFW_Stream stream, PDFW_Encrypt e);
void PDFW_Dict_Free(PDFW_Dict dict);
