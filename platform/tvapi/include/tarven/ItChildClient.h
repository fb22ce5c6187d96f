// A child window of Tarven's main window that draws through a drawing object.
#pragma once

class GrDraw;

class ItChildClient {
 public:
  virtual ~ItChildClient() = default;
  // Null when the window has no drawing object.
  virtual GrDraw* GetTool() const = 0;
};
