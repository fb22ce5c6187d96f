/*
 * Takes over both names by move and fills the step data once, with the sag values Math holds at
 * construction.
 */
#include "ACADRead/ImpConverterProperty.h"

#include <gmk/Math.h>

#include <utility>

ImpConverterProperty::ImpConverterProperty(std::string documentName, std::string fullFilePath)
    : m_strDocName(std::move(documentName)), m_strFileName(std::move(fullFilePath)) {
  m_stepData.stepType = 1;
  m_stepData.sag = Math::visualSag;
  m_stepData.angle = Math::deviateSag;
  m_stepData.length = 1e10;
  m_stepData.maxCount = 0;
  m_stepData.progress = nullptr;
}
