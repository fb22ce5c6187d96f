// The result of reading an advanced options file.
#pragma once

#include <string>

// The outcome of reading an options file: a kind of error, the file's name and a line, which stand
// at success until Init sets them.
enum enAdvancedOptReadErrType {
  aor_ErrOk = 0,
  aor_ErrInvalidSyntax = 1,
  aor_ErrReadingFile = 2,
  aor_ErrUnknown = 3,
};

struct AdvancedOptReadErr {
  enAdvancedOptReadErrType m_errType = aor_ErrOk;
  std::string m_fileName;
  unsigned m_lineNum = 0;

  void Init(enAdvancedOptReadErrType type, const std::string& fileName, unsigned line) {
    m_errType = type;
    m_fileName = fileName;
    m_lineNum = line;
  }
};
