// The text-metrics engine: measures text in the TrueType, OpenType and Type 1
// fonts installed on the machine. Every database owns one engine; the
// drawing context of a database measures its texts through it.
//
// Result codes: 0 success, 4 no font of that name, 8 no face or size for
// the font, 10 the engine could not start FreeType, 12 a glyph or a kerning
// pair failed. Nothing is thrown out of these functions.
#pragma once

struct tu_text_s_ {
  // A font file name (with or without folder and extension) or a family name.
  const wchar_t* fontName;
  // Measured up to its terminating zero; may be empty.
  const wchar_t* text;
  // The em size in drawing units; every answer is in the same units.
  double size;
  bool italic;
  bool bold;
};

struct tu_text_param_s_ {
  // Advances plus kerning of every character.
  double width;
  double emHeight;
  double capHeight;
  double ascender;
  // Negative.
  double descender;
  // Highest glyph top and lowest glyph bottom of the text (0 for none).
  double top;
  double bottom;
  // Baseline-to-baseline distance.
  double lineHeight;
};

// An engine whose FreeType failed answers 10, as does a null engine (made
// only when no memory is left).
void* tu_engine_create();
// A null engine is allowed.
void tu_engine_free(void* engine);
// The answer is filled only when the result is 0.
int tu_get_parametrs(void* engine, const tu_text_s_* request, tu_text_param_s_* answer);
// Adds count folders or font files to those the engine scans. The engine
// reads the strings again at every later scan: the caller keeps the array
// and its strings alive as long as the engine. Answers 0.
int tu_add_font_source_parametrs(void* engine, const wchar_t* const* paths, int count);
