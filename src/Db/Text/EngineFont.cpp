/*
 * Presents one face of the text engine as a font object: character questions go to the engine and
 * the file name comes from the descriptor, so both must outlive the object, which only holds
 * references.
 */
#include "Text/EngineFont.h"

#include "Text/Engine.h"
#include "Text/FontDescriptor.h"
#include "Text/FontNames.h"

#include <QV/Logger/FileName.h>

namespace textmetrics {

EngineFont::EngineFont(Engine& engine, const FontDescriptor& descriptor)
    : m_engine(engine), m_descriptor(descriptor) {}

EngineFont::~EngineFont() = default;

bool EngineFont::hasCharacter(wchar_t ch) { return m_engine.HasCharacter(m_descriptor, ch); }

unsigned int EngineFont::fontKind() const { return kUnicodeSymbols; }

bool EngineFont::isShxFont() const { return false; }

QVDB::String EngineFont::getFileName() const {
  return QVDB::String(QVFileName::fromPath(m_descriptor.path).c_str());
}

}  // namespace textmetrics
