// Enumerations of Tarven's object interface, with Tarven's values.
#pragma once

namespace tvapi {

enum DocumentTypeEnum {
  tvDocumentUnknown = 0,
  tvDocumentDrawing = 1,
  tvDocumentFragment = 2,
  tvDocumentPartsList = 3,
  tvDocumentPart = 4,
  tvDocumentAssembly = 5,
  tvDocumentTextual = 6,
  tvDocumentTechnologyAssembly = 7,
};

enum DocumentCloseOptions {
  tdDoNotSaveChanges = 0,
  tdSaveChanges = 1,
  tdPromptToSaveChanges = 2,
};

enum ZoomTypeEnum {
  tvZoomNext = 0,
  tvZoomPrevious = 1,
  tvZoomAll = 2,
};

// How a library command is run; 0 is the normal run from a menu.
enum tvRunCommandModeEnum {
  tvRunCommandNormal = 0,
};

enum tvAnnotationSymbolEnum {
  tvUnknownSymbol = 0,
  tvDotPoint = 1,
  tvPlusPoint = 2,
  tvXPoint = 3,
  tvSquarePoint = 4,
  tvTrianglePoint = 5,
  tvCirclePoint = 6,
  tvAsteriskPoint = 7,
  tvStrikeSquarePoint = 8,
  tvPlusPointTwo = 9,
};

// The coordinates a drawing object's parameters are given in.
enum tvDrawingObjectParamTypeEnum {
  tvLocalCSAllParam = -12,
  tvViewAllParam = -7,
  tvSheetAllParam = -2,
  tvAllParam = -1,
};

enum tvSystemPathTypeEnum {
  tvNoSystemPath = -1,
  tvSystemFiles = 0,
  tvApplications = 1,
  tvTemporaryFiles = 2,
  tvConfigurations = 3,
  tvIniFile = 4,
  tvBinaryFiles = 5,
  tvProjectFiles = 6,
  tvDesktopFiles = 7,
  tvTemplates = 8,
  tvProfiles = 9,
  tvWorkFiles = 10,
  tvSheetmetalTables = 11,
  tvPartLib = 12,
  tvMultilineTemplates = 13,
  tvPrintDeviceConfigurations = 14,
  tvCurrentWorkFiles = 15,
  tvCurrentApplications = 16,
  tvCurrentSystemFiles = 17,
  tvCurrentProfiles = 18,
  tvCurrentSheetmetalTables = 19,
  tvApplicationDirectories = 20,
  tvDocumentLibraries = 21,
  tvDocumentLibrariesDirectories = 22,
  tvCurrentDocumentLibraries = 23,
  tvUnils = 24,
  tvUnilsDirectories = 25,
  tvCurrentUnils = 26,
  tvProgramData = 27,
};

}  // namespace tvapi
