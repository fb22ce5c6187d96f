// The options of a search for a document object near a point.
#pragma once

class MdFindObjData {
 public:
  enum Option : unsigned {
    VisibleOnly = 0x1,
    Selectable = 0x2,
    Nearest = 0x10,
  };
  MdFindObjData(bool visibleOnly, bool selectable, int kind, bool nearest)
      : options((visibleOnly ? VisibleOnly : 0u) | (selectable ? Selectable : 0u) | (nearest ? Nearest : 0u) |
                (unsigned(kind & 0xFF) << 8)) {}

  unsigned options;
};
