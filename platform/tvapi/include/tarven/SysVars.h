// Tarven's system variables: the screen's pixels per millimetre and the sag
// to which curves are drawn as polygons; while a page is output, the output
// mode and colour type of the page output as well.
#pragma once

struct SyVariables {
  double pixelsPerMmX = 96.0 / 25.4;
  double pixelsPerMmY = 96.0 / 25.4;
  double mmPerPixelX = 25.4 / 96.0;
  double mmPerPixelY = 25.4 / 96.0;
  // OutMode of Tarven's drawing: 0 screen, 1 preview, 2 print.
  int outMode = 0;
  // OutColorType of what is drawn.
  int colorType = 3;
  // The export dialogs' preview is being drawn.
  int previewFlag = 0;

  static SyVariables& GetVars();
  // Sheet units.
  double GetAccuracy() const { return accuracy; }
  void SetAccuracy(double value) { accuracy = value; }

  double accuracy = 0.05;
  // The work window's colour (COLORREF), the colour scheme's background.
  unsigned workWindowColor = 0xFFFFFF;
};

// The colour of Tarven's work windows.
unsigned GetWorkWindowColor();
