// The source files of one run of the import command: the file Tarven names,
// or the files the user picks; in a batch each file whose 2D target the user
// does not want replaced is dropped at once.
#pragma once

#include <string>
#include <vector>

enum ACAD_Format { fmtDWG = 0, fmtDXF = 1 };

class ImpFileContainer {
 public:
  // `targetExt` is the extension of the targets a batch checks; empty
  // checks none (the mode is decided before the files are chosen).
  explicit ImpFileContainer(ACAD_Format fmtFile, const std::wstring& targetExt = L".frw");

  bool Fill(ACAD_Format fmtFile);
  // The next file, empty after the last.
  std::wstring Next();
  void Reset();
  int GetCount() const { return m_nFileCnt; }
  bool IsFilesСhecked() const { return m_filesСhecked; }

 private:
  std::vector<std::wstring> m_arrStr;
  std::wstring m_szCurrFile;
  int m_nFileCnt = 0;
  int m_nIndex = -1;
  bool m_filesСhecked = false;
  std::wstring m_targetExt;
};
