// The name dictionary of the catalog, its embedded-files name tree and the
// embedded files themselves.
#pragma once

#include "QV/PDFW/pdfw_xref.h"

// Declares the handles that nest embedded files in a document: a name tree takes objects under
// string names, and a name dictionary takes a tree under a key.
enum _PDFW_NameDictKey {
  PDFW_NAME_EMBEDDED_FILES = 0,
  // Equals the number of keys before it, here 1, as long as they count up from 0.
  PDFW_NAME_EOF
};
typedef _PDFW_NameDictKey PDFW_NameDictKey;

// Only an alias, so the compiler accepts any PDFW_Dict as an embedded file.
typedef PDFW_Dict PDFW_EmbeddedFile;

PDFW_NameDict PDFW_NameDict_New(PDFW_MMgr mmgr, PDFW_Xref xref);
PDFW_NameTree PDFW_NameDict_GetNameTree(PDFW_NameDict namedict, PDFW_NameDictKey key);
PDFW_STATUS PDFW_NameDict_SetNameTree(PDFW_NameDict namedict, PDFW_NameDictKey key,
                                      PDFW_NameTree ntree);
PDFW_BOOL PDFW_NameDict_Validate(PDFW_NameDict namedict);

PDFW_NameTree PDFW_NameTree_New(PDFW_MMgr mmgr, PDFW_Xref xref);
PDFW_STATUS PDFW_NameTree_Add(PDFW_NameTree tree, PDFW_String name, void* obj);
PDFW_BOOL PDFW_NameTree_Validate(PDFW_NameTree nametree);

PDFW_EmbeddedFile PDFW_EmbeddedFile_New(PDFW_MMgr mmgr, PDFW_Xref xref, const char* file);
PDFW_BOOL PDFW_EmbeddedFile_Validate(PDFW_EmbeddedFile emfile);
