// A chunk of bytes as the ADS interfaces pass it: a length and a buffer the
// caller owns.
#pragma once

struct ads_binary {
  short clen;
  char* buf;
};
