// The process-wide switch that selects how the engineering and architectural
// unit texts read the zero-suppression bits for feet and inches.
#pragma once

class UnitsProcessingHelper {
 public:
  // Default: zero feet shown for zero-suppression & 3 of 1 or 2, zero inches
  // for zero-suppression & 1. FeetInches: zero feet shown unless bit 1 is set,
  // zero inches unless bit 2 is set.
  enum FeetInchesProcessing : int { kDefaultProcessing = 0, kFeetInchesProcessing = 1 };

  // Stores kFeetInchesProcessing for 1 and kDefaultProcessing for any other
  // value. Unguarded: callers switch it around their own formatting calls.
  static void setFeetInchesProcessing(FeetInchesProcessing processing);
  static FeetInchesProcessing getFeetInchesProcessing();

 private:
  static FeetInchesProcessing m_type;
};
