// The program's style sheet, shared by its windows and dialogs.
#pragma once

#include <QString>

// The resource ":/styleSheet.qss" as UTF-8 text; empty when it cannot be read.
QString ReadStyleSheet();
