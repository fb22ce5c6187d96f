/*
 * Builds the dictionaries through which a PDF reaches named objects such as embedded files: the
 * name dictionary, the name trees under it and the file specifications used as their values. All
 * three are dictionaries registered in the cross-reference table and, apart from the file
 * specification, marked by subclass bits that the validators compare. A tree keeps its keys and
 * values alternating in one sorted "Names" array, so each addition must put in both or neither.
 */
#include "QV/PDFW/pdfw_namedict.h"

namespace {

constexpr PDFW_UINT16 kNameDictClass = PDFW_OSUBCLASS_NAMEDICT | PDFW_OCLASS_DICT;
constexpr PDFW_UINT16 kNameTreeClass = PDFW_OSUBCLASS_NAMETREE | PDFW_OCLASS_DICT;

// Indexed by PDFW_NameDictKey; a new key needs its enum value below PDFW_NAME_EOF and its text
// here at the same place.
const char* const kNameDictKeys[] = {"EmbeddedFiles"};

// Creates a dictionary, adds the subclass bits to its class and registers it. A subclass of 0
// leaves a plain dictionary, as PDFW_EmbeddedFile_New wants.
PDFW_Dict NewRegistered(PDFW_MMgr mmgr, PDFW_Xref xref, PDFW_UINT16 subclass) {
  PDFW_Dict dict = PDFW_Dict_New(mmgr);
  if (!dict)
    return nullptr;
  dict->header.obj_class |= subclass;
  if (PDFW_Xref_Add(xref, dict) != PDFW_OK)
    return nullptr;
  return dict;
}

// A key whose value could not follow it leaves the array again: keys and
// values stay in pairs.
void DropKey(PDFW_Array names, PDFW_String name) {
  // Freed only if it really was in the array, since the list gives up the pointer without
  // releasing the object.
  if (PDFW_List_Remove(names->list, name) == PDFW_OK)
    PDFW_String_Free(name);
}

}  // namespace

PDFW_NameDict PDFW_NameDict_New(PDFW_MMgr mmgr, PDFW_Xref xref) {
  return NewRegistered(mmgr, xref, PDFW_OSUBCLASS_NAMEDICT);
}

PDFW_NameTree PDFW_NameDict_GetNameTree(PDFW_NameDict namedict, PDFW_NameDictKey key) {
  if (!namedict || key < 0 || key >= PDFW_NAME_EOF)
    return nullptr;
  return static_cast<PDFW_NameTree>(PDFW_Dict_GetItem(namedict, kNameDictKeys[key], PDFW_OCLASS_DICT));
}

PDFW_STATUS PDFW_NameDict_SetNameTree(PDFW_NameDict namedict, PDFW_NameDictKey key,
                                      PDFW_NameTree ntree) {
  if (key < 0 || key >= PDFW_NAME_EOF)
    return PDFW_SetError(namedict->error, PDFW_ERR_PARAMETER_OUT_OF_RANGE, 0);
  return PDFW_Dict_Add(namedict, kNameDictKeys[key], ntree);
}

PDFW_BOOL PDFW_NameDict_Validate(PDFW_NameDict namedict) {
  if (!namedict)
    return PDFW_FALSE;
  // The whole class word is compared, so a plain dictionary or a name tree is refused as well.
  if (namedict->header.obj_class != kNameDictClass) {
    PDFW_SetError(namedict->error, PDFW_ERR_INVALID_OBJECT, 0);
    return PDFW_FALSE;
  }
  return PDFW_TRUE;
}

PDFW_NameTree PDFW_NameTree_New(PDFW_MMgr mmgr, PDFW_Xref xref) {
  PDFW_NameTree tree = NewRegistered(mmgr, xref, PDFW_OSUBCLASS_NAMETREE);
  if (!tree || PDFW_Dict_Add(tree, "Names", PDFW_Array_New(mmgr)) != PDFW_OK)
    return nullptr;
  return tree;
}

PDFW_STATUS PDFW_NameTree_Add(PDFW_NameTree tree, PDFW_String name, void* obj) {
  if (!tree || !name)
    return PDFW_ERR_PARAMETER_OUT_OF_RANGE;
  // Names are stored in the tree itself, without child nodes, so an addition searches this one
  // array from the start.
  auto names = static_cast<PDFW_Array>(PDFW_Dict_GetItem(tree, "Names", PDFW_OCLASS_ARRAY));
  if (!names)
    return PDFW_ERR_INVALID_OBJECT;
  // Keys at even places in ascending order, each followed by its value.
  for (PDFW_UINT i = 0; i + 1 < PDFW_Array_Items(names); i += 2) {
    auto key = static_cast<PDFW_String>(PDFW_Array_GetItem(names, i, PDFW_OCLASS_STRING));
    // Stops at the first greater key. An equal key does not stop the search, so a duplicate goes
    // after the ones already there.
    if (key && PDFW_String_Cmp(name, key) < 0) {
      PDFW_STATUS ret = PDFW_Array_Insert(names, key, name);
      if (ret != PDFW_OK) {
        // The value has not been given to the array yet, so it is released here; PDFW_Obj_Free
        // leaves an indirect object alone.
        PDFW_Obj_Free(tree->mmgr, obj);
        return ret;
      }
      // Both insertions aim at the same key, so the value lands right after its name: adding B to
      // A a C c gives A a B C c, then A a B b C c.
      ret = PDFW_Array_Insert(names, key, obj);
      if (ret != PDFW_OK)
        DropKey(names, name);
      return ret;
    }
  }
  // No greater key was found, or the array is empty: the pair goes to the end.
  PDFW_STATUS ret = PDFW_Array_Add(names, name);
  if (ret != PDFW_OK) {
    PDFW_Obj_Free(tree->mmgr, obj);
    return ret;
  }
  ret = PDFW_Array_Add(names, obj);
  if (ret != PDFW_OK)
    DropKey(names, name);
  return ret;
}

PDFW_BOOL PDFW_NameTree_Validate(PDFW_NameTree nametree) {
  if (!nametree)
    return PDFW_FALSE;
  if (nametree->header.obj_class != kNameTreeClass) {
    PDFW_SetError(nametree->error, PDFW_ERR_INVALID_OBJECT, 0);
    return PDFW_FALSE;
  }
  return PDFW_TRUE;
}

PDFW_EmbeddedFile PDFW_EmbeddedFile_New(PDFW_MMgr mmgr, PDFW_Xref xref, const char* file) {
  // Opened at once: a missing file is reported now, not at the save.
  PDFW_Stream reader = PDFW_FileReader_New(mmgr, file);
  if (!reader)
    return nullptr;
  PDFW_Dict data = PDFW_DictStream_New(mmgr, xref);
  if (!data) {
    PDFW_Stream_Free(reader);
    return nullptr;
  }
  // The file's bytes are read when the document is written.
  PDFW_Stream_Free(data->stream);
  // Replaces the memory stream that the dictionary was created with, which must be freed first
  // because this pointer is its only handle here.
  data->stream = reader;
  data->filter = PDFW_STREAM_FILTER_FLATE_DECODE;

  PDFW_EmbeddedFile filespec = NewRegistered(mmgr, xref, 0);
  if (!filespec)
    return nullptr;
  PDFW_Dict ef = PDFW_Dict_New(mmgr);
  if (!ef)
    return nullptr;
  // A file-spec dictionary with an "EF" entry must say it is one (/Type /Filespec).
  PDFW_STATUS ret = PDFW_Dict_AddName(filespec, "Type", "Filespec");
  // Each step runs only if the ones before it succeeded. Until ef is handed to filespec it belongs
  // to this function, hence the release in the else branch.
  if (ret == PDFW_OK)
    ret = PDFW_Dict_Add(filespec, "F", PDFW_String_New(mmgr, file, nullptr));
  if (ret == PDFW_OK)
    ret = PDFW_Dict_Add(filespec, "EF", ef);
  else
    PDFW_Dict_Free(ef);
  if (ret == PDFW_OK)
    ret = PDFW_Dict_Add(ef, "F", data);
  return ret == PDFW_OK ? filespec : nullptr;
}

PDFW_BOOL PDFW_EmbeddedFile_Validate(PDFW_EmbeddedFile) {
  return PDFW_TRUE;
}
