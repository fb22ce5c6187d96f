// TextIndent: the paragraph settings in force for a run of multi-line text,
// as the paragraph format codes give them.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Db/Tabulation.h>

struct TextIndent {
  enum Alignment : int { kAlignLeft = 1, kAlignCentre = 2, kAlignRight = 3, kJustified = 4, kDistributed = 5 };
  enum LineSpacing : int { kExactly = 1, kAtLeast = 2, kMultiple = 3 };

  double firstLineIndent = 0.0;
  double leftIndent = 0.0;
  double rightIndent = 0.0;
  // In the order read.
  QVArray<Tabulation> tabs;
  // The settings came in the extended form; later codes are read in it too.
  bool extended = false;
  int paragraphAlignment = 0;
  double spaceBefore = 0.0;
  double spaceAfter = 0.0;
  int lineSpacingStyle = 0;
  double lineSpacingFactor = 0.0;
  bool alignmentSet = false;
  bool spaceBeforeSet = false;
  bool spaceAfterSet = false;
  bool lineSpacingSet = false;
  bool indentSet = false;
};
