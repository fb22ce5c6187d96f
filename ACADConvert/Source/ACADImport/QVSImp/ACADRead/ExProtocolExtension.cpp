#include "ACADRead/ExProtocolExtension.h"

void ExProtocolExtension::initialize() {}

void ExProtocolExtension::uninitialize() {}
