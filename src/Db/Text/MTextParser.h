// MTextParser: turns the contents of a multi-line text, plain characters mixed
// with inline format codes, into lines of runs (TextProps), each carrying
// the properties in force for its text. It reads the contents once, left to
// right; nothing in them is an error: codes it does not know are dropped,
// unbalanced braces ignored, an unterminated field is plain text.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/String.h>

#include "Text/TextProps.h"

#include <cstdint>
#include <deque>
#include <stack>
#include <vector>

class MTextParser {
 public:
  using Stack = std::stack<TextProps, std::deque<TextProps>>;

  explicit MTextParser(const QVDB::String& text);

  // The caller pushes its base properties first; the bottom entry is never
  // popped. Fills lines.
  void parse(Stack& stack);

  // The contents being parsed and the cursor: the pending text runs from
  // fragmentStart up to position.
  QVDB::String contents;
  std::uint64_t length = 0;
  std::uint64_t position = 0;
  std::uint64_t fragmentStart = 0;
  std::vector<QVArray<TextProps>> lines;

  // The pending text (and what symbol codes put into the top) becomes a run
  // of the last line; the character at the position belongs to none.
  void pushFragment(Stack& stack);
  QVArray<TextProps>& newLine();
  // An optional "-" and decimal digits; 0 without digits.
  int readInt();
  // A number with an optional "x" factor mark.
  QVDB::String readMultiplier();
  // Skips the option letter, then a number.
  QVDB::String tokenSeparator();
  double readDouble();
  double readDoubleTabs();
  // Past the next ";" (or to the end).
  void skip();
  void replaceLastFragmentString(const wchar_t* from, const wchar_t* to);

  void setFont(Stack& stack);
  void setColorByIndex(Stack& stack);
  void setColorByRGB(Stack& stack);
  void changeWidth(Stack& stack);
  void changeAlignment(Stack& stack);
  void changeHeight(Stack& stack);
  void changeParagparphIdentation(Stack& stack);
  // scaled: distances are in text heights.
  void changeIndentationX(Stack& stack, bool scaled);
  void processUndocumentedG();
  void parseStackedText(Stack& stack);

 private:
  wchar_t at(std::uint64_t index) const { return index < length ? contents[static_cast<unsigned long>(index)] : 0; }
  wchar_t current() const { return at(position); }
  void advance(std::uint64_t count = 1) { position = position + count < length ? position + count : length; }
  // Skips the character that ends a code, unless at the end.
  void skipTerminator() { advance(); }
  QVDB::String pending() const;
  void appendRun(const TextProps& run);
  void obliqueAngle(Stack& stack);
  void tracking(Stack& stack);
  void percentCode(Stack& stack);
  bool field(Stack& stack);
  void backslashCode(Stack& stack);
  // The number at the position, without skipping a letter first.
  QVDB::String numberHere();
  void addTab(TextIndent& indent, double position, int kind);
  // The ">" that closes the field opened at index, or length when none does.
  std::uint64_t fieldEnd(std::uint64_t open);
  void cleanUp();

  std::vector<std::uint64_t> m_fieldEnds;
  bool m_fieldEndsKnown = false;
};
