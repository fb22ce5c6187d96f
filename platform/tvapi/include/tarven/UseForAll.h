// Tarven's memory of one answer to a question that repeats during a piece of
// work ("use for all"), with the folder the user chose a file in.
#pragma once

#include <string>

class UseForAll {
 public:
  // The answer given; remembered for the questions that follow when forAll
  // is set (the check box of the dialog).
  void SetAnswer(int answer, bool forAll);
  int GetAnswer() const { return m_answer; }
  bool IsForAll() const { return m_forAll; }
  // A remembered answer no longer holds once it is cancelled.
  bool IsCancelled() const { return m_cancelled; }
  void Cancel() { m_cancelled = true; }
  // Set and not cancelled.
  bool IsAnswerForAll() const { return m_forAll && !m_cancelled; }

  // The folder of the path is where further files are looked for.
  void InitDirectoyNameForAll(const std::wstring& path);
  const std::wstring& GetDirectory() const { return m_dir; }
  // The file-name part of `fileName` in the remembered folder, when an answer
  // is remembered for all and that file exists.
  bool GetFilePathInCurDir(const std::wstring& fileName, std::wstring& path) const;
  void Clear();

 private:
  int m_answer = 0;
  bool m_forAll = false;
  bool m_cancelled = false;
  std::wstring m_dir;
};
