#pragma once

// Shared pieces of the window tests. Every answer to bad input is a modal message box, and a box
// that nobody dismisses would hang the run for good, so each test holds a ModalGuard: it answers
// the boxes a test expects the way the test asks (OK, Enter, Escape or the close button) and
// records each one as it stood, and it closes any modal window a test did not expect and
// records that as a failure for the end of the case to report. WindowTestCase, at the end of
// this file, is the fixture every window test derives from.

#include "calc/notice.h"
#include "ui/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <utility>

namespace beltrix::ui::test {

using beltrix::Notice;

// A notice's text, as the window's message box shows it.
inline QString noticeString(Notice notice) {
    return QString::fromUtf8(noticeText(notice));
}

enum class Dismissal { OkButton, EnterKey, EscapeKey, CloseButton };

struct SeenMessage {
    QString title;
    QString text;
    Qt::TextFormat textFormat = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons standardButtons;
    qsizetype buttonCount = 0;
    bool applicationModal = false;
    // False when the box stayed up after the test's answer and had to be forced shut.
    bool wentAway = false;
};

// Closes a window as its title-bar close button does: the request goes through the window
// system, so the widget can refuse it just as it could refuse the user.
inline void closeLikeTheUser(QWidget* window) {
    if (QWindow* handle = window->windowHandle()) {
        handle->close();
    } else {
        window->close();
    }
}

class ModalGuard {
public:
    ModalGuard() {
        poller_.setInterval(10);
        QObject::connect(&poller_, &QTimer::timeout, &poller_, [this] { poll(); });
        poller_.start();
    }

    // Runs the action and answers every modal box that comes up before it returns. The observer
    // runs while each box is still on screen, to look at the window behind it.
    QList<SeenMessage> expectMessages(const std::function<void()>& action, Dismissal how,
                                      const std::function<void()>& whileShown = {}) {
        expecting_ = true;
        how_ = how;
        whileShown_ = whileShown;
        seen_.clear();
        action();
        expecting_ = false;
        whileShown_ = {};
        return std::exchange(seen_, {});
    }

    // Runs the action and gives each file dialog that comes up before it returns to `answer`,
    // which picks a file or cancels; message boxes are answered as by expectMessages.
    QList<SeenMessage> expectFileDialog(const std::function<void()>& action,
                                        const std::function<void(QFileDialog*)>& answer) {
        fileDialogAnswer_ = answer;
        QList<SeenMessage> seen = expectMessages(action, Dismissal::OkButton);
        fileDialogAnswer_ = {};
        return seen;
    }

    QStringList takeUnexpected() { return std::exchange(unexpected_, {}); }

private:
    static QString describe(QWidget* modal) {
        QString description = QString::fromLatin1(modal->metaObject()->className()) +
                              QStringLiteral(" \"") + modal->windowTitle() + QLatin1Char('"');
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            description += QStringLiteral(": ") + box->text();
        }
        return description;
    }

    static void forceShut(QWidget* modal) {
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->done(QDialog::Rejected);
        } else {
            modal->close();
        }
    }

    void answer(QMessageBox* box) {
        switch (how_) {
        case Dismissal::OkButton:
            if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                QTest::mouseClick(ok, Qt::LeftButton);
            }
            break;
        case Dismissal::EnterKey:
        case Dismissal::EscapeKey: {
            // Keys go where the user's keystroke would: the box's focused button, whose
            // unhandled keys travel up to the box.
            QWidget* target = box->focusWidget() ? box->focusWidget() : box;
            QTest::keyClick(target, how_ == Dismissal::EnterKey ? Qt::Key_Return : Qt::Key_Escape);
            break;
        }
        case Dismissal::CloseButton:
            closeLikeTheUser(box);
            break;
        }
    }

    void poll() {
        if (busy_) {
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        busy_ = true;
        if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && fileDialogAnswer_) {
            QPointer<QFileDialog> guarded(dialog);
            fileDialogAnswer_(dialog);
            if (!guarded.isNull() && guarded->isVisible()) {
                unexpected_ << describe(guarded) + QStringLiteral(" stayed up after its answer");
                forceShut(guarded);
            }
            busy_ = false;
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!expecting_ || box == nullptr) {
            unexpected_ << describe(modal);
            forceShut(modal);
            busy_ = false;
            return;
        }
        SeenMessage seen;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.textFormat = box->textFormat();
        seen.icon = box->icon();
        seen.standardButtons = box->standardButtons();
        seen.buttonCount = box->buttons().size();
        seen.applicationModal = box->windowModality() == Qt::ApplicationModal;
        if (whileShown_) {
            whileShown_();
        }
        QPointer<QMessageBox> guarded(box);
        answer(box);
        seen.wentAway = guarded.isNull() || !guarded->isVisible();
        if (!seen.wentAway) {
            forceShut(guarded);
        }
        seen_ << seen;
        busy_ = false;
    }

    QTimer poller_;
    bool busy_ = false;
    bool expecting_ = false;
    Dismissal how_ = Dismissal::OkButton;
    std::function<void()> whileShown_;
    std::function<void(QFileDialog*)> fileDialogAnswer_;
    QList<SeenMessage> seen_;
    QStringList unexpected_;
};

inline QList<QWidget*> topLevelsNamed(const QString& name) {
    QList<QWidget*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name) {
            found << widget;
        }
    }
    return found;
}

// Closed windows delete themselves later; tests that count windows need that done now.
inline void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline void closeAllWindows() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            widget->close();
        }
    }
    flushDeletes();
}

// Closes every window and returns the names of those that outlived their closing, after
// deleting them so that the next case starts from an empty desktop.
inline QStringList closeAllAndCollectSurvivors() {
    closeAllWindows();
    QStringList survivors;
    QList<QPointer<QWidget>> leftover;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        survivors << widget->objectName();
        leftover << widget;
    }
    for (const QPointer<QWidget>& widget : leftover) {
        delete widget.data();
    }
    return survivors;
}

// The offscreen platform warns whenever a window asks for something it has no screen to do
// (raising, passing on size hints); those lines say nothing about the program.
inline void silenceOffscreenNoise() {
    static const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (previous != nullptr &&
                !message.startsWith(QLatin1String("This plugin does not support"))) {
                previous(type, context, message);
            }
        });
}

// Replaces a field's text the way a user does: select everything, then type over it.
inline void typeInto(QLineEdit* field, const QString& text) {
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Delete);
    } else {
        QTest::keyClicks(field, text);
    }
}

inline bool bringToFront(QWidget* window) {
    window->raise();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

inline const char* dismissalName(Dismissal how) {
    switch (how) {
    case Dismissal::OkButton:
        return "OK button";
    case Dismissal::EnterKey:
        return "Enter key";
    case Dismissal::EscapeKey:
        return "Escape key";
    case Dismissal::CloseButton:
        return "close button";
    }
    return "";
}

// The fixture of the window tests. Each case starts on an empty desktop in the desktop's own
// colours, with a ModalGuard watching for message boxes, and, where the test asks for it, with the
// main window just opened as the program opens it and brought to the front. Each case ends with
// every window closed and fails if a modal box came up that the case did not expect, or if a
// window outlived its closing.
//
// QtTest runs the slots declared here for every test derived from this class, and looks up
// initTestCase, init and cleanup by name, so a derived test must not declare slots of those names:
// it would replace the shared set-up instead of adding to it.
class WindowTestCase : public QObject {
    Q_OBJECT

public:
    enum class MainWindowOpening {
        ByEachCase,    // the cases open what they need themselves
        BeforeEachCase // form_ holds the main window, opened and active
    };

protected:
    explicit WindowTestCase(MainWindowOpening mainWindow) : mainWindow_(mainWindow) {}

    // The colours the desktop had when the test started; each case starts in them again.
    const QPalette& desktopPalette() const { return desktopPalette_; }

    ModalGuard guard_;
    QPointer<ui::MainWindow> form_;

private slots:
    void initTestCase() {
        silenceOffscreenNoise();
        desktopPalette_ = QApplication::palette();
    }

    void init() {
        if (mainWindow_ == MainWindowOpening::BeforeEachCase) {
            form_ = openMainWindow();
            QVERIFY(form_);
            QVERIFY(bringToFront(form_));
        }
    }

    void cleanup() {
        if (QApplication::palette() != desktopPalette_) {
            QApplication::setPalette(desktopPalette_);
        }
        const QStringList unexpected = guard_.takeUnexpected();
        const QStringList survivors = closeAllAndCollectSurvivors();
        QStringList problems = unexpected;
        if (!survivors.isEmpty()) {
            problems << QStringLiteral("still there after closing: ") +
                            survivors.join(QStringLiteral(", "));
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

private:
    MainWindowOpening mainWindow_;
    QPalette desktopPalette_;
};

} // namespace beltrix::ui::test

Q_DECLARE_METATYPE(beltrix::ui::test::Dismissal)
