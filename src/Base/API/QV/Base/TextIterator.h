// QVTextIterator: walks a single-line drawing text and returns one decoded
// character per step: %% codes (special symbols, underline, overline and
// strike-through switches, %%nnn), \U+XXXX and the double-byte \M+nXXXX.
// The iterator does not own the text, which must outlive it. It never reads
// past the given length or past the terminating zero.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/CodePageId.h>
#include <QV/Base/String.h>
#include <QV/Base/TextIteratorFont.h>

class QVTextIterator {
 public:
  // The switched properties of the current character.
  struct CharacterProperties {
    bool underlined;
    bool overlined;
    bool striked;
    // The text holds no character after the current one.
    bool lastChar;
    // The big font has the current code.
    bool inBigFont;
    // The current character is a wide East Asian one.
    bool doubleByte;
    // Set by every decoding step.
    bool decoded;
  };

  static const QVDB::String degree_ucode;
  static const QVDB::String plus_minus_ucode;
  static const QVDB::String diameter_ucode;

  // No text: stepping gives 0.
  QVTextIterator();
  // A length of -1 reads up to the terminating zero. With raw set, %% codes
  // are left as they are.
  QVTextIterator(const wchar_t* text, int length, bool raw, QVDB::code_page_id page, QVTextIteratorFont* font,
                 QVTextIteratorFont* bigFont);
  QVTextIterator(const QVTextIterator&) = default;
  QVTextIterator& operator=(const QVTextIterator&) = default;

  // The character at the position as it stands; moves one on and makes it
  // current. 0 at the end, where the position stays.
  virtual wchar_t nextCharAsIs();
  virtual ~QVTextIterator();

  // The next decoded character; 0 at the end.
  wchar_t nextChar();
  // The current character, decoding one first when none has been.
  wchar_t operator*();

  // The next chunk of raw text, never splitting a control code (so it may
  // pass maxChars by the rest of one code). 0 when nothing is left, 1 for the
  // last chunk, 3 when more follow.
  int breakSafely(int maxChars, QVDB::String& out);

  // Appends the current character and every further one; with properties and
  // a main font also one word per character (4 underline, 8 overline, 0x200
  // strike-through). False when the main font lacks a character.
  bool getTextAsDByte(QVArray<wchar_t>& chars, QVArray<unsigned short>* properties);

  // Reads up to count digits at the position into the current character
  // (kept to 16 bits) and returns it.
  int appendDigits(int count, bool hex);
  // Decimal digits at the position, at most 3.
  int countDigits() const;

  const wchar_t* currPos() const;
  const CharacterProperties* currProperties() const;
  bool currIsToleranceDivider() const;
  void setProcessToleranceDivider(bool on);
  void setProcessMIF(bool on);

  static QVDB::code_page_id getCodePage(const char* name);

  // The code of each special symbol in a font (256, 257, 258 without one).
  static wchar_t degree_symbol(QVTextIteratorFont* font);
  static wchar_t plus_minus_symbol(QVTextIteratorFont* font);
  static wchar_t diameter_symbol(QVTextIteratorFont* font);
  // For a degree, plus/minus or diameter character: special is set and the
  // font's code returned. Any other character comes back with special false.
  static wchar_t checkSpecialSymbol(QVTextIteratorFont* font, wchar_t ch, bool& special);

 private:
  enum class Step { kDone, kDecodeNext };

  // The character offset places after the position; 0 at or past the end.
  wchar_t peek(int offset) const;
  bool atEnd(const wchar_t* p) const;
  bool decodeMif();
  bool decodeUnicode();
  Step decodePercent();
  wchar_t defaultNextChar();

  const wchar_t* m_text;
  int m_length;
  CharacterProperties m_props;
  unsigned int m_current;
  bool m_hasCurrent;
  bool m_toleranceDivider;
  QVTextIteratorFont* m_bigFont;
  QVTextIteratorFont* m_font;
  const wchar_t* m_pos;
  bool m_processPercent;
  bool m_processToleranceDivider;
  bool m_processMIF;
  int m_lastChar;
};
