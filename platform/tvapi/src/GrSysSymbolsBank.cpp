/*
 * Hands out symbols by positive style number from one process-wide bank.
 */
#include <tarven/GrSysSymbolsBank.h>

GrSysSymbol* GrSysSymbolsBank::GetSymbol(int style) {
  if (style <= 0)
    return nullptr;
  return &m_symbols[style];
}

GrSysSymbolsBank& GetGrSysSymbolsBank() {
  static GrSysSymbolsBank bank;
  return bank;
}
