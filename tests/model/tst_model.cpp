// A long random run of user actions against a small model of what the window must show.
// QUENNIX_MODEL_SEED and QUENNIX_MODEL_ACTIONS override the fixed seed and the action count.
#include "ContextMenu.h"
#include "MessageBoxes.h"
#include "QuennixWindow.h"
#include "TextBox.h"
#include "UserInput.h"

#include <QClipboard>
#include <QSignalSpy>

#include <algorithm>
#include <array>
#include <optional>
#include <random>

using namespace support;

namespace {

// A fixed seed makes the default run perform the same actions each time, so a failure comes back
// on the next run.
constexpr std::uint32_t kDefaultSeed = 20261218;
constexpr int kDefaultActions = 20000;

// Characters the run types and pastes, with the code each must list as; the emoji is two units.
const QString kSpecials = QStringLiteral("\u00E9\u20AC\u00A0\u05D0\U0001F600");

// Works on single UTF-16 units, so the emoji lists as two 3F codes, and a line break's CR and LF
// give D and A.
int expectedCode(QChar c)
{
    switch (c.unicode()) {
    case 0x00E9: return 0xE9;
    case 0x20AC: return 0x80;
    case 0x00A0: return 0xA0;
    default: return c.unicode() < 0x80 ? c.unicode() : 0x3F;  // Hebrew and both emoji halves have no code
    }
}

// What a copy of `text` as assembler data or as a C string pastes back: the text up to its first
// code 0x80, every character without a code a question mark.
QString pastedBack(const QString &text)
{
    QString back;
    for (QChar c : text) {
        const int code = expectedCode(c);
        if (code == 0x80)
            break;
        back += code == 0x3F ? QChar(u'?') : c;
    }
    return back;
}

// Whether the console shows `text` as the preview does, so that its copy starts with no comment.
bool consoleShowsAll(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return expectedCode(c) >= 0x20 && expectedCode(c) <= 0x6F; });
}

// The CR LF offset of document position `position`: a line break is one position and two offsets.
int crlfOffset(const QString &crlfText, int position)
{
    int offset = 0;
    for (int at = 0; at < position && offset < crlfText.size(); ++at)
        offset += crlfText[offset] == u'\r' ? 2 : 1;
    return offset;
}

// The document positions that `crlfText` takes: a line break is one.
int documentLength(const QString &crlfText)
{
    return int(crlfText.size() - crlfText.count(QStringLiteral("\r\n")));
}

// The group of "Insert console symbol" that holds `code`, as the menu titles it.
QString symbolGroupOf(int code)
{
    if (code >= 0x41 && code <= 0x5A)
        return QStringLiteral("&Letters");
    if (code >= 0x60)
        return QStringLiteral("&Picture symbols");
    return QStringLiteral("&Digits and punctuation");
}

// The entry of symbol `code` in the submenu along `path`, found as a user reads it: by its code.
QString symbolEntry(const QMenu &menu, const QStringList &path, int code)
{
    const QMenu *submenu = &menu;
    for (const QString &title : path) {
        const QAction *entry = entryNamed(*submenu, title);
        if (!entry || !entry->menu())
            return {};
        submenu = entry->menu();
    }
    const QString prefix = QStringLiteral("0x%1 ").arg(QString::number(code, 16).toUpper());
    for (const QString &name : entriesOf(*submenu)) {
        if (name.startsWith(prefix))
            return name;
    }
    return {};
}

const QString kCopyAsAssembler = QStringLiteral("Copy as &assembler data");
const QString kCopyAsC = QStringLiteral("Copy as C &string");
const QString kPasteSource = QStringLiteral("Paste assembler or C &data");
const QString kInsertSymbol = QStringLiteral("&Insert console symbol");

struct Model {
    std::array<int, 400> cells{};
    QString length = QStringLiteral("0");
    QString lastCode = QStringLiteral("0");
    QString listing = QStringLiteral("ASCii HEX VALUES\r\n");
    // The input text whose copy the clipboard holds; none while it is empty, as at the start. A
    // paste of other text leaves it so: the text is another program's, offered for that paste.
    std::optional<QString> copied;

    void textChanged(const QString &text)
    {
        length = QString::number(text.size());
        // From 400 units on only the length follows the text; the listing, the last code and the
        // cells stay as the last shorter text left them.
        if (text.size() > 399)
            return;
        // The starting heading goes with the first change handled here. After that "AB" lists as
        // "41.42.", and an empty text as nothing.
        listing.clear();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const int code = expectedCode(text[i]);
            listing += QString::number(code, 16).toUpper() + u'.';
            // 'A' (0x41) gives glyph 33 and 'o' (0x6F) glyph 79; 'p' (0x70), codes above it and
            // control codes such as CR give glyph 80.
            cells[std::size_t(i)] = code >= 0x20 && code <= 0x6F ? code - 0x20 : 80;
        }
        lastCode = text.isEmpty() ? QStringLiteral("0") : QString::number(expectedCode(text.back()), 16).toUpper();
    }
};

enum class Kind {
    Type, LineBreak, Backspace, Paste, DeleteRange, MoveCaret, PaletteClick, CellClick, Clear, Test, Undo,
    MenuCopy, MenuPasteSource, InsertSymbol
};

struct Action {
    Action(Kind kind, std::uint32_t a = 0, std::uint32_t b = 0, QString text = {}) : kind(kind), a(a), b(b), text(std::move(text)) {}

    Kind kind;
    std::uint32_t a;  // a character, an element index, a fraction of the text's length, or which copy
    std::uint32_t b;  // for a menu: bit 0 the listing box's rather than the input box's, bit 1 the Menu key
    QString text;  // what a paste pastes
};

// Where a menu action's menu is opened.
QString menuOf(const Action &action)
{
    return QStringLiteral("%1 %2").arg(action.b & 2 ? QStringLiteral("Menu key in") : QStringLiteral("right-click on"),
                                       action.b & 1 ? QStringLiteral("db") : QStringLiteral("vText"));
}

QString describe(const Action &action)
{
    switch (action.kind) {
    case Kind::Type: return QStringLiteral("type U+%1").arg(action.a, 4, 16, QLatin1Char('0'));
    case Kind::LineBreak: return QStringLiteral("Return");
    case Kind::Backspace: return QStringLiteral("Backspace");
    case Kind::Paste: return QStringLiteral("paste %1 characters %2").arg(action.text.size()).arg(QString::fromLatin1(action.text.toUtf8().toHex()));
    case Kind::DeleteRange: return QStringLiteral("delete range %1 %2").arg(action.a).arg(action.b);
    case Kind::MoveCaret: return QStringLiteral("move caret %1").arg(action.a);
    case Kind::PaletteClick: return QStringLiteral("click palette %1").arg(action.a);
    case Kind::CellClick: return QStringLiteral("click cell %1").arg(action.a);
    case Kind::Clear: return QStringLiteral("Clear");
    case Kind::Test: return QStringLiteral("Test");
    case Kind::Undo: return QStringLiteral("Ctrl+Z");
    case Kind::MenuCopy: return QStringLiteral("%1: %2").arg(menuOf(action), action.a == 0 ? kCopyAsAssembler : kCopyAsC);
    case Kind::MenuPasteSource: return QStringLiteral("%1: %2").arg(menuOf(action), kPasteSource);
    case Kind::InsertSymbol: return QStringLiteral("%1: %2 0x%3").arg(menuOf(action), kInsertSymbol).arg(action.a + 0x20, 0, 16);
    }
    return {};
}

class Generator {
public:
    explicit Generator(std::uint32_t seed) : random_(seed) {}

    Action next()
    {
        const int roll = pick(106);
        if (roll < 30) return {Kind::Type, character()};
        if (roll < 36) return {Kind::LineBreak};
        if (roll < 46) return {Kind::Backspace};
        if (roll < 52) return {Kind::Paste, 0, 0, pasteText()};
        if (roll < 60) return {Kind::DeleteRange, std::uint32_t(random_()), std::uint32_t(random_())};
        if (roll < 66) return {Kind::MoveCaret, std::uint32_t(random_())};
        if (roll < 80) return {Kind::PaletteClick, std::uint32_t(pick(80))};
        if (roll < 88) return {Kind::CellClick, std::uint32_t(pick(400))};
        if (roll < 91) return {Kind::Clear};
        if (roll < 94) return {Kind::Test};
        if (roll < 100) return {Kind::Undo};
        if (roll < 102) return {Kind::MenuCopy, std::uint32_t(pick(2)), std::uint32_t(pick(4))};
        if (roll < 104) return {Kind::MenuPasteSource, 0, std::uint32_t(pick(4))};
        return {Kind::InsertSymbol, std::uint32_t(pick(80)), std::uint32_t(pick(2) * 2)};
    }

private:
    // Gives 0 to n - 1; n must be above zero.
    int pick(int n) { return int(random_() % std::uint32_t(n)); }
    std::uint32_t character()
    {
        if (pick(10) == 0)
            return kSpecials[pick(4)].unicode();  // the emoji only comes in pastes
        // Covers 0x20 to 0x7E, the printable ASCII characters.
        return std::uint32_t(0x20 + pick(0x5F));
    }
    QString pasteText()
    {
        // One paste in four may ask for up to 600 units, enough to cross the 399-unit limit in
        // Model::textChanged; the others ask for at most 40.
        const int size = 1 + pick(pick(4) == 0 ? 600 : 40);
        QString text;
        // The last piece may overshoot the size: kSpecials is six units, so a paste can end five
        // units longer than asked.
        while (text.size() < size) {
            const int roll = pick(40);
            if (roll == 0) text += QStringLiteral("\r\n");
            else if (roll == 1) text += u'\n';
            else if (roll == 2) text += kSpecials;
            else text += QChar(char16_t(character()));
        }
        return text;
    }

    std::mt19937 random_;
};

// The document position for a fraction of the text's length.
int positionFor(QPlainTextEdit *box, std::uint32_t fraction)
{
    // characterCount() includes the document's closing paragraph separator, so one less is the
    // last valid cursor position.
    const int end = box->document()->characterCount() - 1;
    // Scales the 32-bit fraction to 0..end, both included: with end 9, 0x80000000 gives 5 and
    // 0xFFFFFFFF gives 9. The product needs 64 bits. A fraction stays valid when shrink() drops
    // earlier actions and the text has another length.
    return int(std::uint64_t(fraction) * std::uint64_t(end + 1) >> 32);
}

// The selection a click on cell n must leave, in document positions.
std::pair<int, int> expectedSelection(const QString &crlfText, int cell)
{
    // For "A", CR LF, "B", cell 0 selects 0..1, cells 1 and 2 both select the break at 1..2, and
    // cell 3 selects 2..3.
    int position = 0;  // document position of CR LF offset i
    for (int i = 0; i < crlfText.size(); ++i) {
        // A break, CR LF, is one document position; a surrogate pair is two. Either half of
        // either selects the whole.
        const bool lineBreak = crlfText[i] == u'\r';
        const bool pair = crlfText[i].isHighSurrogate() && i + 1 < crlfText.size() && crlfText[i + 1].isLowSurrogate();
        const int units = lineBreak || pair ? 2 : 1;
        const int positions = pair ? 2 : 1;
        if (cell >= i && cell < i + units)
            return {position, position + positions};
        // The loop's own step adds the remaining unit.
        i += units - 1;
        position += positions;
    }
    // A cell past the text leaves an empty selection at the end of the document.
    return {position, position};
}

class Run {
public:
    Run() : window_(startQuennix()), box_(vText(*window_)), spy_(box_, &QPlainTextEdit::textChanged)
    {
        QObject::connect(box_, &QPlainTextEdit::textChanged, box_, [this] { changes_ << textbox::text(*box_); });
        QApplication::clipboard()->clear();
    }

    // Performs the action as a user would, then returns what disagrees with the model, if anything.
    QString perform(const Action &action)
    {
        const QString before = textbox::text(*box_);
        changes_.clear();
        QWidget *focusBefore = QApplication::focusWidget();
        switch (action.kind) {
        case Kind::Type:
            box_->setFocus();
            QTest::sendKeyEvent(QTest::Click, box_, Qt::Key_unknown, QString(QChar(char16_t(action.a))), Qt::NoModifier);
            break;
        case Kind::LineBreak: box_->setFocus(); QTest::keyClick(box_, Qt::Key_Return); break;
        case Kind::Backspace: box_->setFocus(); QTest::keyClick(box_, Qt::Key_Backspace); break;
        case Kind::Paste: box_->setFocus(); paste(box_, action.text); break;
        case Kind::DeleteRange: {
            box_->setFocus();
            QTextCursor cursor = box_->textCursor();
            cursor.setPosition(positionFor(box_, action.a));
            cursor.setPosition(positionFor(box_, action.b), QTextCursor::KeepAnchor);
            box_->setTextCursor(cursor);
            QTest::keyClick(box_, Qt::Key_Delete);
            break;
        }
        case Kind::MoveCaret: {
            QTextCursor cursor = box_->textCursor();
            cursor.setPosition(positionFor(box_, action.a));
            box_->setTextCursor(cursor);
            break;
        }
        case Kind::PaletteClick: QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, paletteOrigin(int(action.a)) + QPoint(14, 18)); break;
        case Kind::CellClick: QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, cellOrigin(int(action.a)) + QPoint(14, 18)); break;
        case Kind::Clear: QTest::mouseClick(cmdClear(*window_), Qt::LeftButton); model_.cells.fill(0); break;
        case Kind::Test:
            QTest::mouseClick(cmdTest(*window_), Qt::LeftButton);
            for (int cell = 0; cell < 80; ++cell)
                model_.cells[std::size_t(cell)] = cell;
            break;
        case Kind::Undo: box_->setFocus(); QTest::keyClick(box_, Qt::Key_Z, Qt::ControlModifier); break;
        case Kind::MenuCopy:
        case Kind::MenuPasteSource:
        case Kind::InsertSymbol:
            if (const QString failure = useMenu(action, before); !failure.isEmpty())
                return failure;
            break;
        }
        for (const QString &text : changes_)
            model_.textChanged(text);
        const QString after = textbox::text(*box_);

        if (action.kind == Kind::PaletteClick) {
            if (after != before + QChar(char16_t(action.a + 0x20)))
                return QStringLiteral("the palette click did not append its character");
            if (changes_.size() != 1 || QApplication::focusWidget() != focusBefore)
                return QStringLiteral("the palette click raised %1 changes or moved the focus").arg(changes_.size());
        }
        if (action.kind == Kind::CellClick) {
            const auto [start, end] = expectedSelection(after, int(action.a));
            const QTextCursor cursor = box_->textCursor();
            if (QApplication::focusWidget() != box_ || cursor.selectionStart() != start || cursor.selectionEnd() != end)
                return QStringLiteral("cell click selected %1..%2, not %3..%4")
                    .arg(cursor.selectionStart()).arg(cursor.selectionEnd()).arg(start).arg(end);
        }
        if ((action.kind == Kind::Clear || action.kind == Kind::Test || action.kind == Kind::CellClick ||
             action.kind == Kind::MoveCaret || action.kind == Kind::MenuCopy) && (after != before || !changes_.isEmpty()))
            return QStringLiteral("the text changed");
        if (!changes_.isEmpty() && changes_.back() != after)
            return QStringLiteral("the last change event saw another text");
        return compareWithModel();
    }

    // Opens a box's menu as a user does and chooses the action by its text; returns what disagrees
    // with the model. Every action acts on the input box: its text copied, or text put in place of
    // its selection, the caret after it. The focus stays in the box whose menu it was, which the
    // right-click gave it or the Menu key found it in.
    QString useMenu(const Action &action, const QString &before)
    {
        const int selectionStart = box_->textCursor().selectionStart();
        const int start = crlfOffset(before, selectionStart);
        const int end = crlfOffset(before, box_->textCursor().selectionEnd());
        QPlainTextEdit *box = action.b & 1 ? db(*window_) : box_;
        const int symbol = 0x20 + int(action.a);
        QStringList path{action.kind == Kind::MenuPasteSource ? kPasteSource
                         : action.kind == Kind::InsertSymbol  ? kInsertSymbol
                         : action.a == 0                      ? kCopyAsAssembler
                                                              : kCopyAsC};
        if (action.kind == Kind::InsertSymbol)
            path << symbolGroupOf(symbol);
        const MessageBoxes messages;
        withContextMenu(box, action.b & 2 ? MenuOpening::MenuKey : MenuOpening::RightClick, [&](QMenu &menu) {
            if (action.kind == Kind::InsertSymbol)
                path << symbolEntry(menu, path, symbol);
            choose(menu, path);
        });
        if (QTest::currentTestFailed())
            return QStringLiteral("the menu or its entry was not there");
        if (action.kind == Kind::MenuCopy)
            return checkCopy(action.a == 0, before);
        if (!model_.copied && action.kind == Kind::MenuPasteSource) {
            const QStringList refusal{QStringLiteral("the clipboard holds no text")};
            return messages.informativeTexts == refusal && textbox::text(*box_) == before && changes_.isEmpty()
                ? QString() : QStringLiteral("the paste from an empty clipboard was not refused");
        }
        const QString inserted = action.kind == Kind::MenuPasteSource ? pastedBack(*model_.copied) : QString(QChar(char16_t(symbol)));
        if (!messages.informativeTexts.isEmpty())
            return QStringLiteral("the menu said %1").arg(messages.informativeTexts.join(u'|'));
        if (textbox::text(*box_) != before.left(start) + inserted + before.mid(end))
            return QStringLiteral("the menu did not put %1 characters in place of %2..%3").arg(inserted.size()).arg(start).arg(end);
        const QTextCursor caret = box_->textCursor();
        if (caret.hasSelection() || caret.position() != selectionStart + documentLength(inserted))
            return QStringLiteral("the caret is at %1, not after what the menu put in").arg(caret.position());
        return QApplication::focusWidget() == box ? QString() : QStringLiteral("the menu's action moved the focus");
    }

    // What the clipboard holds after a copy of `text` as assembler data or a C string: a first line
    // of comment where the console would not show it all, the terminator last; the model remembers
    // the text, which a paste from the clipboard gives back.
    QString checkCopy(bool assembler, const QString &text)
    {
        const QString copy = QApplication::clipboard()->text();
        const bool commented = copy.startsWith(assembler ? QStringLiteral("; ") : QStringLiteral("/* "));
        if (!copy.endsWith(assembler ? QStringLiteral("\tFCB $80\n") : QStringLiteral("\\200\"")) || commented == consoleShowsAll(text))
            return QStringLiteral("the copy reads %1").arg(copy.left(200));
        model_.copied = text;
        return {};
    }

    QString compareWithModel() const
    {
        if (txtLen(*window_)->text() != model_.length)
            return QStringLiteral("txtLen shows %1, not %2").arg(txtLen(*window_)->text(), model_.length);
        if (txtASCii(*window_)->text() != model_.lastCode)
            return QStringLiteral("txtASCii shows %1, not %2").arg(txtASCii(*window_)->text(), model_.lastCode);
        if (textbox::text(*db(*window_)) != model_.listing)
            return QStringLiteral("the listing differs");
        // Equal cache keys mean shared image data, which makes 400 comparisons after every action
        // cheap. A copy with the same pixels but its own data would count as different.
        for (int cell = 0; cell < 400; ++cell)
            if (Image1(*window_)->picture(cell).cacheKey() != glyphs::glyphPicture(model_.cells[std::size_t(cell)]).cacheKey())
                return QStringLiteral("cell %1 does not show glyph %2").arg(cell).arg(model_.cells[std::size_t(cell)]);
        return {};
    }

    // Checks what is really painted, which picture() cannot tell. It grabs the whole window, so
    // the test calls it once, after the last action.
    QString compareGridPixels() const
    {
        return compareGridCells(grabWindow(*window_), QList<int>(model_.cells.begin(), model_.cells.end()));
    }

private:
    std::unique_ptr<Quennix> window_;
    QPlainTextEdit *box_;
    QSignalSpy spy_;
    QStringList changes_;
    Model model_;
};

// The first failure of `actions` replayed in a fresh window, and the step it happened at.
std::optional<std::pair<qsizetype, QString>> replay(const std::vector<Action> &actions)
{
    // A new window and model for each replay, so nothing is left over from the previous attempt.
    Run run;
    for (qsizetype i = 0; i < qsizetype(actions.size()); ++i)
        if (QString failure = run.perform(actions[std::size_t(i)]); !failure.isEmpty())
            return std::pair{i, failure};
    return std::nullopt;
}

// Delta debugging: drop chunks of actions as long as the run still fails.
std::vector<Action> shrink(std::vector<Action> actions)
{
    // Halves the chunk down to 1; then 1 / 2 is 0 and ends the loop. Any failure counts, even one
    // unlike the first. An empty list cannot fail, so at least one action remains.
    for (std::size_t chunk = actions.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t start = 0; start < actions.size();) {
            std::vector<Action> fewer(actions.begin(), actions.begin() + std::ptrdiff_t(start));
            fewer.insert(fewer.end(), actions.begin() + std::ptrdiff_t(std::min(start + chunk, actions.size())), actions.end());
            if (const auto failure = replay(fewer)) {
                // Actions after the failing step are not needed. `start` stays put, because the
                // next chunk has moved into the gap.
                fewer.erase(fewer.begin() + failure->first + 1, fewer.end());
                actions = std::move(fewer);
            } else {
                start += chunk;
            }
        }
    }
    return actions;
}

}  // namespace

class TestModel : public QObject {
    Q_OBJECT

private slots:
    void randomActionsAgreeWithTheModel()
    {
        const auto kept = clipboardKept();
        const std::uint32_t seed = qEnvironmentVariableIsSet("QUENNIX_MODEL_SEED")
                                       ? std::uint32_t(qEnvironmentVariableIntValue("QUENNIX_MODEL_SEED"))
                                       : kDefaultSeed;
        const int count = qEnvironmentVariableIsSet("QUENNIX_MODEL_ACTIONS")
                              ? qEnvironmentVariableIntValue("QUENNIX_MODEL_ACTIONS")
                              : kDefaultActions;
        qInfo("seed %u, %d actions", seed, count);

        Generator generator(seed);
        std::vector<Action> actions;
        Run run;
        for (int i = 0; i < count; ++i) {
            actions.push_back(generator.next());
            const QString failure = run.perform(actions.back());
            if (failure.isEmpty())
                continue;
            qInfo("action %d failed: %s; shrinking", i, qPrintable(failure));
            const std::vector<Action> shortest = shrink(actions);
            for (const Action &action : shortest)
                qInfo("  %s", qPrintable(describe(action)));
            QFAIL(qPrintable(QStringLiteral("%1 (shortest reproduction: %2 actions above)").arg(failure).arg(shortest.size())));
        }
        const QString pixels = run.compareGridPixels();
        QVERIFY2(pixels.isEmpty(), qPrintable(pixels));
    }
};

QTEST_MAIN(TestModel)
#include "tst_model.moc"
