// ExUnloadController: the SDK's controller that unloads objects; it holds
// nothing.
#pragma once

#include <QV/Wrapper/OdDbPageController.h>

class ExUnloadController : public OdDbPageController {
 public:
  ExUnloadController() = default;
};
