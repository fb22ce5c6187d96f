// The rules a multi-line text's layout places its lines by: the visual
// lines of the laid-out arrays of runs, their heights, and the offsets of
// paragraph alignment.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/TextIndent.h>

#include "Text/TextProps.h"

#include <functional>
#include <vector>

// Once per visual line, in order: the array's first run and the line's
// runs [lineBegin, lineEnd). A visual line ends after a run that carries a
// line break, or with its array; an empty array is one empty line.
void iterateOverLines(std::vector<QVArray<TextProps>>& lines,
                      const std::function<void(TextProps* arrayBegin, TextProps* lineBegin, TextProps* lineEnd)>& step);
// The tallest run of the range: its text size, or for a stack its parts
// and the half of the gap between them.
void calcLineHeight(const TextProps* begin, const TextProps* end, double& height);
// Raises the run by what its line has above it: all of it for top
// alignment, half of it for middle alignment.
void verticalAlignIntoLine(TextProps& run, double lineHeight);
// The paragraph alignment an attachment implies.
TextIndent::Alignment mapMTxtAlignToTxtInd(QVDbMText::AttachmentPoint attachment);
// How far a line of the width moves right within the frame width.
double indentAlign(int alignment, double width, double lineWidth, QVDbMText::AttachmentPoint attachment);
void alignPosLine(TextProps* begin, TextProps* end, int alignment, double width,
                  QVDbMText::AttachmentPoint attachment);
// A run's advance in its line: a stack's reserved width, else its width.
double runAdvance(const TextProps& run);
