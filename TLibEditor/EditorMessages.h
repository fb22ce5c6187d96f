// The editor's user texts: English source texts, looked up in the
// translation context named beside each group.
#pragma once

#include <QtGlobal>

namespace EditorMessages {

// "ViewProject": status bar.
inline constexpr char kLibraryOpening[] = QT_TRANSLATE_NOOP("ViewProject", "Library is opening...");
inline constexpr char kCannotOpenLibrary[] = QT_TRANSLATE_NOOP("ViewProject", "Cannot open library.");
inline constexpr char kLibraryOpenReadOnly[] =
    QT_TRANSLATE_NOOP("ViewProject", "Library is open read only.");
inline constexpr char kLibraryOpen[] = QT_TRANSLATE_NOOP("ViewProject", "Library is open.");
inline constexpr char kLibrarySaving[] = QT_TRANSLATE_NOOP("ViewProject", "Library is saving...");
inline constexpr char kLibrarySaved[] = QT_TRANSLATE_NOOP("ViewProject", "Library saved.");

// "ViewProject": message boxes and their buttons.
inline constexpr char kLibrarySaveError[] = QT_TRANSLATE_NOOP("ViewProject", "Library save error!");
// Informative text where the process's folder under the temporary folder cannot be made.
inline constexpr char kNoTemporaryFolder[] = QT_TRANSLATE_NOOP(
    "ViewProject", "The folder for the library's files cannot be made in the temporary folder.");
inline constexpr char kLibraryChanged[] = QT_TRANSLATE_NOOP("ViewProject", "Library changed.");
inline constexpr char kSaveChanges[] = QT_TRANSLATE_NOOP("ViewProject", "Save changes?");
inline constexpr char kLibraryChangedReadOnly[] =
    QT_TRANSLATE_NOOP("ViewProject", "Library changed and was opened for read only.");
inline constexpr char kSaveWithDifferentName[] =
    QT_TRANSLATE_NOOP("ViewProject", "Save with different name?");
inline constexpr char kChangesWillBeLost[] =
    QT_TRANSLATE_NOOP("ViewProject", "All changes will be lost. Proceed?");
inline constexpr char kSave[] = QT_TRANSLATE_NOOP("ViewProject", "Save");
inline constexpr char kSaveAs[] = QT_TRANSLATE_NOOP("ViewProject", "Save As");
inline constexpr char kDontSave[] = QT_TRANSLATE_NOOP("ViewProject", "Dont save");
inline constexpr char kCancel[] = QT_TRANSLATE_NOOP("ViewProject", "Cancel");
inline constexpr char kProceed[] = QT_TRANSLATE_NOOP("ViewProject", "Proceed");

// "ViewProject": file dialogs, new libraries, the Save action and the comment.
inline constexpr char kChooseFileForOpen[] = QT_TRANSLATE_NOOP("ViewProject", "Choose file for open");
inline constexpr char kChooseFileForSave[] =
    QT_TRANSLATE_NOOP("ViewProject", "Choose file name for save");
inline constexpr char kLibraryFilter[] = QT_TRANSLATE_NOOP("ViewProject", "TLE Files (*.tle)");
inline constexpr char kNewLibrary[] = QT_TRANSLATE_NOOP("ViewProject", "New library");
inline constexpr char kReadOnly[] = QT_TRANSLATE_NOOP("ViewProject", "Read only");
inline constexpr char kEnterComment[] = QT_TRANSLATE_NOOP("ViewProject", "Enter comment");
inline constexpr char kComment[] = QT_TRANSLATE_NOOP("ViewProject", "Comment");

// "ViewProject": the editing commands.
inline constexpr char kFilterForImportElem[] =
    QT_TRANSLATE_NOOP("ViewProject", "Filter for import elem");
// Offered while no catalogue gives the filter above: %1 the element patterns.
inline constexpr char kElementFilesFilter[] =
    QT_TRANSLATE_NOOP("ViewProject", "Library elements (%1)");
inline constexpr char kFolderNotEmpty[] = QT_TRANSLATE_NOOP("ViewProject", "Folder not empty.");
inline constexpr char kStructToEmptyFolderOnly[] =
    QT_TRANSLATE_NOOP("ViewProject", "Struct can import to empty folder only.");
inline constexpr char kChooseFolderForImport[] =
    QT_TRANSLATE_NOOP("ViewProject", "Choose folder for import");
inline constexpr char kNewFolder[] = QT_TRANSLATE_NOOP("ViewProject", "New Folder");
inline constexpr char kExport[] = QT_TRANSLATE_NOOP("ViewProject", "Export.");
inline constexpr char kChooseFolderForExport[] =
    QT_TRANSLATE_NOOP("ViewProject", "Choose folder for export");
inline constexpr char kCannotAddElement[] = QT_TRANSLATE_NOOP("ViewProject", "Cannot add element.");
inline constexpr char kCannotEditElement[] =
    QT_TRANSLATE_NOOP("ViewProject", "Cannot edit element.");
inline constexpr char kUnknownElementType[] =
    QT_TRANSLATE_NOOP("ViewProject", "Only elements of known types can be opened for editing.");
inline constexpr char kDeleteElement[] = QT_TRANSLATE_NOOP("ViewProject", "Delete element");
inline constexpr char kSureToDelete[] =
    QT_TRANSLATE_NOOP("ViewProject", "Are you sure you want to delete this element?");
inline constexpr char kAbout[] = QT_TRANSLATE_NOOP("ViewProject", "About");

// "ViewProject": the import of foreign libraries.
inline constexpr char kLibraryOpenFilter[] =
    QT_TRANSLATE_NOOP("ViewProject", "Library open filter");
// Offered while no catalogue gives the filter above.
inline constexpr char kForeignLibrariesFilter[] =
    QT_TRANSLATE_NOOP("ViewProject", "Libraries lfr, l3d, tdp (*.lfr *.l3d *.tdp)");
inline constexpr char kImportingLibrary[] =
    QT_TRANSLATE_NOOP("ViewProject", "Importing library...");
inline constexpr char kLibraryImported[] = QT_TRANSLATE_NOOP("ViewProject", "Library imported.");
inline constexpr char kNeedTarvenForTdp[] =
    QT_TRANSLATE_NOOP("ViewProject", "Need TARVEN-3D to open tdp-library.");
inline constexpr char kErrorReadingTdp[] =
    QT_TRANSLATE_NOOP("ViewProject", "Error reading tdp-library.");
inline constexpr char kNeedTarvenForLfr[] =
    QT_TRANSLATE_NOOP("ViewProject", "Need TARVEN-3D to open lfr or l3d library.");

// "TreeModel": the column headers.
inline constexpr char kNameHeader[] = QT_TRANSLATE_NOOP("TreeModel", "Name");
inline constexpr char kFileHeader[] = QT_TRANSLATE_NOOP("TreeModel", "File");

// "LibElemNameValidator" (the trailing blank belongs to the text).
inline constexpr char kNameCannotContainSlash[] =
    QT_TRANSLATE_NOOP("LibElemNameValidator", "Name cannot contain symbol '/' ");

// "LibItemDelegate".
inline constexpr char kSameNameExists[] =
    QT_TRANSLATE_NOOP("LibItemDelegate", "Element with same name exist.");
inline constexpr char kRenameTo[] = QT_TRANSLATE_NOOP("LibItemDelegate", "Rename %1 to %2?");

// "NewLocaleDialog".
inline constexpr char kNewLocaleContext[] = "NewLocaleDialog";
inline constexpr char kAnyCountry[] = QT_TRANSLATE_NOOP("NewLocaleDialog", "Any Country");

// "ViewAboutProgram": the version line, with Tarven's version numbers.
inline constexpr char configStr[] = QT_TRANSLATE_NOOP("ViewAboutProgram", "Library Editor %1.%2.%3");

// The start-up, each in the context named.
inline constexpr char kOptionsContext[] = "openFileFromOptions";
inline constexpr char kCommandParamNotValid[] =
    QT_TRANSLATE_NOOP("openFileFromOptions", "Command param is not valid.");
inline constexpr char kCannotOpenNamedLibrary[] =
    QT_TRANSLATE_NOOP("openFileFromOptions", "Cannot open \"%1\" library.");
inline constexpr char kCommandLineContext[] = "CommandLineParser";
inline constexpr char kPathToOpenFile[] = QT_TRANSLATE_NOOP("CommandLineParser", "Path to open file");
// The program's description, its application name and its display name.
inline constexpr char kProgramName[] = "TARVEN-3D Library Editor";
inline constexpr char kApplicationNameContext[] = "ApplicationName";
inline constexpr char kApplicationDisplayNameContext[] = "ApplicationDisplayName";

}  // namespace EditorMessages
