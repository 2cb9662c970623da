// Whatever an operator's clipboard holds, pasted into any field, and every calculation button
// clicked on it: the window keeps running, each click ends with its own result, its own message
// or a failure message that names the field, and no field outside the button's own changes.

#include "calc/conversions.h"
#include "ui/main_window.h"
#include "window_test_support.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace beltrix::ui;
using namespace beltrix::ui::test;

namespace {

// A window in the middle of its work: the inputs hold a real calculation, the outputs a mark
// that no operation writes.
const QList<std::pair<QString, QString>> baseline = {
    {QStringLiteral("Text1"), QStringLiteral("2002")},
    {QStringLiteral("Text6"), QStringLiteral("200")},
    {QStringLiteral("Text7"), QStringLiteral("x7")},
    {QStringLiteral("Text11"), QStringLiteral("x11")},
    {QStringLiteral("Text13"), QStringLiteral("x13")},
    {QStringLiteral("Text2"), QStringLiteral("300")},
    {QStringLiteral("Text12"), QStringLiteral("173")},
    {QStringLiteral("Text4"), QStringLiteral("4")},
    {QStringLiteral("Text5"), QStringLiteral("29")},
    {QStringLiteral("Text3"), QStringLiteral("x3")},
};

// One button's allowed reach: the baseline fields its click may change, and the message texts it
// may show besides failure messages. A changed field missing from mayWrite fails the case, and so
// does a box that neither ownMessages lists nor isFailureMessage accepts.
struct ButtonReach {
    QString button;
    QStringList mayWrite;
    QStringList ownMessages;
};

// Notices that several buttons share are fetched once. The test compares message texts exactly, so
// these must be the very strings the window shows.
const QString validPort = noticeString(Notice::EnterValidPort);
const QString validPortCapital = noticeString(Notice::EnterValidPortCapital);
const QString secondFrame = noticeString(Notice::PortInSecondFrame);

// The buttons in the order each case clicks them. Command17 and Command20 list no own messages, so
// any box they raise must pass isFailureMessage to be accepted.
const QList<ButtonReach> buttons = {
    {QStringLiteral("Command9"),
     {"Text1", "Text6", "Text7", "Text11", "Text13", "Text3"},
     {noticeString(Notice::UnknownDslamVlan), validPort, validPortCapital, secondFrame,
      noticeString(Notice::ControlCardSlots)}},
    {QStringLiteral("Command17"), {"Text1", "Text3", "Text6", "Text7", "Text11", "Text13"}, {}},
    {QStringLiteral("Command6"), {"Text2", "Text3", "Text12", "Text4", "Text5"}, {validPort}},
    {QStringLiteral("Command24"), {"Text2", "Text3", "Text12", "Text4", "Text5"}, {validPort}},
    {QStringLiteral("Command16"), {"Text2", "Text12", "Text4", "Text5"}, {validPortCapital}},
    {QStringLiteral("Command20"), {"Text2", "Text3", "Text12", "Text4", "Text5"}, {}},
    {QStringLiteral("Command13"), {"Text2", "Text3", "Text12", "Text4", "Text5"}, {secondFrame}},
    {QStringLiteral("Command18"), {"Text2", "Text3", "Text12", "Text4", "Text5"}, {secondFrame}},
    {QStringLiteral("Command21"),
     {"Text2", "Text3", "Text12", "Text4", "Text5"},
     {validPortCapital, noticeString(Notice::SlotPortInSecondFrame)}},
};

// A message is accepted only when it is a single line, starts with a field label and ends with a
// known cause. For example, "TAG BLOCK NO: \"12abc\" is not a number." starts with "TAG BLOCK NO"
// and ends with "\" is not a number.", so it passes. Two failures joined by a line break are
// refused.
bool isFailureMessage(const QString& text) {
    static const QStringList labels = {"DSLAM VLAN", "INNER VLAN", "TAG BLOCK NO",
                                       "VLAN",       "SLOT",       "PORT"};
    static const QStringList causes = {
        "\" is not a number.", "\" is too large for this calculation.",
        "\" is too small for this calculation.", "\" is too large to calculate.",
        " is empty: enter a number."};
    const bool named = std::any_of(labels.begin(), labels.end(),
                                   [&](const QString& label) { return text.startsWith(label); });
    const bool explained = std::any_of(causes.begin(), causes.end(),
                                       [&](const QString& cause) { return text.endsWith(cause); });
    return named && explained && !text.contains(QLatin1Char('\n'));
}

// What an operation writes is a number in the engine's own form, or nothing.
bool isOwnResult(const QString& text) {
    // The text goes to the engine as UTF-8 and counts only when strictNumberFromText reports ok().
    // A pasted text copied unchanged into another field fails here unless the engine would parse
    // it.
    return text.isEmpty() || beltrix::strictNumberFromText(text.toStdString()).ok();
}

} // namespace

class HostileInputTest : public WindowTestCase {
    Q_OBJECT

public:
    HostileInputTest() : WindowTestCase(MainWindowOpening::ByEachCase) {}

private slots:
    // Every pasted text is crossed with every baseline field. Twelve texts by ten fields make 120
    // rows, each named "<text> in <field>".
    void everyButtonOnPastedText_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("field");
        // The sizes are chosen on purpose. 1 << 20 gives 1,048,576 sevens. fromUtf16 is given the
        // explicit length 5, so the NUL and the "34" after it stay in the string.
        const QList<std::pair<const char*, QString>> texts = {
            {"megabyte of digits", QString(1 << 20, QLatin1Char('7'))},
            {"arabic-indic digits", QStringLiteral("\u0662\u0660\u0660\u0662")},
            {"devanagari digits", QStringLiteral("\u0968\u0966\u0966")},
            {"full-width digits", QStringLiteral("\uFF12\uFF10\uFF10")},
            {"emoji", QStringLiteral("\U0001F4E1\U0001F6F0\uFE0F 2002")},
            {"control characters", QStringLiteral("\u0001\u0002\t2\r\n00\u001B")},
            {"NUL inside", QString::fromUtf16(u"12\u000034", 5)},
            {"beyond doubles", QStringLiteral("1E400")},
            {"hex beyond 32 bits", QStringLiteral("&HFFFFFFFFF")},
            {"minus zero", QStringLiteral("-0")},
            {"two blanks", QStringLiteral("  ")},
            {"markup", QStringLiteral("<b>200</b>")},
        };
        for (const auto& [name, text] : texts) {
            for (const auto& [field, unused] : baseline) {
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 in %2").arg(QLatin1String(name), field)))
                    << text << field;
            }
        }
    }

    // One window serves the whole row, and each button in turn is tried on the same field. Before
    // each button, the baseline is restored and the paste redone, so whatever the previous button
    // wrote cannot reach the next one.
    void everyButtonOnPastedText() {
        QFETCH(QString, pasted);
        QFETCH(QString, field);

        // QPointer turns null if the window is deleted. With WA_DeleteOnClose, a close during a
        // click deletes it, and the isNull check after the click catches that.
        QPointer<MainWindow> form = new MainWindow;
        form->setAttribute(Qt::WA_DeleteOnClose); // as the program's own window does
        form->show();
        for (const ButtonReach& reach : buttons) {
            for (const auto& [name, text] : baseline) {
                form->findChild<QLineEdit*>(name)->setText(text);
            }
            auto* target = form->findChild<QLineEdit*>(field);
            // The text arrives through the clipboard over a full selection, the way an operator
            // pastes. The check after the paste makes sure the field took all of it before any
            // button reads it.
            QApplication::clipboard()->setText(pasted);
            target->selectAll();
            target->paste();
            QVERIFY2(target->text() == pasted, "the paste did not put the whole text in the field");

            // The snapshot is taken after the paste, so the pasted field's new text is the
            // reference and only changes made by the click count.
            QMap<QString, QString> before;
            for (const auto& [name, unused] : baseline) {
                before[name] = form->findChild<QLineEdit*>(name)->text();
            }
            auto* button = form->findChild<QPushButton*>(reach.button);
            // The click runs inside guard_.expectMessages, which answers each box with OK and
            // returns what the boxes showed.
            const QList<SeenMessage> seen =
                guard_.expectMessages([&] { button->click(); }, Dismissal::OkButton);
            QVERIFY2(!form.isNull(), "the main window went away");

            const QString where = reach.button + QStringLiteral(" on ") + field;
            for (const SeenMessage& message : seen) {
                QCOMPARE(message.title, QStringLiteral("BELTRIX"));
                QVERIFY2(reach.ownMessages.contains(message.text) || isFailureMessage(message.text),
                         qPrintable(where + QStringLiteral(" showed: ") + message.text.left(200)));
            }
            // Unchanged fields are skipped. A changed field must be one the button may write, and
            // it must hold either nothing or a number the engine parses.
            for (const auto& [name, unused] : baseline) {
                const QString after = form->findChild<QLineEdit*>(name)->text();
                if (after == before[name]) {
                    continue;
                }
                QVERIFY2(reach.mayWrite.contains(name),
                         qPrintable(where + QStringLiteral(" changed ") + name));
                QVERIFY2(isOwnResult(after), qPrintable(where + QStringLiteral(" wrote ") + name +
                                                        QStringLiteral(" = ") + after.left(80)));
            }
        }

        // And the window still calculates.
        form->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("2002"));
        form->findChild<QLineEdit*>(QStringLiteral("Text6"))->setText(QStringLiteral("200"));
        // Text1 2002 and Text6 200 are the inputs of the behaviour test's Command9 example, which
        // writes 25 into Text13. Getting that answer shows the earlier hostile clicks left the
        // window working.
        guard_.expectMessages([&] { form->findChild<QPushButton*>("Command9")->click(); },
                              Dismissal::OkButton);
        QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("Text13"))->text(),
                 QStringLiteral("25"));
        // Because of WA_DeleteOnClose, closing deletes the window, so nothing from this row stays
        // up into the next one.
        form->close();
    }
};

// QTEST_MAIN builds the application and runs each private slot as a test, feeding each slot the
// rows of its _data slot.
QTEST_MAIN(HostileInputTest)
#include "hostile_input_test.moc"
