#include <tarven/Files.h>
#include <tarven/UseForAll.h>

#include <tvhost/Host.h>

#include "Text.h"

void UseForAll::SetAnswer(int answer, bool forAll) {
  m_answer = answer;
  m_forAll = forAll;
  m_cancelled = false;
}

void UseForAll::InitDirectoyNameForAll(const std::wstring& path) {
  std::wstring folder;
  if (IOSDirExtract(path, folder) == 0)
    m_dir = folder;
  tvhost::LogEvent("use-for-all folder=" + tvhost::text::quote(m_dir));
}

bool UseForAll::GetFilePathInCurDir(const std::wstring& fileName, std::wstring& path) const {
  if (!IsAnswerForAll() || m_dir.empty())
    return false;
  std::wstring name;
  if (IOSFileExtract(fileName, name) != 0 || name.empty())
    return false;
  std::wstring candidate;
  if (IOSMakeFullPath(m_dir, name, candidate) != 0 || IOSFileExists(candidate) != 0)
    return false;
  path = candidate;
  return true;
}

void UseForAll::Clear() { *this = UseForAll(); }
