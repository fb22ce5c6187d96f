// Tarven's system variables: the screen's pixels per millimetre.
#pragma once

struct SyVariables {
  double pixelsPerMmX = 96.0 / 25.4;
  double pixelsPerMmY = 96.0 / 25.4;

  static SyVariables& GetVars();
};
