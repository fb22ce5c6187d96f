// The 2D model's object behind a fragment insertion.
#pragma once

#include <tarven/Core2D.h>

#include <string>

class MdInsertFragment : public MdViewObj {
 public:
  MdInsertFragment(std::wstring sourceFile, int reference)
      : MdViewObj(ot_fragment), m_sourceFile(std::move(sourceFile)), m_reference(reference) {}
  // The name of the fragment source: the file its definition inserts; empty
  // without a definition.
  const std::wstring& GetSourceName() const { return m_sourceFile; }
  // The insertion's record in its document.
  int GetReference() const { return m_reference; }

 private:
  std::wstring m_sourceFile;
  int m_reference;
};
