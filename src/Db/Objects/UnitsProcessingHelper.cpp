/*
 * Holds one mode switch, shared by the whole process, for feet and inches handling; anything but
 * kFeetInchesProcessing is stored as kDefaultProcessing.
 */
#include <QV/Db/UnitsProcessingHelper.h>

UnitsProcessingHelper::FeetInchesProcessing UnitsProcessingHelper::m_type = kDefaultProcessing;

void UnitsProcessingHelper::setFeetInchesProcessing(FeetInchesProcessing processing) {
  m_type = processing == kFeetInchesProcessing ? kFeetInchesProcessing : kDefaultProcessing;
}

UnitsProcessingHelper::FeetInchesProcessing UnitsProcessingHelper::getFeetInchesProcessing() { return m_type; }
