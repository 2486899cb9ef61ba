#include "MultiLineTextBox.h"

#include "BusyCursor.h"
#include "OfferedText.h"
#include "TextBox.h"
#include "TextBoxAccessibility.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextDocument>

#include <utility>

namespace {

// A drag of addresses comes from a file manager or a browser, and taken as a move, the source would
// delete the files they name once their text is in the box.
bool offersAddresses(const QDropEvent &event)
{
    return event.mimeData() && event.mimeData()->formats().contains(QStringLiteral("text/uri-list"));
}

// Text dragged here from another box of this program is copied: a move would have that box
// delete its selection after the drop, from a text the drop may already have rewritten. So are
// addresses.
bool takenAsCopy(const QDropEvent &event, const QPlainTextEdit &box)
{
    const bool fromAnotherBox = event.source() && event.source() != &box && event.source() != box.viewport();
    return (fromAnotherBox || offersAddresses(event)) && (event.possibleActions() & Qt::CopyAction);
}

// A drag over the box from another box of this program, or of addresses, offers to copy.
void offerCopy(QDragMoveEvent &event, const QPlainTextEdit &box)
{
    if (event.isAccepted() && takenAsCopy(event, box))
        event.setDropAction(Qt::CopyAction);
}

}  // namespace

MultiLineTextBox::MultiLineTextBox(QWidget *parent, Wrap wrap) : QPlainTextEdit(parent)
{
    installTextBoxAccessibility();
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrapMode(wrap == Wrap::AtWords ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WrapAnywhere);
    if (wrap == Wrap::AtWords)
        connect(document(), &QTextDocument::contentsChange, this,
                [this](int position, int, int added) { wrapForLineLengths(position, added); });
}

// Wrapping at word boundaries measures the rest of a word for every line it breaks, which takes
// time in the square of a word's length: a pasted word of 30,000 characters takes half a second,
// and so does every key typed into it. A box that holds a line that long wraps anywhere, until its
// whole text is that short again.
void MultiLineTextBox::wrapForLineLengths(int position, int added)
{
    constexpr int kLongestWordWrappedLine = 4000;
    const QTextDocument &text = *document();
    if (wordWrapMode() == QTextOption::WrapAnywhere) {
        if (text.characterCount() <= kLongestWordWrappedLine)
            setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        return;
    }
    // An edit makes a line longer only where it adds text or joins two lines, both at its position.
    const QTextBlock last = text.findBlock(position + added);
    for (QTextBlock block = text.findBlock(position); block.isValid(); block = block.next()) {
        if (block.length() > kLongestWordWrappedLine) {
            setWordWrapMode(QTextOption::WrapAnywhere);
            return;
        }
        if (block == last)
            break;
    }
}

void MultiLineTextBox::keyPressEvent(QKeyEvent *event)
{
    // Shift+F10 opens the context menu where there is no Menu key, at the caret as that key does.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        const QPoint caret = inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, caret, mapToGlobal(caret), event->modifiers());
        QCoreApplication::sendEvent(this, &menu);
        return event->accept();
    }
    // Shift+Return and Ctrl+Return would insert a line separator instead of a break, and so would
    // a key that types one: the box gets the plain key, or the key's text with real breaks.
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = lineBreak ? event->modifiers() & Qt::KeypadModifier : event->modifiers();
    const QString text = textbox::documentText(event->text());
    if (modifiers == event->modifiers() && text == event->text())
        return QPlainTextEdit::keyPressEvent(event);
    QKeyEvent plain(QEvent::KeyPress, event->key(), modifiers, text, event->isAutoRepeat(), ushort(event->count()));
    QPlainTextEdit::keyPressEvent(&plain);
    event->setAccepted(plain.isAccepted());
}

void MultiLineTextBox::mouseMoveEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseMoveEvent(event);
    // A drag of the selection runs inside that call and takes the button's release for its drop,
    // so the box never hears of it: it would still wait to start a drag, and, had the mouse left
    // it, its scrolling timer would keep feeding it moves with the button down that start the
    // drag again and again. It hears of the release now, its selection kept as it was.
    if (!(event->buttons() & Qt::LeftButton) || (QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    const QTextCursor selection = textCursor();
    QMouseEvent release(QEvent::MouseButtonRelease, event->position(), event->scenePosition(), event->globalPosition(),
                        Qt::LeftButton, QGuiApplication::mouseButtons(), event->modifiers());
    QPlainTextEdit::mouseReleaseEvent(&release);
    setTextCursor(selection);
}

void MultiLineTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    if (event->commitString() == textbox::documentText(event->commitString()))
        return QPlainTextEdit::inputMethodEvent(event);
    QInputMethodEvent committed(event->preeditString(), event->attributes());
    committed.setCommitString(textbox::documentText(event->commitString()), event->replacementStart(),
                              event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&committed);
}

bool MultiLineTextBox::canInsertFromMimeData(const QMimeData *source) const
{
    // Whether there is text is known from the formats offered; reading the text itself to see
    // whether it is empty would ask its owner for it once more for every move of a drag.
    return offersText(*source);
}

void MultiLineTextBox::insertFromMimeData(const QMimeData *source)
{
    // The clipboard's owner is asked once: it may serve its data only once, or other data the
    // second time, and what lands must be what was converted.
    const std::optional<QString> text = source ? offeredText(*source) : std::nullopt;
    if (!text || text->isEmpty())
        return;
    if (textbox::leavesTextAsItIs(textCursor(), *text)) {
        // As a paste would leave it, with no edit: the text's change would redraw the preview.
        QTextCursor after = textCursor();
        after.setPosition(after.selectionEnd());
        setTextCursor(after);
        return;
    }
    const BusyCursor busy;
    QMimeData read;
    read.setText(textbox::documentText(*text));
    QPlainTextEdit::insertFromMimeData(&read);
}

void MultiLineTextBox::dragEnterEvent(QDragEnterEvent *event)
{
    // The text is read once a drag, as it enters, and a drag that brings none, or addresses that
    // cannot be copied, is refused from here on: a Qt program takes the last answer to its drag's
    // moves for the outcome, though the drop be refused.
    dragged_ = !isReadOnly() && event->mimeData() ? offeredText(*event->mimeData()) : std::nullopt;
    if (!dragged_ || dragged_->isEmpty() || (offersAddresses(*event) && !(event->possibleActions() & Qt::CopyAction))) {
        dragged_.reset();
        event->ignore();
        return;
    }
    QPlainTextEdit::dragEnterEvent(event);
    offerCopy(*event, *this);
}

void MultiLineTextBox::dragMoveEvent(QDragMoveEvent *event)
{
    if (!dragged_) {
        event->ignore();
        return;
    }
    QPlainTextEdit::dragMoveEvent(event);
    offerCopy(*event, *this);
}

void MultiLineTextBox::dragLeaveEvent(QDragLeaveEvent *event)
{
    dragged_.reset();
    QPlainTextEdit::dragLeaveEvent(event);
}

void MultiLineTextBox::dropEvent(QDropEvent *event)
{
    // The text read as the drag entered, and a drop that brings none is refused: a source told of
    // a move would delete what it sent.
    const std::optional<QString> text = std::exchange(dragged_, std::nullopt);
    if (!text || text->isEmpty()) {
        QDragLeaveEvent leave;
        QPlainTextEdit::dragLeaveEvent(&leave);  // the drop caret and the drag's scrolling end
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    const bool copied = takenAsCopy(*event, *this);
    QMimeData read;
    read.setText(*text);
    QDropEvent drop(event->position(), copied ? Qt::CopyAction : event->possibleActions(), &read, event->buttons(),
                    event->modifiers());
    drop.setDropAction(copied ? Qt::CopyAction : event->dropAction());
    {
        // Over the whole drop: Qt ends its edit block, and only then lays out the text and tells
        // of the change, after the insertion's own busy cursor is gone.
        const BusyCursor busy;
        QPlainTextEdit::dropEvent(&drop);
    }
    event->setDropAction(drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction);
    event->setAccepted(drop.isAccepted());
}
