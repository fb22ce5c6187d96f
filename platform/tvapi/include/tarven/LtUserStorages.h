// The user storages of a document as Tarven's core keeps them.
#pragma once

#include <string>

class LtUserStorages {
 public:
  explicit LtUserStorages(int documentReference) : m_document(documentReference) {}
  // Whether the document holds the storage of that identifier.
  bool IsExist(const std::wstring& id) const;

 private:
  int m_document;
};
