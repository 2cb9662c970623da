// The main window as the user first sees it. Its look (every control's place, size, caption,
// font and colours, and the banners) is compared pixel for pixel with a reference picture of the
// window as first opened on a light desktop. Beside the picture: what a picture cannot show, such
// as the window's title and frame, the initial texts that are blanks, which control takes a click
// where two overlap and that resizing moves nothing; and, independent of the picture, the
// window's colour and which texts wrap onto a second line.
//
// The reference picture is tests/window/reference/main_window_light.png. After a deliberate change
// to the window's look, make a new one and look at it before committing it:
//
//     BELTRIX_UPDATE_REFERENCE=1 ctest --test-dir <build> -R window.main_window_layout_test
//
// That run writes the picture and fails, so that a run which only wrote the reference is never
// taken for a pass; the next run without the variable checks against it. The picture depends on
// the fonts (Wine's Tahoma from fonts-wine, Liberation Sans from fonts-liberation) and on Qt's
// own Fusion style on the offscreen platform.

#include "ui/main_window.h"
#include "window_test_support.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <optional>

using namespace beltrix::ui;
using namespace beltrix::ui::test;

namespace {

const QColor windowColour(192, 192, 255);

QString referencePath() {
    return QStringLiteral(BELTRIX_LAYOUT_REFERENCE);
}

// Where a run leaves the pictures it made: beside the test program in the build folder.
QString outputPath(const QString& fileName) {
    return QDir(QStringLiteral(BELTRIX_LAYOUT_OUTPUT_DIR)).filePath(fileName);
}

QImage rendered(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

struct Difference {
    qsizetype pixels = 0;
    QRect bounds;
    QImage picture; // the reference faded, each differing pixel in red
};

Difference compare(const QImage& actual, const QImage& reference) {
    Difference difference;
    difference.picture = QImage(reference.size(), QImage::Format_RGB32);
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const QRgb expected = reference.pixel(x, y);
            if (actual.pixel(x, y) != expected) {
                ++difference.pixels;
                difference.bounds |= QRect(x, y, 1, 1);
                difference.picture.setPixel(x, y, qRgb(255, 0, 0));
            } else {
                const int grey = 192 + qGray(expected) / 4;
                difference.picture.setPixel(x, y, qRgb(grey, grey, grey));
            }
        }
    }
    return difference;
}

QString describe(const QRect& r) {
    return QStringLiteral("%1,%2 to %3,%4 (%5 x %6)")
        .arg(r.left())
        .arg(r.top())
        .arg(r.right())
        .arg(r.bottom())
        .arg(r.width())
        .arg(r.height());
}

// The area a text is drawn in, with the flags it is drawn with: a label's whole inside; a push
// button's caption, centred and wrapped at blanks inside the button's bevel.
struct TextPlace {
    QString text;
    QRect area;
    int flags = 0;
};

std::optional<TextPlace> textPlaceOf(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return TextPlace{label->text(), label->contentsRect(),
                         int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0)};
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        return TextPlace{button->text(), button->rect().adjusted(3, 1, -3, -1),
                         Qt::AlignCenter | Qt::TextWordWrap};
    }
    return std::nullopt;
}

} // namespace

class MainWindowLayoutTest : public WindowTestCase {
    Q_OBJECT

public:
    MainWindowLayoutTest() : WindowTestCase(MainWindowOpening::BeforeEachCase) {
        // The caret in PortVlan stays drawn instead of blinking, so that every picture of the
        // window as first opened is the same.
        QApplication::setCursorFlashTime(0);
    }

private:
    QWidget* control(const QString& name) const { return form_->findChild<QWidget*>(name); }

private slots:
    // The window as first opened, on the light desktop of the offscreen platform: the caret in
    // PortVlan, no control pressed or hovered.
    void windowLooksAsInTheReferencePicture() {
        const QImage actual = rendered(form_);
        const QString actualFile = outputPath(QStringLiteral("main_window_light.actual.png"));
        const QString differenceFile = outputPath(QStringLiteral("main_window_light.diff.png"));
        // What a failed run left behind must not be taken for this run's.
        QFile::remove(actualFile);
        QFile::remove(differenceFile);

        if (qEnvironmentVariableIntValue("BELTRIX_UPDATE_REFERENCE") == 1) {
            QCOMPARE(actual.size(), QSize(1016, 591));
            QVERIFY(QDir().mkpath(QFileInfo(referencePath()).path()));
            QVERIFY2(actual.save(referencePath(), "PNG"), qPrintable(referencePath()));
            QFAIL(qPrintable(QStringLiteral("BELTRIX_UPDATE_REFERENCE=1: wrote the reference "
                                            "picture %1 and checked nothing; look at it, then "
                                            "run again without the variable")
                                 .arg(referencePath())));
        }

        QImage reference(referencePath());
        QVERIFY2(!reference.isNull(),
                 qPrintable(QStringLiteral("no reference picture at %1; make one with "
                                           "BELTRIX_UPDATE_REFERENCE=1")
                                .arg(referencePath())));
        reference = reference.convertToFormat(QImage::Format_RGB32);
        if (actual.size() != reference.size()) {
            actual.save(actualFile, "PNG");
            QFAIL(qPrintable(QStringLiteral("the window is %1 x %2, the reference %3 x %4; "
                                            "window as drawn: %5")
                                 .arg(actual.width())
                                 .arg(actual.height())
                                 .arg(reference.width())
                                 .arg(reference.height())
                                 .arg(actualFile)));
        }
        const Difference difference = compare(actual, reference);
        if (difference.pixels > 0) {
            actual.save(actualFile, "PNG");
            difference.picture.save(differenceFile, "PNG");
            QFAIL(qPrintable(QStringLiteral("%1 pixels differ from the reference %2, within %3; "
                                            "window as drawn: %4; differing pixels in red: %5")
                                 .arg(difference.pixels)
                                 .arg(referencePath(), describe(difference.bounds), actualFile,
                                      differenceFile)));
        }
    }

    // Independent of the reference picture, so that a reference made of a wrongly coloured
    // window does not pass: the window's light blue, in an empty corner right of the bottom
    // row of sheet buttons.
    void windowIsDrawnInTheWindowColour() {
        QCOMPARE(form_->palette().color(form_->backgroundRole()), windowColour);
        QCOMPARE(rendered(form_).pixelColor(1005, 585), windowColour);
    }

    void windowHasItsClientSizeAndNoTitle() {
        QCOMPARE(form_->size(), QSize(1016, 591));
        QVERIFY(form_->isWindow());
        QCOMPARE(form_->windowTitle(), QString());
        QVERIFY(!form_->isModal());
    }

    void windowHasAnOrdinaryResizableFrame() {
        const Qt::WindowFlags flags = form_->windowFlags();
        QCOMPARE(form_->windowType(), Qt::Window);
        QVERIFY(!(flags & Qt::FramelessWindowHint));
        QVERIFY(form_->minimumSize() != form_->maximumSize());
    }

    void windowHasNoMenuToolStatusOrScrollBars() {
        QVERIFY(form_->findChildren<QMenuBar*>().isEmpty());
        QVERIFY(form_->findChildren<QToolBar*>().isEmpty());
        QVERIFY(form_->findChildren<QStatusBar*>().isEmpty());
        QVERIFY(!anyScrollBarShown());
    }

    // Every row of the layout table is one visible control of that name, and no widget is named
    // like a control that the table does not have.
    void windowHoldsExactlyTheControlsOfTheLayout() {
        QSet<QString> inTable;
        for (const ControlSpec& spec : mainWindowControls) {
            const QString name = QString::fromUtf8(spec.name);
            inTable.insert(name);
            const QList<QWidget*> found = form_->findChildren<QWidget*>(name);
            QVERIFY2(found.size() == 1,
                     qPrintable(QStringLiteral("%1 widgets named %2").arg(found.size()).arg(name)));
            QVERIFY2(found.first()->isVisible(), qPrintable(name + QStringLiteral(" is hidden")));
        }
        static const QRegularExpression controlName(
            QStringLiteral("^(Text|Command|Label|Picture|Frame)[0-9]+$"));
        for (QWidget* child : form_->findChildren<QWidget*>()) {
            const QString name = child->objectName();
            QVERIFY2(!controlName.match(name).hasMatch() || inTable.contains(name),
                     qPrintable(name + QStringLiteral(" is not in the layout table")));
        }
    }

    // The picture cannot tell an empty field from one holding a blank, and the calculations
    // read the blank.
    void fieldsHoldTheirInitialTexts() {
        const QMap<QString, QString> initial = {
            {"Text1", ""},  {"Text6", ""},  {"Text7", ""},  {"Text11", ""}, {"Text13", ""},
            {"Text2", " "}, {"Text12", ""}, {"Text4", " "}, {"Text5", " "}, {"Text3", ""},
        };
        QMap<QString, QString> actual;
        for (QLineEdit* field : form_->findChildren<QLineEdit*>()) {
            actual.insert(field->objectName(), field->text());
        }
        QCOMPARE(actual, initial);
    }

    // Texts wrap at blanks within their control. These three captions take two lines; every
    // other caption and label takes one; each fits inside its control.
    void textsWrapWhereTheWindowShowsTwoLines() {
        const QSet<QString> twoLines = {
            QStringLiteral("Command9"),  // CALCULATE BASED ON DSLAM / VLAN
            QStringLiteral("Command22"), // VELORA-P2 CONNECTED / DSLAMS
            QStringLiteral("Command23"), // RASK-P2 CONNECTED / DSLAMS
        };
        int looked = 0;
        for (QWidget* control : form_->findChildren<QWidget*>()) {
            const std::optional<TextPlace> place = textPlaceOf(control);
            if (!place || place->text.trimmed().isEmpty()) {
                continue;
            }
            ++looked;
            const QFontMetrics metrics(control->font());
            const QRect needed = metrics.boundingRect(
                QRect(place->area.topLeft(), QSize(place->area.width(), 10000)), place->flags,
                place->text);
            const int lines = qRound(qreal(needed.height()) / metrics.lineSpacing());
            const QString what = QStringLiteral("%1 \"%2\" takes %3 line(s), %4 x %5 pixels, "
                                                "in %6 x %7")
                                     .arg(control->objectName(), place->text)
                                     .arg(lines)
                                     .arg(needed.width())
                                     .arg(needed.height())
                                     .arg(place->area.width())
                                     .arg(place->area.height());
            QVERIFY2(lines == (twoLines.contains(control->objectName()) ? 2 : 1), qPrintable(what));
            QVERIFY2(needed.width() <= place->area.width() &&
                         needed.height() <= place->area.height(),
                     qPrintable(what));
        }
        // The thirteen labels with text and the 26 buttons were all looked at.
        QVERIFY2(looked >= 39, qPrintable(QString::number(looked)));
    }

    // Where a field, button or picture box overlaps a label, it lies on top and takes the mouse.
    void controlCoversTheLabelItOverlaps_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("cover");
        QTest::addColumn<QPoint>("where"); // in the parent's coordinates
        QTest::newRow("Command24 over Label9") << "Label9"
                                               << "Command24" << QPoint(245, 175);
        QTest::newRow("Text2 over Label1") << "Label1"
                                           << "Text2" << QPoint(135, 215);
        QTest::newRow("Text4 over Label3") << "Label3"
                                           << "Text4" << QPoint(128, 285);
        QTest::newRow("Command20 over Label10") << "Label10"
                                                << "Command20" << QPoint(185, 322);
        QTest::newRow("Command18 over Label2 in Frame2") << "Label2"
                                                         << "Command18" << QPoint(250, 80);
        QTest::newRow("Text1 over Label7") << "Label7"
                                           << "Text1" << QPoint(850, 215);
        QTest::newRow("Text6 over Label12") << "Label12"
                                            << "Text6" << QPoint(950, 208);
        QTest::newRow("Text7 over Label14") << "Label14"
                                            << "Text7" << QPoint(950, 275);
        QTest::newRow("Text11 over Label13") << "Label13"
                                             << "Text11" << QPoint(850, 320);
    }
    void controlCoversTheLabelItOverlaps() {
        QFETCH(QString, label);
        QFETCH(QString, cover);
        QFETCH(QPoint, where);
        QWidget* covered = control(label);
        QWidget* covering = control(cover);
        QVERIFY(covered && covering);
        QVERIFY(covered->geometry().contains(where));
        QVERIFY(covering->geometry().contains(where));
        QCOMPARE(covered->parentWidget()->childAt(where), covering);
    }

    // The layout is fixed: a smaller window scrolls its page, a larger one shows more window
    // colour, and nothing moves or stretches on the page.
    void resizingTheWindowMovesNothing_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("shrunk below the design size") << QSize(500, 300) << true;
        QTest::newRow("enlarged beyond the design size") << QSize(1400, 900) << false;
    }
    void resizingTheWindowMovesNothing() {
        QFETCH(QSize, size);
        QFETCH(bool, scrolls);
        QMap<QString, QRect> atOpening;
        for (const ControlSpec& spec : mainWindowControls) {
            QWidget* child = control(QString::fromUtf8(spec.name));
            QVERIFY(child);
            atOpening.insert(child->objectName(), child->geometry());
        }
        form_->resize(size);
        QTRY_COMPARE(form_->size(), size);
        for (auto it = atOpening.cbegin(); it != atOpening.cend(); ++it) {
            QWidget* child = control(it.key());
            QVERIFY(child);
            QVERIFY2(child->geometry() == it.value(), qPrintable(it.key()));
        }
        QTRY_COMPARE(anyScrollBarShown(), scrolls);
        form_->resize(mainWindowWidth, mainWindowHeight);
        QTRY_VERIFY(!anyScrollBarShown());
    }

    bool anyScrollBarShown() const {
        const QList<QScrollBar*> bars = form_->findChildren<QScrollBar*>();
        return std::any_of(bars.begin(), bars.end(),
                           [](const QScrollBar* bar) { return bar->isVisible(); });
    }
};

QTEST_MAIN(MainWindowLayoutTest)
#include "main_window_layout_test.moc"
