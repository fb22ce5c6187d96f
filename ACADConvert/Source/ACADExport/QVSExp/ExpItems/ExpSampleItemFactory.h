// The writers of simple Tarven objects as engine entities: so far only the
// switch that the conversion copies from the settings.
#pragma once

class ExpBaseFactory {
 public:
  // Lines are written as polylines; set at the start of every conversion.
  static bool bExpAsPolyline;
};
