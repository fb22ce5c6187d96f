#include "Text/EngineFont.h"

#include "Text/Engine.h"
#include "Text/FontDescriptor.h"
#include "Text/FontNames.h"

namespace textmetrics {

EngineFont::EngineFont(Engine& engine, const FontDescriptor& descriptor)
    : m_engine(engine), m_descriptor(descriptor) {}

EngineFont::~EngineFont() = default;

bool EngineFont::hasCharacter(wchar_t ch) { return m_engine.HasCharacter(m_descriptor, ch); }

unsigned int EngineFont::fontKind() const { return kUnicodeSymbols; }

bool EngineFont::isShxFont() const { return false; }

QVDB::String EngineFont::getFileName() const {
  std::wstring name;
  if (!utf8ToWide(m_descriptor.path.native(), name))
    return QVDB::String();
  return QVDB::String(name.c_str());
}

}  // namespace textmetrics
