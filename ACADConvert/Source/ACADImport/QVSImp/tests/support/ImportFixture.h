// Every test starts from a host just started, in a folder of its own that
// TVHOST_ROOT names, with the tuning store's class-wide values as a process
// starts with them; helpers for the import's two-byte text files.
#pragma once

#include "ACADRead/Tuning.h"
#include "ImpParam.h"
#include "ImpResource.h"

#include <tarven/Files.h>
#include <tvapi/tvapi.h>
#include <tvhost/Host.h>
#include <tvhost/ScratchRoot.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace imptest {

namespace fs = std::filesystem;

class ImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tvhost::Reset();
    root_.emplace("qvsimport");
    folder_ = root_->folder();
    ResetClassWideValues();
  }
  void TearDown() override {
    ResetClassWideValues();
    tvhost::Reset();
    root_.reset();
  }

  // The values a process starts with: no test sees another's.
  static void ResetClassWideValues() {
    AcadTuning tuning;
    tuning.SetInch(false);
    tuning.SetNewFile(true);
    tuning.SetConvertToWindows(false);
    tuning.SetCastToT5Text(false);
    tuning.SetCastToT5LStyles(false);
    tuning.SetNameFileLStyles(L"", false);
    tuning.SetScale(1.0);
    tuning.SetHeightKoef(1.0);
    tuning.SetWidthKoef(1.0);
    tuning.SetBlindMode(false);
    tuning.SetDocNotFound(false);
    tuning.SetCurLayer(false);
    tuning.SetStoreToModelSpace(true);
    while (tuning.GetSizeLStyles() != 0)
      tuning.DeleteLineTypeAndStyle(0);
    tuning.SetCreateMacroFlag(true);
    tuning.SetUpdateLayoutExtents(true);
    tuning.SetExactViewportLimits(false);
    tuning.SetModifyPolyLineFlag(pl_toLine);
    tuning.SetStepHatchFotPolyLine(0.25);
    tuning.SeReadingDynBlParam(false);
    nameFileSpecSymbols.clear();
    arraySpecSymbols.clear();
  }

  fs::path path(const std::string& name) const { return folder_ / name; }
  std::wstring wpath(const std::string& name) const { return path(name).wstring(); }
  static fs::path configFolder() { return fs::path(std::getenv("TVHOST_ROOT")) / "config"; }
  static fs::path configFile() { return configFolder() / "dwgdxfImp.cfg"; }
  static fs::path systemFolder() { return fs::path(std::getenv("TVHOST_ROOT")) / "system"; }

  static void writeBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  static std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Two bytes a character, low byte first, with or without the byte-order mark.
  static std::string ucs2(const std::wstring& text, bool mark = true) {
    std::string bytes = mark ? std::string("\xFF\xFE", 2) : std::string();
    for (wchar_t c : text) {
      bytes += char(uint32_t(c) & 0xFF);
      bytes += char((uint32_t(c) >> 8) & 0xFF);
    }
    return bytes;
  }
  // The file as Python's UTF-16-LE codec reads it after its byte-order mark,
  // in UTF-8; nothing when the mark is missing or the codec refuses it.
  std::optional<std::string> pythonDecoded(const fs::path& file) const {
    const fs::path out = folder_ / "decoded.txt";
    const std::string command = std::string(QV_PYTHON3) +
                                " -c \"import sys; b = open(sys.argv[1], 'rb').read(); "
                                "assert b[:2] == b'\\xff\\xfe'; "
                                "open(sys.argv[2], 'w', encoding='utf-8', newline='').write(b[2:].decode('utf-16-le'))\" '" +
                                file.string() + "' '" + out.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
      return std::nullopt;
    return readBytes(out);
  }
  // Lines joined with CR LF, each closed by one.
  static std::string crlfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
      text += line + "\r\n";
    return text;
  }
  // Whether some logged event holds the text.
  static bool logged(const std::string& text) {
    for (const std::string& event : tvhost::Events())
      if (event.find(text) != std::string::npos)
        return true;
    return false;
  }

 private:
  std::optional<tvhost::ScratchRoot> root_;
  fs::path folder_;
};

}  // namespace imptest
