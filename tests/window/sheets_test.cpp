// The seventeen reference sheets, opened from their buttons in the main window: one window per
// sheet, titled with its own name, at its opening size and place, drawing its list where the
// design puts it; a second click brings the open window forward; a closed sheet is gone and comes
// back fresh. A sheet opens on the top-left corner of its drawing exactly as it always did, and
// every pixel of it can be scrolled into view. Each built-in sheet's drawing is pinned by a
// reference picture in tests/window/reference/sheets/; after a deliberate change to how the
// sheets are drawn or to the built-in lists, rewrite them with
//     BELTRIX_UPDATE_REFERENCE=1 ctest --test-dir <build> -R window.sheets_test
// and look at every picture before committing it. A click selects a row, and Ctrl+C copies it as
// cells; an office's own list from the sheets' folder is shown in the same way, and a file that
// is no list leaves the built-in list with a notice.

#include "lists/csv_writer.h"
#include "lists/sheets.h"
#include "ui/find_box.h"
#include "ui/main_window.h"
#include "ui/sheet_window.h"
#include "window_test_support.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <qdrawutil.h>
#include <qtestspontaneevent.h>

#include <algorithm>
#include <optional>

using namespace beltrix::ui;
using namespace beltrix::ui::test;

namespace {

constexpr int edge = 2; // the boxes' sunken border, on each side

QString nameOf(const SheetSpec& spec) {
    return QString::fromLatin1(spec.name.data(), static_cast<qsizetype>(spec.name.size()));
}

QString fileNameOf(const SheetSpec& spec) {
    const std::string_view name = beltrix::lists::factsOf(spec.sheet).fileName;
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

const SheetSpec& sheetSpec(int index) {
    return sheetSpecs[static_cast<std::size_t>(index)];
}

const SheetSpec& sheetNamed(const QString& name) {
    return *std::find_if(sheetSpecs.begin(), sheetSpecs.end(),
                         [&](const SheetSpec& spec) { return name == nameOf(spec); });
}

QString referenceFile(const SheetSpec& spec) {
    return QStringLiteral(BELTRIX_SHEET_REFERENCES "/%1.png").arg(fileNameOf(spec));
}

// The whole drawing of an open sheet, as it draws it, with its selected row.
QImage wholeDrawing(const SheetWindow* sheet) {
    const SheetDrawing& drawing = sheet->view()->drawing();
    QImage image(drawing.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    drawing.draw(painter, image.rect(), sheet->view()->selectedRow());
    return image;
}

// The built-in drawing as its reference picture keeps it.
QImage referencePicture(const SheetSpec& spec) {
    return QImage(referenceFile(spec)).convertToFormat(QImage::Format_RGB32);
}

// Where the drawing's top-left pixel lies in the window at opening.
QPoint drawingOrigin(const SheetSpec& spec) {
    return spec.box ? spec.box->topLeft() + QPoint(edge, edge) : QPoint(0, 0);
}

// The offscreen platform draws a pretend frame of two pixels around each window; a window
// centred by its client area or by its frame is within that of the screen's centre.
constexpr int frameAllowance = 3;

bool centredOnScreen(QWidget* window) {
    const QPoint offset =
        window->frameGeometry().center() - window->screen()->availableGeometry().center();
    return qAbs(offset.x()) <= frameAllowance && qAbs(offset.y()) <= frameAllowance;
}

QPoint scrollOf(const SheetWindow* sheet) {
    return sheet->view()->scrolled();
}

// The part of the window the sheet is seen through: all of it but the scroll bars.
QRect viewIn(SheetWindow* sheet) {
    QWidget* viewport = sheet->view()->viewport();
    return {viewport->mapTo(sheet, QPoint(0, 0)), viewport->size()};
}

QString colourAt(const QImage& image, QPoint at) {
    return image.pixelColor(at).name();
}

// What the window shows of its drawing right now, compared pixel for pixel with the drawing.
struct DrawingInView {
    QRect part;    // the part of the drawing in view, in the drawing's own coordinates
    QString fault; // the first pixel shown wrong, if any
};

// scrolled: how far the sheet has been scrolled since it opened, so that everything the table
// puts at p is now shown at p - scrolled. A small second box lies over the background drawing
// (OtherSwitches); what it covers is left out.
DrawingInView drawingInView(SheetWindow* sheet, const SheetSpec& spec, const QImage& drawing,
                            QPoint scrolled) {
    const QImage shown = sheet->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origin = drawingOrigin(spec) - scrolled;
    DrawingInView seen;
    seen.part = QRect(origin, drawing.size()).intersected(viewIn(sheet)).translated(-origin);
    const QRect covered = spec.smallBox ? spec.smallBox->translated(-scrolled) : QRect();
    for (int y = seen.part.top(); y <= seen.part.bottom(); ++y) {
        for (int x = seen.part.left(); x <= seen.part.right(); ++x) {
            const QPoint at = origin + QPoint(x, y);
            if (!covered.contains(at) && shown.pixel(at) != drawing.pixel(x, y)) {
                seen.fault = QStringLiteral("drawing pixel %1,%2 is shown at %3,%4 as %5, not %6")
                                 .arg(x)
                                 .arg(y)
                                 .arg(at.x())
                                 .arg(at.y())
                                 .arg(colourAt(shown, at), colourAt(drawing, QPoint(x, y)));
                return seen;
            }
        }
    }
    return seen;
}

// What a sheet showed at opening before it could scroll, composed from the drawing and the
// table: the button face, the drawing as background or inside each box's sunken border, clipped
// to the box's inside as the table sizes it.
QImage lookAtOpening(const SheetSpec& spec, const QImage& drawing, const QPalette& palette) {
    QImage look(spec.clientSize, QImage::Format_RGB32);
    look.fill(palette.color(QPalette::Button));
    QPainter painter(&look);
    auto drawBox = [&](const QRect& box) {
        const QRect inside = box.adjusted(edge, edge, -edge, -edge);
        if (inside.isValid()) {
            painter.save();
            painter.setClipRect(inside);
            painter.drawImage(inside.topLeft(), drawing);
            painter.restore();
        }
        painter.save();
        painter.setClipRect(box); // a box draws nothing outside itself, however thin it is
        qDrawShadePanel(&painter, box, palette, true, edge);
        painter.restore();
    };
    if (spec.box) {
        drawBox(*spec.box);
    } else {
        painter.drawImage(0, 0, drawing);
    }
    if (spec.smallBox) {
        drawBox(*spec.smallBox);
    }
    return look;
}

// The first pixel where two images of the same size differ, as text; empty when they are equal.
QString firstDifference(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size()) {
        return QStringLiteral("%1 x %2 instead of %3 x %4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    }
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                return QStringLiteral("at %1,%2: %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(colourAt(actual, {x, y}), colourAt(expected, {x, y}));
            }
        }
    }
    return {};
}

// Turns the mouse wheel over a point of the window by notches (negative: towards the user, down
// the sheet), marked as coming from the user the way QTest marks its own mouse and key events.
void turnWheel(SheetWindow* sheet, QPoint at, int notches) {
    QWidget* under = sheet->childAt(at);
    const QPoint local = under->mapFrom(sheet, at);
    QWheelEvent wheel(local, under->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(under, &wheel);
}

// Where a row of the sheet stands in its viewport right now.
QPoint rowInViewport(SheetWindow* sheet, int row) {
    const SheetView* view = sheet->view();
    return view->drawing().rowRect(row).center() + view->drawingCorner() - view->scrolled();
}

// A point of a row, `across` pixels from its left edge, in its sheet's viewport right now.
QPoint rowStartInViewport(SheetWindow* sheet, int row, int across = 20) {
    const SheetView* view = sheet->view();
    const QRect rect = view->drawing().rowRect(row);
    return QPoint(rect.left() + across, rect.center().y()) + view->drawingCorner() -
           view->scrolled();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class SheetsTest : public WindowTestCase {
    Q_OBJECT

public:
    SheetsTest() : WindowTestCase(MainWindowOpening::BeforeEachCase) {}

private:
    QPushButton* button(std::string_view name) const {
        return form_->findChild<QPushButton*>(
            QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }

    // Opens the sheet from its button and waits until its window is the active one.
    SheetWindow* open(const SheetSpec& spec) {
        QTest::mouseClick(button(buttonShowing(spec.sheet)), Qt::LeftButton);
        const QList<QWidget*> windows = topLevelsNamed(nameOf(spec));
        if (windows.size() != 1) {
            return nullptr;
        }
        auto* sheet = qobject_cast<SheetWindow*>(windows.first());
        if (sheet == nullptr || !QTest::qWaitForWindowActive(sheet)) {
            return nullptr;
        }
        return sheet;
    }

    static void addSheetRows() {
        QTest::addColumn<int>("index");
        for (const SheetSpec& spec : sheetSpecs) {
            QTest::newRow(nameOf(spec).toLatin1().constData())
                << static_cast<int>(&spec - sheetSpecs.data());
        }
    }

    // The main box stands where the table puts it in the window at opening, grown where needed
    // to show the whole drawing; the small second box keeps the table's size. scrolled: how far
    // the sheet has been scrolled since it opened.
    static void checkBoxesAsDesigned(SheetWindow* sheet, const SheetSpec& spec,
                                     QPoint scrolled = {}) {
        const SheetView* view = sheet->view();
        const QPoint toWindow = view->mapTo(sheet, QPoint(0, 0)) - view->scrolled();
        const QSize drawing = view->drawing().size();
        if (spec.box) {
            QCOMPARE(view->boxOnPage().topLeft() + toWindow, spec.box->topLeft() - scrolled);
            const QSize whole = drawing + QSize(2 * edge, 2 * edge);
            QCOMPARE(view->boxOnPage().size(), spec.box->size().expandedTo(whole));
            QCOMPARE(view->drawingCorner(), view->boxOnPage().topLeft() + QPoint(edge, edge));
        } else {
            QVERIFY(view->boxOnPage().isEmpty());
            QCOMPARE(view->drawingCorner() + toWindow, -scrolled);
        }
        if (spec.smallBox) {
            QCOMPARE(view->smallBoxOnPage().topLeft() + toWindow,
                     spec.smallBox->topLeft() - scrolled);
            QCOMPARE(view->smallBoxOnPage().size(), spec.smallBox->size());
        } else {
            QVERIFY(view->smallBoxOnPage().isEmpty());
        }
    }

private slots:
    // The sheets are looked up by their enumeration, so the table must follow its order, and
    // each sheet must have exactly one button in the main window that opens it, named like it
    // and captioned as the sheets' catalogue says.
    void eachSheetHasItsRowAndOneButton() {
        QSet<QString> buttons;
        for (std::size_t i = 0; i < sheetSpecs.size(); ++i) {
            const SheetSpec& spec = sheetSpecs[i];
            QCOMPARE(static_cast<std::size_t>(spec.sheet), i);
            QCOMPARE(static_cast<std::size_t>(beltrix::lists::sheetCatalogue[i].sheet), i);
            const std::string_view name = buttonShowing(spec.sheet);
            QVERIFY2(!name.empty(), spec.name.data());
            buttons.insert(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
            QCOMPARE(button(name)->text(),
                     QString::fromUtf8(beltrix::lists::captionOf(spec.sheet).data()));
        }
        QCOMPARE(buttons.size(), qsizetype(sheetSpecs.size()));
    }

    void noSheetExistsBeforeItsButtonIsClicked() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            QVERIFY2(widget == form_.data(), qPrintable(widget->objectName()));
        }
    }

    void sheetOpensAsItsOwnWindow_data() { addSheetRows(); }
    void sheetOpensAsItsOwnWindow() {
        QFETCH(int, index);
        const SheetSpec& spec = sheetSpec(index);
        SheetWindow* sheet = open(spec);
        QVERIFY(sheet);
        QCOMPARE(sheet->windowTitle(), nameOf(spec));
        QCOMPARE(sheet->size(), spec.clientSize);
        QVERIFY(sheet->isWindow());
        QCOMPARE(sheet->windowType(), Qt::Window);
        QVERIFY(!sheet->isModal());
        QCOMPARE(sheet->parentWidget(), nullptr); // no owner: it outlives the main window
        QCOMPARE(QApplication::activeWindow(), sheet);
        QCOMPARE(sheet->notice(), nullptr);
        if (spec.centred) {
            QVERIFY2(centredOnScreen(sheet),
                     qPrintable(QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                                    .arg(sheet->frameGeometry().x())
                                    .arg(sheet->frameGeometry().y())
                                    .arg(sheet->frameGeometry().width())
                                    .arg(sheet->frameGeometry().height())
                                    .arg(sheet->screen()->availableGeometry().width())
                                    .arg(sheet->screen()->availableGeometry().height())));
        }
        // Opening a sheet leaves the main window as it was.
        QVERIFY(form_->isVisible());
        QCOMPARE(form_->findChild<QLineEdit*>(QStringLiteral("Text2"))->text(),
                 QStringLiteral(" "));
    }

    // A built-in sheet draws its list at the size of its picture, exactly as its reference
    // picture shows it.
    void sheetDrawsItsListAsItsReference_data() { addSheetRows(); }
    void sheetDrawsItsListAsItsReference() {
        QFETCH(int, index);
        const SheetSpec& spec = sheetSpec(index);
        SheetWindow* sheet = open(spec);
        QVERIFY(sheet);
        QCOMPARE(sheet->view()->drawing().size(), spec.look.size);
        QCOMPARE(sheet->view()->drawing().rowCount(),
                 int(std::get<beltrix::lists::SheetList>(
                         beltrix::lists::readList(beltrix::lists::builtInFile(spec.sheet)))
                         .rowCount()));
        const QImage drawn = wholeDrawing(sheet);
        if (qEnvironmentVariableIntValue("BELTRIX_UPDATE_REFERENCE") == 1) {
            QDir().mkpath(QStringLiteral(BELTRIX_SHEET_REFERENCES));
            QVERIFY(drawn.save(referenceFile(spec), "PNG", 0));
            QCOMPARE(referencePicture(spec), drawn);
            QSKIP("BELTRIX_UPDATE_REFERENCE=1: wrote the reference picture");
        }
        const QString difference = firstDifference(drawn, referencePicture(spec));
        QVERIFY2(difference.isEmpty(), qPrintable(referenceFile(spec) + ": " + difference));
        checkBoxesAsDesigned(sheet, spec);
    }

    // The window at opening shows what the sheet always showed at opening, pixel for pixel, save
    // the strips the scroll bars take at its right and bottom edges. No box grows into that
    // view: every box that grows does so beyond the opening window's right and bottom edges.
    void sheetOpensShowingWhatItShowedBefore_data() { addSheetRows(); }
    void sheetOpensShowingWhatItShowedBefore() {
        QFETCH(int, index);
        const SheetSpec& spec = sheetSpec(index);
        SheetWindow* sheet = open(spec);
        QVERIFY(sheet);
        const SheetView* view = sheet->view();
        QCOMPARE(view->frameWidth(), 0);
        // Every drawing reaches beyond its opening window both ways.
        QVERIFY(view->horizontalScrollBar()->isVisible());
        QVERIFY(view->verticalScrollBar()->isVisible());
        const QRect seen = viewIn(sheet);
        QCOMPARE(seen, QRect(QPoint(0, 0),
                             spec.clientSize - QSize(view->verticalScrollBar()->width(),
                                                     view->horizontalScrollBar()->height())));

        const QImage expected =
            lookAtOpening(spec, referencePicture(spec), sheet->palette()).copy(seen);
        const QImage shown =
            sheet->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(seen);
        const QString difference = firstDifference(shown, expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Scrolled to its far corners with the scroll bars, the window shows the drawing's first
    // and last rows and columns, every pixel in view where it belongs. VeloraP2Dslams's box starts
    // above the window: its top rows are hidden at opening, and scrolling up brings them into view.
    void wholeDrawingCanBeScrolledIntoView_data() { addSheetRows(); }
    void wholeDrawingCanBeScrolledIntoView() {
        QFETCH(int, index);
        const SheetSpec& spec = sheetSpec(index);
        SheetWindow* sheet = open(spec);
        QVERIFY(sheet);
        const QImage drawing = wholeDrawing(sheet);
        const QPoint atOpening = scrollOf(sheet);
        QScrollBar* across = sheet->view()->horizontalScrollBar();
        QScrollBar* down = sheet->view()->verticalScrollBar();

        DrawingInView seen = drawingInView(sheet, spec, drawing, QPoint(0, 0));
        QVERIFY2(seen.fault.isEmpty(), qPrintable(seen.fault));
        QCOMPARE(seen.part.left(), 0);
        QCOMPARE(seen.part.top(), std::max(0, -drawingOrigin(spec).y()));
        QVERIFY(seen.part.right() < drawing.width() - 1);
        QVERIFY(seen.part.bottom() < drawing.height() - 1);

        across->setValue(across->maximum());
        down->setValue(down->maximum());
        seen = drawingInView(sheet, spec, drawing, scrollOf(sheet) - atOpening);
        QVERIFY2(seen.fault.isEmpty(), qPrintable(seen.fault));
        QCOMPARE(seen.part.right(), drawing.width() - 1);
        QCOMPARE(seen.part.bottom(), drawing.height() - 1);

        across->setValue(across->minimum());
        down->setValue(down->minimum());
        seen = drawingInView(sheet, spec, drawing, scrollOf(sheet) - atOpening);
        QVERIFY2(seen.fault.isEmpty(), qPrintable(seen.fault));
        QCOMPARE(seen.part.topLeft(), QPoint(0, 0));
    }

    // The End key and the wheel take the sheet to its last row, whether or not a row was clicked
    // first; Home and the wheel back up return to the first row.
    void endKeyAndWheelReachTheLastRow_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("clickRowFirst");
        QTest::addColumn<bool>("byWheel");
        QTest::newRow("Form11, keys at opening") << "Form11" << false << false;
        QTest::newRow("Form11, wheel") << "Form11" << false << true;
        QTest::newRow("Form2, keys at opening") << "Form2" << false << false;
        QTest::newRow("Form2, keys after a click in the box") << "Form2" << true << false;
        QTest::newRow("Form2, wheel over the box") << "Form2" << true << true;
    }
    void endKeyAndWheelReachTheLastRow() {
        QFETCH(QString, name);
        QFETCH(bool, clickRowFirst);
        QFETCH(bool, byWheel);
        const SheetSpec& spec = sheetNamed(name);
        SheetWindow* sheet = open(spec);
        QVERIFY(sheet);
        const QPoint atOpening = scrollOf(sheet);
        QScrollBar* down = sheet->view()->verticalScrollBar();
        QCOMPARE(QApplication::focusWidget(), sheet->view());
        const QPoint pointer = drawingOrigin(spec) + QPoint(30, 30);
        if (clickRowFirst) {
            QWidget* viewport = sheet->view()->viewport();
            QTest::mouseClick(viewport, Qt::LeftButton, {}, rowInViewport(sheet, 2));
            QCOMPARE(sheet->view()->selectedRow(), 2);
            QCOMPARE(QApplication::focusWidget(), sheet->view());
        }
        const QImage drawing = wholeDrawing(sheet);

        auto scrollToEnd = [&](bool towardsEnd) {
            if (!byWheel) {
                QTest::keyClick(sheet->windowHandle(), towardsEnd ? Qt::Key_End : Qt::Key_Home);
                return;
            }
            for (int turns = 0; turns < 200; ++turns) {
                turnWheel(sheet, pointer, towardsEnd ? -1 : 1);
            }
        };
        scrollToEnd(true);
        QCOMPARE(down->value(), down->maximum());
        DrawingInView seen = drawingInView(sheet, spec, drawing, scrollOf(sheet) - atOpening);
        QVERIFY2(seen.fault.isEmpty(), qPrintable(seen.fault));
        QCOMPARE(seen.part.bottom(), drawing.height() - 1);

        scrollToEnd(false);
        QCOMPARE(down->value(), down->minimum());
        seen = drawingInView(sheet, spec, drawing, scrollOf(sheet) - atOpening);
        QVERIFY2(seen.fault.isEmpty(), qPrintable(seen.fault));
        QCOMPARE(seen.part.top(), 0);
    }

    // Each key moves the view by a row or a page, from a sheet scrolled half-way both ways.
    void keysScrollTheSheet_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::Orientation>("direction");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("pages");
        QTest::newRow("Down") << int(Qt::Key_Down) << Qt::Vertical << 1 << 0;
        QTest::newRow("Up") << int(Qt::Key_Up) << Qt::Vertical << -1 << 0;
        QTest::newRow("Right") << int(Qt::Key_Right) << Qt::Horizontal << 1 << 0;
        QTest::newRow("Left") << int(Qt::Key_Left) << Qt::Horizontal << -1 << 0;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << Qt::Vertical << 0 << 1;
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << Qt::Vertical << 0 << -1;
    }
    void keysScrollTheSheet() {
        QFETCH(int, key);
        QFETCH(Qt::Orientation, direction);
        QFETCH(int, lines);
        QFETCH(int, pages);
        SheetWindow* sheet = open(sheetNamed(QStringLiteral("Form2")));
        QVERIFY(sheet);
        QScrollBar* across = sheet->view()->horizontalScrollBar();
        QScrollBar* down = sheet->view()->verticalScrollBar();
        QCOMPARE(down->singleStep(), SheetDrawing::rowHeight);
        across->setValue(across->maximum() / 2);
        down->setValue(down->maximum() / 2);
        QScrollBar* moved = direction == Qt::Vertical ? down : across;
        QScrollBar* still = direction == Qt::Vertical ? across : down;
        const int before = moved->value();
        const int stillBefore = still->value();

        QTest::keyClick(sheet->windowHandle(), Qt::Key(key));
        QCOMPARE(moved->value(), before + lines * moved->singleStep() + pages * moved->pageStep());
        QCOMPARE(still->value(), stillBefore);
    }

    // Enlarged to hold the whole sheet, the window has no scroll bars and shows every pixel of
    // the drawing; a pixel less either way and the scroll bar for that way comes back.
    void scrollBarsOnlyWhileSomethingIsOutOfView_data() { addSheetRows(); }
    void scrollBarsOnlyWhileSomethingIsOutOfView() {
        QFETCH(int, index);
        const SheetSpec& spec = sheetSpec(index);
        SheetWindow* sheet = open(spec);
        QVERIFY(sheet);
        const QImage drawing = wholeDrawing(sheet);
        const QPoint atOpening = scrollOf(sheet);
        QScrollBar* across = sheet->view()->horizontalScrollBar();
        QScrollBar* down = sheet->view()->verticalScrollBar();
        const QSize whole = sheet->view()->pageSize();

        sheet->resize(whole);
        QTRY_COMPARE(sheet->size(), whole);
        QTRY_VERIFY(!across->isVisible() && !down->isVisible());
        const DrawingInView seen = drawingInView(sheet, spec, drawing, scrollOf(sheet) - atOpening);
        QVERIFY2(seen.fault.isEmpty(), qPrintable(seen.fault));
        QCOMPARE(seen.part, drawing.rect());
        // Nothing scales: the boxes keep their sizes in the larger window.
        checkBoxesAsDesigned(sheet, spec, scrollOf(sheet) - atOpening);

        sheet->resize(whole - QSize(1, 0));
        QTRY_VERIFY(across->isVisible());
        sheet->resize(whole - QSize(0, 1));
        QTRY_VERIFY(down->isVisible());
    }

    // RaskP2Dslams's box is 16 pixels wider inside than its drawing; the strip beyond the drawing
    // shows the button face colour.
    void boxWiderThanItsDrawingShowsButtonFaceBeyondIt() {
        SheetWindow* sheet = open(sheetNamed(QStringLiteral("Form19")));
        QVERIFY(sheet);
        const SheetView* view = sheet->view();
        QVERIFY(view->boxOnPage().width() - 2 * edge > view->drawing().size().width());
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        const QImage shown = view->viewport()->grab().toImage();
        const QPoint beyond = view->drawingCorner() - view->scrolled() +
                              QPoint(view->drawing().size().width() + 4, 100);
        QCOMPARE(shown.pixelColor(beyond), view->palette().color(QPalette::Button));
    }

    // A click selects the row under it, drawn on a light band; Ctrl+C copies its cells separated
    // by tabs, as spreadsheets paste them; a click beside the rows selects none.
    void clickSelectsARowAndCtrlCCopiesItsCells() {
        SheetWindow* sheet = open(sheetNamed(QStringLiteral("Form11")));
        QVERIFY(sheet);
        QWidget* viewport = sheet->view()->viewport();
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, rowInViewport(sheet, 3));
        QCOMPARE(sheet->view()->selectedRow(), 3);
        const QImage shown = viewport->grab().toImage();
        const QPoint inRow = rowInViewport(sheet, 3);
        QCOMPARE(shown.pixelColor(QPoint(viewIn(sheet).right() - 20, inRow.y())),
                 SheetDrawing::selection);

        QTest::keyClick(sheet->windowHandle(), Qt::Key_C, Qt::ControlModifier);
        const beltrix::lists::SheetList& list = sheet->view()->drawing().list();
        QStringList cells;
        for (std::size_t column = 0; column < list.columnCount(); ++column) {
            cells << QString::fromUtf8(std::string(list.cell(3, column)).c_str());
        }
        QCOMPARE(QGuiApplication::clipboard()->text(), cells.join(QLatin1Char('\t')));

        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(sheet->view()->selectedRow(), -1);
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        QTest::keyClick(sheet->windowHandle(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    }

    // The context menu's "Export this list as CSV…", opened and taken with keys, asks for a file
    // named after the sheet and writes the list there with a byte-order mark; cancelling writes
    // nothing, and a file that cannot be written is named in a message.
    void exportWritesTheListWhereTheDialogSays() {
        const SheetSpec& spec = sheetNamed(QStringLiteral("Form5"));
        SheetWindow* sheet = open(spec);
        QVERIFY(sheet);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const std::string expected = beltrix::lists::csvOf(sheet->view()->drawing().list(), true);

        // Opens the menu with Shift+F10 and takes the export with its mnemonic.
        auto exportThroughTheMenu = [&] {
            QTimer::singleShot(50, sheet, [] {
                if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    QTest::keyClick(menu, Qt::Key_E);
                }
            });
            QTest::keyClick(sheet->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
        };

        struct Case {
            QString file; // empty: cancel
            bool written;
            bool refused;
        };
        const Case cases[] = {
            {folder.filePath(QStringLiteral("exported.csv")), true, false},
            {QString(), false, false},
            {folder.filePath(QStringLiteral("no such folder/list.csv")), false, true},
        };
        for (const Case& c : cases) {
            QString proposed;
            const QList<SeenMessage> messages =
                guard_.expectFileDialog(exportThroughTheMenu, [&](QFileDialog* dialog) {
                    proposed = dialog->selectedFiles().value(0);
                    if (c.file.isEmpty()) {
                        QTest::keyClick(dialog, Qt::Key_Escape);
                    } else {
                        dialog->selectFile(c.file);
                        QWidget* focused = dialog->focusWidget();
                        QTest::keyClick(focused ? focused : dialog, Qt::Key_Return);
                    }
                });
            QCOMPARE(QFileInfo(proposed).fileName(),
                     QString::fromUtf8(beltrix::lists::factsOf(spec.sheet).fileName) +
                         QStringLiteral(".csv"));
            // The first export is proposed in the user's documents, or at home where there are
            // none; the later ones where the first went.
            const QString documents =
                QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            const QString proposedFolder = &c != cases ? QFileInfo(cases[0].file).absolutePath()
                                           : QDir(documents).exists() ? documents
                                                                      : QDir::homePath();
            QCOMPARE(QFileInfo(proposed).absolutePath(),
                     QFileInfo(proposedFolder).absoluteFilePath());
            if (c.written) {
                QFile written(c.file);
                QVERIFY(written.open(QIODevice::ReadOnly));
                QCOMPARE(written.readAll().toStdString(), expected);
            }
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 1);
            QCOMPARE(messages.size(), c.refused ? 1 : 0);
            if (c.refused) {
                // The dialog settles the path it returns; the message names the file in it.
                const QString text = messages.first().text;
                QVERIFY2(text.startsWith(QStringLiteral("The list could not be saved as ")) &&
                             text.contains(QDir::toNativeSeparators(
                                 QStringLiteral("no such folder/list.csv: "))),
                         qPrintable(text));
                QCOMPARE(messages.first().icon, QMessageBox::Warning);
            }
        }
    }

    // An office's own list, as a spreadsheet saves it, replaces the built-in one: the title names
    // the file, every row is drawn in the same style, the drawing grows to hold them all, and a
    // row with a line break, a quote and names in several scripts copies as cells.
    void officesOwnListIsShown() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QByteArray bytes = "\xEF\xBB\xBF"
                           "OFFICERS \xE2\x80\x94 OUR OWN LIST\r\n"
                           "\r\n"
                           "Designation;Name;Office;Residence\r\n";
        for (int row = 0; row < 300; ++row) {
            bytes += "JE;Name " + QByteArray::number(row) + ";0000 20 " +
                     QByteArray::number(1000 + row) + ";-\r\n";
        }
        bytes += "\"SDE \"\"Stores\"\"\";\"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2\r\n"
                 "\xCE\x9A\xCF\x8E\xCF\x83\xCF\x84\xCE\xB1\xCF\x82\";\xE5\xB1\xB1\xE7\x94\xB0;\r\n";
        writeFile(folder.filePath(QStringLiteral("officers-landline-a-m.csv")), bytes);
        Sheets sheets(beltrix::lists::sheetFolders(
            beltrix::lists::pathFromUtf8(folder.path().toStdString())));
        QPointer<SheetWindow> sheet = sheets.show(Sheet::OfficersLandlineAToM);
        QVERIFY(sheet);
        QVERIFY(QTest::qWaitForWindowActive(sheet));
        QVERIFY2(sheet->windowTitle().startsWith(QStringLiteral("Form11 \u2014 ")),
                 qPrintable(sheet->windowTitle()));
        QVERIFY(sheet->windowTitle().endsWith(QStringLiteral("officers-landline-a-m.csv")));
        QCOMPARE(sheet->notice(), nullptr);
        const SheetDrawing& drawing = sheet->view()->drawing();
        QCOMPARE(drawing.rowCount(), 301);
        QVERIFY(drawing.size().height() > sheetSpecs[0].look.size.height());
        QCOMPARE(drawing.size().width(), sheetSpecs[0].look.size.width());

        sheet->view()->scrollToRow(300);
        QTest::mouseClick(sheet->view()->viewport(), Qt::LeftButton, {}, rowInViewport(sheet, 300));
        QCOMPARE(sheet->view()->selectedRow(), 300);
        QTest::keyClick(sheet->windowHandle(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromUtf8("\"SDE \"\"Stores\"\"\"\t\"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD"
                                   "\xD0\xBE\xD0\xB2\r\n\xCE\x9A\xCF\x8E\xCF\x83\xCF\x84\xCE\xB1"
                                   "\xCF\x82\"\t\xE5\xB1\xB1\xE7\x94\xB0\t"));
        sheet->close();
        flushDeletes();
    }

    // A file that is no list leaves the built-in list on the sheet, under a one-line notice that
    // names the file, the line and the fault.
    void fileThatIsNoListLeavesTheBuiltInList_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("fault");
        QTest::newRow("ragged") << QByteArray("a,b\r\n1,2\r\n1,2,3\r\n")
                                << QStringLiteral(", line 3: 3 cells where the header names 2");
        QTest::newRow("binary") << QByteArray("a,b\n\0\x01", 6)
                                << QStringLiteral(", line 2: a NUL byte: this is not a text file");
        QTest::newRow("empty") << QByteArray() << QStringLiteral(": the file is empty");
    }
    void fileThatIsNoListLeavesTheBuiltInList() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, fault);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString file = folder.filePath(QStringLiteral("mp-dslams.csv"));
        writeFile(file, bytes);
        Sheets sheets(beltrix::lists::sheetFolders(
            beltrix::lists::pathFromUtf8(folder.path().toStdString())));
        QPointer<SheetWindow> sheet = sheets.show(Sheet::MpDslams);
        QVERIFY(sheet);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Form4"));
        QVERIFY(sheet->notice());
        QCOMPARE(sheet->notice()->text(),
                 file + fault + QStringLiteral("; the built-in list is shown"));
        QVERIFY(sheet->notice()->isVisible());
        QVERIFY(sheet->view()->geometry().top() >= sheet->notice()->geometry().bottom());
        QCOMPARE(wholeDrawing(sheet), referencePicture(sheetSpec(Sheet::MpDslams)));
        sheet->close();
        flushDeletes();
    }

    // Ctrl+F in the main window opens the find box, which searches every sheet as the operator
    // types; Enter opens the sheet of the current hit scrolled to its row, selected; F3 and
    // Shift+F3, in a sheet too, go to the next and the previous hit, round the ends.
    void findBoxFindsAndOpensTheRow() {
        QTest::keyClick(form_->windowHandle(), Qt::Key_F, Qt::ControlModifier);
        QPointer<FindBox> box = form_->sheets().findBox();
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowActive(box));
        QCOMPARE(QApplication::focusWidget(), box->field());
        QTest::keyClicks(box->field(), QStringLiteral("MOGOBANE"));
        QCOMPARE(box->found().size(), std::size_t(1));
        QVERIFY(box->hitList()->model()->index(0, 0).data().toString().startsWith(
            QStringLiteral("OFFICERS LL M-S, row 1: ")));
        QTest::keyClick(box->field(), Qt::Key_Return);
        SheetWindow* sheet = form_->sheets().window(std::size_t(Sheet::OfficersLandlineMToS));
        QVERIFY(sheet);
        QCOMPARE(sheet->view()->selectedRow(), 0);
        QVERIFY(sheet->view()->viewport()->rect().contains(rowStartInViewport(sheet, 0)));

        box->field()->setText(QStringLiteral("2002"));
        QCOMPARE(box->found().size(), std::size_t(2));
        QCOMPARE(box->summary()->text(), QStringLiteral("2 rows."));
        QTest::keyClick(box->field(), Qt::Key_Return);
        SheetWindow* rask = form_->sheets().window(std::size_t(Sheet::RaskP2Dslams));
        QVERIFY(rask);
        QCOMPARE(rask->view()->selectedRow(), 0);
        QVERIFY(QTest::qWaitForWindowActive(rask));
        QTest::keyClick(rask->windowHandle(), Qt::Key_F3);
        SheetWindow* threeM = form_->sheets().window(std::size_t(Sheet::ThreeMDslams));
        QVERIFY(threeM);
        QCOMPARE(threeM->view()->selectedRow(), 5);
        // The row's first cells in view: its number and its site.
        QVERIFY(threeM->view()->viewport()->rect().contains(rowStartInViewport(threeM, 5)));
        QVERIFY(threeM->view()->viewport()->rect().contains(rowStartInViewport(threeM, 5, 200)));
        QVERIFY(QTest::qWaitForWindowActive(threeM));
        QTest::keyClick(threeM->windowHandle(), Qt::Key_F3); // round the end, to the first
        QCOMPARE(box->hitList()->currentIndex().row(), 0);
        QTest::keyClick(threeM->windowHandle(), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(box->hitList()->currentIndex().row(), 1);

        // Accents and case do not matter; a text no row holds says so.
        box->field()->setText(QStringLiteral("N\u00c9NORAHAV\u00c9N"));
        QCOMPARE(box->found().size(), std::size_t(1));
        box->field()->setText(QStringLiteral("no such text"));
        QCOMPARE(box->summary()->text(), QStringLiteral("No row holds it."));
        for (std::size_t i = 0; i < sheetCount; ++i) {
            if (SheetWindow* open = form_->sheets().window(i)) {
                open->close();
            }
        }
        box->close();
        flushDeletes();
        QVERIFY(!box);
    }

    // A double-click on a hit opens it too; the find box of a sheet is the same box.
    void doubleClickOpensAHitAndEverySheetFindsWithCtrlF() {
        SheetWindow* sheet = open(sheetNamed(QStringLiteral("Form4")));
        QVERIFY(sheet);
        QTest::keyClick(sheet->windowHandle(), Qt::Key_F, Qt::ControlModifier);
        QPointer<FindBox> box = form_->sheets().findBox();
        QVERIFY(box);
        box->field()->setText(QStringLiteral("bentora"));
        QCOMPARE(box->found().size(), std::size_t(1));
        QListView* hits = box->hitList();
        const QRect first = hits->visualRect(hits->model()->index(0, 0));
        QTest::mouseClick(hits->viewport(), Qt::LeftButton, {}, first.center());
        QTest::mouseDClick(hits->viewport(), Qt::LeftButton, {}, first.center());
        SheetWindow* threeM = form_->sheets().window(std::size_t(Sheet::ThreeMDslams));
        QVERIFY(threeM);
        QCOMPARE(threeM->view()->selectedRow(), 0);
        threeM->close();
        box->close();
        flushDeletes();
    }

    // Escape and Ctrl+W close a sheet, wherever its focus is; the main window stays.
    void escapeAndCtrlWCloseASheet_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
    }
    void escapeAndCtrlWCloseASheet() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QPointer<SheetWindow> sheet = open(sheetNamed(QStringLiteral("Form2")));
        QVERIFY(sheet);
        QVERIFY(QTest::qWaitForWindowActive(sheet));
        QTest::keyClick(sheet->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        flushDeletes();
        QVERIFY(!sheet);
        QVERIFY(form_->isVisible());
    }

    void secondClickBringsTheOpenSheetForward_data() { addSheetRows(); }
    void secondClickBringsTheOpenSheetForward() {
        QFETCH(int, index);
        const SheetSpec& spec = sheetSpec(index);
        QPointer<SheetWindow> first = open(spec);
        QVERIFY(first);
        first->move(first->pos() + QPoint(30, 20));
        first->resize(400, 300);
        const QRect placed = first->geometry();
        QVERIFY(bringToFront(form_));

        QTest::mouseClick(button(buttonShowing(spec.sheet)), Qt::LeftButton);
        QCOMPARE(topLevelsNamed(nameOf(spec)).size(), 1);
        QVERIFY(first);
        QVERIFY(first->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(first));
        QCOMPARE(first->geometry(), placed); // it keeps the size and place the user gave it
    }

    // A closed sheet is destroyed, and its next opening starts again from the design, whatever
    // the user had done to the old window.
    void closedSheetIsDestroyedAndReopensAfresh_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Form2, placed by the system") << "Form2";
        QTest::newRow("Form14, centred") << "Form14";
        QTest::newRow("Form19, the larger sheet") << "Form19";
        QTest::newRow("Form3, its box above the window") << "Form3";
    }
    void closedSheetIsDestroyedAndReopensAfresh() {
        QFETCH(QString, name);
        const SheetSpec& spec = sheetNamed(name);
        QPointer<SheetWindow> first = open(spec);
        QVERIFY(first);
        const QPoint atOpening = scrollOf(first);
        first->resize(700, 500);
        first->move(first->pos() + QPoint(40, 40));
        QTRY_COMPARE(first->size(), QSize(700, 500));
        QTest::keyClick(first->windowHandle(), Qt::Key_End);
        QVERIFY(scrollOf(first) != atOpening);

        closeLikeTheUser(first);
        flushDeletes();
        QVERIFY(first.isNull());
        QVERIFY(topLevelsNamed(nameOf(spec)).isEmpty());
        QVERIFY(form_->isVisible());

        SheetWindow* second = open(spec);
        QVERIFY(second);
        QCOMPARE(second->size(), spec.clientSize);
        if (spec.centred) {
            QVERIFY(centredOnScreen(second));
        }
        checkBoxesAsDesigned(second, spec);
    }

    // A closed window lingers until the event loop deletes it; a click in that moment must still
    // give a fresh, lasting window, not the one on its way out.
    void clickRightAfterClosingOpensANewSheet() {
        const SheetSpec& spec = sheetNamed(QStringLiteral("Form4"));
        QPointer<SheetWindow> first = open(spec);
        QVERIFY(first);
        first->resize(500, 400);
        first->close();
        button(buttonShowing(spec.sheet))->click();
        flushDeletes();
        QVERIFY(first.isNull());
        const QList<QWidget*> windows = topLevelsNamed(nameOf(spec));
        QCOMPARE(windows.size(), 1);
        QVERIFY(windows.first()->isVisible());
        QCOMPARE(windows.first()->size(), spec.clientSize);
    }

    void allSeventeenSheetsOpenTogetherWhileTheCalculatorWorks() {
        QList<QPointer<QWidget>> opened;
        for (const SheetSpec& spec : sheetSpecs) {
            QTest::mouseClick(button(buttonShowing(spec.sheet)), Qt::LeftButton);
        }
        for (const SheetSpec& spec : sheetSpecs) {
            const QList<QWidget*> windows = topLevelsNamed(nameOf(spec));
            QCOMPARE(windows.size(), 1);
            QVERIFY(windows.first()->isVisible());
            opened << windows.first();
        }
        QCOMPARE(QApplication::topLevelWidgets().size(), 18);

        QVERIFY(bringToFront(form_));
        typeInto(form_->findChild<QLineEdit*>("Text1"), QStringLiteral("2002"));
        typeInto(form_->findChild<QLineEdit*>("Text6"), QStringLiteral("200"));
        const QList<SeenMessage> seen = guard_.expectMessages(
            [&] { QTest::mouseClick(button("Command9"), Qt::LeftButton); }, Dismissal::OkButton);
        QCOMPARE(seen.size(), 0);
        QCOMPARE(form_->findChild<QLineEdit*>("Text7")->text(), QStringLiteral("73"));
        QCOMPARE(form_->findChild<QLineEdit*>("Text11")->text(), QStringLiteral("2"));
        QCOMPARE(form_->findChild<QLineEdit*>("Text13")->text(), QStringLiteral("25"));

        // A message box raised while the sheets are open carries the program's caption too.
        typeInto(form_->findChild<QLineEdit*>("Text1"), QStringLiteral("2024"));
        const QList<SeenMessage> refused = guard_.expectMessages(
            [&] { QTest::mouseClick(button("Command9"), Qt::LeftButton); }, Dismissal::OkButton);
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.first().title, QStringLiteral("BELTRIX"));
        for (const QPointer<QWidget>& sheet : opened) {
            QVERIFY(sheet && sheet->isVisible());
        }
    }
};

QTEST_MAIN(SheetsTest)
#include "sheets_test.moc"
