// OdDbMTextIndent: the indents of one paragraph of a multiline text.
#pragma once

struct OdDbMTextIndent {
  double firstLineIndent = 0.0;
  double paragraphIndent = 0.0;
};
