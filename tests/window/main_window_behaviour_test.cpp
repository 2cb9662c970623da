// The main window at work, driven as a user drives it: keys typed into the fields, buttons
// clicked or pressed from the keyboard, Tab and Shift+Tab walking the focus. Each calculation
// button runs its operation on what the fields hold and shows its messages as a "BELTRIX" box,
// with the results written so far visible behind the box; nothing but a button's click runs
// anything.

#include "ui/main_window.h"
#include "window_test_support.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace beltrix::ui;
using namespace beltrix::ui::test;

namespace {

using FieldTexts = QMap<QString, QString>;

// These are the ten line edits that fieldTexts snapshots. Comparing whole snapshots catches a
// change in any of them, not only in the fields a row names.
const QStringList fieldNames = {
    QStringLiteral("Text1"),  QStringLiteral("Text6"),  QStringLiteral("Text7"),
    QStringLiteral("Text11"), QStringLiteral("Text13"), QStringLiteral("Text2"),
    QStringLiteral("Text12"), QStringLiteral("Text4"),  QStringLiteral("Text5"),
    QStringLiteral("Text3"),
};

// The keyboard order: ascending tab index over every control that takes the focus, the six
// inside Frame2 included as if they stood in the window.
const QStringList tabSequence = {
    QStringLiteral("Text2"),     QStringLiteral("Text4"),     QStringLiteral("Text5"),
    QStringLiteral("Command6"),  QStringLiteral("Command20"), QStringLiteral("Command13"),
    QStringLiteral("Command23"), QStringLiteral("Text12"),    QStringLiteral("Command24"),
    QStringLiteral("Command22"), QStringLiteral("Command25"), QStringLiteral("Command26"),
    QStringLiteral("Command27"), QStringLiteral("Command1"),  QStringLiteral("Command2"),
    QStringLiteral("Command3"),  QStringLiteral("Command4"),  QStringLiteral("Command5"),
    QStringLiteral("Command7"),  QStringLiteral("Command8"),  QStringLiteral("Picture1"),
    QStringLiteral("Picture2"),  QStringLiteral("Text1"),     QStringLiteral("Text6"),
    QStringLiteral("Text11"),    QStringLiteral("Text13"),    QStringLiteral("Command9"),
    QStringLiteral("Picture3"),  QStringLiteral("Command10"), QStringLiteral("Command11"),
    QStringLiteral("Command12"), QStringLiteral("Command14"), QStringLiteral("Command15"),
    QStringLiteral("Command16"), QStringLiteral("Command17"), QStringLiteral("Command18"),
    QStringLiteral("Command21"), QStringLiteral("Text3"),     QStringLiteral("Text7"),
};

// These notices are matched by exact text against what the boxes show.
const QString secondFrame = noticeString(Notice::PortInSecondFrame);
const QString slotSecondFrame = noticeString(Notice::SlotPortInSecondFrame);

} // namespace

// form_ is the window under test. guard_.expectMessages runs an action, answers every box it
// raises in the given way, and returns what each box showed; an optional third callable runs while
// a box is up.
class MainWindowBehaviourTest : public WindowTestCase {
    Q_OBJECT

public:
    MainWindowBehaviourTest() : WindowTestCase(MainWindowOpening::BeforeEachCase) {}

private:
    // findChild searches all of form_'s descendants by object name, so the fields and buttons
    // inside Frame2 are found as well.
    QLineEdit* field(const QString& name) const { return form_->findChild<QLineEdit*>(name); }
    QPushButton* button(const QString& name) const { return form_->findChild<QPushButton*>(name); }

    // The snapshot is keyed by field name, so QCOMPARE of two snapshots reports every field,
    // named, where they differ.
    FieldTexts fieldTexts() const {
        FieldTexts texts;
        for (const QString& name : fieldNames) {
            texts.insert(name, field(name)->text());
        }
        return texts;
    }

    // Whether the user can type into VlanMinus127 is the window's choice; where it can't, the test
    // puts the text there directly, as an earlier calculation would have.
    void fill(const FieldTexts& texts) {
        // A QMap iterates in key order, not in the order the literal lists its entries. Text1,
        // Text11, Text12 and Text13 therefore come before Text2 and Text3.
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            QLineEdit* target = field(it.key());
            QVERIFY2(target, qPrintable(it.key()));
            // A read-only field cannot take keystrokes, so it gets the text directly. The QCOMPARE
            // after either path checks the field holds exactly the wanted text.
            if (target->isReadOnly()) {
                target->setText(it.value());
            } else {
                typeInto(target, it.value());
            }
            QCOMPARE(target->text(), it.value());
        }
    }

    // The count covers visible top-level widgets. A result of 1 means only the main window is up:
    // no box or other window stayed open.
    static qsizetype visibleWindows() {
        qsizetype count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            count += widget->isVisible() ? 1 : 0;
        }
        return count;
    }

    // The walk leaves out ConvertVlan48 and ClearPortCalculator where the window doesn't let Tab
    // stop on them; the design allows either.
    QStringList walkedSequence() const {
        // Tab skips a button whose policy lacks Qt::TabFocus, for example NoFocus or ClickFocus,
        // so such a button is dropped. tabSequence has 39 entries, leaving 37 at the least, which
        // is the floor the walk checks.
        QStringList sequence = tabSequence;
        for (const QString& optional : {QStringLiteral("Command6"), QStringLiteral("Command20")}) {
            if (!(button(optional)->focusPolicy() & Qt::TabFocus)) {
                sequence.removeOne(optional);
            }
        }
        return sequence;
    }

private slots:
    void focusWalksTheKeyboardOrder_data() {
        QTest::addColumn<bool>("forward");
        QTest::newRow("Tab visits every control in order and wraps to Text2") << true;
        QTest::newRow("Shift+Tab visits them in reverse, Text7 first, and wraps") << false;
    }
    // The walk starts at Text2 and presses one key per expected stop. Going forward, the list is
    // rotated, so the last stop is Text2 again and the wrap is proven. Going back, the list is
    // reversed: Shift+Tab from Text2 wraps to Text7 and ends back at Text2.
    void focusWalksTheKeyboardOrder() {
        QFETCH(bool, forward);
        QStringList expected = walkedSequence();
        QVERIFY(expected.size() >= 37);
        if (forward) {
            expected.append(expected.takeFirst()); // after the last control comes PortVlan again
        } else {
            std::reverse(expected.begin(),
                         expected.end()); // InnerTagBlock, VlanMinus127, ..., PortSlot, PortVlan
        }
        // Text2 must hold the focus when the case begins, before any key is pressed.
        QCOMPARE(QApplication::focusWidget(), field(QStringLiteral("Text2"))); // where it starts
        for (const QString& next : expected) {
            QWidget* from = QApplication::focusWidget();
            QVERIFY(from);
            if (forward) {
                // The key goes to whichever widget has the focus. Qt delivers a real Shift+Tab as
                // Key_Backtab with the Shift modifier.
                QTest::keyClick(from, Qt::Key_Tab);
            } else {
                QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier);
            }
            QVERIFY(QApplication::focusWidget());
            QVERIFY2(QApplication::focusWidget()->objectName() == next,
                     qPrintable(QStringLiteral("after %1 came %2, expected %3")
                                    .arg(from->objectName(),
                                         QApplication::focusWidget()->objectName(), next)));
        }
        QCOMPARE(visibleWindows(), 1); // walking the focus runs no button
    }

    // Each calculation button runs its own calculation on its own fields: one worked example per
    // button, where any other button, or the right one reading or writing other fields, would
    // leave different texts. The calculations themselves are proven by the engine's tests.
    void buttonRunsItsCalculation_data() {
        // changed lists only the fields a button writes, and the test lays them over a snapshot of
        // everything typed. The Command17 row, for example, types all ten fields and expects
        // exactly six emptied, so a clear that also emptied Text2 would fail.
        QTest::addColumn<QString>("command");
        QTest::addColumn<FieldTexts>("typed");
        QTest::addColumn<FieldTexts>("changed");

        QTest::newRow("Command9 48-port: inner VLAN 200 is tag block 73, slot 2, port 25")
            << "Command9" << FieldTexts{{"Text1", "2002"}, {"Text6", "200"}}
            << FieldTexts{{"Text7", "73"}, {"Text11", "2"}, {"Text13", "25"}};
        QTest::newRow("Command17 empties the VLAN-based panel and Text3, nothing else")
            << "Command17"
            << FieldTexts{{"Text1", "2002"}, {"Text6", "200"}, {"Text7", "73"},   {"Text11", "2"},
                          {"Text13", "25"},  {"Text2", "300"}, {"Text12", "173"}, {"Text4", "4"},
                          {"Text5", "29"},   {"Text3", "173"}}
            << FieldTexts{{"Text1", ""}, {"Text3", ""},  {"Text6", ""},
                          {"Text7", ""}, {"Text11", ""}, {"Text13", ""}};
        QTest::newRow("Command6 48-port: VLAN 300 is tag block 173, slot 4, port 29")
            << "Command6" << FieldTexts{{"Text2", "300"}}
            << FieldTexts{{"Text12", "173"}, {"Text4", "4"}, {"Text5", "29"}};
        QTest::newRow("Command24 48-port: tag block 173 is VLAN 300, slot 4, port 29")
            << "Command24" << FieldTexts{{"Text12", "173"}}
            << FieldTexts{{"Text2", "300"}, {"Text4", "4"}, {"Text5", "29"}};
        QTest::newRow("Command16 48-port: slot 4, port 29 is tag block 173, VLAN 300")
            << "Command16" << FieldTexts{{"Text4", "4"}, {"Text5", "29"}}
            << FieldTexts{{"Text12", "173"}, {"Text2", "300"}};
        QTest::newRow("Command20 empties the port calculator, nothing else")
            << "Command20"
            << FieldTexts{{"Text2", "300"}, {"Text12", "173"}, {"Text4", "4"}, {"Text5", "29"},
                          {"Text3", "173"}, {"Text1", "2002"}, {"Text7", "73"}}
            << FieldTexts{
                   {"Text2", ""}, {"Text3", ""}, {"Text12", ""}, {"Text4", ""}, {"Text5", ""}};
        QTest::newRow("Command13 24-port: VLAN 300 is slot 8, port 5")
            << "Command13" << FieldTexts{{"Text2", "300"}}
            << FieldTexts{{"Text12", "173"}, {"Text3", "173"}, {"Text4", "8"}, {"Text5", "5"}};
        QTest::newRow("Command18 24-port: tag block 173 is VLAN 300, slot 8, port 5")
            << "Command18" << FieldTexts{{"Text12", "173"}}
            << FieldTexts{{"Text2", "300"},
                          {"Text12", "173"},
                          {"Text3", "173"},
                          {"Text4", "8"},
                          {"Text5", "5"}};
        QTest::newRow("Command21 24-port: slot 8, port 5 is tag block 173, VLAN 300")
            << "Command21" << FieldTexts{{"Text4", "8"}, {"Text5", "5"}}
            << FieldTexts{{"Text12", "173"}, {"Text3", "173"}, {"Text2", "300"}};
    }
    // The case fills the fields, builds the expected state, clicks once, and then requires no box,
    // the expected texts in all ten fields and a single visible window.
    void buttonRunsItsCalculation() {
        QFETCH(QString, command);
        QFETCH(FieldTexts, typed);
        QFETCH(FieldTexts, changed);

        fill(typed);
        FieldTexts expected = fieldTexts();
        // insert with a whole map replaces the values of keys present in both maps. expected is
        // therefore the typed state with the button's answers written over it.
        expected.insert(changed);
        QPushButton* target = button(command);
        QVERIFY(target);
        const QList<SeenMessage> seen = guard_.expectMessages(
            [&] { QTest::mouseClick(target, Qt::LeftButton); }, Dismissal::OkButton);
        QCOMPARE(seen.size(), 0);
        QCOMPARE(fieldTexts(), expected);
        QCOMPARE(visibleWindows(), 1);
    }

    // A calculation speaks through "BELTRIX" boxes with only an OK button, however the user
    // answers them: the results written before a box are in the window behind it, the
    // calculation goes on once the box is answered, and a box follows a box where a
    // calculation has two things to say. A failure names the field and changes nothing.
    void clickShowsItsMessagesWithItsResultsBehind_data() {
        // messages lists the box texts in order. behindMessages[i] names only the fields checked
        // while box i is up, and changed gives the state after the last box is answered.
        QTest::addColumn<QString>("command");
        QTest::addColumn<FieldTexts>("typed");
        QTest::addColumn<Dismissal>("dismissal");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QList<FieldTexts>>("behindMessages");
        QTest::addColumn<FieldTexts>("changed");

        // Tag block 769 must already be in Text7 while the box is up. After Escape the calculation
        // goes on and empties five fields, Text7 among them.
        QTest::newRow(
            "Command9 48-port: tag block 769 shows behind the box, then five fields empty")
            << "Command9"
            << FieldTexts{{"Text1", "2002"}, {"Text6", "896"}, {"Text11", "9"}, {"Text13", "9"}}
            << Dismissal::EscapeKey << QStringList{noticeString(Notice::EnterValidPort)}
            << QList<FieldTexts>{{{"Text1", "2002"},
                                  {"Text6", "896"},
                                  {"Text7", "769"},
                                  {"Text11", "9"},
                                  {"Text13", "9"}}}
            << FieldTexts{
                   {"Text1", ""}, {"Text6", ""}, {"Text7", ""}, {"Text11", ""}, {"Text13", ""}};
        // Here the notice comes before any result: Text3 and Text7 are still empty behind it.
        // After Enter, Text6 itself is rewritten from 600 to 216.
        QTest::newRow("Command9 24-port second frame: notice first, then Text3 473 and Text6 216")
            << "Command9" << FieldTexts{{"Text1", "3500"}, {"Text6", "600"}} << Dismissal::EnterKey
            << QStringList{secondFrame}
            << QList<FieldTexts>{{{"Text6", "600"}, {"Text7", ""}, {"Text3", ""}}}
            << FieldTexts{{"Text3", "473"},
                          {"Text7", "89"},
                          {"Text6", "216"},
                          {"Text11", "4"},
                          {"Text13", "17"}};
        // The window's close button answers this box. Text7 already holds 337 behind it, and slot
        // 9, port 0 are written only afterwards.
        QTest::newRow(
            "Command9 control cards: tag block 337 behind the notice, then slot 9, port 0")
            << "Command9" << FieldTexts{{"Text1", "3900"}, {"Text6", "464"}}
            << Dismissal::CloseButton << QStringList{noticeString(Notice::ControlCardSlots)}
            << QList<FieldTexts>{{{"Text7", "337"}, {"Text11", ""}, {"Text13", ""}}}
            << FieldTexts{{"Text7", "337"}, {"Text11", "9"}, {"Text13", "0"}};
        // No snapshot is taken and no field changes, so the Text7 "5" and Text11 "6" typed
        // beforehand must survive the notice.
        QTest::newRow("Command9 DSLAM VLAN in no group leaves every field alone")
            << "Command9"
            << FieldTexts{{"Text1", "2024"}, {"Text6", "200"}, {"Text7", "5"}, {"Text11", "6"}}
            << Dismissal::OkButton << QStringList{noticeString(Notice::UnknownDslamVlan)}
            << QList<FieldTexts>{} << FieldTexts{};
        QTest::newRow("Command24 tag block that is not a number is named and changes nothing")
            << "Command24" << FieldTexts{{"Text12", "12abc"}} << Dismissal::OkButton
            << QStringList{"TAG BLOCK NO: \"12abc\" is not a number."} << QList<FieldTexts>{}
            << FieldTexts{};
        // Two boxes follow one another. Text3 is empty behind the first and holds 456 behind the
        // second, and then the whole panel, Text3 included, ends empty.
        QTest::newRow("Command21 slot 20, port 0: notice, refusal, then the panel empties")
            << "Command21"
            << FieldTexts{{"Text4", "20"}, {"Text5", "0"}, {"Text2", "1"}, {"Text12", "1"}}
            << Dismissal::OkButton
            << QStringList{slotSecondFrame, noticeString(Notice::EnterValidPortCapital)}
            << QList<FieldTexts>{{{"Text3", ""}, {"Text4", "20"}},
                                 {{"Text3", "456"}, {"Text4", "20"}}}
            << FieldTexts{
                   {"Text2", ""}, {"Text12", ""}, {"Text4", ""}, {"Text5", ""}, {"Text3", ""}};
    }
    // The extra callable adds one snapshot each time it runs. Each box must carry the BELTRIX
    // title, no icon, only an OK button, and application modality, and it must have been closed by
    // the given dismissal.
    void clickShowsItsMessagesWithItsResultsBehind() {
        QFETCH(QString, command);
        QFETCH(FieldTexts, typed);
        QFETCH(Dismissal, dismissal);
        QFETCH(QStringList, messages);
        QFETCH(QList<FieldTexts>, behindMessages);
        QFETCH(FieldTexts, changed);

        fill(typed);
        FieldTexts expected = fieldTexts();
        expected.insert(changed);
        QPushButton* target = button(command);
        QVERIFY(target);

        QList<FieldTexts> seenBehind;
        const QList<SeenMessage> seen =
            guard_.expectMessages([&] { QTest::mouseClick(target, Qt::LeftButton); }, dismissal,
                                  [&] { seenBehind << fieldTexts(); });

        QStringList texts;
        for (const SeenMessage& message : seen) {
            texts << message.text;
            QCOMPARE(message.title, QStringLiteral("BELTRIX"));
            QCOMPARE(message.icon, QMessageBox::NoIcon);
            QCOMPARE(message.standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QCOMPARE(message.buttonCount, 1);
            QVERIFY(message.applicationModal);
            QVERIFY2(message.wentAway, dismissalName(dismissal));
        }
        QCOMPARE(texts, messages);
        // texts was already compared with messages, so the boxes match the row. Only the keys a
        // behind entry names are checked, against the snapshot taken at the same position.
        for (qsizetype i = 0; i < behindMessages.size(); ++i) {
            for (auto it = behindMessages[i].begin(); it != behindMessages[i].end(); ++it) {
                QVERIFY2(seenBehind[i].value(it.key()) == it.value(),
                         qPrintable(QStringLiteral("behind message %1, %2 held \"%3\"")
                                        .arg(i)
                                        .arg(it.key(), seenBehind[i].value(it.key()))));
            }
        }
        QCOMPARE(fieldTexts(), expected);
        QCOMPARE(visibleWindows(), 1);
    }

    // A field holds whatever is put into it, however long; the calculations read it whole.
    void fieldHoldsTextOfAnyLength() {
        // QLineEdit's default maxLength is 32767, so this passes only where the window raises the
        // limit above 100000; otherwise setText cuts the text short.
        const QString longText(100000, QLatin1Char('7'));
        for (const QString& name : fieldNames) {
            field(name)->setText(longText);
            QVERIFY2(field(name)->text() == longText, qPrintable(name));
        }
    }

    // There is no default button, but a focused button answers Enter as well as Space.
    void focusedButtonAnswersEnterAndSpace_data() {
        // Keys and modifiers are stored as ints and cast back to Qt::Key and
        // Qt::KeyboardModifiers. Keypad Enter arrives as Key_Enter with KeypadModifier.
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<FieldTexts>("typed");
        QTest::addColumn<FieldTexts>("changed");
        QTest::newRow("Return on Command9 calculates")
            << "Command9" << int(Qt::Key_Return) << int(Qt::NoModifier)
            << FieldTexts{{"Text1", "2002"}, {"Text6", "200"}}
            << FieldTexts{{"Text7", "73"}, {"Text11", "2"}, {"Text13", "25"}};
        QTest::newRow("keypad Enter on Command24 converts the tag block")
            << "Command24" << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
            << FieldTexts{{"Text12", "173"}}
            << FieldTexts{{"Text2", "300"}, {"Text4", "4"}, {"Text5", "29"}};
        QTest::newRow("Space on Command16 reverses slot and port")
            << "Command16" << int(Qt::Key_Space) << int(Qt::NoModifier)
            << FieldTexts{{"Text4", "4"}, {"Text5", "29"}}
            << FieldTexts{{"Text12", "173"}, {"Text2", "300"}};
        QTest::newRow("Space on Command17 clears the VLAN-based panel")
            << "Command17" << int(Qt::Key_Space) << int(Qt::NoModifier)
            << FieldTexts{{"Text1", "2002"}, {"Text7", "73"}}
            << FieldTexts{{"Text1", ""}, {"Text7", ""}};
    }
    void focusedButtonAnswersEnterAndSpace() {
        QFETCH(QString, command);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(FieldTexts, typed);
        QFETCH(FieldTexts, changed);

        fill(typed);
        FieldTexts expected = fieldTexts();
        expected.insert(changed);
        // The check after setFocus makes sure the button really took the focus. Otherwise the key
        // would reach some other widget and the case would prove nothing about the button.
        button(command)->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), button(command));
        const QList<SeenMessage> seen = guard_.expectMessages(
            [&] {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                                Qt::KeyboardModifiers(modifiers));
            },
            Dismissal::OkButton);
        QCOMPARE(seen.size(), 0);
        QCOMPARE(fieldTexts(), expected);
    }

    // With every panel filled so that any button would change something (the port calculator's
    // fields disagree with each other): Enter in an input
    // field does what clicking the calculation it feeds does (Shift+Enter, that of the 24-port
    // frame), message boxes included; Enter in an answer field, and Escape anywhere, do nothing.
    void enterRunsTheCalculationItFeeds_data() {
        // An empty button column means the key must change no field and raise no box.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("button"); // empty: nothing happens
        QTest::newRow("Return in Text6")
            << "Text6" << int(Qt::Key_Return) << int(Qt::NoModifier) << "Command9";
        QTest::newRow("keypad Enter in Text1")
            << "Text1" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "Command9";
        QTest::newRow("Return in Text2")
            << "Text2" << int(Qt::Key_Return) << int(Qt::NoModifier) << "Command6";
        QTest::newRow("Shift+Return in Text2")
            << "Text2" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "Command13";
        QTest::newRow("Return in Text12")
            << "Text12" << int(Qt::Key_Return) << int(Qt::NoModifier) << "Command24";
        QTest::newRow("Shift+Return in Text12")
            << "Text12" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "Command18";
        QTest::newRow("Return in Text5")
            << "Text5" << int(Qt::Key_Return) << int(Qt::NoModifier) << "Command16";
        QTest::newRow("Shift+Return in Text4")
            << "Text4" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "Command21";
        QTest::newRow("Return in Text7")
            << "Text7" << int(Qt::Key_Return) << int(Qt::NoModifier) << "";
        QTest::newRow("Escape in Text2")
            << "Text2" << int(Qt::Key_Escape) << int(Qt::NoModifier) << "";
        QTest::newRow("Escape in Text7")
            << "Text7" << int(Qt::Key_Escape) << int(Qt::NoModifier) << "";
    }
    void enterRunsTheCalculationItFeeds() {
        QFETCH(QString, name);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, button);

        struct Result {
            FieldTexts texts;
            qsizetype messages;
        };
        // run refills the same ten texts every time, so each action starts alike. By the rows
        // above, VLAN 300 gives tag block 173, slot 4, port 29, so Text12 400 and Text4 5 disagree
        // with Text2 300. Any port-calculator button therefore writes something new.
        auto run = [&](const std::function<void()>& action) {
            fill({{"Text1", "2002"},
                  {"Text6", "200"},
                  {"Text2", "300"},
                  {"Text12", "400"},
                  {"Text4", "5"},
                  {"Text5", "29"},
                  {"Text7", "73"},
                  {"Text11", ""},
                  {"Text13", ""},
                  {"Text3", ""}});
            const QList<SeenMessage> seen = guard_.expectMessages(action, Dismissal::OkButton);
            return Result{fieldTexts(), seen.size()};
        };
        // before records the refilled state with no action. The key's result is then compared with
        // clicking the mapped button on the same state, counting messages too.
        const Result before = run([] {});
        const Result byKey = run([&] {
            field(name)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(field(name), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        });
        QCOMPARE(visibleWindows(), 1);
        QVERIFY(form_->isVisible());
        // For the no-op rows, the key must leave every field as refilled and raise no box.
        if (button.isEmpty()) {
            QCOMPARE(byKey.texts, before.texts);
            QCOMPARE(byKey.messages, 0);
            return;
        }
        const Result byClick = run([&] { form_->findChild<QPushButton*>(button)->click(); });
        QCOMPARE(byKey.texts, byClick.texts);
        QCOMPARE(byKey.messages, byClick.messages);
        // This guards against a vacuous pass. If neither the key nor the click did anything, the
        // two results would match trivially.
        QVERIFY(byKey.texts != before.texts || byKey.messages > 0);
    }

    // Beside each calculator, a note says what its fields cannot: that the line of the answer
    // cannot exist, that the answer lies in frame 2 and the line's own VLAN, where the DSLAM
    // stands by the DSLAM lists (a VLAN names one DSLAM on each aggregation node, so there may
    // be more than one), and that the answers are stale once an input they came from changes. It
    // goes at the next calculation or CLEAR.
    void notesSayWhatTheFieldsCannot() {
        // Both notes start hidden. Command13 on VLAN 1 brings up the port note, whose accessible
        // name must equal its text so a screen reader reads it.
        QLabel* portNote = form_->note(Calculators::Port);
        QLabel* vlanNote = form_->note(Calculators::VlanBased);
        QVERIFY(portNote && vlanNote);
        QVERIFY(!portNote->isVisible() && !vlanNote->isVisible());

        typeInto(field(QStringLiteral("Text2")), QStringLiteral("1"));
        guard_.expectMessages([&] { button(QStringLiteral("Command13"))->click(); },
                              Dismissal::OkButton);
        QVERIFY(portNote->isVisible());
        QCOMPARE(portNote->text(),
                 QStringLiteral("Warning: VLAN 1 is below the first subscriber VLAN, 128."));
        QCOMPARE(portNote->accessibleName(), portNote->text());

        // With 3500 and 600, Command9 raises one box, the second-frame notice, and rewrites Text6
        // to 216. The vlan note then starts with the frame-2 line, followed by the two site lines.
        typeInto(field(QStringLiteral("Text1")), QStringLiteral("3500"));
        typeInto(field(QStringLiteral("Text6")), QStringLiteral("600"));
        const QList<SeenMessage> seen = guard_.expectMessages(
            [&] { button(QStringLiteral("Command9"))->click(); }, Dismissal::OkButton);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(field(QStringLiteral("Text6"))->text(), QStringLiteral("216"));
        const QString sites =
            QStringLiteral("DSLAM 3500 at Quodehaven, 10.40.196.62 (VELORA-P2 CONNECTED DSLAMS).\n"
                           "DSLAM 3500 at Lontouholm, 10.97.190.133 (3M DSLAMS).");
        QCOMPARE(vlanNote->text(),
                 QStringLiteral("Frame 2: the line's own VLAN is 600.\n") + sites);
        QVERIFY(portNote->isVisible()); // each calculator keeps its own note

        QLineEdit* slot = field(QStringLiteral("Text11"));
        // The text colour is captured while the answers are fresh, so the stale look can be told
        // apart from it and later compared back.
        const QColor fresh = slot->palette().color(QPalette::Text);
        // One keystroke in an input of the VLAN-based calculator makes only that calculator stale.
        // Its answers turn italic and change colour, but their texts stay as written.
        QTest::keyClicks(field(QStringLiteral("Text6")), QStringLiteral("7"));
        QVERIFY(form_->isStale(Calculators::VlanBased));
        QVERIFY(!form_->isStale(Calculators::Port));
        QVERIFY(vlanNote->text().startsWith(QStringLiteral("Stale: ")));
        QVERIFY(slot->font().italic());
        QVERIFY(slot->palette().color(QPalette::Text) != fresh);
        QCOMPARE(slot->text(), QStringLiteral("4")); // nothing written changes

        // Recalculating with Text1 still 3500 and Text6 200 clears the stale look. Since the
        // answer is no longer in frame 2, only the two site lines remain in the note.
        typeInto(field(QStringLiteral("Text6")), QStringLiteral("200"));
        guard_.expectMessages([&] { button(QStringLiteral("Command9"))->click(); },
                              Dismissal::OkButton);
        QVERIFY(!form_->isStale(Calculators::VlanBased));
        QVERIFY(!slot->font().italic());
        QCOMPARE(slot->palette().color(QPalette::Text), fresh);
        QCOMPARE(vlanNote->text(), sites);

        // A DSLAM that no list names has no site; a refused one has none either.
        typeInto(field(QStringLiteral("Text1")), QStringLiteral("2018"));
        guard_.expectMessages([&] { button(QStringLiteral("Command9"))->click(); },
                              Dismissal::OkButton);
        // Slot 2 shows the 2018 calculation ran even though the note stays hidden. The 2024 click
        // that follows is refused, as in the DSLAM-VLAN row, and shows no note either.
        QCOMPARE(field(QStringLiteral("Text11"))->text(), QStringLiteral("2"));
        QVERIFY(!vlanNote->isVisible());
        typeInto(field(QStringLiteral("Text1")), QStringLiteral("2024"));
        guard_.expectMessages([&] { button(QStringLiteral("Command9"))->click(); },
                              Dismissal::OkButton);
        QVERIFY(!vlanNote->isVisible());

        button(QStringLiteral("Command20"))->click(); // the port calculator's CLEAR
        QVERIFY(!portNote->isVisible());
    }

    // Sixteen rows cover the labels and Frame2. Each click must leave the fields, the focus on
    // Text6 and the window count as they were.
    void clickOnLabelOrFrameChangesNothing_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"Label4", "Label9", "Label1", "Label5", "Label3", "Label10",
                                 "Frame2", "Label2", "Label8", "Label6", "Label15", "Label7",
                                 "Label12", "Label14", "Label11", "Label13"}) {
            QTest::newRow(name) << QString::fromLatin1(name);
        }
    }
    void clickOnLabelOrFrameChangesNothing() {
        QFETCH(QString, name);
        fill({{"Text1", "2002"}, {"Text6", "200"}, {"Text2", "300"}});
        field(QStringLiteral("Text6"))->setFocus(Qt::TabFocusReason);
        const FieldTexts before = fieldTexts();
        auto* target = form_->findChild<QWidget*>(name);
        QVERIFY(target);
        // Inside Frame2, a gap that no child covers.
        const QPoint where =
            name == QLatin1String("Frame2") ? QPoint(160, 120) : target->rect().center();
        // Labels are clicked at their centre. Frame2 is clicked at the point chosen above, so the
        // click lands on the frame itself.
        const QList<SeenMessage> seen = guard_.expectMessages(
            [&] { QTest::mouseClick(target, Qt::LeftButton, {}, where); }, Dismissal::OkButton);
        QCOMPARE(seen.size(), 0);
        QCOMPARE(fieldTexts(), before);
        QCOMPARE(QApplication::focusWidget(), field(QStringLiteral("Text6")));
        QCOMPARE(visibleWindows(), 1);
    }

    // Each picture box is a row. Unlike a label, a picture box takes the focus when clicked, but
    // it runs nothing.
    void clickOnPictureBoxOnlyTakesTheFocus_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Picture1") << "Picture1";
        QTest::newRow("Picture2") << "Picture2";
        QTest::newRow("Picture3") << "Picture3";
    }
    void clickOnPictureBoxOnlyTakesTheFocus() {
        QFETCH(QString, name);
        fill({{"Text1", "2002"}, {"Text6", "200"}, {"Text2", "300"}});
        const FieldTexts before = fieldTexts();
        auto* target = form_->findChild<QWidget*>(name);
        QVERIFY(target);
        const QList<SeenMessage> seen = guard_.expectMessages(
            [&] { QTest::mouseClick(target, Qt::LeftButton); }, Dismissal::OkButton);
        QCOMPARE(seen.size(), 0);
        QCOMPARE(QApplication::focusWidget(), target);
        QCOMPARE(fieldTexts(), before);
        QCOMPARE(visibleWindows(), 1);
    }
    // A screen reader can press a button while a message box is up, since modality only holds
    // the mouse and the keyboard. Such a press is ignored: one operation never runs inside
    // another. Pressed the same way once the box is gone, the button works.
    void pressWhileAMessageIsUpIsIgnored_data() {
        // idle and done are the texts effect() gives before and after a press that works: Text7's
        // contents for Command9, or the count of Form11 windows for Command1.
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("idle");
        QTest::addColumn<QString>("done");
        QTest::newRow("the other calculator's button") << "Command9"
                                                       << "tag block ''"
                                                       << "tag block '73'";
        QTest::newRow("a sheet button") << "Command1"
                                        << "Form11 windows 0"
                                        << "Form11 windows 1";
    }
    // Command6 on VLAN 896 raises one box. While it is up, the callable presses the other button
    // through its accessibility interface and records the effect.
    void pressWhileAMessageIsUpIsIgnored() {
        QFETCH(QString, pressed);
        QFETCH(QString, idle);
        QFETCH(QString, done);
        fill({{"Text1", "2002"}, {"Text6", "200"}, {"Text2", "896"}});
        // effect describes the visible result of the pressed button. For Command9 it reports
        // Text7's text; for Command1 it counts the top-level windows named Form11.
        const auto effect = [&] {
            return pressed == QLatin1String("Command9")
                       ? QStringLiteral("tag block '%1'")
                             .arg(field(QStringLiteral("Text7"))->text())
                       : QStringLiteral("Form11 windows %1")
                             .arg(topLevelsNamed(QStringLiteral("Form11")).size());
        };
        const auto pressForTheScreenReader = [&] {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(button(pressed));
            QVERIFY(node && node->actionInterface());
            // pressAction is the action a screen reader invokes. Modality does not stop it, which
            // is why the window itself must refuse the press.
            node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QTest::qWait(400); // the press clicks after a short animation of the button
        };
        QString whileShown;
        const QList<SeenMessage> seen = guard_.expectMessages(
            [&] { QTest::mouseClick(button(QStringLiteral("Command6")), Qt::LeftButton); },
            Dismissal::OkButton,
            [&] {
                pressForTheScreenReader();
                whileShown = effect();
            });
        QCOMPARE(seen.size(), 1);
        QCOMPARE(whileShown, idle);
        // After the box is gone, a further wait must still show idle, so the earlier press was
        // dropped rather than queued. The same press made afterwards must then give done.
        QTest::qWait(400);
        QCOMPARE(effect(), idle); // ignored, not put off until the box had gone
        pressForTheScreenReader();
        QCOMPARE(effect(), done);
    }
};

// QTEST_MAIN builds the application and runs each private slot as a test, with the rows from its
// _data slot.
QTEST_MAIN(MainWindowBehaviourTest)
#include "main_window_behaviour_test.moc"
