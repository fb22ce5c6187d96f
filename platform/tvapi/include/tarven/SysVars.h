// Tarven's system variables: the screen's pixels per millimetre and the sag
// to which curves are drawn as polygons.
#pragma once

struct SyVariables {
  double pixelsPerMmX = 96.0 / 25.4;
  double pixelsPerMmY = 96.0 / 25.4;

  static SyVariables& GetVars();
  // Sheet units.
  double GetAccuracy() const { return accuracy; }
  void SetAccuracy(double value) { accuracy = value; }

  double accuracy = 0.05;
};
