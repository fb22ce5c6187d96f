// What a user does with an imported document: export it to DXF and print it
// to PDF through Tarven's stand-in host and the plug-ins as built, and look
// at the PDF with outside tools (qpdf, pdftotext).
#pragma once

#include <QvPython.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace imptest {

// The host run on a document, from the folder given (the test's own
// without one), behind `wrapper` (a command that runs it, as "timeout 60 ")
// when given; its exit status, the log in `log`.
inline int hostRun(const std::filesystem::path& root, const std::string& arguments, std::string* log = nullptr,
                   const std::filesystem::path& folder = {}, const std::string& wrapper = "") {
  const std::filesystem::path logFile = root / "host-output.log";
  const std::string command = (folder.empty() ? std::string() : "cd '" + folder.string() + "' && ") +
                              "env TVHOST_ROOT='" + root.string() + "' " + wrapper + "'" + TVHOST_PROGRAM + "' " +
                              arguments + " > '" + logFile.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  if (log) {
    std::ifstream in(logFile, std::ios::binary);
    log->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return status;
}

inline int importThroughHost(const std::filesystem::path& root, const std::filesystem::path& drawing,
                             const std::filesystem::path& target, std::string* log = nullptr) {
  return hostRun(root, "import '" + drawing.string() + "' '" + target.string() + "' --plugin '" + QVSIMPORT_PLUGIN + "'",
                 log);
}

inline int exportThroughHost(const std::filesystem::path& root, const std::filesystem::path& document,
                             const std::filesystem::path& target, std::string* log = nullptr) {
  return hostRun(root, "export '" + document.string() + "' '" + target.string() + "' --plugin '" + QVSEXPORT_PLUGIN + "'",
                 log);
}

// `options` as the command line gives them (a page format, a scale).
inline int printThroughHost(const std::filesystem::path& root, const std::filesystem::path& document,
                            const std::filesystem::path& target, std::string* log = nullptr,
                            const std::string& options = "") {
  return hostRun(root,
                 "pdf '" + document.string() + "' '" + target.string() + "' --plugin '" + PDFEXPORT_PLUGIN + "' " +
                     options,
                 log);
}

inline bool haveProgram(const std::string& name) {
  return std::system(("command -v " + name + " > /dev/null 2>&1").c_str()) == 0;
}

// A word pdftotext finds, with its box in points from the page's top left.
struct PdfWord {
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The words of every page, in pdftotext's order; nothing when it fails.
inline std::vector<PdfWord> pdfWords(const std::filesystem::path& pdf) {
  std::string out;
  std::vector<PdfWord> words;
  if (qvtest::run("pdftotext -bbox '" + pdf.string() + "' -", &out) != 0)
    return words;
  const auto number = [](const std::string& tag, const char* key) {
    const std::string k = std::string(key) + "=\"";
    const std::size_t at = tag.find(k);
    double value = 0;
    if (at != std::string::npos)
      std::from_chars(tag.data() + at + k.size(), tag.data() + tag.size(), value);
    return value;
  };
  for (std::size_t at = out.find("<word "); at != std::string::npos; at = out.find("<word ", at + 1)) {
    const std::size_t close = out.find('>', at);
    const std::size_t end = out.find("</word>", close);
    if (close == std::string::npos || end == std::string::npos)
      break;
    const std::string tag = out.substr(at, close - at);
    PdfWord word;
    word.text = out.substr(close + 1, end - close - 1);
    word.xMin = number(tag, "xMin");
    word.yMin = number(tag, "yMin");
    word.xMax = number(tag, "xMax");
    word.yMax = number(tag, "yMax");
    words.push_back(word);
  }
  return words;
}

// The families of parallel lines the PDF draws, as pdf_lines.py reads
// them through qpdf ("angle A lines N spacing S length L", millimetres).
inline std::vector<std::string> pdfLineFamilies(const std::filesystem::path& pdf) {
  return qvtest::pythonOutput(
      "import runpy, sys; sys.argv = sys.argv[1:]; runpy.run_path(sys.argv[0], run_name='__main__')",
      {QV_PDF_LINES, pdf.string()});
}

// The first page as pdftoppm paints it at `dpi`: RGB pixels, row by row.
struct Painted {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  const uint8_t* at(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height
               ? &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3]
               : nullptr;
  }
};

inline Painted paint(const std::filesystem::path& pdf, const std::filesystem::path& stem, int dpi) {
  Painted painted;
  std::string out;
  if (qvtest::run("pdftoppm -r " + std::to_string(dpi) + " -f 1 -l 1 -singlefile '" + pdf.string() + "' '" +
                      stem.string() + "'",
                  &out) != 0)
    return painted;
  std::ifstream in(stem.string() + ".ppm", std::ios::binary);
  std::string magic;
  int maxValue = 0;
  in >> magic >> painted.width >> painted.height >> maxValue;
  in.get();
  painted.rgb.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (magic != "P6" || painted.rgb.size() < std::size_t(painted.width) * std::size_t(painted.height) * 3)
    return Painted();
  return painted;
}

// qpdf's check of the file: its output, empty when it passed.
inline std::string qpdfProblems(const std::filesystem::path& pdf) {
  std::string out;
  return qvtest::run("qpdf --check '" + pdf.string() + "'", &out) == 0 ? std::string() : out;
}

}  // namespace imptest
