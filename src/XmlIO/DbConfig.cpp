#include <QV/XmlIO/DbConfig.h>

#include <QV/Logger/Log.h>
#include <QV/XmlIO/XmlIOMessages.h>
#include <QV/XmlIO/XmlLibrary.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <locale>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace {

using namespace QVXmlIOMessages;

// Created on first use and kept for the life of the process.
DbConfig* g_instance = nullptr;

struct XmlFree {
  void operator()(xmlChar* text) const { QVXml::freeMemory(text); }
};
using XmlText = std::unique_ptr<xmlChar, XmlFree>;

XmlText attribute(const _xmlNode* element, const char* name) {
  return XmlText(QVXml::xmlGetProp(element, reinterpret_cast<const xmlChar*>(name)));
}

std::string elementName(const _xmlNode* element) {
  return element->name ? reinterpret_cast<const char*>(element->name) : "";
}

bool isElement(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && node->name &&
         std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// "config.xml" in the folder of the running program, or empty when that
// folder cannot be found.
std::string configPath() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error)
    return std::string();
  std::filesystem::path folder = program.parent_path();
  if (folder.empty())
    folder = ".";
  std::string path = folder.string();
  if (!folder.filename().empty())
    path += "/";
  return path + "config.xml";
}

// A path that no file has and that libxml2 would not take as a URI or as
// standard input either: the usual missing options file, told without
// opening libxml2.
bool namesNoFile(const char* path) {
  if (std::strcmp(path, "-") == 0 || std::strpbrk(path, "%:") != nullptr)
    return false;
  struct stat info {};
  return ::stat(path, &info) != 0 && errno == ENOENT;
}

}  // namespace

DbConfig::DbConfig() = default;

DbConfig* DbConfig::get() {
  if (g_instance)
    return g_instance;
  g_instance = new DbConfig();
  try {
    const std::string path = configPath();
    if (path.empty())
      Log::Get("config")->error(kNoProgramFolder);
    else
      g_instance->loadFromFile(path.c_str());
  } catch (...) {
    // The engine runs with whatever the instance holds.
  }
  return g_instance;
}

bool DbConfig::loadFromFile(const char* path) {
  // The engine logs its own messages; libxml2's would only repeat them on
  // stderr (a missing options file is the normal case).
  const int options = XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NONET;
  xmlDocPtr doc = path && !namesNoFile(path) ? QVXml::xmlReadFile(path, nullptr, options) : nullptr;
  if (!doc) {
    Log::ILog* log = Log::Get("config");
    log->error(kFailedToParse, path ? path : "");
    log->error(kFailedToRead, path ? path : "");
    return false;
  }
  std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> owned(doc, QVXml::xmlFreeDoc);
  try {
    for (xmlNode* top = doc->children; top; top = top->next) {
      if (!isElement(top, "config"))
        continue;
      for (xmlNode* node = top->children; node; node = node->next) {
        if (isElement(node, "xmlExport")) {
          m_bXmlExportRoundtripData = getBooleanAttr(node, "writeRoundtrip");
          m_bXmlExportDefaultValues = getBooleanAttr(node, "writeDefaults");
          m_bXmlExportComments = getBooleanAttr(node, "writeComments");
        } else if (isElement(node, "dwgSave")) {
          m_bDwgWriteComposedObjects = getBooleanAttr(node, "writeComposedObjects");
          m_bDwgWriteObjects = getBooleanAttr(node, "writeObjects");
        } else if (isElement(node, "dxfExport")) {
          m_bDxfCut = getBooleanAttr(node, "cutToR12");
          m_bDxfChunks = getBooleanAttr(node, "chunks");
        } else if (isElement(node, "svgExport")) {
          m_bSvgExport = getBooleanAttr(node, "enable");
        } else if (isElement(node, "drawType")) {
          m_drawType = getIntAttr(node, "type");
        }
      }
    }
  } catch (const std::exception& e) {
    Log::Get("config")->error("%s", e.what());
    return false;
  }
  return true;
}

bool getBooleanAttr(const _xmlNode* element, const char* name) {
  const XmlText value = attribute(element, name);
  if (value) {
    const char* text = reinterpret_cast<const char*>(value.get());
    if (std::strcmp(text, "true") == 0)
      return true;
    if (std::strcmp(text, "false") == 0)
      return false;
  }
  throw std::runtime_error(kWhileParsing + elementName(element) + kBooleanExpected);
}

int getIntAttr(const _xmlNode* element, const char* name) {
  const XmlText value = attribute(element, name);
  if (!value)
    throw std::runtime_error(kWhileParsing + elementName(element) + kDigitsExpected);
  // Read as a stream reads an int: leading blanks skipped, stops at the first
  // character that does not belong, 0 without a number, clamped when too big.
  std::istringstream in(reinterpret_cast<const char*>(value.get()));
  in.imbue(std::locale::classic());
  int number = 0;
  in >> number;
  return number;
}
