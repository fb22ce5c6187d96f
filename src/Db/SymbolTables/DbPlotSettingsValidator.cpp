/*
 * Holds the defaulted destructor of QVDbPlotSettingsValidator and nothing else.
 */
#include <QV/Db/DbPlotSettingsValidator.h>

QVDbPlotSettingsValidator::~QVDbPlotSettingsValidator() = default;
