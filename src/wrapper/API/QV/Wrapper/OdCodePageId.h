// The facade's code pages: the engine's numbering 0 to 46.
#pragma once

enum OdCodePageId : int {
  CP_UNDEFINED = 0,
  CP_ASCII = 1,
  CP_8859_1 = 2,
  CP_DOS850 = 12,
  CP_DOS866 = 27,
  CP_ANSI_1250 = 28,
  CP_ANSI_1251 = 29,
  CP_ANSI_1252 = 30,
  CP_ANSI_936 = 39,
  CP_UTF_8 = 45,
  // The current locale's own character set; narrow text of the facade.
  CP_CNT = 46,
};
