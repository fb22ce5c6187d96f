// One wrapper per item of a Tarven text line: it renders the item's own
// characters for a multiline-text content, and tells the content which
// formatting the item asks for.
#pragma once

#include "ExpParam/ExpSymbolsMapHolder.h"

#include <QV/Wrapper/OdString.h>
#include <tvapi/tvapi.h>

#include <cstdint>
#include <vector>

class ExpTextProperties;

class ExpTextItem {
 public:
  // The item's role in a stacked construct (fraction, deviation); a lower
  // part alone opens a stack of an empty upper part.
  enum stacked_text { none = 0, start = 1, stop = 2, index = 3, fraction = 4, inner = 5, lone_index = 6,
                      lone_fraction = 7 };
  // What an item asks of a style flag.
  enum switch_options { turn_on = 0, turn_off = 1, no_change = 2 };

  // The item stays the caller's and must outlive the wrapper.
  ExpTextItem(const tvapi::ITextItemPtr& ptrItemParam, bool bShx);
  virtual ~ExpTextItem();
  ExpTextItem(const ExpTextItem&) = delete;
  ExpTextItem& operator=(const ExpTextItem&) = delete;

  // The item's characters, escaped, behind its stacking mark.
  virtual OdString getString() const;

  OdString getFont() const;
  switch_options getBold() const;
  switch_options getItalic() const;
  switch_options getUnderline() const;
  double getNarrow() const;
  double getHeight() const;
  int32_t getColor() const;
  bool isShx() const { return m_bShx; }

  stacked_text m_itemMode = inner;
  // A stop that ends a fraction of an upper part alone: its bar goes before
  // the end, or a reader takes the stack for one part above another.
  bool m_barBeforeStop = false;

 protected:
  // The stacking mark that opens the item's part of a construct.
  const wchar_t* stackMark() const;
  // The font's name without the plotter suffix; empty without a font.
  std::wstring correctedFontName() const;

  bool m_bShx;
  const tvapi::ITextItemPtr& m_ptrItemParam;
  tvapi::ITextFontPtr m_ptrFont;
};

// Characters that would be read as format codes are given as literals.
std::wstring EscapeTextCodes(const std::wstring& text);
// The name with Tarven's " (plotter)" suffix taken out (its first occurrence).
std::wstring GetCorrectedFontName(const std::wstring& name);

class ExpTextItemSymbols : public ExpTextItem {
 public:
  ExpTextItemSymbols(const tvapi::ITextItemPtr& ptrItemParam, bool bShx,
                     const ExpSymbolsMapHolder::map_t& mapSymbols,
                     const ExpSymbolsMapHolder::map_ttf_t& mapSymbolsTTF)
      : ExpTextItem(ptrItemParam, bShx), m_mapSymbols(mapSymbols), m_mapSymbolsTTF(mapSymbolsTTF) {}

 protected:
  const ExpSymbolsMapHolder::map_t& m_mapSymbols;
  const ExpSymbolsMapHolder::map_ttf_t& m_mapSymbolsTTF;
};

class ExpTextItemString : public ExpTextItemSymbols {
 public:
  using ExpTextItemSymbols::ExpTextItemSymbols;
  OdString getString() const override;
};

class ExpTextItemSpecialSymbol : public ExpTextItemSymbols {
 public:
  using ExpTextItemSymbols::ExpTextItemSymbols;
  OdString getString() const override;
};

class ExpTextItemFontSymbol : public ExpTextItemSymbols {
 public:
  using ExpTextItemSymbols::ExpTextItemSymbols;
  OdString getString() const override;
};

// Picks the wrapper of an item and follows the nesting of stacked constructs
// over the items of one line.
class ExpTextItemFactory {
 public:
  // Null for an item without a font or of a kind that writes nothing; the
  // caller deletes the wrapper.
  ExpTextItem* CreateTextItem(const tvapi::ITextItemPtr& ptrItemParam, const ExpTextProperties& properties,
                              const ExpSymbolsMapHolder::map_t& mapSymbols,
                              const ExpSymbolsMapHolder::map_ttf_t& mapSymbolsTTF, bool bShx);
  void beginItem() { m_stackLevel.push_back(true); }
  void endItem() {
    if (!m_stackLevel.empty())
      m_stackLevel.pop_back();
  }
  std::size_t depth() const { return m_stackLevel.size(); }
  // Whether a stack (a fraction or deviations) is still open; it is
  // forgotten, and the caller closes it in its content.
  bool EndLine();
  // Whether the stack the last stop or EndLine closed was a fraction of an
  // upper part alone.
  bool BarBeforeStop() const { return m_barBeforeStop; }

 private:
  ExpTextItem::stacked_text StackModeOf(int kind);

  // One level per open construct: true for a stack, false for indices,
  // which write no stacking marks.
  std::vector<bool> m_stackLevel;
  // The open stack is a fraction whose lower part has not come.
  bool m_fractionAwaitsLower = false;
  bool m_barBeforeStop = false;
};
