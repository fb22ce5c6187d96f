// Tarven's text formatting as converters reach it: the text of a drawing
// text (TeText, held by its view object TaText), the containers a formatter
// reads styles from, and the formatter that lays a text out in lines.
#pragma once

#include <tarven/Core2D.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The characters of a text, line by line, in runs of one font.
class TeText {
 public:
  struct Run {
    std::wstring chars;
    double height = 3.5;
    double widthFactor = 1.0;
    // The font it is written in (its item's, else its text style's; empty
    // for the host's own) and whether it is slanted.
    std::wstring font;
    bool italic = false;
  };
  std::vector<std::vector<Run>> lines;
};

// The view object of a drawing text.
class TaText : public MdViewObj {
 public:
  explicit TaText(TeText text) : MdViewObj(ot_text), m_text(std::move(text)) {}
  bool IsEmpty() const override { return m_text.lines.empty(); }
  TeText* GetTeText() { return &m_text; }
  const TeText& GetTeText() const { return m_text; }
  // Where its first line starts in the view, and the direction of its lines
  // (radians).
  void SetPlacement(const GkCartPoint& origin, double angle) {
    m_origin = origin;
    m_angle = angle;
  }
  const GkCartPoint& GetOrigin() const { return m_origin; }
  double GetAngle() const { return m_angle; }
  // Drawn mirror-inverted about the text's own vertical; the host keeps the
  // flag with the text and draws nothing differently.
  bool IsMirrored() const { return m_mirrored; }
  void SetMirrored(bool mirrored) {
    m_mirrored = mirrored;
    if (m_onMirrored)
      m_onMirrored(mirrored);
  }
  // The host's: where the flag is kept.
  void KeepMirroredIn(std::function<void(bool)> keep) { m_onMirrored = std::move(keep); }
  // A copy the caller owns, keeping its flag apart from the original's; stored
  // (LtDescrUtils::StoreSimpleObject) it is a drawing text of the same lines
  // and items.
  TaText* Duplicate() const {
    auto* copy = new TaText(*this);
    copy->m_onMirrored = nullptr;
    copy->m_onLayout = nullptr;
    return copy;
  }
  // Lays the text out again after a change; the host keeps no layout.
  void Reformat() {}
  // The distance of two baselines; 0 for the host's own.
  void SetLineStep(double step) {
    m_lineStep = step;
    keepLayout();
  }
  double GetLineStep() const { return m_lineStep; }
  // The left and first-line indents of the line at index, kept as set (none
  // until set).
  struct LineIndent {
    double left = 0;
    double firstLine = 0;
  };
  void SetLineIndent(std::size_t index, double left, double firstLine) {
    if (m_indents.size() <= index)
      m_indents.resize(index + 1);
    m_indents[index] = {left, firstLine};
    keepLayout();
  }
  LineIndent GetLineIndent(std::size_t index) const {
    return index < m_indents.size() ? m_indents[index] : LineIndent();
  }
  std::size_t LineIndentCount() const { return m_indents.size(); }
  // The host's: where the line step and indents are kept.
  void KeepLayoutIn(std::function<void(const TaText&)> keep) { m_onLayout = std::move(keep); }
  // Its extent in its own coordinates (origin at the start of the first
  // line's baseline, lines along x), laid out as ConvertText draws it; empty
  // for a text without characters.
  void GetLocalGabarit(GkRect& rect) const;
  // The host's reference of the drawing text it stands for.
  int GetSourceReference() const { return m_source; }
  void SetSourceReference(int reference) { m_source = reference; }

 private:
  TeText m_text;
  GkCartPoint m_origin;
  double m_angle = 0;
  bool m_mirrored = false;
  int m_source = 0;
  double m_lineStep = 0;
  std::vector<LineIndent> m_indents;
  std::function<void(const TaText&)> m_onLayout;

  void keepLayout() {
    if (m_onLayout)
      m_onLayout(*this);
  }
  std::function<void(bool)> m_onMirrored;
};

// Tarven's outlines of a text as kernel curves into `out` (the caller owns
// them): every character but a blank gives the closed contours of its glyph
// (holes too) in its run's font as the print finds it installed, its
// capitals as high as the run, from the start of its cell on the host's
// metric; each line lies the text's line step below the one before (1.5
// of its tallest run for a text without a step of its own); all
// is placed at the text's origin along its direction, mirror-inverted about
// its own vertical when the text is mirrored.
void ConvertText(const TaText& text, std::vector<GkCurve*>& out);

// What a formatter takes its styles and fragments from; the host's
// formatter reads nothing of them.
class TeEditContainers {
 public:
  TeEditContainers(void* localStyles, void* styles, void* fragments, void* reserved, bool flag) {
    (void)localStyles;
    (void)styles;
    (void)fragments;
    (void)reserved;
    (void)flag;
  }
};

// A rectangle of single-precision millimetres.
struct TeRect {
  float left = 0, bottom = 0, right = 0, top = 0;
};

class TeTextLine {
 public:
  explicit TeTextLine(TeRect extent) : m_extent(extent) {}
  const TeRect& Gabarit() const { return m_extent; }

 private:
  TeRect m_extent;
};

// Lays a text out: each line as wide as its characters on the host's metric
// (0.6 of the height per character, 0.3 for blanks, i, l, I, full stops and
// commas, times the width factor), as high as its tallest run.
class TeFormater {
 public:
  TeFormater(TeText* text, TeEditContainers&) : m_text(text) {}
  void SetNewCur(int line, int position, bool select) {
    m_line = line;
    m_position = position;
    (void)select;
  }
  // The font at the cursor; the host has one face.
  void LoadCurFont(bool reserved) { (void)reserved; }
  bool Format();
  std::size_t GetLineCount() const { return m_lines.size(); }
  // Null past the end.
  const TeTextLine* GetLine(std::size_t index) const { return index < m_lines.size() ? &m_lines[index] : nullptr; }

 private:
  TeText* m_text;
  int m_line = 0;
  int m_position = 0;
  std::vector<TeTextLine> m_lines;
};
