// Element previews: Tarven's thumbnailer (our stand-in, first on the search
// path) for Tarven documents, bitmaps loaded directly, the desktop's icon of
// the file's type for the rest; and the preview of the window's current item.
#include "support/Desktop.h"
#include "support/EditorTest.h"
#include "support/Fixtures.h"

#include "Preview.h"
#include "ViewProject.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using editortest::ReadFile;
using editortest::ScopedEnv;
using editortest::WriteFile;

namespace {

// The box that each extraction below is asked to fit. Its text form, 256x256, is spelled out again
// in the expected thumbnailer records, so a change here needs the same change there.
const QSize kPreview(256, 256);

// Samples the middle pixel, for a 256x128 picture the one at (128, 64), where the scaled border
// plays no part. A null picture yields an invalid colour, so a comparison with a real colour
// fails.
QColor Centre(const QPixmap& picture) {
  const QImage image = picture.toImage();
  return image.pixelColor(image.width() / 2, image.height() / 2);
}

// The data is PNG whatever the extension of the path says, so "photo.jpg" below holds PNG data. A
// quality of -1 leaves Qt's default compression; 100 turns compression off.
bool WriteImage(const QString& path, const QSize& size, const QColor& colour,
                int quality = -1) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image.save(path, "PNG", quality);
}

// The time can be set only on an open file. ReadWrite without Truncate keeps the content, so the
// size on disk stays as it was.
bool SetModified(const QString& path, const QDateTime& time) {
  QFile file(path);
  return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

// The expected icon comes from the running desktop, not from a stored picture, so the comparisons
// hold under whatever icon theme is set.
QImage IconPicture(const QString& path) {
  const QIcon icon = QFileIconProvider().icon(QFileInfo(path));
  return icon.pixmap(kPreview, QIcon::Normal, QIcon::Off).toImage();
}

// Files of several types in a folder of the test's own.
class Elements {
 public:
  // Returns an empty path when the file cannot be written. The default bytes are no picture in any
  // format, so a picture that comes back for such a file was not read out of the file itself.
  QString Make(const QString& name, const QByteArray& bytes = "element") {
    const QString path = folder.filePath(name);
    return WriteFile(path, bytes) ? path : QString();
  }
  // Open to the tests because they also name files here that Make does not write, such as the
  // thumbnailer's record. The folder goes with its contents when the object does.
  QTemporaryDir folder;
};

}  // namespace

// Qt Test runs the private slots. One whose name ends in _data runs ahead of its namesake, which
// is then called once for each row.
class PreviewTests : public QObject {
  Q_OBJECT

 private slots:
  void SizeText_data();
  void SizeText();
  void PictureFileLiesInTheEditorsFolder();
  void ThumbnailerGetsFileTargetAndSize();
  void ThumbnailIsScaledToFit_data();
  void ThumbnailIsScaledToFit();
  void NoPictureFromTheThumbnailer_data();
  void NoPictureFromTheThumbnailer();
  void HungThumbnailerIsGivenUp();
  void BitmapsAreLoadedThemselves();
  void RewrittenBitmapShowsItsNewPicture();
  void OtherFilesGetTheirTypesIcon_data();
  void OtherFilesGetTheirTypesIcon();
  void NothingAtThePathLeavesThePicture();
  void WindowShowsThePreviewOfTheCurrentItem();
  void ATemporaryFolderNamedOutsideAsciiTakesThePicture();
};

EDITOR_TEST_CLASS(PreviewTests)

void PreviewTests::SizeText_data() {
  QTest::addColumn<QSize>("size");
  QTest::addColumn<QString>("text");
  QTest::newRow("preview") << kPreview << "256x256";
  QTest::newRow("wide") << QSize(640, 48) << "640x48";
}

void PreviewTests::SizeText() {
  QFETCH(QSize, size);
  QFETCH(QString, text);
  QCOMPARE(Preview::GetSizePreview(size), text);
}

// Only the folder has to exist once the path is known; nothing is asked about the picture file
// itself.
void PreviewTests::PictureFileLiesInTheEditorsFolder() {
  const QString path = Preview::GetPreviewFilePath();
  const QFileInfo file(path);
  QCOMPARE(file.fileName(), QStringLiteral("preview-image"));
  QVERIFY(file.dir().exists());
  // The editor's name may stand in the last part of the folder's path or in a part above it.
  QVERIFY(file.dir().dirName().contains(QStringLiteral("TLibEditor")) ||
          file.dir().absolutePath().contains(QStringLiteral("TLibEditor")));
  // A second call must give the same path, because the record checks below ask for it again after
  // the extraction has used it.
  QCOMPARE(Preview::GetPreviewFilePath(), path);
}

void PreviewTests::ThumbnailerGetsFileTargetAndSize() {
  Elements elements;
  // The space in the name shows whether the path arrives whole as one argument.
  const QString drawing = elements.Make(QStringLiteral("Plan view.frw"));
  const QString record = elements.folder.filePath(QStringLiteral("record"));
  const ScopedEnv recording("TARVEN_THUMBNAILER_RECORD", QFile::encodeName(record));
  QVERIFY(!Preview::Extract(drawing, kPreview).isNull());
  // Three lines in a fixed order: the element's path, the file to write the picture to, and the
  // size asked for. Reading must follow Extract, since the record comes into being during that
  // call.
  QCOMPARE(QString::fromUtf8(ReadFile(record)),
           drawing + "\n" + Preview::GetPreviewFilePath() + "\n256x256\n");
}

void PreviewTests::ThumbnailIsScaledToFit_data() {
  QTest::addColumn<QString>("written");
  QTest::addColumn<QSize>("shown");
  // The larger side is brought to 256 with the proportions kept. 128x64 doubles to 256x128, as a
  // factor of 4 would make it 512 wide; 64x256 already fills the height and stays as it is.
  QTest::newRow("full size") << "256x256" << QSize(256, 256);
  QTest::newRow("small and wide") << "128x64" << QSize(256, 128);
  QTest::newRow("narrow") << "64x256" << QSize(64, 256);
}

void PreviewTests::ThumbnailIsScaledToFit() {
  QFETCH(QString, written);
  QFETCH(QSize, shown);
  Elements elements;
  const ScopedEnv size("TARVEN_THUMBNAILER_SIZE", written.toLatin1());
  const ScopedEnv colour("TARVEN_THUMBNAILER_COLOR", "20c040");
  // These extensions all lead to the thumbnailer, .txt among them; .xyz, in a later case, does
  // not.
  for (const char* name : {"a.frw", "a.m3d", "a.a3d", "a.tbl", "a.tdw", "a.txt"}) {
    const QPixmap picture = Preview::Extract(elements.Make(QString::fromLatin1(name)), kPreview);
    QCOMPARE(picture.size(), shown);
    // The colour set above, 20c040 in hex, proves that the picture is the thumbnailer's own and no
    // icon.
    QCOMPARE(Centre(picture), QColor(0x20, 0xc0, 0x40));
  }
}

void PreviewTests::NoPictureFromTheThumbnailer_data() {
  QTest::addColumn<QByteArray>("variable");
  QTest::addColumn<QByteArray>("value");
  // Two ways to fail: the thumbnailer runs but leaves no picture, or the search path leads nowhere
  // and it cannot be found.
  QTest::newRow("writes nothing") << QByteArray("TARVEN_THUMBNAILER_NO_IMAGE") << QByteArray("1");
  QTest::newRow("missing") << QByteArray("PATH") << QByteArray("/nonexistent");
}

void PreviewTests::NoPictureFromTheThumbnailer() {
  QFETCH(QByteArray, variable);
  QFETCH(QByteArray, value);
  Elements elements;
  const QString drawing = elements.Make(QStringLiteral("a.frw"));
  // A picture of an earlier element is there.
  QVERIFY(!Preview::Extract(elements.Make(QStringLiteral("b.frw")), kPreview).isNull());
  // Set only now, because the extraction for b.frw needs a working thumbnailer. Its picture went
  // to the one path that all extractions share, so a leftover taken for the result would show
  // b.frw's picture for a.frw.
  const ScopedEnv setting(variable.constData(), value);
  QVERIFY(Preview::Extract(drawing, kPreview).isNull());
  QPixmap shown;
  // With no picture extracted, the icon of the file's type takes its place.
  ReadPreview(drawing, shown);
  QCOMPARE(shown.toImage(), IconPicture(drawing));
}

void PreviewTests::HungThumbnailerIsGivenUp() {
  Elements elements;
  const ScopedEnv sleep("TARVEN_THUMBNAILER_SLEEP", "20");
  QElapsedTimer timer;
  timer.start();
  // The last argument limits the wait; the other cases leave it at its default.
  QVERIFY(Preview::Extract(elements.Make(QStringLiteral("a.frw")), kPreview, 500).isNull());
  // Ten seconds, counted in milliseconds, leave a busy machine plenty of room.
  QVERIFY2(timer.elapsed() < 10000, "waited for the thumbnailer to end");
}

void PreviewTests::BitmapsAreLoadedThemselves() {
  Elements elements;
  const QString record = elements.folder.filePath(QStringLiteral("record"));
  // The record is set up only to prove its absence: if it does not exist at the end, the
  // thumbnailer was not called for the bitmaps.
  const ScopedEnv recording("TARVEN_THUMBNAILER_RECORD", QFile::encodeName(record));
  const QString large = elements.folder.filePath(QStringLiteral("photo.jpg"));
  QVERIFY(WriteImage(large, QSize(600, 300), Qt::red));
  const QPixmap picture = Preview::Extract(large, kPreview);
  // 600x300 shrinks by 256/600 to 256x128. As the .jpg holds PNG data, the loading cannot rest on
  // the extension alone.
  QCOMPARE(picture.size(), QSize(256, 128));
  const QString small = elements.folder.filePath(QStringLiteral("icon.png"));
  QVERIFY(WriteImage(small, QSize(32, 64), Qt::blue));
  // Small pictures are enlarged too: 32x64 grows fourfold to 128x256.
  QCOMPARE(Preview::Extract(small, kPreview).size(), QSize(128, 256));
  QVERIFY(!QFileInfo::exists(record));
  // A bitmap that is none.
  QVERIFY(Preview::Extract(elements.Make(QStringLiteral("broken.png")), kPreview).isNull());
}

void PreviewTests::RewrittenBitmapShowsItsNewPicture() {
  Elements elements;
  const QString path = elements.folder.filePath(QStringLiteral("plate.png"));
  // Uncompressed: both pictures have the same size on disk, and they carry
  // the same time of change, as two writes within one second would.
  QVERIFY(WriteImage(path, QSize(64, 64), Qt::red, 100));
  const QFileInfo first(path);
  // Time and size are taken before the second write, as that write changes the file under the same
  // path.
  const QDateTime changed = first.lastModified();
  const qint64 size = first.size();
  // This first load gives a cache the chance to keep the red picture. QPixmap's own loading from a
  // file caches by name, size and time of change, which are all equal for the second picture.
  QCOMPARE(Centre(Preview::Extract(path, kPreview)), QColor(Qt::red));
  QVERIFY(WriteImage(path, QSize(64, 64), Qt::blue, 100));
  QVERIFY(SetModified(path, changed));
  // A fresh QFileInfo, since the first one keeps what it has read. If the sizes differed, the case
  // would no longer test what it is for.
  QCOMPARE(QFileInfo(path).size(), size);
  QCOMPARE(Centre(Preview::Extract(path, kPreview)), QColor(Qt::blue));
}

void PreviewTests::OtherFilesGetTheirTypesIcon_data() {
  QTest::addColumn<QString>("name");
  QTest::newRow("unknown extension") << "notes.xyz";
  // The extension is matched as written: .frw goes to the thumbnailer, .FRW does not and gets an
  // icon.
  QTest::newRow("known extension in capitals") << "PART.FRW";
  QTest::newRow("no extension") << "README";
}

void PreviewTests::OtherFilesGetTheirTypesIcon() {
  QFETCH(QString, name);
  Elements elements;
  const QString file = elements.Make(name);
  const QString record = elements.folder.filePath(QStringLiteral("record"));
  const ScopedEnv recording("TARVEN_THUMBNAILER_RECORD", QFile::encodeName(record));
  QVERIFY(Preview::Extract(file, kPreview).isNull());
  QPixmap shown;
  ReadPreview(file, shown);
  // Two null images compare equal, so the comparison below means something only once this holds.
  QVERIFY(!shown.isNull());
  QCOMPARE(shown.toImage(), IconPicture(file));
  QVERIFY(!QFileInfo::exists(record));
}

void PreviewTests::NothingAtThePathLeavesThePicture() {
  // A size and colour that neither a preview nor an icon would have by chance, so a replaced
  // picture shows up at once.
  QPixmap shown(8, 8);
  shown.fill(Qt::green);
  // The extension alone would lead to the thumbnailer, but without a file the caller's picture is
  // left untouched.
  ReadPreview(QStringLiteral("/nonexistent/a.frw"), shown);
  QCOMPARE(shown.size(), QSize(8, 8));
  QCOMPARE(Centre(shown), QColor(Qt::green));
}

void PreviewTests::WindowShowsThePreviewOfTheCurrentItem() {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("lib.tle"));
  QVERIFY(editortest::MakeLibrary(
      path,
      {{"en", R"(<library displayName="Library"><folder displayName="Parts">)"
              R"(<element displayName="Shaft" file="shaft.m3d"/></folder></library>)"}},
      {{"shaft.m3d", "shaft"}}));
  const ScopedEnv colour("TARVEN_THUMBNAILER_COLOR", "c02040");
  ViewProject window(path);
  // Both widgets are found by object name, so these strings must match the names set in the
  // window.
  auto* tree = window.findChild<QTreeView*>(QStringLiteral("libraryTree"));
  auto* preview = window.findChild<QLabel*>(QStringLiteral("Preview"));
  // The levels of the tree: the language at the top, the folder below it, the element below that.
  const QModelIndex locale = tree->model()->index(0, 0);
  const QModelIndex parts = tree->model()->index(0, 0, locale);
  tree->expand(parts);
  // Changing the current item is all that is done here; the window has to refresh the label by
  // itself.
  tree->setCurrentIndex(tree->model()->index(0, 0, parts));
  QCOMPARE(preview->pixmap().size(), kPreview);
  QCOMPARE(Centre(preview->pixmap()), QColor(0xc0, 0x20, 0x40));
  // A folder has no file: the core's folder stands for it, shown as a folder.
  tree->setCurrentIndex(parts);
  QVERIFY(!preview->pixmap().isNull());
  QCOMPARE(preview->pixmap().toImage(),
           QFileIconProvider().icon(QFileIconProvider::Folder).pixmap(kPreview).toImage());
}

// The editor's folder is drawn once in a process: the case runs in a child
// whose temporary folder, as its first, is named in Cyrillic, under C. The
// picture's file lies there, and a drawing of a Cyrillic name shows.
void PreviewTests::ATemporaryFolderNamedOutsideAsciiTakesThePicture() {
  const QString cyrillic = QString::fromUtf8("\xD0\xBF\xD0\xBB\xD0\xB0\xD0\xBD");  // план
  // One case plays two parts. The parent starts this same program with the variable set, and the
  // child takes this branch and returns before it could start a child of its own.
  if (qEnvironmentVariableIsSet("QV_PREVIEW_CHILD")) {
    const QString temp = QFile::decodeName(qgetenv("TMPDIR"));
    const QString path = Preview::GetPreviewFilePath();
    // The path must begin with the Cyrillic folder, decoded in the same way, so a name garbled
    // under the C locale fails here.
    QVERIFY(path.startsWith(temp + "/"));
    QVERIFY(QFileInfo(path).dir().exists());
    Elements elements;
    const QString drawing = elements.Make(cyrillic + ".frw");
    const QString record = elements.folder.filePath(QStringLiteral("record"));
    const ScopedEnv recording("TARVEN_THUMBNAILER_RECORD", QFile::encodeName(record));
    QVERIFY(!Preview::Extract(drawing, kPreview).isNull());
    QCOMPARE(QString::fromUtf8(ReadFile(record)), drawing + "\n" + path + "\n256x256\n");
    return;
  }
  QTemporaryDir root;
  const QString temp = root.filePath(cyrillic);
  // The folder must exist before the child starts, since its TMPDIR points there.
  QVERIFY(QDir().mkpath(temp));
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("TMPDIR"), temp);
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
  environment.insert(QStringLiteral("QV_PREVIEW_CHILD"), QStringLiteral("1"));
  child.setProcessEnvironment(environment);
  // Both output channels are merged so that one readAll picks up the child's whole report for the
  // failure message below.
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("PreviewTests"), QStringLiteral("ATemporaryFolderNamedOutsideAsciiTakesThePicture")});
  // Also false if the child could not be started at all. The limit is one minute.
  QVERIFY(child.waitForFinished(60000));
  const QByteArray output = child.readAll();
  // The exit code means something only after a normal exit, so a crash is ruled out first.
  QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
}

#include "PreviewTests.moc"
