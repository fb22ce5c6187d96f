// Stand-in for Tarven running a converter plug-in on one file (see
// ../README.md): it loads the plug-in, converts through the plug-in's
// converter object as Tarven does, and prints the event log.
#include <QV/Logger/FileName.h>
#include <QV/Logger/Log.h>
#include <tarven/Core2D.h>
#include <tarven/ImportDialogs.h>
#include <tarven/MessageBox.h>
#include <tarven/PrintView.h>
#include <tarven/ViewOpt.h>
#include <tvapi/tvapi.h>
#include <tvhost/Host.h>
#include <tvhost/RecordingLibraryActions.h>

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <exception>
#include <fstream>
#include <map>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Exit statuses.
constexpr int kWritten = 0;
constexpr int kHelped = 0;
constexpr int kWrongUse = 1;
constexpr int kErrorShown = 2;
constexpr int kException = 3;
constexpr int kNotWritten = 4;
constexpr int kNotFitted = 5;

// Import command ids, and the one a 3D model is asked by.
constexpr int kReadDxf = 3;
constexpr int kReadDwg = 7;
constexpr int kReadTo3D = 9;
// Tarven's menu commands that read a drawing through the parameters
// dialog: into a 2D document, into a 3D model.
constexpr int kMenu2DWithDialog = 0;
constexpr int kMenu3DWithDialog = 40038;
// A 3D model is written as Tarven's model file.
constexpr char kModelExtension[] = ".a3d";
// Export command ids.
constexpr int kWriteDxf = 1;
constexpr int kWriteDwg = 2;
constexpr int kPdfCommand = 1;

const char kUsage[] =
    "usage: tvhost import DRAWING [OUT.frw|OUT.a3d] [--3d] [--paper-space] [--dialog ANSWERS|@FILE]\n"
    "                     [--plugin NAME]\n"
    "       tvhost export DOC.frw OUT.dwg|OUT.dxf [--plugin NAME]\n"
    "       tvhost pdf DOC.frw OUT.pdf [--scale S | --fit FORMAT] [--resolution DPI]\n"
    "                  [--format FORMAT] [--colour black|view|layer|object|scheme] [--plugin NAME]\n"
    "       tvhost --help\n"
    "       (FORMAT: A0 to A5, with xN for a multiple and -landscape, or WxH in millimetres)\n";

// A sheet as the export dialog's format list gives it.
struct Sheet {
  PageSize size;
  bool given = false;
};

// What the user set in the PDF export dialog, as Tarven keeps it.
struct PdfSettings {
  std::optional<double> scale;
  std::optional<int> resolution;
  std::optional<int> colour;
  Sheet format;
  Sheet fit;
};

struct Options {
  std::string command;
  std::vector<std::string> files;
  bool to3D = false;
  bool paperSpace = false;
  std::string plugin;
  PdfSettings pdf;
  // Through the menu command and its parameters dialog, answered so.
  bool dialog = false;
  std::map<std::string, std::string> answers;
};

// The keys a dialog script may set, per dialog; "ok" for both.
const std::vector<std::string> k2DAnswers = {"ok", "report", "paper-space", "current-layer", "screen", "scale"};
const std::vector<std::string> k3DAnswers = {"ok", "stitch", "components", "scale"};

// "key=value,key=value", or "@FILE" with one key=value a line; false for
// another form or a key the dialog has not.
bool parseAnswers(const std::string& text, bool to3D, std::map<std::string, std::string>& answers) {
  std::vector<std::string> items;
  if (!text.empty() && text[0] == '@') {
    std::ifstream in(text.substr(1));
    if (!in)
      return false;
    for (std::string line; std::getline(in, line);)
      if (!line.empty())
        items.push_back(line);
  } else {
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
      items.push_back(item);
  }
  const std::vector<std::string>& keys = to3D ? k3DAnswers : k2DAnswers;
  for (const std::string& item : items) {
    const std::size_t eq = item.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == item.size())
      return false;
    const std::string key = item.substr(0, eq);
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
      return false;
    answers[key] = item.substr(eq + 1);
  }
  return true;
}

// A number of the command line in the C form; nothing for another text.
template <class T>
std::optional<T> numberOf(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto done = std::from_chars(text.data(), end, value);
  if (text.empty() || done.ec != std::errc() || done.ptr != end)
    return std::nullopt;
  return value;
}

// "A3", "A4x3", "A1-landscape" or "297x210".
std::optional<Sheet> sheetOf(std::string text) {
  Sheet sheet;
  sheet.given = true;
  const std::string landscape = "-landscape";
  if (text.size() > landscape.size() && text.compare(text.size() - landscape.size(), landscape.size(), landscape) == 0) {
    sheet.size.horizontal = true;
    text.erase(text.size() - landscape.size());
  }
  if (text.size() >= 2 && (text[0] == 'A' || text[0] == 'a') && text[1] >= '0' && text[1] <= '5') {
    sheet.size.userFormat = false;
    sheet.size.isoId = text[1] - '0';
    sheet.size.multiplicity = 1;
    if (text.size() > 2) {
      const auto multiple = text[2] == 'x' ? numberOf<int>(text.substr(3)) : std::nullopt;
      if (!multiple || *multiple < 1 || *multiple > 9)
        return std::nullopt;
      sheet.size.multiplicity = uint8_t(*multiple);
    }
    StandardFormatSize(sheet.size.isoId, sheet.size.multiplicity, sheet.size.horizontal, sheet.size.width,
                       sheet.size.height);
    return sheet;
  }
  const std::size_t x = text.find('x');
  if (x == std::string::npos || sheet.size.horizontal)
    return std::nullopt;
  const auto width = numberOf<double>(text.substr(0, x)), height = numberOf<double>(text.substr(x + 1));
  if (!width || !height || !(*width > 0) || !(*height > 0) || *width > 1e5 || *height > 1e5)
    return std::nullopt;
  sheet.size.userFormat = true;
  sheet.size.width = float(*width);
  sheet.size.height = float(*height);
  return sheet;
}

std::optional<int> colourOf(const std::string& text) {
  const char* const names[] = {"black", "view", "layer", "object", "scheme"};
  for (int i = 0; i < 5; ++i)
    if (text == names[i])
      return i;
  return std::nullopt;
}

// One option of the PDF export dialog and its value; false for a wrong one.
bool pdfOption(const std::string& name, const std::string& value, PdfSettings& pdf) {
  if (name == "--scale" && !pdf.scale && !pdf.fit.given) {
    const auto scale = numberOf<double>(value);
    if (!scale || !(*scale > 0) || !std::isfinite(*scale))
      return false;
    pdf.scale = scale;
    return true;
  }
  if (name == "--resolution" && !pdf.resolution) {
    const auto dpi = numberOf<int>(value);
    if (!dpi || *dpi < 1 || *dpi > 10000)
      return false;
    pdf.resolution = dpi;
    return true;
  }
  if (name == "--colour" && !pdf.colour) {
    pdf.colour = colourOf(value);
    return bool(pdf.colour);
  }
  if ((name == "--format" && !pdf.format.given) || (name == "--fit" && !pdf.fit.given && !pdf.scale)) {
    const auto sheet = sheetOf(value);
    if (!sheet)
      return false;
    (name == "--format" ? pdf.format : pdf.fit) = *sheet;
    return true;
  }
  return false;
}

std::optional<Options> parse(int argc, char** argv) {
  Options options;
  std::string dialogAnswers;
  if (argc < 2)
    return std::nullopt;
  options.command = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--3d" && options.command == "import")
      options.to3D = true;
    else if (arg == "--paper-space" && options.command == "import")
      options.paperSpace = true;
    else if (arg == "--plugin" && i + 1 < argc && options.plugin.empty())
      options.plugin = argv[++i];
    else if (options.command == "pdf" && i + 1 < argc &&
             (arg == "--scale" || arg == "--resolution" || arg == "--colour" || arg == "--format" || arg == "--fit")) {
      if (!pdfOption(arg, argv[++i], options.pdf))
        return std::nullopt;
    }
    else if (arg == "--dialog" && i + 1 < argc && options.command == "import" && !options.dialog) {
      options.dialog = true;
      dialogAnswers = argv[++i];
    }
    else if (arg.empty() || arg[0] == '-')
      return std::nullopt;
    else
      options.files.push_back(arg);
  }
  const std::size_t least = options.command == "import" ? 1 : 2;
  if ((options.command != "import" && options.command != "export" && options.command != "pdf") ||
      options.files.size() < least || options.files.size() > 2)
    return std::nullopt;
  if (options.dialog && !parseAnswers(dialogAnswers, options.to3D, options.answers))
    return std::nullopt;
  return options;
}

std::string lowerExtension(const std::string& path) {
  std::string ext = std::filesystem::path(path).extension().string();
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z')
      c = char(c - 'A' + 'a');
  return ext;
}

// Text of the command line as the modules read file names, whatever the
// locale: UTF-8, with the bytes that are none kept.
std::wstring wide(const std::string& text) { return QVFileName::toWide(text); }

// A path as Tarven hands it to plug-ins: full.
std::wstring widePath(const std::string& path) {
  return wide(std::filesystem::absolute(path).lexically_normal().string());
}

// What the target looked like, to tell a written one from one left alone.
struct Stamp {
  bool exists = false;
  struct stat info {};
};

Stamp stampOf(const std::string& path) {
  Stamp stamp;
  stamp.exists = ::stat(path.c_str(), &stamp.info) == 0;
  return stamp;
}

bool written(const Stamp& before, const Stamp& after) {
  if (!after.exists || !S_ISREG(after.info.st_mode))
    return false;
  if (!before.exists)
    return true;
  return before.info.st_ino != after.info.st_ino || before.info.st_size != after.info.st_size ||
         before.info.st_mtim.tv_sec != after.info.st_mtim.tv_sec ||
         before.info.st_mtim.tv_nsec != after.info.st_mtim.tv_nsec;
}

// Message-box answers scripted as "6,7,1"; false for another form.
bool scriptAnswers() {
  const char* text = std::getenv("TVHOST_ANSWERS");
  if (!text || !*text)
    return true;
  std::vector<int> answers;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    char* end = nullptr;
    const long answer = std::strtol(item.c_str(), &end, 10);
    if (item.empty() || *end || answer < 0 || answer > 100)
      return false;
    answers.push_back(int(answer));
  }
  tvhost::ScriptMessageBoxAnswers(answers);
  return true;
}

// The converters' log lines of warnings and worse (channels import and
// export) join the event log, and what the host says of rasters whose
// pictures are missing; the engine's own channels stay quiet.
class EventLog final : public Log::ILog {
 public:
  explicit EventLog(const char* channel) : ILog(channel) { setLevel(Log::kWarning); }
  void log(const char* line) override { tvhost::LogEvent(std::string("log ") + line); }
};

class EventLogFactory final : public Log::ILogFactory {
 public:
  Log::ILog* create(const char* channel) override {
    if (channel && (std::string(channel) == "import" || std::string(channel) == "export" ||
                    std::string(channel) == "raster"))
      return new EventLog(channel);
    return new Log::LogNull(channel);
  }
};

bool isTrue(const std::map<std::string, std::string>& answers, const char* key, bool absent) {
  const auto found = answers.find(key);
  return found == answers.end() ? absent : found->second != "0";
}

void setReal(const std::map<std::string, std::string>& answers, const char* key, double& value) {
  const auto found = answers.find(key);
  if (found != answers.end())
    value = numberOf<double>(found->second).value_or(0.0);
}

// The user's part in the parameters dialogs: the target is the one given,
// the rest as answered.
void scriptDialogs(tvhost::RecordingPresenter& presenter, const Options& options, const std::wstring& target) {
  const std::map<std::string, std::string> answers = options.answers;
  const bool paperSpace = options.paperSpace;
  presenter.SetImportDialogScript([answers, target, paperSpace](tvhost::ImportDialogSession& session) {
    dialogs::ConverterDwgDxfImportDialogParam& controls = session.controls;
    controls.filePath_ = target;
    controls.readToFile_ = true;
    controls.showReport_ = isTrue(answers, "report", controls.showReport_);
    controls.readDataFromSheetSpace_ = isTrue(answers, "paper-space", paperSpace || controls.readDataFromSheetSpace_);
    controls.readOnCurrentLayer_ = isTrue(answers, "current-layer", controls.readOnCurrentLayer_);
    controls.showOnScreen_ = isTrue(answers, "screen", controls.showOnScreen_);
    setReal(answers, "scale", controls.scale_);
    return isTrue(answers, "ok", true);
  });
  presenter.SetReadDwgDialogScript([answers, target](tvhost::ReadDwgDialogSession& session) {
    dialogs::ReadDwgDialogParam& controls = session.controls;
    controls.targetPath_ = target;
    controls.sewSurfaces_ = isTrue(answers, "stitch", controls.sewSurfaces_);
    controls.createComponentsFiles_ = isTrue(answers, "components", controls.createComponentsFiles_);
    setReal(answers, "scale", controls.scale_);
    return isTrue(answers, "ok", true);
  });
}

class Plugin {
 public:
  explicit Plugin(const std::string& name) {
    path_ = name.find('/') != std::string::npos ? name
                                                : std::string(TVHOST_PLUGIN_DIR) + "/" + name + ".so";
    handle_ = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_)
      tvhost::LogEvent("plugin load path=" + tvhost::Quote(wide(path_)));
  }
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;
  ~Plugin() {
    if (handle_ && canUnload_) {
      ::dlclose(handle_);
      tvhost::LogEvent("plugin unload");
    } else if (handle_) {
      tvhost::LogEvent("plugin kept");
    }
  }

  bool loaded() const { return handle_ != nullptr; }
  const std::string& path() const { return path_; }
  template <class F>
  F* symbol(const char* name) const {
    return reinterpret_cast<F*>(::dlsym(handle_, name));
  }
  void allowUnload(bool allow) { canUnload_ = allow; }

 private:
  std::string path_;
  void* handle_ = nullptr;
  bool canUnload_ = false;
};

// Tarven's side of a converter: held for the call, asked about unloading,
// released.
int convert(tvapi::ILibraryConverter& converter, Plugin& plugin, const std::wstring& source,
            const std::wstring& target, int command) {
  const int result = converter.Convert(source, target, command, false);
  tvhost::LogEvent("convert command=" + std::to_string(command) + " result=" + std::to_string(result));
  const bool unload = converter.CanUnloadLibrary();
  tvhost::LogEvent(std::string("can-unload ") + (unload ? "1" : "0"));
  plugin.allowUnload(unload);
  return result;
}

// What an application library registers, recorded and kept.
using LibraryActions = tvhost::RecordingLibraryActions;

using GetConverterFn = tvapi::ILibraryConverter*();
using RunImportFn = void(int, int);
using LoadLibraryFn = bool(tvapi::IApplication&, tvapi::ITarvenLibraryActions&);
using UnloadLibraryFn = void();

// The PDF export refuses a raster, at the page's size and the scale, with a
// side below this many pixels or this many pixels or more in all.
constexpr double kSmallestRasterSide = 50;
constexpr double kLargestRasterArea = 1431655765.0;
// The export writes each page in pixels at the resolution, one more than
// the paper holds; the PDF writer divides a page of more sides than this
// many pixels by the smallest whole number that brings both within it,
// declares it in points, 72 to the inch, at most 14400 a side, and takes no
// side below 3 points: thin drawings at high resolutions are refused so.
constexpr double kLargestPagePixels = 32767;
constexpr float kLargestPagePoints = 14400;
constexpr float kSmallestPagePoints = 3;
// Document types whose page is the document's own; the others print on the
// sheet format of the view options.
bool pageOfItsOwn(int type) { return type == 1 || type == 2 || type == 3 || type == 5; }

// What --fit found: the scale, or why no scale on the sheet suits the
// export (no reason for a document with nothing to print, which the export
// itself refuses).
struct Fit {
  std::optional<double> scale;
  std::string whyNot;
};

std::string shortNumber(double value) {
  char text[32] = {};
  std::to_chars(text, text + sizeof text - 1, value, std::chars_format::general, 4);
  return text;
}

// A scale as the log writes it (9 significant digits), read back.
double loggedScale(double scale) {
  char text[32] = {};
  std::to_chars(text, text + sizeof text - 1, scale, std::chars_format::general, 9);
  double back = 0;
  std::from_chars(text, text + std::strlen(text), back);
  return back;
}

// The raster of a page of w by h millimetres at a scale, the pen added to
// each side, in the export's own arithmetic: a scale chosen here passes its
// checks.
struct Raster {
  double width, height;
  bool small() const { return width < kSmallestRasterSide || height < kSmallestRasterSide; }
  bool big() const { return width * height >= kLargestRasterArea; }
};
Raster rasterOf(double w, double h, double pen, double scale, int resolution) {
  return {resolution * (scale * (w + pen)) / 25.4, resolution * (scale * (h + pen)) / 25.4};
}

// The pixels of a page side of `mm` millimetres, as the export's drawing
// tool counts them (rounded, held in an int).
double pagePixels(double mm, int resolution) {
  const double pixels = std::round(mm * (resolution / 25.4) + 1);
  if (pixels > 2147483647.0)
    return 2147483647.0;
  if (!(pixels >= -2147483648.0))
    return -2147483648.0;
  return pixels;
}

// The whole number the writer divides a page of w by h pixels by.
int prescalerOf(double w, double h) {
  if (!(w > kLargestPagePixels || h > kLargestPagePixels))
    return 1;
  int k = std::max(2, int(std::ceil(std::max(w, h) / kLargestPagePixels)));
  while (w / k > kLargestPagePixels || h / k > kLargestPagePixels)
    ++k;
  while (k > 2 && !(w / (k - 1) > kLargestPagePixels || h / (k - 1) > kLargestPagePixels))
    --k;
  return k;
}

// A page of w by h pixels as the writer declares it, in its arithmetic.
struct DeclaredPage {
  float width, height;
  int prescaler;
  // Made smaller to keep its longer side within the largest.
  bool bounded;
  bool taken() const {
    return width >= kSmallestPagePoints && width <= kLargestPagePoints && height >= kSmallestPagePoints &&
           height <= kLargestPagePoints;
  }
};
DeclaredPage declaredPage(double w, double h, int resolution) {
  DeclaredPage page{0, 0, prescalerOf(w, h), false};
  if (page.prescaler > 1) {
    w /= page.prescaler;
    h /= page.prescaler;
  }
  float s = 72.0f / float(resolution);
  if (s * w > kLargestPagePoints) {
    s = kLargestPagePoints / float(w);
    page.bounded = true;
  }
  if (s * h > kLargestPagePoints) {
    s = kLargestPagePoints / float(h);
    page.bounded = true;
  }
  page.width = std::min(s * float(w), kLargestPagePoints);
  page.height = std::min(s * float(h), kLargestPagePoints);
  return page;
}

// The largest value in (lo, hi] at which `holds` does, when it holds at lo
// and changes once between them; lo when it holds nowhere above it.
template <class Holds>
double lastHolding(double lo, double hi, Holds holds) {
  if (holds(hi))
    return hi;
  for (;;) {
    const double mid = lo + (hi - lo) / 2;
    if (!(mid > lo && mid < hi))
      return lo;
    (holds(mid) ? lo : hi) = mid;
  }
}

// Every limit the export applies to a scale: the raster of the page it
// checks, and the page side of each page it writes.
class ExportLimits {
 public:
  struct Page {
    int number;
    // Millimetres, the margin included; at the scale for pages of their own.
    double width, height;
  };

  ExportLimits(std::vector<Page> pages, bool scaled, double checkedW, double checkedH, double pen, int resolution)
      : pages_(std::move(pages)), scaled_(scaled), checkedW_(checkedW), checkedH_(checkedH), pen_(pen),
        resolution_(resolution) {}

  Raster raster(double scale) const { return rasterOf(checkedW_, checkedH_, pen_, scale, resolution_); }
  DeclaredPage declared(const Page& page, double scale) const {
    const double k = scaled_ ? scale : 1.0;
    return declaredPage(pagePixels(page.width * k, resolution_), pagePixels(page.height * k, resolution_),
                        resolution_);
  }
  // The first page the writer refuses at the scale, or null.
  const Page* refusedPage(double scale) const {
    for (const Page& page : pages_)
      if (!declared(page, scale).taken())
        return &page;
    return nullptr;
  }
  bool taken(double scale) const {
    const Raster r = raster(scale);
    return !r.small() && !r.big() && !refusedPage(scale);
  }

  // The scale as the log gives it, which the user may give back: its 9
  // significant digits, taken a step smaller in the last while the export
  // would refuse the number so rounded; nothing when none is taken.
  std::optional<double> asLogged(double scale) const {
    double shown = loggedScale(scale);
    for (int step = 0; step < 1000 && shown > 0; ++step) {
      if (taken(shown))
        return shown;
      const double unit = std::pow(10.0, std::floor(std::log10(shown)) - 8);
      shown = loggedScale(std::round(shown / unit - 1) * unit);
    }
    return std::nullopt;
  }

  // The largest scale up to `top` that the export takes, or nothing. A
  // page's declared side grows with the scale until the writer divides its
  // pixels by one more, or bounds its longer side, where it drops: the
  // scales before such a step, and where a bounded page's shorter side
  // reaches its least, are the ones to try, from the largest.
  std::optional<double> largestTaken(double top) const {
    if (taken(top))
      return top;
    if (!scaled_)
      return std::nullopt;
    // No smaller scale gives the raster sides of 50 pixels.
    const double bottom = lastHolding(0, top, [this](double s) { return raster(s).small(); });
    std::vector<double> tries;
    for (const Page& page : pages_)
      stepsOf(page, bottom, top, tries);
    std::sort(tries.begin(), tries.end(), std::greater<double>());
    for (double scale : tries)
      if (scale > bottom && scale < top && taken(scale))
        return scale;
    return std::nullopt;
  }

 private:
  void stepsOf(const Page& page, double bottom, double top, std::vector<double>& tries) const {
    const auto prescaler = [&](double s) { return declared(page, s).prescaler; };
    const auto bounded = [&](double s) { return declared(page, s).bounded; };
    double from = bottom;
    for (int k = prescaler(std::nextafter(bottom, top)); k <= prescaler(top); ++k) {
      const double last = lastHolding(from, top, [&](double s) { return prescaler(s) <= k; });
      tries.push_back(last);
      const double first = std::nextafter(from, top);
      if (bounded(last) && !bounded(first))
        tries.push_back(lastHolding(first, last, [&](double s) { return !bounded(s); }));
      from = last;
    }
    // Bounded, the shorter side is the longer's share of the largest side,
    // which shrinks as the scale grows.
    const auto boundedShorterTaken = [&](double s) {
      const double k = scaled_ ? s : 1.0;
      const double w = pagePixels(page.width * k, resolution_), h = pagePixels(page.height * k, resolution_);
      const int prescaler = prescalerOf(w, h);
      return kLargestPagePoints / float(std::max(w, h) / prescaler) * float(std::min(w, h) / prescaler) >=
             kSmallestPagePoints;
    };
    if (boundedShorterTaken(std::nextafter(bottom, top)))
      tries.push_back(lastHolding(std::nextafter(bottom, top), top, boundedShorterTaken));
  }

  std::vector<Page> pages_;
  bool scaled_;
  double checkedW_, checkedH_, pen_;
  int resolution_;
};

// The largest scale at which every page of the document fits on the sheet,
// turned as suits it best, as the plug-in lays a page out (its visible
// extents with the pens, the widest pen round them), and which the export
// takes: the raster of the page it checks, and every page's side in the
// PDF; failing that, why not.
Fit fittingScale(const std::wstring& source, const PageSize& sheet) {
  Fit fit;
  tvapi::ITarvenDocumentPtr document = GetTarvenApplication()->GetDocuments()->Open(source, false, true);
  IfDocPreviewInfo* host = document ? GetDocHost(document) : nullptr;
  if (!host) {
    if (document)
      document->Close(tvapi::tdDoNotSaveChanges);
    return fit;
  }
  const ViewOpt& opt = GetViewOpt(false);
  const GrFilter filter = opt.GetFilter() ? *opt.GetFilter() : GrFilter();
  const bool cut = opt.cutByFormat;
  const double pen = GetMaxWidthOfSystemOrDocumentPenEx(true, opt.thinLines, host) * 0.001;
  const double margin = cut ? 0.0 : pen;
  double upright = HUGE_VAL, turned = HUGE_VAL;
  const double longer = std::max(sheet.width, sheet.height), shorter = std::min(sheet.width, sheet.height);
  const int checked = host->GetCurrentPage();
  GkRect checkedPage;
  std::vector<ExportLimits::Page> pages;
  for (int page = 0; page < host->GetPageCount(); ++page) {
    host->SetDirtyGabarit(true);
    const GkRect gab = host->CalcDocumentVisibleGab(page, filter, !cut);
    if (page == checked)
      checkedPage = gab;
    // An empty page is written too, as its paper: the widest pen alone.
    const double w = gab.Width() + margin, h = gab.Height() + margin;
    pages.push_back({page + 1, w, h});
    if (!(w > 0) || !(h > 0))
      continue;
    upright = std::min(upright, std::min(shorter / w, longer / h));
    turned = std::min(turned, std::min(longer / w, shorter / h));
  }
  const bool ownPages = pageOfItsOwn(host->GetDocType());
  if (!ownPages) {
    PageSize format = opt.GetDataSheetFormat();
    if (!format.userFormat)
      StandardFormatSize(format.isoId, format.multiplicity, format.horizontal, format.width, format.height);
    checkedPage = GkRect(0, 0, format.width, format.height);
    // Every page is the sheet format, whatever the scale.
    for (ExportLimits::Page& page : pages) {
      page.width = format.width;
      page.height = format.height;
    }
  }
  document->Close(tvapi::tdDoNotSaveChanges);
  const double largest = std::max(upright, turned);
  if (pages.empty() || !std::isfinite(largest) || !(largest > 0))
    return fit;
  const int dpi = opt.resolution;
  const ExportLimits limits(pages, ownPages, checkedPage.IsEmpty() ? 0 : checkedPage.Width(),
                            checkedPage.IsEmpty() ? 0 : checkedPage.Height(), pen, dpi);
  // The raster's area grows with the square of the scale: below the largest
  // scale that fits, the one at its limit, taken a little smaller until the
  // export's own arithmetic passes it.
  double scale = largest;
  if (limits.raster(scale).big()) {
    const Raster unit = limits.raster(1);
    scale = std::sqrt(kLargestRasterArea / (unit.width * unit.height));
    for (int step = 0; step < 64 && limits.raster(scale).big(); ++step)
      scale *= 1 - 1e-9;
  }
  const Raster raster = limits.raster(scale);
  const std::string atTop = "the drawing cannot be fitted: at " + shortNumber(scale) +
                            (scale == largest ? ", the largest scale on the sheet, "
                                              : ", the largest scale whose raster has fewer than 1431655765 "
                                                "pixels, ");
  if (raster.small() && scale == largest) {
    const double side = std::min(raster.width, raster.height);
    const double needed = kSmallestRasterSide / side * scale;
    fit.whyNot = atTop + "its raster is " + shortNumber(raster.width) + "x" + shortNumber(raster.height) +
                 " pixels at " + std::to_string(dpi) + " dpi, and the export takes no side below 50 pixels (scale " +
                 shortNumber(needed) + " or more)";
    return fit;
  }
  if (raster.small() || raster.big()) {
    fit.whyNot = "the drawing cannot be fitted: at every scale on the sheet that gives each side of its raster 50 "
                 "pixels at " + std::to_string(dpi) + " dpi, the raster holds 1431655765 pixels or more, which the "
                 "export does not take";
    return fit;
  }
  fit.scale = limits.largestTaken(scale);
  if (fit.scale) {
    fit.scale = limits.asLogged(*fit.scale);
    if (fit.scale)
      return fit;
  }
  const ExportLimits::Page* refused = limits.refusedPage(scale);
  if (!refused)
    return fit;
  const DeclaredPage declared = limits.declared(*refused, scale);
  fit.whyNot = atTop + "page " + std::to_string(refused->number) + " is " + shortNumber(declared.width) + "x" +
               shortNumber(declared.height) + " points at " + std::to_string(dpi) +
               " dpi, and the export takes no page side below 3 points, nor at any smaller scale whose raster has "
               "sides of 50 pixels";
  return fit;
}

// The dialog's settings where Tarven keeps them between runs, which is
// where the plug-in reads them; false when --fit found no scale.
bool applyPdfSettings(const PdfSettings& pdf, const std::wstring& source) {
  ViewOpt& opt = GetViewOpt(false);
  if (pdf.resolution)
    opt.resolution = *pdf.resolution;
  if (pdf.colour)
    opt.colorType = *pdf.colour;
  if (pdf.format.given)
    opt.SetDataSheetFormat(pdf.format.size);
  std::optional<double> scale = pdf.scale;
  if (pdf.fit.given) {
    const Fit fit = fittingScale(source, pdf.fit.size);
    scale = fit.scale;
    char text[32] = {};
    std::to_chars(text, text + sizeof text - 1, scale ? *scale : 0.0, std::chars_format::general, 9);
    tvhost::LogEvent(std::string("fit sheet=") + std::to_string(int(pdf.fit.size.width)) + "x" +
                     std::to_string(int(pdf.fit.size.height)) + " scale=" + (scale ? text : "none") +
                     (fit.whyNot.empty() ? "" : " reason=" + tvhost::Quote(wide(fit.whyNot))));
    if (!fit.whyNot.empty())
      return false;
  }
  if (scale)
    opt.scale = *scale;
  return true;
}

// False when the PDF export was not started: no scale fits the drawing.
// `converted` receives the PDF converter's answer.
bool run(const Options& options, Plugin& plugin, std::optional<int>& converted) {
  const std::wstring source = widePath(options.files[0]);
  const std::wstring target = widePath(options.files[1]);
  if (options.command == "pdf") {
    if (!applyPdfSettings(options.pdf, source))
      return false;
    auto* load = plugin.symbol<LoadLibraryFn>("LoadTarvenLibrary");
    auto* unload = plugin.symbol<UnloadLibraryFn>("UnloadTarvenLibrary");
    if (!load || !unload) {
      tvhost::LogEvent("plugin entry-points=missing");
      return true;
    }
    LibraryActions actions;
    const bool loaded = load(*GetTarvenApplication(), actions);
    tvhost::LogEvent(std::string("library loaded=") + (loaded ? "1" : "0"));
    if (loaded && actions.converter)
      if (tvapi::ILibraryConverterPtr converter = actions.converter())
        converted = convert(*converter, plugin, source, target, kPdfCommand);
    unload();
    tvhost::LogEvent("library unloaded");
    return true;
  }
  const bool import = options.command == "import";
  if (import && options.dialog) {
    // As the user reads a drawing from Tarven's menu: the command of its
    // kind, the file Tarven hands over, the parameters dialog answered.
    auto* runImport = plugin.symbol<RunImportFn>("RunImport");
    if (!runImport) {
      tvhost::LogEvent("plugin entry-points=missing");
      return true;
    }
    tvhost::SetMenuCommand(options.to3D ? kMenu3DWithDialog : kMenu2DWithDialog);
    CECore::m_nameOtherFileName = source.c_str();
    const int command = lowerExtension(options.files[0]) == ".dxf" ? kReadDxf : kReadDwg;
    runImport(command, 0);
    CECore::m_nameOtherFileName = nullptr;
    tvhost::LogEvent("run-import command=" + std::to_string(command));
    return true;
  }
  auto* get = plugin.symbol<GetConverterFn>(import ? "GetImportConverter" : "GetExportConverter");
  if (!get) {
    tvhost::LogEvent("plugin entry-points=missing");
    return true;
  }
  tvapi::ILibraryConverter* converter = get();
  if (!converter) {
    tvhost::LogEvent("converter none");
    return true;
  }
  // Tarven owns what it receives and holds it for the conversion.
  converter->AddRef();
  // The user's choice in the import's settings, as Tarven's dialog makes it;
  // Tarven holds them for the conversion.
  tvapi::SmartPtr<tvapi::ILibImpACADSettings> settings;
  if (import && options.paperSpace) {
    settings = tvapi::SmartPtr<tvapi::ILibImpACADSettings>(converter->GetConverterParameters(kReadDwg));
    if (!settings) {
      tvhost::LogEvent("settings none");
    } else {
      settings->SetReadFromModelSpace(false);
      tvhost::LogEvent("settings read-from-model-space=0");
    }
  }
  int command = 0;
  if (import)
    command = options.to3D                                 ? kReadTo3D
              : lowerExtension(options.files[0]) == ".dxf" ? kReadDxf
                                                           : kReadDwg;
  else
    command = lowerExtension(options.files[1]) == ".dxf" ? kWriteDxf : kWriteDwg;
  try {
    convert(*converter, plugin, source, target, command);
  } catch (...) {
    settings = tvapi::SmartPtr<tvapi::ILibImpACADSettings>();
    converter->Release();
    throw;
  }
  settings = tvapi::SmartPtr<tvapi::ILibImpACADSettings>();
  converter->Release();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  // A help asked for is no wrong use.
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::fputs(kUsage, stdout);
    return kHelped;
  }
  auto options = parse(argc, argv);
  if (options && options->command == "import" && options->files.size() == 1)
    options->files.push_back(
            std::filesystem::path(options->files[0])
            .replace_extension(options->to3D ? ".a3d" : ".frw")
            .string());
  if (options && options->command == "export" && lowerExtension(options->files[1]) != ".dwg" &&
      lowerExtension(options->files[1]) != ".dxf")
    options.reset();
  // Tarven writes a model under its name with its own extension.
  if (options && options->command == "import" && options->to3D &&
      std::filesystem::path(options->files[1]).extension().string() != kModelExtension)
    options.reset();
  if (!options) {
    std::fputs(kUsage, stderr);
    return kWrongUse;
  }
  // The conversion reads the one file before it writes the other: written
  // over, the user's drawing or document would be gone.
  std::error_code different;
  if (std::filesystem::equivalent(options->files[0], options->files[1], different)) {
    std::fprintf(stderr, "tvhost: %s is the file read, not written over\n", options->files[1].c_str());
    return kWrongUse;
  }
  if (!scriptAnswers()) {
    std::fputs("tvhost: TVHOST_ANSWERS holds message-box answers, as 6,7,1\n", stderr);
    return kWrongUse;
  }
  if (options->plugin.empty())
    options->plugin = options->command == "import"   ? "qvsimport"
                      : options->command == "export" ? "qvsexport"
                                                     : "pdfexport";

  EventLogFactory logs;
  Log::SetFactory(&logs);
  // Tarven's dialogs, as the user answers them: the import's report and
  // parameters dialogs show through it.
  dialogs::RefPtr<tvhost::RecordingPresenter> presenter;
  if (options->command == "import") {
    presenter = new tvhost::RecordingPresenter;
    scriptDialogs(*presenter.get(), *options, widePath(options->files[1]));
    tvhost::SetDialogsPresenter(presenter);
  }

  const std::string targetPath = options->files[1];
  const Stamp before = stampOf(targetPath);
  int status = kNotWritten;
  {
    Plugin plugin(options->plugin);
    if (!plugin.loaded()) {
      std::fprintf(stderr, "tvhost: cannot load the plug-in %s: %s\n", plugin.path().c_str(),
                   ::dlerror());
      return kWrongUse;
    }
    try {
      std::optional<int> converted;
      if (!run(*options, plugin, converted))
        status = kNotFitted;
      // A message box says why, whatever its icon.
      else if (tvhost::ErrorMessageBoxCount() > 0)
        status = kErrorShown;
      // The PDF export's failure is none written, whatever became of the
      // target's name meanwhile and whatever the box's icon.
      else if (converted != 0 && written(before, stampOf(targetPath)))
        status = kWritten;
      else if (tvhost::MessageBoxCount() > 0)
        status = kErrorShown;

    } catch (const std::exception& error) {
      tvhost::LogEvent("exception what=" + tvhost::Quote(wide(error.what())));
      status = kException;
    } catch (...) {
      tvhost::LogEvent("exception");
      status = kException;
    }
  }
  // What was written, once the plug-in is done.
  if (status == kWritten)
    tvhost::LogEvent("written path=" + tvhost::Quote(widePath(targetPath)));
  tvhost::SetDialogsPresenter(nullptr);
  presenter = dialogs::RefPtr<tvhost::RecordingPresenter>();
  Log::SetFactory(&Log::defaultLogFactory);
  for (const std::string& line : tvhost::Events())
    std::printf("%s\n", line.c_str());
  return status;
}
