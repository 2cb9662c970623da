// On small screens (run on three: 1024 x 768, about as large as the layout; 1366 x 768 at a scale
// of 1.5 and 1280 x 1024 at 2, both smaller), the window opens inside the screen's available area,
// and every input field can be reached with the keyboard alone and is then in view, so that every
// calculator can be used. The layout on its page is as on a large screen.

#include "ui/main_window.h"
#include "ui/main_window_layout.h"
#include "window_test_support.h"

#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace beltrix::ui::test {

class SmallScreenTest : public WindowTestCase {
    Q_OBJECT

public:
    SmallScreenTest() : WindowTestCase(MainWindowOpening::BeforeEachCase) {}

private slots:
    void windowOpensInsideTheScreen() {
        const QRect available = form_->screen()->availableGeometry();
        QTRY_VERIFY2(available.contains(form_->frameGeometry()),
                     qPrintable(QStringLiteral("frame %1,%2 %3x%4 outside %5x%6")
                                    .arg(form_->frameGeometry().x())
                                    .arg(form_->frameGeometry().y())
                                    .arg(form_->frameGeometry().width())
                                    .arg(form_->frameGeometry().height())
                                    .arg(available.width())
                                    .arg(available.height())));
    }

    void everyInputIsReachedByTabAndThenInView_data() {
        QTest::addColumn<int>("field");
        for (const EnterKey& key : enterKeys) {
            QTest::newRow(fieldName(key.field).data()) << int(key.field);
        }
    }
    void everyInputIsReachedByTabAndThenInView() {
        QFETCH(int, field);
        QLineEdit* target = form_->field(Field(field));
        auto* view = form_->findChild<QScrollArea*>();
        QVERIFY(view);
        for (int presses = 0; QApplication::focusWidget() != target; ++presses) {
            QVERIFY2(presses < 60, "Tab never reaches the field");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        const QRect inView(target->mapTo(view->viewport(), QPoint(0, 0)), target->size());
        QVERIFY2(view->viewport()->rect().contains(inView),
                 qPrintable(QStringLiteral("%1 at %2,%3, the view %4x%5 (scrolled %6 of %7)")
                                .arg(target->objectName())
                                .arg(inView.x())
                                .arg(inView.y())
                                .arg(view->viewport()->width())
                                .arg(view->viewport()->height())
                                .arg(view->horizontalScrollBar()->value())
                                .arg(view->horizontalScrollBar()->maximum())));
    }

    // A calculation from the keyboard alone, in the calculator furthest from where the window
    // opens.
    void vlanBasedCalculatorWorksFromTheKeyboard() {
        QLineEdit* dslam = form_->field(Field::DslamVlan);
        while (QApplication::focusWidget() != dslam) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QTest::keyClicks(dslam, QStringLiteral("2002"));
        QTest::keyClick(dslam, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("200"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(form_->field(Field::InnerTagBlock)->text(), QStringLiteral("73"));
        QCOMPARE(form_->field(Field::InnerSlot)->text(), QStringLiteral("2"));
        QCOMPARE(form_->field(Field::InnerPort)->text(), QStringLiteral("25"));
    }
};

} // namespace beltrix::ui::test

QTEST_MAIN(beltrix::ui::test::SmallScreenTest)
#include "small_screen_test.moc"
