/*
 * Gives the converter's static settings count its definition, starting at zero.
 */
#include "ExpTarvenConverter.h"

unsigned ExpTarvenConverter::m_uSettingsObjCnt = 0;
