// The program around its windows: how the main window comes up, when the program ends (when its
// last window closes, so open sheets outlive the main window), the message box every operation
// speaks through, and the application icon.

#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/packed_picture.h"
#include "window_test_support.h"

#include <QImageReader>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>

using namespace beltrix::ui;
using namespace beltrix::ui::test;

namespace {

// The folder comes from the build through the BELTRIX_ASSETS_DIR macro, and callers add a slash
// and a path relative to it.
QString assetsFolder() {
    return QStringLiteral(BELTRIX_ASSETS_DIR);
}

} // namespace

class ShellTest : public WindowTestCase {
    Q_OBJECT

public:
    // ByEachCase means the fixture opens nothing before a case. Each case calls openMainWindow
    // itself, and WindowTestCase::cleanup closes whatever is left.
    ShellTest() : WindowTestCase(MainWindowOpening::ByEachCase) {}

private slots:
    void startShowsTheMainWindowCentredWithTheCaretInText2() {
        QPointer<MainWindow> form = openMainWindow();
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowActive(form));
        QVERIFY(form->isVisible());
        QVERIFY(!form->isModal());
        // The client size is fixed, so a layout change that resizes the window fails here.
        QCOMPARE(form->size(), QSize(1016, 591));
        // The offscreen platform's pretend frame is two pixels on every side.
        const QPoint offset =
            form->frameGeometry().center() - form->screen()->availableGeometry().center();
        // With the two-pixel frame the frame is 1020 x 595. Integer centres round, so a truly
        // centred window can be a pixel or two off, and three pixels allows for that.
        QVERIFY2(
            qAbs(offset.x()) <= 3 && qAbs(offset.y()) <= 3,
            qPrintable(QStringLiteral("off centre by %1, %2").arg(offset.x()).arg(offset.y())));
        // The caret check needs the QLineEdit named Text2 to hold application focus right after
        // opening, with no click.
        QCOMPARE(QApplication::focusWidget(), form->findChild<QLineEdit*>(QStringLiteral("Text2")));
        // No sheet is made at start.
        QCOMPARE(QApplication::topLevelWidgets(), QWidgetList{form.data()});
    }

    // Qt reports the last window's closing only while the event loop runs, as it does in the
    // program, so each case runs its closings inside exec(). exec() returning is the program
    // ending; a watchdog ends a loop that would otherwise never return.
    void programEndsWhenItsLastWindowCloses_data() {
        // sheetButtons are clicked on the main window to open sheets. closingOrder names the
        // top-level windows in the order they are closed. endedAfterEach is the lastWindowClosed
        // count expected after each closing.
        QTest::addColumn<QStringList>("sheetButtons");
        QTest::addColumn<QStringList>("closingOrder");
        QTest::addColumn<QList<int>>("endedAfterEach");
        QTest::newRow("main window alone: closing it ends the program")
            << QStringList{} << QStringList{"Form1"} << QList<int>{1};
        // After the two clicks, exactly one window each must be named Form14 and Form2. Closing
        // Form1 leaves the count at 0, Form14 at 0, and Form2 brings it to 1.
        QTest::newRow("sheets outlive the main window; the last sheet ends the program")
            << QStringList{"Command10", "Command2"} << QStringList{"Form1", "Form14", "Form2"}
            << QList<int>{0, 0, 1};
        QTest::newRow("a sheet closed first leaves the main window to end the program")
            << QStringList{"Command10"} << QStringList{"Form14", "Form1"} << QList<int>{0, 1};
    }
    void programEndsWhenItsLastWindowCloses() {
        QFETCH(QStringList, sheetButtons);
        QFETCH(QStringList, closingOrder);
        QFETCH(QList<int>, endedAfterEach);

        QPointer<MainWindow> form = openMainWindow();
        QVERIFY(bringToFront(form));
        for (const QString& name : sheetButtons) {
            QTest::mouseClick(form->findChild<QPushButton*>(name), Qt::LeftButton);
        }
        // The windows are looked up before any closing and kept as QPointer, so a destroyed window
        // reads as null instead of dangling.
        QList<QPointer<QWidget>> windows;
        for (const QString& name : closingOrder) {
            const QList<QWidget*> found = topLevelsNamed(name);
            QCOMPARE(found.size(), 1);
            windows << found.first();
        }

        // The program must keep quitting on its last closed window; otherwise exec() would return
        // only through the watchdog.
        QVERIFY(QGuiApplication::quitOnLastWindowClosed());
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        QList<int> ended;
        QList<bool> destroyed;
        QList<bool> othersStillShown;
        // A zero timer fires only once exec() below has started the loop, so every closing happens
        // inside it.
        QTimer::singleShot(0, qApp, [&] {
            for (qsizetype i = 0; i < windows.size(); ++i) {
                // A window already gone is not closed again, but its row is still recorded.
                if (windows[i]) {
                    closeLikeTheUser(windows[i]);
                }
                // Deferred deletes run now, so isNull on the next line shows whether the closing
                // destroyed the window.
                flushDeletes();
                destroyed << windows[i].isNull(); // closing destroys the window at once
                ended << int(lastClosed.count());
                // Every window later in the order must still exist and be shown. For the last
                // window the inner loop is empty and shown stays true.
                bool shown = true;
                for (qsizetype j = i + 1; j < windows.size(); ++j) {
                    shown = shown && windows[j] && windows[j]->isVisible();
                }
                othersStillShown << shown;
            }
        });
        // If the loop never returns, the watchdog closes everything and quits after 60 seconds, so
        // the case fails with a message instead of hanging.
        bool hung = false;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, qApp, [&] {
            hung = true;
            closeAllWindows();
            QCoreApplication::quit();
        });
        watchdog.start(60000);
        QApplication::exec();
        watchdog.stop();

        QVERIFY2(!hung, "the program went on running after its last window closed");
        QCOMPARE(ended, endedAfterEach);
        QCOMPARE(destroyed, QList<bool>(closingOrder.size(), true));
        QCOMPARE(othersStillShown, QList<bool>(closingOrder.size(), true));
        // One signal over the whole case: only the final closing counts as the last window.
        QCOMPARE(lastClosed.count(), 1);
    }

    // Each row pairs a way of answering the box with a text, and the four answers cover every
    // Dismissal.
    void messageBoxIsCaptionedBeltrixWithOnlyOk_data() {
        QTest::addColumn<Dismissal>("dismissal");
        QTest::addColumn<QString>("text");
        QTest::newRow("answered with the OK button")
            << Dismissal::OkButton << noticeString(Notice::EnterValidPort);
        QTest::newRow("answered with Enter")
            << Dismissal::EnterKey << noticeString(Notice::EnterValidPortCapital);
        QTest::newRow("answered with Escape")
            << Dismissal::EscapeKey << noticeString(Notice::ControlCardSlots);
        QTest::newRow("answered with the close button")
            << Dismissal::CloseButton << noticeString(Notice::PortInSecondFrame);
        // With plain text format the <b> tags must appear literally, not as bold.
        QTest::newRow("markup in the text is shown as written")
            << Dismissal::OkButton << "TAG BLOCK NO: \"<b>12</b>\" is not a number.";
    }
    void messageBoxIsCaptionedBeltrixWithOnlyOk() {
        QFETCH(Dismissal, dismissal);
        QFETCH(QString, text);
        QPointer<MainWindow> form = openMainWindow();
        QVERIFY(bringToFront(form));

        // returned shows that showBeltrixMessage came back once its box was answered.
        bool returned = false;
        // While the box's modal loop runs, ModalGuard's 10 ms poller finds it, records it as
        // shown, and answers it with the row's dismissal.
        const QList<SeenMessage> seen = guard_.expectMessages(
            [&] {
                showBeltrixMessage(form, text);
                returned = true;
            },
            dismissal);
        QVERIFY(returned);
        QCOMPARE(seen.size(), 1);
        const SeenMessage& box = seen.first();
        // wentAway is false when the guard had to force the box shut; the message names the answer
        // that failed.
        QVERIFY2(box.wentAway, dismissalName(dismissal));
        QCOMPARE(box.title, QStringLiteral("BELTRIX"));
        QCOMPARE(box.text, text);
        QCOMPARE(box.textFormat, Qt::PlainText);
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.buttonCount, 1);
        QVERIFY(box.applicationModal);
        // The main window must survive the box and still be shown.
        QVERIFY(form);
        QVERIFY(form->isVisible());
    }

    // One icon in three images: 32 x 32 in 2 colours, 32 x 32 and 16 x 16 in 16 colours.
    void applicationIconHoldsThreeImages() {
        QImageReader reader(assetsFolder() + QStringLiteral("/icon/beltrix.ico"));
        QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
        QCOMPARE(reader.imageCount(), 3);
        // Sorting the pairs puts the 16 side first, then the two 32 sides by colour count. The
        // 2-colour image therefore lands at index 1 and the 16-colour one at index 2.
        QList<QPair<int, qsizetype>> images; // side, number of opaque colours
        for (int i = 0; i < reader.imageCount(); ++i) {
            QVERIFY(reader.jumpToImage(i));
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(image.width(), image.height());
            QSet<QRgb> colours;
            // ARGB32 gives one QRgb per pixel whatever the file's palette format, so colours
            // compare directly.
            const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < argb.height(); ++y) {
                for (int x = 0; x < argb.width(); ++x) {
                    const QRgb pixel = argb.pixel(x, y);
                    // Only fully opaque pixels count, so transparent pixels from the icon's mask
                    // do not add colours.
                    if (qAlpha(pixel) == 255) {
                        colours.insert(pixel);
                    }
                }
            }
            images << qMakePair(image.width(), colours.size());
        }
        std::sort(images.begin(), images.end());
        QCOMPARE(images[0].first, 16);
        QVERIFY(images[0].second <= 16);
        QCOMPARE(images[1].first, 32);
        // These are upper bounds, since an image may use fewer colours than its depth allows.
        QVERIFY(images[1].second <= 2);
        QCOMPARE(images[2].first, 32);
        QVERIFY(images[2].second <= 16);

        const QIcon icon = applicationIcon();
        QVERIFY(!icon.isNull());
        // Both 32 x 32 images share one size, so three images give two sizes. QList comparison
        // also checks the order.
        QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(32, 32), QSize(16, 16)}));
    }

    // The pictures the main window shows at start are compiled in already decoded; they are the
    // asset files' own images, pixel for pixel.
    void picturesShownAtStartAreTheAssetsPixelForPixel_data() {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QString>("file");
        QTest::newRow("first banner") << ":/banners/title"
                                      << "banners/title.png";
        QTest::newRow("second banner") << ":/banners/network"
                                       << "banners/network.png";
        QTest::newRow("third banner") << ":/banners/calculators"
                                      << "banners/calculators.png";
        QTest::newRow("window icon") << ":/icon/beltrix"
                                     << "icon/beltrix.ico";
    }
    void picturesShownAtStartAreTheAssetsPixelForPixel() {
        QFETCH(QString, resource);
        QFETCH(QString, file);
        QImageReader reader(assetsFolder() + QLatin1Char('/') + file);
        QList<QImage> expected;
        // A reader that reports no image count still reads one image. For the icon, all three are
        // read in file order.
        for (int i = 0; i < qMax(1, reader.imageCount()); ++i) {
            // Seeking happens only for multi-image files; for a single image the short-circuit
            // skips jumpToImage.
            QVERIFY(reader.imageCount() <= 1 || reader.jumpToImage(i));
            expected << reader.read().convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(!expected.last().isNull(), qPrintable(reader.errorString()));
        }
        // packedPictures must give the same number of images in the same order. Both sides go
        // through ARGB32 so the comparison is pixel for pixel, not by format.
        const QList<QImage> packed = packedPictures(resource);
        QCOMPARE(packed.size(), expected.size());
        for (qsizetype i = 0; i < packed.size(); ++i) {
            QCOMPARE(packed[i].convertToFormat(QImage::Format_ARGB32), expected[i]);
        }
    }

    // Damaged or foreign data is refused whole, never read past its end.
    void damagedPackedPicturesAreRefused_data() {
        QTest::addColumn<QByteArray>("data");
        // A valid packing of one 3 x 2 picture is the base of every damaged row.
        const QByteArray good = packPictures({QImage(3, 2, QImage::Format_RGB32)});
        QTest::newRow("empty") << QByteArray();
        // The first eight bytes become the PNG signature and the rest of the good packing follows.
        QTest::newRow("a PNG file") << QByteArray("\x89PNG\r\n\x1a\n", 8) + good.mid(8);
        QTest::newRow("cut in the header") << good.left(12);
        QTest::newRow("cut in the pixels") << good.left(good.size() - 1);
        // Bytes 8 to 10 are set to 0xff, which the row takes to hold the width.
        QByteArray wide = good;
        wide[8] = char(0xff);
        wide[9] = char(0xff);
        wide[10] = char(0xff);
        QTest::newRow("a width beyond any picture") << wide;
    }
    void damagedPackedPicturesAreRefused() {
        QFETCH(QByteArray, data);
        // Refusal means an empty list, never a partial result.
        QVERIFY(unpackPictures(data).isEmpty());
    }
};

// QTEST_MAIN creates the QApplication that exec() and the widgets need. The moc include is needed
// because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(ShellTest)
#include "shell_test.moc"
