// The facade's result codes. An engine status without a counterpart here
// travels as the engine's own number.
#pragma once

enum OdResult : int {
  eOk = 0,
  eDwgFileIsEncrypted = 1,
  eFileNotFound = 2,
  eInvalidInput = 3,
  eHatchInvalidPatternName = 4,
  eNotApplicable = 5,
  eDegenerateGeometry = 6,
  eNotHandled = 7,
  // The facade's own failures, above every engine status number, so that
  // none of them reads as an engine status.
  eNotImplementedYet = 0x10001,
  eWrongClass = 0x10002,
  eInvalidEnumValue = 0x10003,
  eEngineFailure = 0x10004,
  eNoWrapperPool = 0x10005,
  eNullObject = 0x10006,
  eThinkRequired = 0x10007,
};
