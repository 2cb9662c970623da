#pragma once

// What a screen reader hears of a sheet: its view is a table of the list's rows and cells, with
// the headings as the columns' names and the list's title as the table's caption; the selected
// row is the table's selection, and selecting a row moves the reader's focus to it.

class QAccessibleInterface;
class QObject;
class QString;

namespace beltrix::ui {

class SheetView;

// Qt's factory for the sheets' views; installed once, by the first sheet that opens.
QAccessibleInterface* sheetAccessibleFactory(const QString& className, QObject* object);

// Tells the screen reader that the row is now selected and has the focus.
void announceSelectedRow(SheetView* view, int row);

} // namespace beltrix::ui
