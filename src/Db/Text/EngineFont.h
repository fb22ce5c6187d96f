// EngineFont: a face of the text-metrics engine as a font object, so that the
// text iterator can ask it which characters it has.
#pragma once

#include <QV/Gi/Font.h>

namespace textmetrics {

class Engine;
struct FontDescriptor;

class EngineFont : public QVFont {
 public:
  // The kind bit under which special symbols are coded as their Unicode
  // characters (when the font has them).
  static constexpr unsigned int kUnicodeSymbols = 0x2;

  EngineFont(Engine& engine, const FontDescriptor& descriptor);
  ~EngineFont() override;

  // Through the face's character map; false without one.
  bool hasCharacter(wchar_t ch) override;
  unsigned int fontKind() const override;
  bool isShxFont() const override;
  QVDB::String getFileName() const override;

 private:
  Engine& m_engine;
  const FontDescriptor& m_descriptor;
};

}  // namespace textmetrics
