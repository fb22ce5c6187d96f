// The host's side of documents' user metadata: each storage a folder of
// files, saved beside the document's file as "<file>.storages" and read back
// when the file is opened. Every call of a manager is logged as
// "storage <call> doc=<n> id=\"...\" ... answer=<0|1>". Plug-ins never include it.
#pragma once

#include <tvapi/Documents.h>

#include <filesystem>
#include <string>

namespace tvhost {

// The folder of the storage's files; it exists while the storage does.
std::filesystem::path StorageFolder(const tvapi::ITarvenDocumentPtr& document, const std::wstring& id);
// The next `count` storage creations, or file additions, fail.
void FailStorageCreations(int count);
void FailFileAdditions(int count);
// A name the storage lists without holding a file of it, as another program
// may have written it: after the files, or before them with `first`.
void ListForeignFileName(const tvapi::ITarvenDocumentPtr& document, const std::wstring& id,
                         const std::wstring& name, bool first = false);
// Whether the document gives a user metadata manager (it does at start).
void SetMetadataManagerOffered(bool offered);

}  // namespace tvhost
