// Tarven's bank of curve styles, walked by index.
#pragma once

class GrCurveStylesBank {
 public:
  // The curve styles of the application, system styles first.
  int GetStyleCount() const;
};

GrCurveStylesBank& GetGrCurveStylesBank();
