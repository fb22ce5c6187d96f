// Entry, element and attribute names of library files and name maps.
#pragma once

namespace XmlNames {

// Archive entries.
inline constexpr char kSysInfoEntry[] = "SysInfo";
inline constexpr char kFileInfoEntry[] = "FileInfo";

// "SysInfo".
inline constexpr char kLibrary[] = "library";
inline constexpr char kId[] = "id";
inline constexpr char kVersion[] = "version";
inline constexpr char kIcon[] = "icon";
inline constexpr char kFiles[] = "files";
inline constexpr char kFile[] = "file";
inline constexpr char kName[] = "name";
inline constexpr char kType[] = "type";

// "FileInfo.<locale>" and the folder import's structure.
inline constexpr char kDisplayName[] = "displayName";
inline constexpr char kDescription[] = "description";
inline constexpr char kFolder[] = "folder";
inline constexpr char kElement[] = "element";
// The attribute of an element that names its file is kFile.

// The name map of an exported folder.
inline constexpr char kNameMapFile[] = "FileNameMap.xml";
inline constexpr char kNameMapRoot[] = "FileNamesMap";
inline constexpr char kNameMapItem[] = "File";
inline constexpr char kNameMapFileName[] = "FileName";
inline constexpr char kNameMapElementName[] = "ElementName";
inline constexpr char kNameMapComment[] = "Comment";

}  // namespace XmlNames
