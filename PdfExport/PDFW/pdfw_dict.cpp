/*
 * Implements the PDF dictionary, a list of keyed elements that own their values, with an optional
 * data stream that turns it into a stream object. Members enter through PDFW_Dict_Add, on which
 * the typed adders build, and lookups return the object behind a proxy. PDFW_Dict_Write rebuilds
 * the filter entries, writes the visible elements and then the data, whose size it stores in the
 * separate length object. While a write has listed `filterParams` in "DecodeParms", both the
 * dictionary and that array point to it, so it must be detached before the array is released.
 */
#include "QV/PDFW/pdfw_objects.h"

#include "pdfw_objects_internal.h"

#include "QV/PDFW/pdfw_encrypt.h"
#include "QV/PDFW/pdfw_utils.h"
#include "QV/PDFW/pdfw_xref.h"

namespace {

constexpr const char* kFilterKey = "Filter";
constexpr const char* kDecodeParmsKey = "DecodeParms";
constexpr const char* kLengthKey = "Length";

// Keys are stored cut to the name limit; they compare in that form too.
bool KeyEquals(const char* stored, const char* key) {
  // Running through the whole limit without a difference counts as equal, so two keys that differ
  // only beyond it name the same entry.
  for (PDFW_UINT i = 0; i < PDFW_LIMIT_MAX_NAME_LEN; ++i) {
    if (stored[i] != key[i])
      return false;
    if (key[i] == 0)
      return true;
  }
  return true;
}

// A linear search that returns the element itself; its value may still be a proxy, which callers
// unwrap with Target.
PDFW_DictElement GetElement(PDFW_Dict dict, const char* key) {
  if (!key)
    return nullptr;
  for (PDFW_UINT i = 0; i < dict->list->count; ++i) {
    auto element = static_cast<PDFW_DictElement>(PDFW_List_ItemAt(dict->list, i));
    if (KeyEquals(element->key, key))
      return element;
  }
  return nullptr;
}

void* Target(void* value) {
  if (value && (PDFW_ObjHeader(value)->obj_class & PDFW_OCLASS_ANY) == PDFW_OCLASS_PROXY)
    return static_cast<PDFW_Proxy>(value)->obj;
  return value;
}

// The mask drops the subclass bits, so an array with a subclass, such as a destination, still
// counts as an array.
bool IsClass(void* obj, PDFW_UINT16 obj_class) {
  return obj && (PDFW_ObjHeader(obj)->obj_class & PDFW_OCLASS_ANY) == obj_class;
}

// The array under `key`, made and added when missing; null and the recorded
// code otherwise.
PDFW_Array GetOrAddArray(PDFW_Dict dict, const char* key) {
  PDFW_DictElement element = GetElement(dict, key);
  if (element && IsClass(Target(element->value), PDFW_OCLASS_ARRAY))
    return static_cast<PDFW_Array>(Target(element->value));
  // Also reached when the key holds something other than an array; PDFW_Dict_Add then frees that
  // value and puts the new array in its place.
  PDFW_Array array = PDFW_Array_New(dict->mmgr);
  if (!array)
    return nullptr;
  if (PDFW_Dict_Add(dict, key, array) != PDFW_OK)
    return nullptr;
  return array;
}

// Takes the dictionary's own decode parameters out of "DecodeParms" without
// releasing them, so that a write lists them once and the release frees them
// once.
void DetachFilterParams(PDFW_Dict dict) {
  if (!dict->filterParams)
    return;
  PDFW_DictElement element = GetElement(dict, kDecodeParmsKey);
  if (element && IsClass(element->value, PDFW_OCLASS_ARRAY)) {
    auto array = static_cast<PDFW_Array>(element->value);
    // The direct mark is cleared only if the object really was in the list. Without that,
    // UpdateFilter would take it for an object that already has an owner and refuse it on the next
    // write.
    if (PDFW_List_Remove(array->list, dict->filterParams) == PDFW_OK)
      dict->filterParams->header.obj_id &= ~PDFW_OTYPE_DIRECT;
  }
}

PDFW_STATUS UpdateFilter(PDFW_Dict dict) {
  // Without a filter the entry must go. The result is ignored because the key may well be absent,
  // which is no error here.
  if (dict->filter == PDFW_STREAM_FILTER_NONE) {
    PDFW_Dict_RemoveElement(dict, kFilterKey);
    return PDFW_OK;
  }
  PDFW_Array filter = GetOrAddArray(dict, kFilterKey);
  if (!filter)
    return PDFW_Error_GetCode(dict->error);
  // Emptied first, or each further write would append the filter names again.
  PDFW_Array_Clear(filter);
  PDFW_STATUS ret = PDFW_OK;
  // The names follow this fixed order, which is the order a reader decodes in: with the Flate and
  // DCT bits both set the array is [/FlateDecode /DCTDecode], so Flate is undone first.
  if (dict->filter & PDFW_STREAM_FILTER_FLATE_DECODE)
    ret = PDFW_Array_AddName(filter, "FlateDecode");
  if (ret == PDFW_OK && (dict->filter & PDFW_STREAM_FILTER_DCT_DECODE))
    ret = PDFW_Array_AddName(filter, "DCTDecode");
  if (ret == PDFW_OK && (dict->filter & PDFW_STREAM_FILTER_CCITT_DECODE))
    ret = PDFW_Array_AddName(filter, "CCITTFaxDecode");
  if (ret != PDFW_OK || !dict->filterParams)
    return ret;

  // Rebuilt like "Filter": the parameters appear once however often the
  // dictionary is written.
  DetachFilterParams(dict);
  // Any type bit left after detaching means the object is indirect or belongs to another
  // container, and listing it here would give it two owners.
  if (dict->filterParams->header.obj_id & PDFW_OTYPE_ANY)
    return PDFW_SetError(dict->error, PDFW_ERR_INVALID_OBJECT, 0);
  PDFW_Array params = GetOrAddArray(dict, kDecodeParmsKey);
  if (!params)
    return PDFW_Error_GetCode(dict->error);
  // Added to the list as this very pointer, since DetachFilterParams later looks for it by
  // address. The array is not cleared, so entries from PDFW_Dict_Add_FilterParams stay.
  ret = PDFW_List_Add(params->list, dict->filterParams);
  if (ret == PDFW_OK)
    PDFW_Obj_AdoptMember(dict->filterParams);
  return ret;
}

PDFW_STATUS WriteStreamPart(PDFW_Dict dict, PDFW_Stream stream, PDFW_Encrypt e) {
  PDFW_DictElement element = GetElement(dict, kLengthKey);
  if (!element)
    return PDFW_SetError(dict->error, PDFW_ERR_STREAM_LENGTH_MISSING, 0);
  void* length = Target(element->value);
  // The length must be an indirect number: the dictionary has already been written with a
  // reference to it, before the size of the data is known.
  if (!IsClass(length, PDFW_OCLASS_NUMBER) ||
      !(PDFW_ObjHeader(length)->obj_id & PDFW_OTYPE_INDIRECT))
    return PDFW_SetError(dict->error, PDFW_ERR_DICT_ITEM_CLASS, 0);

  PDFW_STATUS ret = PDFW_Stream_WriteStr(stream, "\nstream\r\n");
  if (ret != PDFW_OK)
    return ret;
  // Taken after the "stream" line and before "endstream", so that only the data counts, as
  // filtered and encrypted. If the size goes from 1000 to 1250, the length becomes 250.
  const PDFW_UINT before = stream->size;
  if (e)
    PDFW_Encrypt_Reset(e);
  ret = PDFW_Stream_WriteToStream(dict->stream, stream, dict->filter, e);
  if (ret != PDFW_OK)
    return ret;
  PDFW_Number_SetValue(static_cast<PDFW_Number>(length),
                       static_cast<PDFW_INT32>(stream->size - before));
  return PDFW_Stream_WriteStr(stream, "\nendstream");
}

}  // namespace

// Fields are set one by one and the memory is not zeroed here, so a field added to the record
// needs its own line.
PDFW_Dict PDFW_Dict_New(PDFW_MMgr mmgr) {
  auto* dict = static_cast<PDFW_Dict>(PDFW_GetMem(mmgr, sizeof(_PDFW_Dict_Rec)));
  if (!dict)
    return nullptr;
  dict->header.obj_id = PDFW_OTYPE_NONE;
  dict->header.gen_no = 0;
  dict->header.obj_class = PDFW_OCLASS_DICT;
  dict->mmgr = mmgr;
  dict->error = mmgr->error;
  dict->list = PDFW_List_New(mmgr, PDFW_DEF_ITEMS_PER_BLOCK);
  dict->before_write_fn = nullptr;
  dict->write_fn = nullptr;
  dict->after_write_fn = nullptr;
  dict->free_fn = nullptr;
  dict->stream = nullptr;
  dict->filter = PDFW_STREAM_FILTER_NONE;
  dict->filterParams = nullptr;
  dict->attr = nullptr;
  if (!dict->list) {
    PDFW_FreeMem(mmgr, dict);
    return nullptr;
  }
  return dict;
}

PDFW_Dict PDFW_DictStream_New(PDFW_MMgr mmgr, PDFW_Xref xref) {
  PDFW_Dict dict = PDFW_Dict_New(mmgr);
  if (!dict)
    return nullptr;
  // Registered at once: the dictionary and then its length object, which is
  // therefore written after the data it measures.
  if (PDFW_Xref_Add(xref, dict) != PDFW_OK)
    return nullptr;
  PDFW_Number length = PDFW_Number_New(mmgr, 0);
  if (!length)
    return nullptr;
  if (PDFW_Xref_Add(xref, length) != PDFW_OK)
    return nullptr;
  if (PDFW_Dict_Add(dict, kLengthKey, length) != PDFW_OK)
    return nullptr;
  // A non-null stream is what makes PDFW_Dict_Write call UpdateFilter and WriteStreamPart.
  dict->stream = PDFW_MemStream_New(mmgr, PDFW_STREAM_BUF_SIZ);
  if (!dict->stream)
    return nullptr;
  return dict;
}

// Takes over `obj`: when the key is null, the dictionary is full or memory runs out, the object is
// disposed of here, so the caller must not free it. An existing key gets the new value and keeps
// its place in the written order.
PDFW_STATUS PDFW_Dict_Add(PDFW_Dict dict, const char* key, void* obj) {
  PDFW_STATUS ret = PDFW_Obj_CheckMember(dict->error, obj);
  if (ret != PDFW_OK)
    return ret;
  if (!key) {
    PDFW_Obj_Free(dict->mmgr, obj);
    return PDFW_SetError(dict->error, PDFW_ERR_INVALID_OBJECT, 0);
  }
  if (dict->list->count >= PDFW_LIMIT_MAX_DICT_ELEMENT) {
    PDFW_Obj_Free(dict->mmgr, obj);
    return PDFW_SetError(dict->error, PDFW_ERR_DICT_FULL, 0);
  }
  // What is stored may be a proxy instead of `obj` itself. It is made before any element is
  // touched, so a failure leaves the old value in place.
  void* member = PDFW_Obj_MakeMember(dict->mmgr, obj);
  if (!member) {
    PDFW_Obj_Free(dict->mmgr, obj);
    return PDFW_Error_GetCode(dict->error);
  }

  PDFW_DictElement element = GetElement(dict, key);
  if (element) {
    // Freeing the old array would also free the `filterParams` listed in it, while the dictionary
    // still points to them.
    if (KeyEquals(element->key, kDecodeParmsKey))
      DetachFilterParams(dict);
    PDFW_Obj_Free(dict->mmgr, element->value);
  } else {
    element = static_cast<PDFW_DictElement>(PDFW_GetMem(dict->mmgr, sizeof(_PDFW_DictElement_Rec)));
    if (!element) {
      // Nothing holds the new member yet, so it is undone together with `obj`.
      PDFW_Obj_DropMember(dict->mmgr, obj, member);
      return PDFW_Error_GetCode(dict->error);
    }
    PDFW_StrCpy(element->key, key, element->key + PDFW_LIMIT_MAX_NAME_LEN);
    ret = PDFW_List_Add(dict->list, element);
    if (ret != PDFW_OK) {
      PDFW_FreeMem(dict->mmgr, element);
      PDFW_Obj_DropMember(dict->mmgr, obj, member);
      return ret;
    }
  }
  element->value = member;
  // Marked as owned only now that an element really holds it.
  PDFW_Obj_AdoptMember(member);
  return PDFW_OK;
}

PDFW_STATUS PDFW_Dict_AddName(PDFW_Dict dict, const char* key, const char* value) {
  return PDFW_Dict_Add(dict, key, PDFW_Name_New(dict->mmgr, value));
}

PDFW_STATUS PDFW_Dict_AddNumber(PDFW_Dict dict, const char* key, PDFW_INT32 value) {
  return PDFW_Dict_Add(dict, key, PDFW_Number_New(dict->mmgr, value));
}

PDFW_STATUS PDFW_Dict_AddReal(PDFW_Dict dict, const char* key, PDFW_REAL value) {
  return PDFW_Dict_Add(dict, key, PDFW_Real_New(dict->mmgr, value));
}

PDFW_STATUS PDFW_Dict_AddBoolean(PDFW_Dict dict, const char* key, PDFW_BOOL value) {
  return PDFW_Dict_Add(dict, key, PDFW_Boolean_New(dict->mmgr, value));
}

PDFW_STATUS PDFW_Dict_AddPoint3D(PDFW_Dict dict, const char* key, PDFW_Point3D point) {
  PDFW_Array array = PDFW_Array_New(dict->mmgr);
  if (!array)
    return PDFW_Error_GetCode(dict->error);
  // The array is attached while still empty, so the dictionary owns it and a failure below needs
  // no clean-up.
  PDFW_STATUS ret = PDFW_Dict_Add(dict, key, array);
  if (ret != PDFW_OK)
    return ret;
  // An array that lost a coordinate is broken anyway: the first failure ends it.
  ret = PDFW_Array_AddReal(array, point.x);
  if (ret == PDFW_OK)
    ret = PDFW_Array_AddReal(array, point.y);
  if (ret == PDFW_OK)
    ret = PDFW_Array_AddReal(array, point.z);
  return ret;
}

// Unlike PDFW_Dict_GetItem, this neither checks the class nor records an error, so the caller must
// know or test what it gets.
void* PDFW_Dict_GetValue(PDFW_Dict dict, const char* key) {
  PDFW_DictElement element = GetElement(dict, key);
  return element ? Target(element->value) : nullptr;
}

// A missing key gives null silently; a value of another class also gives null, but records
// PDFW_ERR_DICT_ITEM_CLASS.
void* PDFW_Dict_GetItem(PDFW_Dict dict, const char* key, PDFW_UINT16 obj_class) {
  PDFW_DictElement element = GetElement(dict, key);
  if (!element)
    return nullptr;
  void* obj = Target(element->value);
  if (!IsClass(obj, obj_class)) {
    PDFW_SetError(dict->error, PDFW_ERR_DICT_ITEM_CLASS, 0);
    return nullptr;
  }
  return obj;
}

// A missing key is reported through the return value alone and not recorded, which lets
// UpdateFilter call this blindly.
PDFW_STATUS PDFW_Dict_RemoveElement(PDFW_Dict dict, const char* key) {
  PDFW_DictElement element = GetElement(dict, key);
  if (!element)
    return PDFW_ERR_DICT_ITEM_NOT_FOUND;
  if (KeyEquals(element->key, kDecodeParmsKey))
    DetachFilterParams(dict);
  PDFW_List_Remove(dict->list, element);
  PDFW_Obj_Free(dict->mmgr, element->value);
  PDFW_FreeMem(dict->mmgr, element);
  return PDFW_OK;
}

// Finds `obj` whether it is stored directly or behind a proxy. The returned key points into the
// element and is valid only as long as that element exists.
const char* PDFW_Dict_GetKeyByObj(PDFW_Dict dict, void* obj) {
  for (PDFW_UINT i = 0; i < dict->list->count; ++i) {
    auto element = static_cast<PDFW_DictElement>(PDFW_List_ItemAt(dict->list, i));
    if (element->value == obj || Target(element->value) == obj)
      return element->key;
  }
  return nullptr;
}

// Takes over `filterParam` and frees it if there is no array to put it in. These parameters belong
// to the array alone, apart from `dict->filterParams`.
PDFW_STATUS PDFW_Dict_Add_FilterParams(PDFW_Dict dict, PDFW_Dict filterParam) {
  PDFW_Array params = GetOrAddArray(dict, kDecodeParmsKey);
  if (!params) {
    PDFW_Obj_Free(dict->mmgr, filterParam);
    return PDFW_Error_GetCode(dict->error);
  }
  return PDFW_Array_Add(params, filterParam);
}

PDFW_STATUS PDFW_Dict_Write(PDFW_Dict dict, PDFW_Stream stream, PDFW_Encrypt e) {
  PDFW_STATUS ret = PDFW_Stream_WriteStr(stream, "<<\n");
  if (ret != PDFW_OK)
    return ret;
  // Runs before the elements are listed, so entries that the hook adds or changes are still
  // written.
  if (dict->before_write_fn) {
    ret = dict->before_write_fn(dict);
    if (ret != PDFW_OK)
      return ret;
  }
  if (dict->stream) {
    // Must come before the loop, which writes "Filter" and "DecodeParms" like any other element.
    ret = UpdateFilter(dict);
    if (ret != PDFW_OK)
      return ret;
  }
  // The encryption dictionary itself is written in the clear.
  if (dict->header.obj_class == (PDFW_OSUBCLASS_ENCRYPT | PDFW_OCLASS_DICT))
    e = nullptr;

  for (PDFW_UINT i = 0; i < dict->list->count; ++i) {
    auto element = static_cast<PDFW_DictElement>(PDFW_List_ItemAt(dict->list, i));
    if (!element->value)
      return PDFW_SetError(dict->error, PDFW_ERR_INVALID_OBJECT, 0);
    // Hidden values are left out together with their keys.
    if (PDFW_ObjHeader(element->value)->obj_id & PDFW_OTYPE_HIDDEN)
      continue;
    ret = PDFW_Stream_WriteEscapeName(stream, element->key);
    if (ret == PDFW_OK)
      ret = PDFW_Stream_WriteChar(stream, ' ');
    if (ret == PDFW_OK)
      ret = PDFW_Obj_Write(element->value, stream, e);
    if (ret == PDFW_OK)
      ret = PDFW_Stream_WriteChar(stream, '\n');
    if (ret != PDFW_OK)
      return ret;
  }
  // Called before the closing ">>", so what the hook writes still falls inside the dictionary.
  if (dict->write_fn) {
    ret = dict->write_fn(dict, stream);
    if (ret != PDFW_OK)
      return ret;
  }
  ret = PDFW_Stream_WriteStr(stream, ">>");
  if (ret != PDFW_OK)
    return ret;
  if (dict->stream) {
    ret = WriteStreamPart(dict, stream, e);
    if (ret != PDFW_OK)
      return ret;
  }
  if (dict->after_write_fn)
    return dict->after_write_fn(dict);
  return PDFW_OK;
}

void PDFW_Dict_Free(PDFW_Dict dict) {
  if (!dict)
    return;
  // The hook comes first, while the elements, the stream and `attr` are still there for it to use.
  if (dict->free_fn)
    dict->free_fn(dict);
  // Taken out of the array before the elements are freed, so that the release of `filterParams`
  // after the loop is the only one.
  DetachFilterParams(dict);
  for (PDFW_UINT i = 0; i < dict->list->count; ++i) {
    auto element = static_cast<PDFW_DictElement>(PDFW_List_ItemAt(dict->list, i));
    PDFW_Obj_Free(dict->mmgr, element->value);
    PDFW_FreeMem(dict->mmgr, element);
  }
  PDFW_Obj_Free(dict->mmgr, dict->filterParams);
  dict->filterParams = nullptr;
  PDFW_Stream_Free(dict->stream);
  dict->stream = nullptr;
  PDFW_List_Free(dict->list);
  dict->header.obj_class = 0;
  PDFW_FreeMem(dict->mmgr, dict);
}
