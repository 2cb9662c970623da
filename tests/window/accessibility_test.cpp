// What a screen reader finds when it walks the window: every field named by the label beside
// it, every button by its caption, no two controls by the same words, and every reference sheet
// described by what it shows.

#include "ui/main_window.h"
#include "ui/sheet_window.h"
#include "window_test_support.h"

#include <QAccessible>
#include <QPushButton>
#include <QSet>
#include <QTest>

using namespace beltrix::ui;
using namespace beltrix::ui::test;

namespace {

// One node of the accessibility tree: its role, the name a screen reader announces and the
// objectName of the widget behind it, empty when the node has no QObject.
struct Found {
    QAccessible::Role role;
    QString name;
    QString objectName;
};

// Depth first, each node recorded before its children. A null child is skipped along with
// everything below it. The starting node itself is never recorded.
void walk(QAccessibleInterface* node, QList<Found>& found) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (child == nullptr) {
            continue;
        }
        QObject* object = child->object();
        found << Found{child->role(), child->text(QAccessible::Name),
                       object ? object->objectName() : QString()};
        walk(child, found);
    }
}

// Only the descendants of top are listed, not top itself.
QList<Found> accessibleTree(QWidget* top) {
    QList<Found> found;
    walk(QAccessible::queryAccessibleInterface(top), found);
    return found;
}

} // namespace

class AccessibilityTest : public WindowTestCase {
    Q_OBJECT

public:
    AccessibilityTest() : WindowTestCase(MainWindowOpening::ByEachCase) {}

private slots:
    // TAG BLOCK NO, SLOT and PORT label fields in both calculators, so their names carry which
    // calculator they belong to; the other fields take their label's words unchanged.
    void fieldsAreNamedByTheirLabels_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        QTest::newRow("Text1") << "Text1"
                               << "DSLAM VLAN";
        QTest::newRow("Text6") << "Text6"
                               << "INNER VLAN";
        QTest::newRow("Text7") << "Text7"
                               << "TAG BLOCK NO, VLAN-based calculator";
        QTest::newRow("Text11") << "Text11"
                                << "SLOT, VLAN-based calculator";
        QTest::newRow("Text13") << "Text13"
                                << "PORT, VLAN-based calculator";
        QTest::newRow("Text2") << "Text2"
                               << "VLAN";
        QTest::newRow("Text12") << "Text12"
                                << "TAG BLOCK NO, port calculator";
        QTest::newRow("Text4") << "Text4"
                               << "SLOT, port calculator";
        QTest::newRow("Text5") << "Text5"
                               << "PORT, port calculator";
        QTest::newRow("Text3") << "Text3"
                               << "VLAN MINUS 127";
    }
    // The first node with the field's objectName is taken; it must be an editable text with the
    // label as its name.
    void fieldsAreNamedByTheirLabels() {
        QFETCH(QString, field);
        QFETCH(QString, name);
        MainWindow form;
        form.show();
        const QList<Found> tree = accessibleTree(&form);
        auto it = std::find_if(tree.begin(), tree.end(),
                               [&](const Found& f) { return f.objectName == field; });
        QVERIFY2(it != tree.end(), "the field is not in the accessibility tree");
        QCOMPARE(it->role, QAccessible::EditableText);
        QCOMPARE(it->name, name);
    }

    // Buttons are keyed by objectName, so the count of 26 also means no two buttons share one. A
    // name must begin with the button's caption, with whitespace collapsed by simplified, and may
    // add words after it, as the two CONVERT VLAN buttons do.
    void buttonsAreNamedByTheirCaptions() {
        MainWindow form;
        form.show();
        const QList<Found> tree = accessibleTree(&form);
        QMap<QString, QString> buttons;
        for (const Found& f : tree) {
            if (f.role == QAccessible::Button) {
                buttons[f.objectName] = f.name;
            }
        }
        QCOMPARE(buttons.size(), 26);
        for (QPushButton* button : form.findChildren<QPushButton*>()) {
            const QString name = buttons.value(button->objectName());
            QVERIFY2(name.startsWith(button->text().simplified()),
                     qPrintable(button->objectName() + QStringLiteral(" is named ") + name));
        }
        QCOMPARE(buttons["Command9"], QStringLiteral("CALCULATE BASED ON DSLAM VLAN"));
        QCOMPARE(buttons["Command6"], QStringLiteral("CONVERT VLAN, 48 port"));
        QCOMPARE(buttons["Command13"], QStringLiteral("CONVERT VLAN, 24 port"));
        QCOMPARE(buttons["Command17"], QStringLiteral("CLEAR, VLAN-based calculator"));
        QCOMPARE(buttons["Command5"], QStringLiteral("OFFICERS MOBILE S-Z"));
    }

    // Two controls announced alike could not be told apart without sight.
    void noTwoControlsShareAName() {
        MainWindow form;
        form.show();
        QSet<QString> seen;
        for (const Found& f : accessibleTree(&form)) {
            if (f.role != QAccessible::EditableText && f.role != QAccessible::Button) {
                continue;
            }
            QVERIFY2(!f.name.isEmpty(), qPrintable(f.objectName + QStringLiteral(" has no name")));
            QVERIFY2(!seen.contains(f.name),
                     qPrintable(QStringLiteral("two controls are named ") + f.name));
            seen.insert(f.name);
        }
        // 36 is the 10 fields plus the 26 buttons, each with a distinct, non-empty name.
        QCOMPARE(seen.size(), 36);
    }

    // Each sheet is opened by clicking its button, then found by the spec's position in
    // sheetSpecs, which assumes the sheets are kept in that order. Each description must exceed 20
    // characters, and there must be 17 distinct descriptions.
    void everySheetDescribesWhatItShows() {
        MainWindow form;
        form.show();
        QSet<QString> descriptions;
        for (const SheetSpec& spec : sheetSpecs) {
            form.findChild<QPushButton*>(QString::fromLatin1(buttonShowing(spec.sheet)))->click();
            QWidget* sheet =
                form.sheets().window(static_cast<std::size_t>(&spec - sheetSpecs.data()));
            QVERIFY(sheet);
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(sheet);
            QCOMPARE(node->text(QAccessible::Name), QString::fromLatin1(spec.name));
            const QString description = node->text(QAccessible::Description);
            QVERIFY2(description.size() > 20, qPrintable(QString::fromLatin1(spec.name)));
            descriptions.insert(description);
        }
        QCOMPARE(descriptions.size(), 17);
        // Windows 12 and 13 must each mention, in their descriptions, the text given here.
        QVERIFY(form.sheets().window(12)->accessibleDescription().contains("VELORA-P2"));
        QVERIFY(form.sheets().window(13)->accessibleDescription().contains("RASK-P2"));
    }

    // A screen reader finds a sheet's list as a table: the headings name its columns, the title
    // describes it, each cell reads its text, and the selected row is the table's selection,
    // which Up and Down move.
    void sheetReadsAsATableOfRowsAndCells() {
        MainWindow form;
        form.show();
        SheetWindow* sheet = form.sheets().show(Sheet::OfficersLandlineMToS);
        QVERIFY(sheet);
        QVERIFY(QTest::qWaitForWindowActive(sheet));
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(sheet->view());
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        // The table's name is the view's name, Form12, and its description the sheet's title.
        QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Form12"));
        QVERIFY(table->text(QAccessible::Description).startsWith(QStringLiteral("OFFICERS")));
        QAccessibleTableInterface* cells = table->tableInterface();
        QVERIFY(cells);
        const beltrix::lists::SheetList& list = sheet->view()->drawing().list();
        QCOMPARE(cells->rowCount(), int(list.rowCount()));
        QCOMPARE(cells->columnCount(), 4);
        QCOMPARE(cells->columnDescription(1), QStringLiteral("Name"));
        QAccessibleInterface* cell = cells->cellAt(2, 1);
        QVERIFY(cell);
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->text(QAccessible::Name), QString::fromUtf8(std::string(list.cell(2, 1))));
        // The same pointer on each call, so a screen reader following one cell keeps one object.
        QCOMPARE(cells->cellAt(2, 1), cell); // one identity for each cell
        QCOMPARE(cell->parent(), table);
        // Children are numbered row by row: row 2, column 1 of a 4-column table is 2 * 4 + 1 = 9.
        QCOMPARE(table->indexOfChild(cell), 2 * 4 + 1);
        // Rows run from 0 to rowCount() - 1; one past the end gives no cell.
        QCOMPARE(cells->cellAt(int(list.rowCount()), 0), nullptr);

        // Selecting through the accessible table moves the view's own selected row, and the keys
        // move it back through the same selection. Down goes from 2 to 3, deselecting the cell;
        // two Ups then reach row 1.
        QVERIFY(cells->selectRow(2));
        QCOMPARE(sheet->view()->selectedRow(), 2);
        QVERIFY(cell->state().selected);
        QCOMPARE(cells->selectedRows(), QList<int>{2});
        QTest::keyClick(sheet->windowHandle(), Qt::Key_Down);
        QCOMPARE(sheet->view()->selectedRow(), 3);
        QVERIFY(!cell->state().selected);
        QTest::keyClick(sheet->windowHandle(), Qt::Key_Up);
        QTest::keyClick(sheet->windowHandle(), Qt::Key_Up);
        QCOMPARE(cells->selectedRows(), QList<int>{1});
        sheet->close();
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
