// What every bank of Tarven styles answers: the true id of a style id.
#pragma once

#include <tarven/Core2D.h>

class WsStylesBank {
 public:
  virtual ~WsStylesBank() = default;
  // The id the active document knows the style by. A local id (kind
  // cs_local) that names one of the document's own styles by its low part
  // gives that style's id; every other id is its own true id.
  virtual WsStyleId GetTrueId(WsStyleId id) const { return id; }
};
