// Tarven's bank of system symbols: the symbols points are drawn with, each
// with the pen it is drawn in.
#pragma once

#include <cstdint>
#include <map>

class GrSysSymbol {
 public:
  // 0x00BBGGRR; black unless a test set another.
  uint32_t GetPenColor() const { return m_penColor; }
  void SetPenColor(uint32_t color) { m_penColor = color; }

 private:
  uint32_t m_penColor = 0;
};

class GrSysSymbolsBank {
 public:
  // The symbol of a point style number; null for 0 (no symbol) and for
  // negative numbers.
  GrSysSymbol* GetSymbol(int style);

 private:
  std::map<int, GrSysSymbol> m_symbols;
};

// The host's one bank.
GrSysSymbolsBank& GetGrSysSymbolsBank();
